#pragma once

namespace device
{
class IMorvaneSW;
}

namespace simulation
{

/// Where the range reaches the launch monitor: the device service's single instance, unless a
/// stand-in was put in its place (headless runs without the device library, tests).
class RangeDevice
{
  public:
    RangeDevice() = delete;

    /// The stand-in when one is set, otherwise the device service's instance; null before the
    /// service started.
    [[nodiscard]] static device::IMorvaneSW* Service();
    /// Puts a stand-in in place of the device service; null restores the service. Not owned.
    static void Override(device::IMorvaneSW* service);
};

} // namespace simulation
