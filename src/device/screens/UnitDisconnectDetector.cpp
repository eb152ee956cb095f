#include "device/screens/UnitDisconnectDetector.h"

#include "app/network/NetworkInternetVerification.h"
#include "app/overlays/UIData.h"
#include "device/screens/UnitDisconnectedPopup.h"
#include "device/service/RudurezuDovoridOredoru.h"

namespace device
{

UnitDisconnectDetector::UnitDisconnectDetector()
{
    if (auto* service = RudurezuDovoridOredoru::Instance(); service != nullptr)
    {
        _service = service;
        _connected = service->AddOnConnected([this] { OnConnected(); });
        _disconnected = service->OnDisconnected().Subscribe([this] { OnDisconnected(); });
        _reconnected = service->OnReconnected().Subscribe([this] { OnReconnected(); });
        // Bound after the unit connected: that connection counts as seen.
        if (service->IsConnected())
            OnConnected();
    }
}

bool UnitDisconnectDetector::IsBound() const
{
    return _service != nullptr && _service == RudurezuDovoridOredoru::Instance();
}

UnitDisconnectDetector::UnitDisconnectDetector(IMorvaneSW& service) : _service(&service)
{
    _connected = service.AddOnConnected([this] { OnConnected(); });
    _disconnected = service.OnDisconnected().Subscribe([this] { OnDisconnected(); });
    _reconnected = service.OnReconnected().Subscribe([this] { OnReconnected(); });
}

UnitDisconnectDetector::~UnitDisconnectDetector()
{
    if (_service == nullptr || RudurezuDovoridOredoru::Instance() != _service)
        return;
    _service->RemoveOnConnected(_connected);
    _service->OnDisconnected().Unsubscribe(_disconnected);
    _service->OnReconnected().Unsubscribe(_reconnected);
}

void UnitDisconnectDetector::OnConnected()
{
    UnitDisconnectedPopup* popup = app::UIData::unitDisconnectedPopup.Get();
    if (popup == nullptr)
        return;
    if (popup->IsShown())
        popup->Hide();
    app::NetworkInternetVerification::instance().Reset();
    deviceWasConnected = true;
}

void UnitDisconnectDetector::OnDisconnected()
{
    app::NetworkInternetVerification::instance().Reset();
    deviceWasConnected = false;
}

void UnitDisconnectDetector::OnReconnected()
{
    UnitDisconnectedPopup* popup = app::UIData::unitDisconnectedPopup.Get();
    if (popup == nullptr || !deviceWasConnected || _service->IsSoftwareUpdatePopupActive() ||
        _service->IsDisconnectSafe())
        return;
    popup->Show();
}

} // namespace device
