#include "app/core/DeviceTypeUtility.h"
#include "device/service/DeviceEmulatorInspector.h"
#include "engine/core/Engine.h"
#include "engine/core/ManualClock.h"
#include "engine/scene/SceneObject.h"
#include "simulation/FakeMorvaneSW.h"

#include <gtest/gtest.h>

#include <memory>

namespace app::test
{
namespace
{

class DeviceTypeUtilityTests : public ::testing::Test
{
  protected:
    // Starts unconnected: the first edition is assumed until a unit says otherwise.
    DeviceTypeUtilityTests() { service.connected = false; }

    ~DeviceTypeUtilityTests() override
    {
        _engine.reset();
        DeviceTypeUtility::SetSerialNumberSource({});
    }

    void UseSerialNumber(std::string serial)
    {
        DeviceTypeUtility::SetSerialNumberSource([serial] { return serial; });
    }

    simulation::testing::FakeMorvaneSW service;
    std::unique_ptr<engine::Engine> _engine = std::make_unique<engine::Engine>(std::make_unique<engine::ManualClock>());
};

TEST_F(DeviceTypeUtilityTests, TheFirstEditionWithoutAConnectionOrForItsModels)
{
    EXPECT_TRUE(DeviceTypeUtility::IsOriginalMorvane(nullptr));
    service.unitType = devicelib::MVSW_MVPE_UNIT;
    EXPECT_TRUE(DeviceTypeUtility::IsOriginalMorvane(&service)) << "not connected";

    service.connected = true;
    const std::pair<devicelib::MVSWUnitType, bool> cases[] = {
        {devicelib::MVSW_NONE, true}, {devicelib::MVSW_QUAR_UNIT, true}, {devicelib::MVSW_MVPE_UNIT, false}};
    for (const auto& [unitType, original] : cases)
    {
        service.unitType = unitType;
        EXPECT_EQ(DeviceTypeUtility::IsOriginalMorvane(&service), original) << unitType;
    }
}

TEST_F(DeviceTypeUtilityTests, AnEmulatedUnitIsTheNewerEditionByItsSerialNumber)
{
    service.connected = true;
    service.unitType = devicelib::MVSW_EMULATOR_UNIT;
    UseSerialNumber("MV-RF0-0042");
    EXPECT_FALSE(DeviceTypeUtility::IsOriginalMorvane(&service));
    UseSerialNumber("MV-4A21");
    EXPECT_TRUE(DeviceTypeUtility::IsOriginalMorvane(&service));
    UseSerialNumber("");
    EXPECT_TRUE(DeviceTypeUtility::CheckOriginalMorvaneEmulator());

    // With device emulation switched on in the emulator settings the serial number is not read.
    auto* inspector = engine::SceneObject::Create("Emulator")->AddComponent<device::DeviceEmulatorInspector>();
    UseSerialNumber("MV-RF0-0042");
    EXPECT_FALSE(DeviceTypeUtility::CheckOriginalMorvaneEmulator()) << "switch still off";
    inspector->UseDeviceEmulation(true);
    EXPECT_TRUE(DeviceTypeUtility::CheckOriginalMorvaneEmulator());
}

} // namespace
} // namespace app::test
