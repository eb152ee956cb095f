#pragma once

#include "app/overlays/DeviceLinkStatus.h"

namespace device
{

class IMorvaneSW;

/// The running device service seen through the shared overlays' narrow view. The device service
/// installs `Running` as the overlays' lookup when it starts.
class MorvaneLinkStatus final : public app::IDeviceLinkStatus
{
  public:
    explicit MorvaneLinkStatus(IMorvaneSW& service) : _service(service) {}

    /// The view of the running device service; null while there is none.
    [[nodiscard]] static app::IDeviceLinkStatus* Running();

    [[nodiscard]] bool IsConnected() const override;
    [[nodiscard]] float BoxBatteryPercent() const override;
    [[nodiscard]] bool BatteryIsCharging() const override;
    [[nodiscard]] bool IsSoftwareUpdatePopupActive() const override;
    [[nodiscard]] bool IsDisconnectSafe() const override;
    [[nodiscard]] bool IsOriginalMorvane() const override;
    engine::SubscriptionId AddOnConnected(std::function<void()> handler) override;
    void RemoveOnConnected(engine::SubscriptionId handle) override;

  private:
    IMorvaneSW& _service;
};

} // namespace device
