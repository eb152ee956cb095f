#pragma once

#include "app/core/MonoSingleton.h"
#include "devicelib/MVSWTypes.h"

namespace device
{

/// Developer switches for the library's emulated unit and for timing shots, set with the scene and
/// kept across scene loads. The first component becomes the instance; a later scene's duplicate
/// removes its object.
class DeviceEmulatorInspector : public app::MonoSingleton<DeviceEmulatorInspector>
{
public:
    [[nodiscard]] bool UseDeviceEmulation() const { return useDeviceEmulation; }
    void UseDeviceEmulation(bool value) { useDeviceEmulation = value; }
    [[nodiscard]] bool UseLogTimeShot() const { return useLogTimeShot; }
    [[nodiscard]] devicelib::MVSWBoxChargingStateType ChargingType() const { return _charging; }
    /// Always `MVSW_NONE`, so an emulated unit counts as the first device edition.
    [[nodiscard]] devicelib::MVSWUnitType NewUnitType() const { return devicelib::MVSW_NONE; }

    /// The device service opens the library's emulated unit instead of the units in reach.
    bool useDeviceEmulation = false;
    /// Shot start and end times go to the device timing log.
    bool useLogTimeShot = false;
    /// Replaces the unit's charging state in every status while emulating.
    devicelib::MVSWBoxChargingStateType _charging = devicelib::MVSW_BATT_NOT_CHARGING;
    /// Kept with the scene; not read.
    bool useNewUnit = false;

protected:
    // The set-up runs from OnEnable, which follows the creation hook and also runs on every enable.
    void Awake() override {}
    void OnEnable() override;
    void OnDestroy() override;
};

} // namespace device
