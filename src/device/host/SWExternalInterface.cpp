#include "device/host/SWExternalInterface.h"

#include "app/core/SoftwareVersion.h"
#include "app/overlays/UIData.h"
#include "data/web/WebService.h"
#include "device/service/DeviceEmulatorInspector.h"

namespace device
{

std::string SWExternalInterface::AppShortVersion() const
{
    return app::SoftwareVersion::ShortVersion();
}

std::string SWExternalInterface::AppVersion() const
{
    return app::SoftwareVersion::Version();
}

devicelib::MVSWServerUrlMode SWExternalInterface::ServerUrl() const
{
    return data::WebService::ServerUrl();
}

devicelib::MVSWBoxChargingStateType SWExternalInterface::OverridedChargingType() const
{
    const auto* inspector = DeviceEmulatorInspector::GetSingleton();
    return inspector == nullptr ? devicelib::MVSW_BATT_NOT_CHARGING : inspector->ChargingType();
}

bool SWExternalInterface::IsEmulatorEnabled()
{
    const auto* inspector = DeviceEmulatorInspector::GetSingleton();
    return inspector != nullptr && inspector->UseDeviceEmulation();
}

void SWExternalInterface::ShowMessage(const std::string& header, const std::string& content, float showButtonsDelay,
                                      bool autoHide, Action onHideAction)
{
    _isSoftwareUpdatePopupActive = true;
    app::UIData::menuPopupData.Show(header, content, showButtonsDelay, autoHide,
                                               [this, onHideAction = std::move(onHideAction)]
                                               {
                                                   _isSoftwareUpdatePopupActive = false;
                                                   if (onHideAction)
                                                       onHideAction();
                                               });
}

void SWExternalInterface::SetBatteryChecking(bool enable)
{
    app::UIData::mBatteryPanelData.SetBatteryChecking(enable);
}

} // namespace device
