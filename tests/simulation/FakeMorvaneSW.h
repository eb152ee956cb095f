#pragma once

#include "device/service/IMorvaneSW.h"
#include "simulation/game/RangeDevice.h"

#include <functional>
#include <string>
#include <vector>

namespace simulation::testing
{

/// A launch monitor stand-in for the range: connected or not, it counts the commands it gets
/// and raises its events on demand. Installed in place of the device service while it lives.
class FakeMorvaneSW final : public device::IMorvaneSW
{
  public:
    FakeMorvaneSW() { RangeDevice::Override(this); }
    ~FakeMorvaneSW() override { RangeDevice::Override(nullptr); }
    FakeMorvaneSW(const FakeMorvaneSW&) = delete;
    FakeMorvaneSW& operator=(const FakeMorvaneSW&) = delete;

    bool connected = true;
    int armCount = 0;
    /// Runs at every arming, after it was counted.
    std::function<void()> onArm;
    int disarmCount = 0;
    std::vector<bool> handedness;
    std::string esn = "MV19004A21";
    device::MVSWUnitType unitType{};

    /// Raises the ball-launched event as the service does for a checked shot.
    void Launch(const device::MVSWSpeedParamsType& speed, const device::MVSWSpinParamsType& spin,
                const device::MVSWFlightParamsType& flight)
    {
        _ballLaunched.Invoke(speed, spin, flight);
    }
    void RaiseConnected() { _connected.Invoke(); }
    [[nodiscard]] std::size_t ConnectedHandlers() const { return _connected.Count(); }

    engine::Event<>& ShotInvalidated() override { return _invalidated; }
    BallLaunchedEvent& OnBallLaunched() override { return _ballLaunched; }
    engine::SubscriptionId AddOnConnected(std::function<void()> handler) override
    {
        return _connected.Subscribe(std::move(handler));
    }
    void RemoveOnConnected(engine::SubscriptionId handle) override { _connected.Unsubscribe(handle); }
    engine::Event<>& OnDisconnected() override { return _disconnected; }
    engine::Event<>& OnReconnected() override { return _reconnected; }
    NetworkListEvent& OnNetworkScanCompleted() override { return _networks; }
    UnitListEvent& OnMultipleUnitDiscover() override { return _units; }

    void Init(std::shared_ptr<device::ILogger>, std::shared_ptr<device::ILogger>,
              std::unique_ptr<device::IInternetVerifier>, std::unique_ptr<device::ISWExternalInterface>) override
    {
    }
    const std::string& SdkLogPath() const override { return _empty; }
    bool IsConnected() const override { return connected; }
    bool IsDiscovering() const override { return false; }
    bool IsDisconnecting() const override { return false; }
    bool IsConnecting() const override { return false; }
    bool IsBoxForcedInAPMode() const override { return false; }
    bool IsSoftwareUpdatePopupActive() const override { return false; }
    bool BatteryIsCharging() const override { return false; }
    bool IsLefty() const override { return false; }
    bool IsDisconnectSafe() const override { return false; }
    const std::string& ESN() const override { return esn; }
    std::string DeviceName() const override { return "MORVANE-TEST"; }
    std::string CachedEsn() const override { return esn; }
    std::string FWVersion() const override { return "3.118"; }
    std::string SDKVersion() const override { return "2.14"; }
    std::string BoxSerialNumber() const override { return esn; }
    float BoxRoll() const override { return 0.0f; }
    float BoxTilt() const override { return 0.0f; }
    float BoxBatteryPercent() const override { return 85.0f; }
    int TotalShotsTaken() const override { return 0; }
    device::MVSWBoxConnectionType ConnectionType() const override { return {}; }
    device::MVSWUnitType UnitType() const override { return unitType; }
    const std::vector<device::MVSWCommBoxDataParamsType>& BoxList() const override { return _boxes; }

    void SetHandedness(bool isLefty) override { handedness.push_back(isLefty); }
    void SetAlignmentMode(bool) override {}
    void ArmBox() override
    {
        ++armCount;
        if (onArm)
            onArm();
    }
    void DisarmBox() override { ++disarmCount; }
    void AddEsnToCache(const std::string&) override {}
    void BoxSetNetworkConfig(const device::MVSWNetworkConfigType&) override {}
    void ForceDirectConnect() override {}
    void ForceDisconnect() override {}
    void StartAutoDiscovering() override {}
    void ForceDiscover() override {}
    void StopAutoDiscovering() override {}
    void StopDiscover() override {}
    void ConnectToDevice(const std::string&) override {}
    void ScanWiFiNetworks() override {}
    void SoftReset() override {}
    void SetShotModePutting() override {}
    void SetShotModeNormal() override {}
    void MakeTestShot(const device::MVSWSpeedParamsType& speed, const device::MVSWSpinParamsType& spin,
                      const device::MVSWFlightParamsType& flight) override
    {
        Launch(speed, spin, flight);
    }
    void MarkNextDisconnectSafe() override {}
    void MarkNextDisconnectUnsafe() override {}

  private:
    engine::Event<> _invalidated;
    BallLaunchedEvent _ballLaunched;
    engine::Event<> _connected;
    engine::Event<> _disconnected;
    engine::Event<> _reconnected;
    NetworkListEvent _networks;
    UnitListEvent _units;
    std::string _empty;
    std::vector<device::MVSWCommBoxDataParamsType> _boxes;
};

} // namespace simulation::testing
