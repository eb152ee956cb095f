#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

#include <string>
#include <string_view>

namespace device
{
class IMorvaneSW;
}

namespace app
{

/// What the crash reports say about the connected launch monitor.
struct CrashReportDeviceFacts
{
    /// Name of the unit type ("MVSW_MVPE_UNIT").
    std::string unitType;
    std::string sdkVersion;
    std::string fwVersion;
};

/// Where the wrapper learns of device connections: the device service, once it exists.
class ICrashReportDeviceSource
{
  public:
    virtual ~ICrashReportDeviceSource() = default;
    [[nodiscard]] virtual engine::Event<>& OnConnected() = 0;
    [[nodiscard]] virtual CrashReportDeviceFacts ConnectedDeviceFacts() const = 0;
};

/// Sets up the crash-report recorder for the application and keeps its device tags current.
///
/// When created it keeps its object across scene loads, installs the recorder's handlers and
/// sets the endpoint (setting "crash.endpoint", `Dsn`), debug output off and the release
/// version (`SoftwareVersion::Version`). It then looks every frame for the device service (or a
/// source registered with `SetDeviceSource`) and, once there, refreshes the device settings and
/// the tags "UnitType", "SDKVersion", "FWVersion" and "AppVersion" on every connection. Reports are written into the data folder and never sent: there is no
/// crash-report service on this platform; with an endpoint configured the send step only logs
/// that the reports are kept.
class CrashReportWrapper : public engine::Cloneable<CrashReportWrapper>
{
  public:
    static constexpr const char* kEndpointSetting = "crash.endpoint";

    /// The endpoint; read from the settings when the wrapper is created and empty.
    std::string Dsn;

    /// A breadcrumb at information level.
    static void AddBreadcrumb(std::string_view text);
    /// "User login MasterAccount : <id>" or "User login SubAccount : <id>". The account's id
    /// stands in the breadcrumb, never its e-mail address: reports leave the device.
    static void AddLoginBreadcrumb(bool masterAccount, int accountId);
    /// The full version that reports carry (the wrapper sets it when created).
    static void SetReleaseVersion(std::string_view version);

    /// A source to use in place of the device service (null: the device service again).
    static void SetDeviceSource(ICrashReportDeviceSource* source);

    /// The device connected: write its settings and tags.
    void OnDeviceConnected();

    /// Hands pending reports to the send step and logs what became of them.
    static void SendPendingReports();

    [[nodiscard]] bool IsWrapperInitialized() const { return _wrapperInitialized; }

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    /// What the device service reports of the connected unit ("n/a" and "NONE" pass as they are).
    [[nodiscard]] static CrashReportDeviceFacts FactsOf(const device::IMorvaneSW& service);

  private:
    ICrashReportDeviceSource* _subscribedSource = nullptr;
    device::IMorvaneSW* _subscribedService = nullptr;
    engine::SubscriptionId _subscription = 0;
    bool _wrapperInitialized = false;
};

/// The object that native code calls by name with a text; passes it on to `CallbackAction`.
/// The first one kept wins: a later copy destroys its object.
class WrapperCallbackObject : public engine::Cloneable<WrapperCallbackObject>
{
  public:
    std::function<void(std::string_view)> CallbackAction;

    [[nodiscard]] static WrapperCallbackObject* Instance();
    void CallbackMethod(std::string_view eventString);

  protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace app
