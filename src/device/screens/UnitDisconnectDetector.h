#pragma once

#include "engine/core/Event.h"

namespace device
{

class IMorvaneSW;

/// Decides when the unit-disconnected popup of the UI data shows: when a disconnection starts
/// after a connection, unless an update message is showing or the disconnection was announced;
/// a new connection hides it again. Several detectors act on the one popup and behave as one.
class UnitDisconnectDetector
{
public:
    /// Subscribes to the running device service's connection events.
    UnitDisconnectDetector();
    /// Subscribes to `service`'s events.
    explicit UnitDisconnectDetector(IMorvaneSW& service);
    ~UnitDisconnectDetector();
    UnitDisconnectDetector(const UnitDisconnectDetector&) = delete;
    UnitDisconnectDetector& operator=(const UnitDisconnectDetector&) = delete;

    [[nodiscard]] bool DeviceWasConnected() const { return deviceWasConnected; }
    /// Whether it listens to the running device service (false when made before it started, or
    /// after the service it listened to was replaced).
    [[nodiscard]] bool IsBound() const;

private:
    void OnConnected();
    void OnDisconnected();
    void OnReconnected();

    IMorvaneSW* _service = nullptr;
    engine::SubscriptionId _connected = 0;
    engine::SubscriptionId _disconnected = 0;
    engine::SubscriptionId _reconnected = 0;
    bool deviceWasConnected = false;
};

} // namespace device
