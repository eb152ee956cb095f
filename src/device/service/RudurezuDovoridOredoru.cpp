#include "device/service/RudurezuDovoridOredoru.h"

#include "accounts/LoginManager.h"
#include "app/localization/LocalizationManager.h"
#include "app/log/AppLog.h"
#include "app/log/CrashReportWrapper.h"
#include "app/overlays/UIData.h"
#include "app/settings/AppConfig.h"
#include "data/DatabaseManager.h"
#include "device/host/DefaultExternalInterfaces.h"
#include "device/host/DefaultLoggers.h"
#include "device/host/SWBSPUpgradeManager.h"
#include "device/host/SWFWUpgradeManager.h"
#include "device/native/MVSWExceptions.h"
#include "device/native/MorvaneSW.h"
#include "device/screens/SelectUnitPopupView.h"
#include "device/service/DeviceEmulatorInspector.h"
#include "device/service/DeviceTexts.h"
#include "device/service/MorvaneLinkStatus.h"
#include "devicelib/MVSWEnumNames.h"
#include "engine/core/Time.h"
#include "engine/format/DateTime.h"
#include "engine/format/Format.h"
#include "engine/io/Paths.h"
#include "engine/ui/Screen.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <typeinfo>

namespace device
{

using namespace devicelib;

namespace
{

constexpr float kMinimumSpeedConfidence = 0.5f;
constexpr float kMinimumSpin = 0.0001f;
constexpr const char* kTimingDateFormat = "dddd, dd MMMM yyyy HH:mm tt";

std::string Localized(std::string_view key)
{
    return app::LocalizationManager::GetLocalizedString(key);
}

bool UseLogTimeShot()
{
    const auto* inspector = DeviceEmulatorInspector::GetSingleton();
    return inspector != nullptr && inspector->UseLogTimeShot();
}

} // namespace

RudurezuDovoridOredoru::RudurezuDovoridOredoru() = default;

RudurezuDovoridOredoru::~RudurezuDovoridOredoru()
{
    UnsubscribeWrapper();
    if (_instance == this)
    {
        SelectUnitPopupView::OnUnitSelected = nullptr;
        _instance = nullptr;
        // The display may sleep again once no service keeps it on.
        engine::Screen::SetSleepTimeout(engine::SleepTimeout::SystemSetting);
    }
}

IMorvaneSW* RudurezuDovoridOredoru::Instance()
{
    return _instance;
}

double RudurezuDovoridOredoru::RetryDelaySeconds(int failures)
{
    if (failures <= 0)
        return 0.0;
    if (failures > 4)
        return 15.0;
    return std::ldexp(1.0, failures - 1);
}

// [SECTION] Set-up and engine steps

void RudurezuDovoridOredoru::Init(std::shared_ptr<ILogger> swLogger, std::shared_ptr<ILogger> serviceLogger,
                                  std::unique_ptr<IInternetVerifier> inetVerifier,
                                  std::unique_ptr<ISWExternalInterface> messagesReceiver)
{
    _instance = this;
    app::DeviceLinkStatus::SetRunningLookup(&MorvaneLinkStatus::Running);
    _inetVerifier = inetVerifier ? std::move(inetVerifier) : std::make_unique<DefaultInternetVerifier>();
    _externalInterface =
        messagesReceiver ? std::move(messagesReceiver) : std::make_unique<DefaultSWExternalInterface>();

    engine::Time::SetTargetFrameRate(FrameRate);
    engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);

    const std::string dataFolder = engine::Paths::DataFolder().string();
    const std::string cachePath = (engine::Paths::DataFolder() / "cache.sqlite").string();

    _upgradeManager = std::make_unique<SWFWUpgradeManager>();
    _upgradeBSPManager = std::make_unique<SWBSPUpgradeManager>();
    _upgradeManager->Init();
    _upgradeBSPManager->Init();

    const MVSWNetworkStateType networkState = _inetVerifier->GetNetworkState();

    _swLogger = swLogger ? std::move(swLogger) : std::make_shared<DefaultSWLogger>();
    _serviceLogger = serviceLogger ? std::move(serviceLogger) : std::make_shared<DefaultLogger>();

    _sdkLogPath = FormatSdkLogPath(dataFolder, engine::DateTime::UtcNow());

    if (_externalInterface->IsEmulatorEnabled())
        MorvaneSW::CreateEmulator(_swLogger->LogFilePath(), cachePath, _externalInterface->AppShortVersion(),
                                  _externalInterface->ServerUrl());
    else
        MorvaneSW::Create(_swLogger, networkState, _externalInterface->ServerUrl(), 1, cachePath,
                          _externalInterface->AppShortVersion(), dataFolder, 1);

    _wrapper = &MorvaneSW::Instance();
    const MVSWVersion version = _wrapper->Version();
    _serviceLogger->Debug("MorvaneSW version = " + engine::ToText(version.majorVer + version.minorVer));
    SubscribeWrapper();
}

void RudurezuDovoridOredoru::SubscribeWrapper()
{
    UnsubscribeWrapper();
    MorvaneSW* wrapper = _wrapper;
    const auto add = [this](auto& event, auto handler)
    {
        const auto id = event.Subscribe(std::move(handler));
        _unsubscribers.push_back([&event, id] { event.Unsubscribe(id); });
    };
    add(wrapper->OnDiscoverUpdated, [this](const auto& units) { HandleDiscoverUpdated(units); });
    add(wrapper->OnDiscoverFail, [this](MVSWErrType error) { HandleDiscoverFail(error); });
    add(wrapper->OnStatusUpdated, [this](const MVSWBoxParamsType& status) { HandleStatusUpdated(status); });
    add(wrapper->OnConnected, [this] { HandleConnected(); });
    add(wrapper->OnConnectFail, [this](MVSWErrType error) { HandleConnectFail(error); });
    add(wrapper->OnDisconnected, [this] { HandleDisconnected(); });
    add(wrapper->OnStartedDisconnection, [this] { HandleStartedDisconnection(); });
    add(wrapper->OnFirmWareUpgradeAvailable,
        [this]
        {
            _serviceLogger->Debug("FW UPGRADE IS AVAILABLE");
            _isFWUpgradeAvailable = true;
            ShowUpgradePopup();
        });
    add(wrapper->OnFirmWareUpgradeError, [this] { OnUpgradeFinished("UPGRADE FW ERROR"); });
    add(wrapper->OnFirmWareUpgradeSuccess, [this] { OnUpgradeFinished("UPGRADE FW SUCCESS"); });
    add(wrapper->OnFirmWareSDKIncompatible, [this] { _serviceLogger->Debug("FIRMWARE SDK INCOMPATIBLE"); });
    add(wrapper->OnFirmWareSDKCustomercodeIncompatible,
        [this] { _serviceLogger->Debug("FIRMWARE SDK CUSTOMER CODE INCOMPATIBLE"); });
    add(wrapper->OnOTAUpgradeAvailable,
        [this]
        {
            _serviceLogger->Debug("OTA UPGRADE IS AVAILABLE");
            _isOTAUpgradeAvailable = true;
            ShowUpgradePopup();
        });
    add(wrapper->OnOTAUpgradeSuccess, [this] { OnUpgradeFinished("UPGRADE OTA SUCCESS"); });
    add(wrapper->OnShotStarted, [this] { HandleShotStarted(); });
    add(wrapper->OnShotEnded, [this](const MVSWShotParamsType& shot) { HandleShotEnded(shot); });
    add(wrapper->OnNetworkScanListUpdated, [this](const auto& networks) { HandleNetworkScanListUpdated(networks); });
}

void RudurezuDovoridOredoru::UnsubscribeWrapper()
{
    // The wrapper may already be gone (a new run in the same process destroyed it).
    if (MorvaneSW::Exists() && &MorvaneSW::Instance() == _wrapper)
        for (const auto& unsubscribe : _unsubscribers)
            unsubscribe();
    _unsubscribers.clear();
}

void RudurezuDovoridOredoru::Start()
{
    if (_wrapper != nullptr)
        Guard("Discover Exception: ", [this] { _wrapper->Discover(); });
    SelectUnitPopupView::OnUnitSelected = [this](const MVSWCommBoxDataParamsType& unit) { ConnectUnit(unit); };
}

void RudurezuDovoridOredoru::Update()
{
    if (_wrapper == nullptr)
        return;
    if (accounts::LoginManager::IsLoggingIn())
    {
        app::AppLog::Log("Logging in... wrapper is disabled");
        return;
    }
    if (_retryAt && engine::Time::UnscaledTimeSeconds() >= *_retryAt)
    {
        _retryAt.reset();
        RestartDiscovering();
    }
    try
    {
        _wrapper->Perform();
    }
    catch (const std::exception& exception)
    {
        _serviceLogger->Error(std::string("Device message handling failed: ") + exception.what());
    }
}

void RudurezuDovoridOredoru::OnDisable()
{
    if (_wrapper == nullptr)
        return;
    UnsubscribeWrapper();
    if (State() == MVSW_STATE_CONNECTED)
        _wrapper->BoxDisconnect();
    _wrapper->Dispose();
}

// [SECTION] Discovery and connection

MVSWStateType RudurezuDovoridOredoru::State() const
{
    return _wrapper == nullptr || !_wrapper->IsOpen() ? MVSW_STATE_UNKNOWN : _wrapper->State();
}

void RudurezuDovoridOredoru::Guard(std::string_view failureText, const std::function<void()>& action,
                                   bool asError) const
{
    try
    {
        action();
    }
    catch (const std::exception& exception)
    {
        const std::string line = std::string(failureText) + exception.what();
        if (asError)
            _serviceLogger->Error(line);
        else
            _serviceLogger->Debug(line);
    }
}

void RudurezuDovoridOredoru::RestartDiscovering()
{
    _connectedEsn.clear();
    _wrapper->Discover();
}

void RudurezuDovoridOredoru::ScheduleRetry()
{
    ++_failuresInARow;
    const double delay = RetryDelaySeconds(_failuresInARow);
    _retryAt = engine::Time::UnscaledTimeSeconds() + delay;
    _serviceLogger->Debug(engine::Format("Next discovery in {0} s", delay));
}

void RudurezuDovoridOredoru::TryConnectDevice(const std::string& boxName)
{
    Guard("Box Connect Exception: ",
          [&]
          {
              _forceDisconnected = false;
              app::AppConfig::Instance().BoxNameLastConnected(boxName);
              _wrapper->BoxConnect(boxName);
          });
}

void RudurezuDovoridOredoru::ConnectUnit(const MVSWCommBoxDataParamsType& unit)
{
    Guard("Box Connect Exception: ",
          [&]
          {
              if (_wrapper == nullptr)
                  throw MVSWNotIntializedException("MorvaneSW object was not created");
              _isDisconnectSafe = true;
              app::AppConfig::Instance().BoxNameLastConnected(unit.boxName);
              _wrapper->BoxConnect(unit.boxName);
          });
}

void RudurezuDovoridOredoru::HandleDiscoverUpdated(const std::vector<MVSWCommBoxDataParamsType>& units)
{
    if (units.empty())
    {
        Guard("Discover Exception: ", [this] { _wrapper->Discover(); });
        return;
    }
    for (const auto& unit : units)
        _serviceLogger->Debug("Discovered Box: " + unit.boxName);
    _boxList = units;
    _onMultipleUnitDiscover.Invoke(_boxList);

    if (State() == MVSW_STATE_CONNECTED || _forceDisconnected)
        return;
    const std::string remembered = app::AppConfig::Instance().BoxNameLastConnected();
    const auto match = std::find_if(_boxList.begin(), _boxList.end(),
                                    [&](const MVSWCommBoxDataParamsType& unit) { return unit.boxName == remembered; });
    // A copy: connecting may run handlers that replace the list.
    const std::string name = match != _boxList.end() ? match->boxName : _boxList.front().boxName;
    TryConnectDevice(name);
}

void RudurezuDovoridOredoru::HandleDiscoverFail(MVSWErrType error)
{
    _serviceLogger->Debug("DISCOVER WAS FAIL: " + EnumName(error));
    _serviceLogger->Debug("START DISCOVERING AGAIN");
    ScheduleRetry();
}

void RudurezuDovoridOredoru::HandleConnected()
{
    _serviceLogger->Debug("OnConnected EVENT " + EnumName(ConnectionType()));
    _saveBoxParamsToLog = true;
    // A made connection ends any hold on automatic connection (a unit scan, a unit the user
    // picked): after a later drop the service searches and reconnects on its own again.
    _forceDisconnected = false;
    try
    {
        _connectedEsn = _wrapper->GetBoxSerialNumber();
        if (_isFWUpgradeAvailable || _isOTAUpgradeAvailable)
            ShowUpgradePopup();
        else
            _externalInterface->SetBatteryChecking(true);
        app::CrashReportWrapper::AddBreadcrumb("Morvane Unit connected " + EnumName(ConnectionType()));
    }
    catch (const std::exception& exception)
    {
        _serviceLogger->Debug(exception.what());
        _serviceLogger->Debug(std::string("Stacktrace: ") + typeid(exception).name());
    }
    _configWasChanged = false;
    // A disconnection announced before this connection has happened (or never will): the next
    // one is unexpected again, so the disconnect notice can show.
    _isDisconnectSafe = false;
    _failuresInARow = 0;
    _retryAt.reset();
    ArmBox();
}

void RudurezuDovoridOredoru::HandleConnectFail(MVSWErrType error)
{
    _serviceLogger->Debug("OnConnectedFail EVENT");
    _serviceLogger->Debug("Connection failed: " + EnumName(error));
    _onDisconnected.Invoke();
    ScheduleRetry();
}

void RudurezuDovoridOredoru::HandleDisconnected()
{
    _onDisconnected.Invoke();
    RestartDiscovering();
}

void RudurezuDovoridOredoru::HandleStartedDisconnection()
{
    _onReconnected.Invoke();
}

void RudurezuDovoridOredoru::HandleNetworkScanListUpdated(const std::vector<MVSWNetworkScanListParamsType>& networks)
{
    _onNetworkScanCompleted.Invoke(networks);
}

void RudurezuDovoridOredoru::HandleStatusUpdated(const MVSWBoxParamsType& status)
{
    if (_saveBoxParamsToLog)
    {
        _serviceLogger->Debug(engine::Format("Box Params: Handness State - {0}, ", EnumName(status.handednessState)) +
                              engine::Format("Charging State - {0}, ", EnumName(status.chargingState)) +
                              engine::Format("Battery Percent - {0:F1}, ", status.batteryPercent) +
                              engine::Format("IsBoxInAPMode = {0}", status.isBoxInAPMode));
        _saveBoxParamsToLog = false;
    }
    _boxParams = status;
    if (_externalInterface->IsEmulatorEnabled())
        _boxParams.chargingState = _externalInterface->OverridedChargingType();
}

// [SECTION] Shots

void RudurezuDovoridOredoru::AppendTimingLog(std::string_view text) const
{
    std::ofstream file(data::DatabaseManager::LogPathDevice(), std::ios::app);
    file << text;
    if (!file)
        _serviceLogger->Error("Could not write the device timing log");
}

void RudurezuDovoridOredoru::HandleShotStarted()
{
    _serviceLogger->Debug("TRIGGER DETECTED - SHOT STARTED");
    if (UseLogTimeShot())
    {
        onStartTime = engine::Time::RealtimeSinceStartup();
        const std::string date = engine::FormatValue(engine::DateTime::UtcNow(), kTimingDateFormat);
        AppendTimingLog("\n" + date + "  INFO: : Time Start Shot Device: " + engine::ToText(onStartTime));
    }
    engine::Time::SetTargetFrameRate(ShotFrameRate);
}

void RudurezuDovoridOredoru::HandleShotEnded(const MVSWShotParamsType& shot)
{
    const MVSWSpeedParamsType& speed = shot.speedParams;
    const MVSWSpinParamsType& spin = shot.spinParams;
    _serviceLogger->Debug("SHOT ENDED");
    _serviceLogger->Debug(
        engine::Format("start ball position status = {0}, ", EnumName(speed.startBallPositionStatus)) +
        engine::Format("club speed = {0}, ", speed.clubSpeed) +
        engine::Format("club speed confidence = {0}", speed.clubSpeedConfidence));
    engine::Time::SetTargetFrameRate(FrameRate);

    // Every comparison with NaN is false: a shot with a value that is not a number would pass the
    // checks below and fly as a zero shot, so it counts as invalid.
    const bool speedFinite = std::isfinite(speed.totalSpeed) && std::isfinite(speed.launchAngle) &&
                             std::isfinite(speed.horizontalAngle);
    const bool spinFinite =
        std::isfinite(spin.totalSpin) && std::isfinite(spin.backSpin) && std::isfinite(spin.sideSpin);
    const bool speedWrong = !speedFinite || speed.horizontalAngleConfidence <= 0.0f ||
                            speed.launchAngleConfidence <= 0.0f ||
                            speed.totalSpeedConfidence < kMinimumSpeedConfidence || speed.totalSpeed <= 0.0f;
    if (speedWrong || !spinFinite || spin.measurementConfidence <= 0.0f || spin.sideSpin == 0.0f || spin.backSpin == 0.0f ||
        spin.totalSpin == 0.0f)
        _shotInvalidated.Invoke();

    const auto speedLine = [&](std::string_view first)
    {
        return engine::Format(first, speed.horizontalAngleConfidence) +
               engine::Format("launchAngleConfidence = {0}, ", speed.launchAngleConfidence) +
               engine::Format("totalSpeedConfidence = {0}, ", speed.totalSpeedConfidence) +
               engine::Format("totalSpeed = {0}", speed.totalSpeed);
    };
    if (speedWrong)
    {
        const std::string line = speedLine("Shot is wrong. Speed confidences: horAngleConfidence = {0}, ");
        _serviceLogger->Debug(line);
        _onShotRejected.Invoke(line);
        ArmBox();
        return;
    }
    _serviceLogger->Debug(speedLine("Shot is valid. Speed confidences: horAngleConfidence = {0}, "));

    const auto spinLine = [&](std::string_view first)
    {
        return engine::Format(first, spin.measurementConfidence) + engine::Format("backSpin = {0}, ", spin.backSpin) +
               engine::Format("sideSpin = {0}, ", spin.sideSpin) + engine::Format("totalSpin = {0}", spin.totalSpin);
    };
    const bool spinWrong = !spinFinite || spin.measurementConfidence <= 0.0f || std::fabs(spin.backSpin) < kMinimumSpin ||
                           std::fabs(spin.sideSpin) < kMinimumSpin || std::fabs(spin.totalSpin) < kMinimumSpin;
    if (spinWrong)
    {
        const std::string line = spinLine("Shot is wrong. Spin confidence: measurementConfidence = {0}, ");
        _serviceLogger->Debug(line);
        _onShotRejected.Invoke(line);
        ArmBox();
        return;
    }
    _serviceLogger->Debug(spinLine("Shot is valid. Spin confidence: measurementConfidence = {0}, "));

    _onBallLaunched.Invoke(shot.speedParams, shot.spinParams, shot.speedSpinFlightParams);

    if (UseLogTimeShot())
    {
        const float now = engine::Time::RealtimeSinceStartup();
        const std::string date = engine::FormatValue(engine::DateTime::UtcNow(), kTimingDateFormat);
        AppendTimingLog("\n" + date + "  INFO: : Time End Shot Device: " + engine::ToText(now) + "\n" + date +
                        "  INFO: : Total Time Shot: " + engine::ToText(now - onStartTime) + std::string(70, '-') +
                        "\n");
    }
}

void RudurezuDovoridOredoru::MakeTestShot(const MVSWSpeedParamsType& speed, const MVSWSpinParamsType& spin,
                                          const MVSWFlightParamsType& flight)
{
    if (_onBallLaunched.Empty())
        return;
    const MVSWSpeedParamsType speedCopy = speed;
    const MVSWSpinParamsType spinCopy = spin;
    const MVSWFlightParamsType flightCopy = flight;
    _onBallLaunched.Invoke(speedCopy, spinCopy, flightCopy);
}

// [SECTION] Upgrades

void RudurezuDovoridOredoru::ShowUpgradePopup()
{
    if (_wrapper == nullptr)
        return;
    auto& popups = app::UIData::menuPopupData;
    // A queued popup is always preceded by a shown one, so with nothing shown the offer is gone
    // (the popups were reset) and may be shown again.
    if (!popups.Current())
        _upgradeOfferShown = false;
    // One offer at a time: its button starts whatever is pending when it is pressed, so a second
    // copy would only stand in front of the progress message and start nothing.
    if (_upgradeOfferShown)
        return;
    _upgradeOfferShown = true;
    const bool firmware = _isFWUpgradeAvailable;
    app::MenuPopupData::MenuPopupParams params;
    params.Buttons.push_back({Localized("SoftwareVersion_ButtonUpgrade"), [this] { OnUpgradeButton(); }});
    params.Header = Localized(firmware ? "FirmwareVersion_UpgradeRequiredHeader" : "OTAVersion_UpgradeRequiredHeader");
    params.Content =
        Localized(firmware ? "FirmwareVersion_UpgradeRequiredMessage" : "OTAVersion_UpgradeRequiredMessage");
    params.ShowButtonsDelay = 0.0f;
    params.AutoHide = false;
    popups.Show(std::move(params));
}

void RudurezuDovoridOredoru::OnUpgradeButton()
{
    _upgradeOfferShown = false;
    if (_isFWUpgradeAvailable)
        StartUpgrade(UpgradeKind::Firmware);
    else if (_isOTAUpgradeAvailable)
        StartUpgrade(UpgradeKind::SystemImage);
    else
        app::UIData::menuPopupData.HidePopup(); // the offer was already taken
}

void RudurezuDovoridOredoru::StartUpgrade(UpgradeKind kind)
{
    if (_wrapper == nullptr)
        return;
    const bool firmware = kind == UpgradeKind::Firmware;
    const std::string name = firmware ? "FW" : "OTA";
    bool& pending = firmware ? _isFWUpgradeAvailable : _isOTAUpgradeAvailable;
    auto& popups = app::UIData::menuPopupData;
    try
    {
        MarkNextDisconnectSafe();
        pending = false;
        _externalInterface->SetBatteryChecking(false);

        _serviceLogger->Debug("TRY TO START UPGRADING " + name);
        const MVSWErrType result = _wrapper->UpgradeFirmWare();
        if (result != MVSW_ERR_SUCCESS)
        {
            // Nothing was started: no disconnection comes, the offer stays, and the user is told
            // instead of being left with a progress message that never ends.
            _serviceLogger->Debug("Upgrade " + name + " Exception: the library refused: " + EnumName(result));
            MarkNextDisconnectUnsafe();
            pending = true;
            _externalInterface->SetBatteryChecking(true);
            popups.HidePopup();
            app::MenuPopupData::MenuPopupParams failure;
            const std::string prefix = firmware ? "FirmwareVersion" : "OTAVersion";
            failure.Header = Localized(prefix + "_UpgradeFailedHeader");
            failure.Content = Localized(prefix + "_UpgradeFailedMessage");
            failure.Buttons.push_back({Localized("Menu_Ok"), [] { app::UIData::menuPopupData.HidePopup(); }});
            popups.Show(std::move(failure));
            return;
        }
        _serviceLogger->Debug("START UPGRADING " + name);

        popups.HidePopup();
        popups.IsButtonEnable = false;

        const std::string messagePrefix = firmware ? "FirmwareVersion_UpgradingMessage" : "OTAVersion_UpgradingMessage";
        const std::string content = Localized(messagePrefix + "1") + "\n\n" + Localized(messagePrefix + "2") + "\n\n" +
                                    Localized(messagePrefix + "3");
        _externalInterface->ShowMessage(Localized("FirmwareVersion_UpgradingHeader"), content, 0.0f, false, {});
    }
    catch (const std::exception& exception)
    {
        _serviceLogger->Debug("Upgrade " + name + " Exception: " + exception.what());
    }
}

void RudurezuDovoridOredoru::OnUpgradeFinished(std::string_view logLine)
{
    _serviceLogger->Debug(logLine);
    _externalInterface->SetBatteryChecking(true);
    HideUpgradePopup();
}

void RudurezuDovoridOredoru::HideUpgradePopup()
{
    app::AppLog::Log("Hide Upgrade Available Popup!");
    auto& popups = app::UIData::menuPopupData;
    if (const auto& shown = popups.Current();
        shown && (shown->Header == Localized("FirmwareVersion_UpgradeRequiredHeader") ||
                  shown->Header == Localized("OTAVersion_UpgradeRequiredHeader")))
        _upgradeOfferShown = false;
    popups.HidePopup();
}

// [SECTION] Facts

engine::SubscriptionId RudurezuDovoridOredoru::AddOnConnected(std::function<void()> handler)
{
    if (_wrapper == nullptr)
        return 0;
    return _wrapper->OnConnected.Subscribe(std::move(handler));
}

void RudurezuDovoridOredoru::RemoveOnConnected(engine::SubscriptionId handle)
{
    if (_wrapper != nullptr)
        _wrapper->OnConnected.Unsubscribe(handle);
}

bool RudurezuDovoridOredoru::IsConnected() const
{
    return State() == MVSW_STATE_CONNECTED && !_configWasChanged;
}

bool RudurezuDovoridOredoru::IsDiscovering() const
{
    return State() == MVSW_STATE_DISCOVERING;
}

bool RudurezuDovoridOredoru::IsDisconnecting() const
{
    return State() == MVSW_STATE_DISCONNECTING;
}

bool RudurezuDovoridOredoru::IsConnecting() const
{
    return State() == MVSW_STATE_CONNECTING;
}

bool RudurezuDovoridOredoru::IsSoftwareUpdatePopupActive() const
{
    return _externalInterface != nullptr && _externalInterface->IsSoftwareUpdatePopupActive();
}

bool RudurezuDovoridOredoru::BatteryIsCharging() const
{
    return _boxParams.chargingState == MVSW_BATT_CHARGING;
}

bool RudurezuDovoridOredoru::IsLefty() const
{
    return _boxParams.handednessState == MVSW_HANDEDNESS_LEFT;
}

std::string RudurezuDovoridOredoru::DeviceName() const
{
    if (State() != MVSW_STATE_CONNECTED)
        return {};
    std::string name;
    Guard("Exception during get device name: ", [&] { name = _wrapper->ConnectedDeviceName(); }, true);
    return name;
}

std::string RudurezuDovoridOredoru::CachedEsn() const
{
    if (_wrapper == nullptr)
        return {};
    std::string esn;
    Guard("Exception during get cached esn: ", [&] { esn = _wrapper->GetCachedEsn(); });
    return esn;
}

std::string RudurezuDovoridOredoru::FWVersion() const
{
    if (_wrapper == nullptr)
        return "NONE";
    std::string text = "NONE";
    Guard("Exception during get firmware version: ",
          [&]
          {
              const float version = _wrapper->GetFirmwareVersion();
              text = version == -1.0f ? "n/a" : FormatFirmwareVersion(version);
          });
    return text;
}

std::string RudurezuDovoridOredoru::SDKVersion() const
{
    if (_wrapper == nullptr)
        return "NONE";
    std::string text = "NONE";
    Guard("Exception during get sdk version: ",
          [&]
          {
              const float version = _wrapper->GetSdkVersion();
              text = version == -1.0f ? "n/a" : engine::ToText(version);
          });
    return text;
}

std::string RudurezuDovoridOredoru::BoxSerialNumber() const
{
    if (_wrapper == nullptr)
        return {};
    std::string serial;
    Guard("Exception during get box serial number: ", [&] { serial = _wrapper->GetBoxSerialNumber(); });
    return serial;
}

int RudurezuDovoridOredoru::TotalShotsTaken() const
{
    if (_wrapper == nullptr)
        return 0;
    int shots = 0;
    Guard("Exception during get total shots: ", [&] { shots = _wrapper->ConnectedBoxTotalShotsTaken(); });
    return shots;
}

MVSWBoxConnectionType RudurezuDovoridOredoru::ConnectionType() const
{
    if (_wrapper == nullptr)
        return MVSW_BOX_CONNECTION_UNKNOWN;
    MVSWBoxConnectionType type = MVSW_BOX_CONNECTION_UNKNOWN;
    Guard("Exception during get connection type: ", [&] { type = _wrapper->ConnectedBoxConnectionType(); }, true);
    return type;
}

MVSWUnitType RudurezuDovoridOredoru::UnitType() const
{
    if (_wrapper == nullptr)
        return MVSW_NONE;
    MVSWUnitType type = MVSW_NONE;
    Guard("Exception during get connection type: ", [&] { type = _wrapper->UnitType(); }, true);
    return type;
}

// [SECTION] Commands

namespace
{
void RequireWrapper(const MorvaneSW* wrapper)
{
    if (wrapper == nullptr)
        throw MVSWNotIntializedException("MorvaneSW object was not created");
}
} // namespace

void RudurezuDovoridOredoru::SetHandedness(bool isLefty)
{
    if (_wrapper != nullptr)
        Guard("Set Handedness Exception: ", [&] { _wrapper->BoxSetHandedness(isLefty ? 1 : 0); });
}

void RudurezuDovoridOredoru::SetAlignmentMode(bool set)
{
    if (_wrapper == nullptr)
        return;
    Guard("Set Alignment Mode Exception: ",
          [&]
          {
              if (set)
                  _wrapper->BoxSetAssistAlignmentOn();
              else
                  _wrapper->BoxSetAssistAlignmentOff();
          });
}

void RudurezuDovoridOredoru::ArmBox()
{
    if (_wrapper != nullptr)
        Guard("Arm Box Exception: ", [this] { _wrapper->BoxArm(); });
}

void RudurezuDovoridOredoru::DisarmBox()
{
    if (_wrapper != nullptr)
        Guard("Disarm Box Exception: ", [this] { _wrapper->BoxDisarm(); });
}

void RudurezuDovoridOredoru::AddEsnToCache(const std::string& esn)
{
    if (_wrapper != nullptr)
        Guard("Add Box Esn to Cache Exception: ", [&] { _wrapper->AddBoxEsnToCache(esn); });
}

void RudurezuDovoridOredoru::BoxSetNetworkConfig(const MVSWNetworkConfigType& config)
{
    if (_wrapper == nullptr)
        return;
    Guard("Set Network Config Exception: ",
          [&]
          {
              MarkNextDisconnectSafe();
              MVSWNetworkConfigType copy = config;
              _wrapper->BoxSetNetworkConfig(copy);
              _configWasChanged = true;
          });
}

void RudurezuDovoridOredoru::ForceDirectConnect()
{
    if (_wrapper == nullptr)
        return;
    Guard("Force Direct Connect Exception: ",
          [&]
          {
              MarkNextDisconnectSafe();
              _wrapper->BoxBootForceDirectConnect();
              _configWasChanged = true;
          });
}

void RudurezuDovoridOredoru::ForceDisconnect()
{
    Guard("Box Force Disconnect Exception: ",
          [&]
          {
              RequireWrapper(_wrapper);
              if (State() != MVSW_STATE_CONNECTED)
                  return;
              MarkNextDisconnectSafe();
              _wrapper->BoxDisconnect();
              _forceDisconnected = true;
          });
}

void RudurezuDovoridOredoru::ForceDiscover()
{
    Guard("Box Force Discover Exception: ",
          [&]
          {
              RequireWrapper(_wrapper);
              if (State() != MVSW_STATE_DISCOVERING)
                  _wrapper->Discover();
          });
}

void RudurezuDovoridOredoru::StopDiscover()
{
    Guard("Box Stop Discover Exception: ",
          [&]
          {
              RequireWrapper(_wrapper);
              _wrapper->StopDiscover();
          });
}

void RudurezuDovoridOredoru::ConnectToDevice(const std::string& boxName)
{
    if (_wrapper != nullptr)
        Guard("Box Connect Exception: ", [&] { _wrapper->BoxConnect(boxName); });
}

void RudurezuDovoridOredoru::ScanWiFiNetworks()
{
    try
    {
        RequireWrapper(_wrapper);
        _wrapper->ScanWiFiNetwork();
    }
    catch (const std::exception& exception)
    {
        _serviceLogger ? _serviceLogger->Error(exception.what()) : app::AppLog::LogError(exception.what());
        throw;
    }
}

void RudurezuDovoridOredoru::SoftReset()
{
    if (_wrapper == nullptr)
        return;
    try
    {
        _serviceLogger->Debug("TRY TO SOFT RESET");
        Guard("Soft Reset Exception: ", [this] { _wrapper->SoftReset(); });
    }
    catch (const std::exception& exception)
    {
        _serviceLogger->Error(exception.what());
        throw;
    }
}

void RudurezuDovoridOredoru::SetShotModePutting()
{
    if (_wrapper != nullptr)
        Guard("Exception during set putting mode: ", [this] { _wrapper->BoxSetShotModePutting(); });
}

void RudurezuDovoridOredoru::SetShotModeNormal()
{
    if (_wrapper != nullptr)
        Guard("Exception during set normal mode: ", [this] { _wrapper->BoxSetShotModeNormal(); });
}

} // namespace device
