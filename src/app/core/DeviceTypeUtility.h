#pragma once

#include <functional>
#include <string>

namespace device
{
class IMorvaneSW;
}

namespace app
{

/// The edition switch: whether the screens of the first device edition are shown, or those of
/// the newer edition (the screen classes whose names end in "DARudi").
class DeviceTypeUtility
{
  public:
    /// Where the current serial number comes from: the application data manager, once it is set
    /// up; until then the device service's own serial number.
    using SerialNumberSource = std::function<std::string()>;

    /// True without a connected unit, for no model and the first edition's model, and for the
    /// emulated unit as `CheckOriginalMorvaneEmulator` decides; false for the newer model.
    [[nodiscard]] static bool IsOriginalMorvane();
    /// The same against a given device service (null: none yet).
    [[nodiscard]] static bool IsOriginalMorvane(const device::IMorvaneSW* service);
    /// With the developer switch for device emulation on, true unless the emulator settings name
    /// a newer unit type; with it off, true unless the current serial number holds "RF0".
    [[nodiscard]] static bool CheckOriginalMorvaneEmulator();

    /// Replaces the serial number source; an empty one restores the device service's.
    static void SetSerialNumberSource(SerialNumberSource source);
};

} // namespace app
