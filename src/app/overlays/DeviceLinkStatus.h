#pragma once

#include "engine/core/Event.h"

#include <functional>

namespace app
{

/// What the shared overlays read of the device service: connection, battery and popup flags and
/// the connection events. The device service installs its lookup with `SetRunningLookup` when it
/// starts; until then the overlays behave as with no device.
class IDeviceLinkStatus
{
  public:
    virtual ~IDeviceLinkStatus() = default;

    [[nodiscard]] virtual bool IsConnected() const = 0;
    /// Percent, from the last status update.
    [[nodiscard]] virtual float BoxBatteryPercent() const = 0;
    [[nodiscard]] virtual bool BatteryIsCharging() const = 0;
    /// An update popup of the device service is showing.
    [[nodiscard]] virtual bool IsSoftwareUpdatePopupActive() const = 0;
    /// The next disconnection was announced.
    [[nodiscard]] virtual bool IsDisconnectSafe() const = 0;
    /// The first device edition's displays apply.
    [[nodiscard]] virtual bool IsOriginalMorvane() const = 0;

    /// Handle 0 when nothing was subscribed.
    virtual engine::SubscriptionId AddOnConnected(std::function<void()> handler) = 0;
    virtual void RemoveOnConnected(engine::SubscriptionId handle) = 0;
};

/// Locator of the device service as the overlays see it: the running device service, unless a
/// stand-in was set. Main thread only.
class DeviceLinkStatus
{
  public:
    DeviceLinkStatus() = delete;

    /// Finds the running device service's view; null while there is none.
    using RunningLookup = IDeviceLinkStatus* (*)();

    /// The stand-in when one is set, else the running device service, else null.
    [[nodiscard]] static IDeviceLinkStatus* Current();
    /// A stand-in (tests); it must outlive its registration and be cleared (null) before it goes.
    static void SetCurrent(IDeviceLinkStatus* status) { _current = status; }
    /// Installed by the device service when it starts.
    static void SetRunningLookup(RunningLookup lookup) { _running = lookup; }

  private:
    static inline IDeviceLinkStatus* _current = nullptr;
    static inline RunningLookup _running = nullptr;
};

} // namespace app
