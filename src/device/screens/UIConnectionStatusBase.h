#pragma once

#include "device/native/MVSWRecords.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace device
{

class IMorvaneSW;

/// The launch monitor's link as the indicators draw it, in the order of its evaluation rules.
enum class DeviceConnectionStatus
{
    NotConnected,
    Discovering,
    Connecting,
    Connected,
    Reconnecting,
};

/// Base of every connection indicator and of the unit-disconnected popup: ten times a second,
/// while its object is active, it derives one state from the device service and, only when the
/// state changed, calls the drawing operation of that state.
class UIConnectionStatusBase : public engine::Component
{
  public:
    static constexpr double UpdateStatusInterval = 0.1;

    engine::Color notConnectedColor{0.86f, 0.21f, 0.15f, 1.0f};
    engine::Color connectedColor{0.2f, 0.75f, 0.35f, 1.0f};
    engine::Color connectingColor{1.0f, 0.6f, 0.0f, 1.0f};

    /// The state the device service is in now (NotConnected without one).
    [[nodiscard]] static DeviceConnectionStatus Evaluate(const IMorvaneSW* service);
    [[nodiscard]] DeviceConnectionStatus CurrentStatus() const { return _currentStatus; }

    /// Evaluates now and draws when the state changed.
    void UpdateStatus();
    /// Evaluates now and draws the state whatever was drawn before: for an indicator that comes
    /// into view, which would otherwise stay blank while the state it starts in lasts.
    void DrawCurrentStatus();

  protected:
    UIConnectionStatusBase() = default;
    UIConnectionStatusBase(const UIConnectionStatusBase&) = default;

    void Update() override;

    virtual void UpdateDiscoveringState() {}
    virtual void UpdateConnectingState() {}
    virtual void UpdateConnectedState() {}
    virtual void UpdateNotConnectedState() {}
    virtual void UpdateReConnectingState() {}

  private:
    void DrawState(DeviceConnectionStatus status);

    double _lastUpdateTime = -1.0;
    DeviceConnectionStatus _currentStatus = DeviceConnectionStatus::NotConnected;
};

} // namespace device
