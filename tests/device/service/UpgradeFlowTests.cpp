/*
 * Checks how packaged firmware and system images are offered to a connected unit, installed and,
 * if not taken, offered again. The fixture writes the images before the service starts, and
 * OfferedService waits until the firmware offer is there. Tests then press the popup's button and
 * follow the upgrade through the shared popup data, the service's flags and the log. Firmware
 * comes first when both are on offer, and the system image follows at the next connection.
 */
#include "device/DeviceTestSupport.h"

#include "app/localization/LocalizationManager.h"
#include "app/overlays/UIData.h"
#include "devicelib/EmulatorControl.h"

namespace device::testing
{
namespace
{

using devicelib::EmulatorControl;
using namespace std::chrono_literals;

class UpgradeFlowTest : public DeviceServiceTest
{
  protected:
    void SetUp() override
    {
        // The base set-up comes first, as the lines below use its folders and the emulator.
        DeviceServiceTest::SetUp();
        // Firmware 3.200 is newer than the 3.118 the emulated unit reports, so it is offered;
        // system image 1.7.0 leads to no offer.
        WritePackagedImages(AssetsFolder(), "3.200", "1.7.0");
        // The timings are read, changed and written back, so those not named here keep their
        // values.
        auto timings = EmulatorControl::Timings();
        timings.upgradeDuration = 2000ms;
        timings.upgradeReboot = 1000ms;
        EmulatorControl::SetTimings(timings);
    }

    app::MenuPopupData& Popups() { return app::UIData::menuPopupData; }
    // Headers are compared through their keys, so the checks do not depend on the wording of a
    // language.
    static std::string Text(const char* key) { return app::LocalizationManager::GetLocalizedString(key); }

    RudurezuDovoridOredoru& OfferedService()
    {
        RudurezuDovoridOredoru& service = StartDevice();
        EXPECT_TRUE(RunUntil([&] { return service.IsFWUpgradeAvailable(); }));
        return service;
    }
};

TEST_F(UpgradeFlowTest, AnOfferedFirmwareUpgradeRunsToSuccess)
{
    RudurezuDovoridOredoru& service = OfferedService();
    ASSERT_TRUE(Popups().Current().has_value());
    EXPECT_EQ(Popups().Current()->Header, app::LocalizationManager::GetLocalizedString("FirmwareVersion_UpgradeRequiredHeader"));
    ASSERT_EQ(Popups().Current()->Buttons.size(), 1u);

    // The effects below are checked without a step, so they belong to the button press itself.
    // Battery checks and popup buttons stay off until the upgrade has ended.
    ASSERT_TRUE(Popups().PressButton(0));
    EXPECT_FALSE(service.IsFWUpgradeAvailable());
    EXPECT_TRUE(service.IsDisconnectSafe()) << "the unit restarts after the upgrade";
    EXPECT_TRUE(service.IsSoftwareUpdatePopupActive());
    EXPECT_FALSE(Popups().IsButtonEnable);
    ASSERT_TRUE(Popups().Current().has_value());
    EXPECT_EQ(Popups().Current()->Header, app::LocalizationManager::GetLocalizedString("FirmwareVersion_UpgradingHeader"));
    EXPECT_FALSE(app::UIData::mBatteryPanelData.IsBatteryChecking());

    ASSERT_TRUE(RunUntil([&] { return Logged("UPGRADE FW SUCCESS"); }, 30.0));
    EXPECT_FALSE(Popups().Current().has_value()) << "the progress message closes";
    EXPECT_TRUE(Popups().IsButtonEnable);
    EXPECT_FALSE(service.IsSoftwareUpdatePopupActive());
    EXPECT_TRUE(app::UIData::mBatteryPanelData.IsBatteryChecking());
    // The version is part of the condition because the connection from before the restart could
    // satisfy IsConnected alone.
    ASSERT_TRUE(RunUntil([&] { return service.IsConnected() && service.FWVersion() == "3.200"; }, 30.0));
    EXPECT_FALSE(service.IsDisconnectSafe());
}

TEST_F(UpgradeFlowTest, ARefusedUpgradeShowsTheFailureAndKeepsTheOffer)
{
    RudurezuDovoridOredoru& service = OfferedService();
    // Set after the offer has appeared, so only the start of the upgrade is refused.
    EmulatorControl::SetUpgradeRefused(true);
    ASSERT_TRUE(Popups().PressButton(0));

    ASSERT_TRUE(Popups().Current().has_value());
    EXPECT_EQ(Popups().Current()->Header, app::LocalizationManager::GetLocalizedString("FirmwareVersion_UpgradeFailedHeader"));
    EXPECT_TRUE(Popups().IsButtonEnable) << "the buttons are usable again";
    EXPECT_FALSE(service.IsSoftwareUpdatePopupActive()) << "no progress message was shown";
    // The offer stays open for another try, and since no restart is coming the disconnect-safe
    // mark is not set.
    EXPECT_TRUE(service.IsFWUpgradeAvailable());
    EXPECT_FALSE(service.IsDisconnectSafe());
    EXPECT_TRUE(app::UIData::mBatteryPanelData.IsBatteryChecking());
    EXPECT_TRUE(Popups().PressButton(0)) << "OK closes the failure";
    EXPECT_FALSE(Popups().Current().has_value());
}

TEST_F(UpgradeFlowTest, BothOfferedShowOneOfferAndTheSystemImageComesAtTheNextConnection)
{
    // Replaces the images from SetUp; system image 1.8.0 is what makes the second offer appear.
    WritePackagedImages(AssetsFolder(), "3.200", "1.8.0");
    // Staged already: the system images are staged on worker threads, which may finish only after
    // the first connection.
    WritePackagedImages(DataFolder(), "3.200", "1.8.0");
    RudurezuDovoridOredoru& service = StartDevice();
    ASSERT_TRUE(RunUntil([&] { return service.IsFWUpgradeAvailable() && service.IsOTAUpgradeAvailable(); }));
    // Leaves time for a second popup to be queued, so the count of 0 means something.
    RunSeconds(0.5);
    ASSERT_TRUE(Popups().Current().has_value());
    EXPECT_EQ(Popups().Current()->Header, Text("FirmwareVersion_UpgradeRequiredHeader"));
    EXPECT_EQ(Popups().QueuedCount(), 0u) << "one offer popup, however many offers arrive";

    ASSERT_TRUE(Popups().PressButton(0));
    ASSERT_TRUE(Popups().Current().has_value());
    EXPECT_EQ(Popups().Current()->Header, Text("FirmwareVersion_UpgradingHeader")) << "the progress shows at once";
    // Taking the firmware offer does not use up the system offer, which waits for the next
    // connection.
    EXPECT_TRUE(service.IsOTAUpgradeAvailable());

    ASSERT_TRUE(RunUntil([&] { return Logged("UPGRADE FW SUCCESS"); }, 30.0));
    ASSERT_TRUE(RunUntil([&] { return service.IsConnected(); }, 30.0));
    // The offer is shown some time after the connection, so it is not expected at once.
    RunSeconds(1.0);
    ASSERT_TRUE(Popups().Current().has_value());
    EXPECT_EQ(Popups().Current()->Header, Text("OTAVersion_UpgradeRequiredHeader"));
    EXPECT_EQ(Popups().QueuedCount(), 0u);

    ASSERT_TRUE(Popups().PressButton(0));
    EXPECT_FALSE(service.IsOTAUpgradeAvailable());
    EXPECT_EQ(Popups().Current()->Header, Text("FirmwareVersion_UpgradingHeader"));
    ASSERT_TRUE(RunUntil([&] { return Logged("UPGRADE OTA SUCCESS"); }, 30.0));
    EXPECT_FALSE(Popups().Current().has_value());
}

TEST_F(UpgradeFlowTest, AnOfferNotTakenIsShownOnceAgainAtTheNextConnection)
{
    RudurezuDovoridOredoru& service = OfferedService();
    RunSeconds(0.5);
    ASSERT_TRUE(EmulatorControl::PowerLoss());
    // The loss must be complete before the power returns; otherwise the wait for a connection
    // could be met by the old one.
    ASSERT_TRUE(RunUntil([&] { return !service.IsConnected() && !service.IsDisconnecting(); }, 10.0));
    ASSERT_TRUE(EmulatorControl::PowerOn());
    ASSERT_TRUE(RunUntil([&] { return service.IsConnected(); }, 30.0));
    RunSeconds(1.0);
    ASSERT_TRUE(Popups().Current().has_value());
    EXPECT_EQ(Popups().Current()->Header, Text("FirmwareVersion_UpgradeRequiredHeader"));
    EXPECT_EQ(Popups().QueuedCount(), 0u) << "the open offer is not queued a second time";

    ASSERT_TRUE(Popups().PressButton(0));
    EXPECT_EQ(Popups().Current()->Header, Text("FirmwareVersion_UpgradingHeader"));
    ASSERT_TRUE(RunUntil([&] { return Logged("UPGRADE FW SUCCESS"); }, 30.0));
    // A second copy of the offer would come up as soon as the progress message closes, so an empty
    // popup shows that none was queued.
    EXPECT_FALSE(Popups().Current().has_value()) << "no stale offer is left behind";
    EXPECT_FALSE(service.IsOTAUpgradeAvailable());
}

} // namespace
} // namespace device::testing
