#include "device/service/MorvaneLinkStatus.h"

#include "device/service/IMorvaneSW.h"
#include "device/service/RudurezuDovoridOredoru.h"

#include <memory>

namespace device
{

app::IDeviceLinkStatus* MorvaneLinkStatus::Running()
{
    IMorvaneSW* service = RudurezuDovoridOredoru::Instance();
    if (service == nullptr)
        return nullptr;
    static std::unique_ptr<MorvaneLinkStatus> view;
    if (view == nullptr || &view->_service != service)
        view = std::make_unique<MorvaneLinkStatus>(*service);
    return view.get();
}

bool MorvaneLinkStatus::IsConnected() const { return _service.IsConnected(); }

float MorvaneLinkStatus::BoxBatteryPercent() const { return _service.BoxBatteryPercent(); }

bool MorvaneLinkStatus::BatteryIsCharging() const { return _service.BatteryIsCharging(); }

bool MorvaneLinkStatus::IsSoftwareUpdatePopupActive() const { return _service.IsSoftwareUpdatePopupActive(); }

bool MorvaneLinkStatus::IsDisconnectSafe() const { return _service.IsDisconnectSafe(); }

bool MorvaneLinkStatus::IsOriginalMorvane() const
{
    // Without a connection, and for the first edition's units and the emulator, the first
    // edition's displays apply; the newer edition's unit has its own.
    if (!_service.IsConnected())
        return true;
    return _service.UnitType() != devicelib::MVSW_MVPE_UNIT;
}

engine::SubscriptionId MorvaneLinkStatus::AddOnConnected(std::function<void()> handler)
{
    return _service.AddOnConnected(std::move(handler));
}

void MorvaneLinkStatus::RemoveOnConnected(engine::SubscriptionId handle) { _service.RemoveOnConnected(handle); }

} // namespace device
