/*
 * Reduces the flags of the device service to one state and calls the matching drawing hook of the
 * derived indicator. Update limits the pace, UpdateStatus compares with the last state, and
 * DrawCurrentStatus skips that comparison; both ways end in DrawState.
 */
#include "device/screens/UIConnectionStatusBase.h"

#include "device/service/RudurezuDovoridOredoru.h"
#include "engine/core/Time.h"

namespace device
{

// The order of the tests settles overlapping flags: a service that is connected and discovering at
// once yields Discovering.
DeviceConnectionStatus UIConnectionStatusBase::Evaluate(const IMorvaneSW* service)
{
    if (service == nullptr)
        return DeviceConnectionStatus::NotConnected;
    if (service->IsDiscovering())
        return DeviceConnectionStatus::Discovering;
    if (service->IsConnecting())
        return DeviceConnectionStatus::Connecting;
    if (service->IsConnected())
        return DeviceConnectionStatus::Connected;
    if (service->IsDisconnecting())
        return DeviceConnectionStatus::Reconnecting;
    return DeviceConnectionStatus::NotConnected;
}

void UIConnectionStatusBase::Update()
{
    const double now = engine::Time::UnscaledTimeSeconds();
    if (_lastUpdateTime >= 0.0 && now - _lastUpdateTime <= UpdateStatusInterval)
        return;
    _lastUpdateTime = now;
    UpdateStatus();
}

void UIConnectionStatusBase::UpdateStatus()
{
    const DeviceConnectionStatus status = Evaluate(RudurezuDovoridOredoru::Instance());
    if (status == _currentStatus)
        return;
    DrawState(status);
}

void UIConnectionStatusBase::DrawCurrentStatus()
{
    DrawState(Evaluate(RudurezuDovoridOredoru::Instance()));
    // Stamped here too, so the next poll comes a full interval after this drawing.
    _lastUpdateTime = engine::Time::UnscaledTimeSeconds();
}

void UIConnectionStatusBase::DrawState(const DeviceConnectionStatus status)
{
    // Stored before the hook runs, so a hook that reads CurrentStatus gets the new state.
    _currentStatus = status;
    switch (status)
    {
    case DeviceConnectionStatus::Discovering:
        UpdateDiscoveringState();
        break;
    case DeviceConnectionStatus::Connecting:
        UpdateConnectingState();
        break;
    case DeviceConnectionStatus::Connected:
        UpdateConnectedState();
        break;
    case DeviceConnectionStatus::NotConnected:
        UpdateNotConnectedState();
        break;
    case DeviceConnectionStatus::Reconnecting:
        UpdateReConnectingState();
        break;
    }
}

} // namespace device
