#include "app/core/DeviceTypeUtility.h"

#include "device/service/DeviceEmulatorInspector.h"
#include "device/service/IMorvaneSW.h"
#include "device/service/RudurezuDovoridOredoru.h"

namespace app
{

namespace
{

/// Serial numbers of newer-edition units carry this.
constexpr std::string_view kNewEditionSerialMark = "RF0";

std::string DeviceServiceSerialNumber()
{
    const device::IMorvaneSW* service = device::RudurezuDovoridOredoru::Instance();
    return service != nullptr ? service->ESN() : std::string();
}

DeviceTypeUtility::SerialNumberSource& SerialNumbers()
{
    static DeviceTypeUtility::SerialNumberSource source = DeviceServiceSerialNumber;
    return source;
}

} // namespace

bool DeviceTypeUtility::IsOriginalMorvane() { return IsOriginalMorvane(device::RudurezuDovoridOredoru::Instance()); }

bool DeviceTypeUtility::IsOriginalMorvane(const device::IMorvaneSW* service)
{
    if (service == nullptr || !service->IsConnected())
        return true;
    switch (service->UnitType())
    {
    case devicelib::MVSW_NONE:
    case devicelib::MVSW_QUAR_UNIT:
        return true;
    case devicelib::MVSW_EMULATOR_UNIT:
        return CheckOriginalMorvaneEmulator();
    default:
        return false;
    }
}

bool DeviceTypeUtility::CheckOriginalMorvaneEmulator()
{
    // Read without making an instance: no emulator settings in the scene means the switch is off.
    if (const auto* inspector = device::DeviceEmulatorInspector::GetSingleton();
        inspector != nullptr && inspector->UseDeviceEmulation())
        return inspector->NewUnitType() == devicelib::MVSW_NONE;
    return SerialNumbers()().find(kNewEditionSerialMark) == std::string::npos;
}

void DeviceTypeUtility::SetSerialNumberSource(SerialNumberSource source)
{
    SerialNumbers() = source ? std::move(source) : SerialNumberSource(DeviceServiceSerialNumber);
}

} // namespace app
