#pragma once

#include "device/host/IInternetVerifier.h"
#include "device/host/ILogger.h"
#include "device/host/ISWExternalInterface.h"
#include "device/native/MVSWRecords.h"
#include "device/service/IMorvaneSW.h"
#include "engine/core/Event.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace device
{

class MorvaneSW;
class SWBSPUpgradeManager;
class SWFWUpgradeManager;

/// The application-wide launch monitor service. It owns the device wrapper, drains its messages
/// once per frame, discovers units and connects to one by itself (the remembered unit, else the
/// first listed), keeps the last unit status, checks finished shots and runs the upgrade popups.
///
/// Made once per process by `SecurityWrapperInitializer`, which forwards the engine's start,
/// per-frame and disable steps; the start-up code calls `Init` before the start step. Main thread
/// only: every library message is handled inside the per-frame `Perform`.
///
/// A failed discovery or connection is retried after a short wait that grows with each failure in
/// a row (`RetryDelaySeconds`), so an unreachable unit does not keep the library busy.
class RudurezuDovoridOredoru final : public IMorvaneSW
{
public:
    static constexpr int FrameRate = 60;
    static constexpr int ShotFrameRate = 30;

    RudurezuDovoridOredoru();
    ~RudurezuDovoridOredoru() override;
    RudurezuDovoridOredoru(const RudurezuDovoridOredoru&) = delete;
    RudurezuDovoridOredoru& operator=(const RudurezuDovoridOredoru&) = delete;

    /// The service after `Init`, null before.
    [[nodiscard]] static IMorvaneSW* Instance();

    /// Wait before the `failures`-th retry in a row: 1, 2, 4, 8 seconds, then 15 seconds.
    [[nodiscard]] static double RetryDelaySeconds(int failures);

    // [SECTION] Engine steps forwarded by the initializer.
    void OnEnable() {}
    void Start();
    void Update();
    void OnDisable();
    void OnApplicationPause(bool paused) { (void)paused; }

    /// The user's pick in the unit list: connects to it and remembers it.
    void ConnectUnit(const MVSWCommBoxDataParamsType& unit);

    /// True while a failed discovery or connection waits for its retry.
    [[nodiscard]] bool IsRetryPending() const { return _retryAt.has_value(); }

    /// Raised when a finished shot fails the speed or the spin check, with the check's log line
    /// ("Shot is wrong. ..."), so a caller waiting for the shot can say why none came.
    engine::Event<const std::string&>& OnShotRejected() { return _onShotRejected; }

    // [SECTION] IMorvaneSW
    engine::Event<>& ShotInvalidated() override { return _shotInvalidated; }
    BallLaunchedEvent& OnBallLaunched() override { return _onBallLaunched; }
    engine::SubscriptionId AddOnConnected(std::function<void()> handler) override;
    void RemoveOnConnected(engine::SubscriptionId handle) override;
    engine::Event<>& OnDisconnected() override { return _onDisconnected; }
    engine::Event<>& OnReconnected() override { return _onReconnected; }
    NetworkListEvent& OnNetworkScanCompleted() override { return _onNetworkScanCompleted; }
    UnitListEvent& OnMultipleUnitDiscover() override { return _onMultipleUnitDiscover; }

    void Init(std::shared_ptr<ILogger> swLogger, std::shared_ptr<ILogger> serviceLogger,
              std::unique_ptr<IInternetVerifier> inetVerifier,
              std::unique_ptr<ISWExternalInterface> messagesReceiver) override;
    const std::string& SdkLogPath() const override { return _sdkLogPath; }
    bool IsConnected() const override;
    bool IsDiscovering() const override;
    bool IsDisconnecting() const override;
    bool IsConnecting() const override;
    bool IsBoxForcedInAPMode() const override { return _boxParams.isBoxInAPMode == 1; }
    bool IsSoftwareUpdatePopupActive() const override;
    bool BatteryIsCharging() const override;
    bool IsLefty() const override;
    bool IsDisconnectSafe() const override { return _isDisconnectSafe; }
    const std::string& ESN() const override { return _connectedEsn; }
    std::string DeviceName() const override;
    std::string CachedEsn() const override;
    std::string FWVersion() const override;
    std::string SDKVersion() const override;
    std::string BoxSerialNumber() const override;
    float BoxRoll() const override { return _boxParams.boxRoll; }
    float BoxTilt() const override { return _boxParams.boxTilt; }
    float BoxBatteryPercent() const override { return _boxParams.batteryPercent; }
    int TotalShotsTaken() const override;
    MVSWBoxConnectionType ConnectionType() const override;
    MVSWUnitType UnitType() const override;
    const std::vector<MVSWCommBoxDataParamsType>& BoxList() const override { return _boxList; }

    void SetHandedness(bool isLefty) override;
    void SetAlignmentMode(bool set) override;
    void ArmBox() override;
    void DisarmBox() override;
    void AddEsnToCache(const std::string& esn) override;
    void BoxSetNetworkConfig(const MVSWNetworkConfigType& config) override;
    void ForceDirectConnect() override;
    void ForceDisconnect() override;
    void StartAutoDiscovering() override { _forceDisconnected = false; }
    void ForceDiscover() override;
    void StopAutoDiscovering() override { _forceDisconnected = true; }
    /// Whether a discovery result may connect a unit on its own.
    [[nodiscard]] bool IsAutoConnectionAllowed() const { return !_forceDisconnected; }
    void StopDiscover() override;
    void ConnectToDevice(const std::string& boxName) override;
    void ScanWiFiNetworks() override;
    void SoftReset() override;
    void SetShotModePutting() override;
    void SetShotModeNormal() override;
    void MakeTestShot(const MVSWSpeedParamsType& speed, const MVSWSpinParamsType& spin,
                      const MVSWFlightParamsType& flight) override;
    void MarkNextDisconnectSafe() override { _isDisconnectSafe = true; }
    void MarkNextDisconnectUnsafe() override { _isDisconnectSafe = false; }

    /// Whether a firmware or system-image upgrade was offered and not started.
    [[nodiscard]] bool IsFWUpgradeAvailable() const { return _isFWUpgradeAvailable; }
    [[nodiscard]] bool IsOTAUpgradeAvailable() const { return _isOTAUpgradeAvailable; }

private:
    enum class UpgradeKind
    {
        Firmware,
        SystemImage,
    };

    [[nodiscard]] MVSWStateType State() const;
    /// Runs `action`; a failure is logged as `failureText` followed by its message.
    void Guard(std::string_view failureText, const std::function<void()>& action, bool asError = false) const;

    void RestartDiscovering();
    void ScheduleRetry();
    void TryConnectDevice(const std::string& boxName);
    void SubscribeWrapper();
    void UnsubscribeWrapper();

    // Handlers of the wrapper's events.
    void HandleDiscoverUpdated(const std::vector<MVSWCommBoxDataParamsType>& units);
    void HandleDiscoverFail(MVSWErrType error);
    void HandleConnected();
    void HandleConnectFail(MVSWErrType error);
    void HandleDisconnected();
    void HandleStartedDisconnection();
    void HandleStatusUpdated(const MVSWBoxParamsType& status);
    void HandleShotStarted();
    void HandleShotEnded(const MVSWShotParamsType& shot);
    void HandleNetworkScanListUpdated(const std::vector<MVSWNetworkScanListParamsType>& networks);

    // Upgrades.
    void ShowUpgradePopup();
    void OnUpgradeButton();
    void StartUpgrade(UpgradeKind kind);
    void HideUpgradePopup();
    void OnUpgradeFinished(std::string_view logLine);

    void AppendTimingLog(std::string_view text) const;

    float onStartTime = 0.0f;
    std::string _sdkLogPath;
    std::shared_ptr<ILogger> _swLogger;
    std::shared_ptr<ILogger> _serviceLogger;
    std::unique_ptr<IInternetVerifier> _inetVerifier;
    std::unique_ptr<ISWExternalInterface> _externalInterface;
    bool _configWasChanged = false;
    bool _isFWUpgradeAvailable = false;
    bool _isOTAUpgradeAvailable = false;
    /// An upgrade offer popup is shown or queued.
    bool _upgradeOfferShown = false;
    bool _saveBoxParamsToLog = false;
    MVSWBoxParamsType _boxParams{};
    std::vector<MVSWCommBoxDataParamsType> _boxList;
    std::string _connectedEsn;
    MorvaneSW* _wrapper = nullptr;
    std::unique_ptr<SWFWUpgradeManager> _upgradeManager;
    std::unique_ptr<SWBSPUpgradeManager> _upgradeBSPManager;
    bool _forceDisconnected = false;
    engine::Event<> _shotInvalidated;
    engine::Event<const std::string&> _onShotRejected;
    BallLaunchedEvent _onBallLaunched;
    engine::Event<> _onDisconnected;
    engine::Event<> _onReconnected;
    UnitListEvent _onMultipleUnitDiscover;
    NetworkListEvent _onNetworkScanCompleted;
    bool _isDisconnectSafe = false;

    /// Failures of discovery or connection since the last success.
    int _failuresInARow = 0;
    /// Unscaled engine time at which the waiting retry runs.
    std::optional<double> _retryAt;
    std::vector<std::function<void()>> _unsubscribers;
    /// Registered with the crash reports while this service has a wrapper.

    static inline RudurezuDovoridOredoru* _instance = nullptr;
};

} // namespace device
