#include "app/overlays/DeviceLinkStatus.h"

#include "device/service/IMorvaneSW.h"
#include "device/service/RudurezuDovoridOredoru.h"

namespace app
{
namespace
{

/// The running device service seen through the overlays' narrow view.
class MorvaneLinkStatus final : public IDeviceLinkStatus
{
  public:
    explicit MorvaneLinkStatus(device::IMorvaneSW& service) : _service(service) {}

    bool IsConnected() const override { return _service.IsConnected(); }
    float BoxBatteryPercent() const override { return _service.BoxBatteryPercent(); }
    bool BatteryIsCharging() const override { return _service.BatteryIsCharging(); }
    bool IsSoftwareUpdatePopupActive() const override { return _service.IsSoftwareUpdatePopupActive(); }
    bool IsDisconnectSafe() const override { return _service.IsDisconnectSafe(); }
    bool IsOriginalMorvane() const override
    {
        // Without a connection, and for the first edition's units and the emulator, the first
        // edition's displays apply; the newer edition's unit has its own.
        if (!_service.IsConnected())
            return true;
        return _service.UnitType() != devicelib::MVSW_MVPE_UNIT;
    }
    engine::SubscriptionId AddOnConnected(std::function<void()> handler) override
    {
        return _service.AddOnConnected(std::move(handler));
    }
    void RemoveOnConnected(engine::SubscriptionId handle) override { _service.RemoveOnConnected(handle); }

    [[nodiscard]] const device::IMorvaneSW* Service() const { return &_service; }

  private:
    device::IMorvaneSW& _service;
};

} // namespace

IDeviceLinkStatus* DeviceLinkStatus::Current()
{
    if (_current != nullptr)
        return _current;
    auto* service = device::RudurezuDovoridOredoru::Instance();
    if (service == nullptr)
        return nullptr;
    static std::unique_ptr<MorvaneLinkStatus> adapter;
    if (adapter == nullptr || adapter->Service() != service)
        adapter = std::make_unique<MorvaneLinkStatus>(*service);
    return adapter.get();
}

} // namespace app
