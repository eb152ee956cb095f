/*
 * Connects the application to the platform's crash reporter and holds the object through which
 * text events reach a handler. Awake configures the reporter; Update then looks each frame for
 * something that announces device connections, until it has subscribed once. After that a
 * connection leads to OnDeviceConnected, which copies the unit's facts into the reporter, and
 * OnDestroy undoes the subscription. The callback object is independent of this and keeps one live
 * instance in a global pointer.
 */
#include "app/log/CrashReportWrapper.h"

#include "app/core/SoftwareVersion.h"
#include "app/log/AppLog.h"
#include "device/service/IMorvaneSW.h"
#include "devicelib/MVSWEnumNames.h"
#include "engine/config/Config.h"
#include "engine/scene/SceneObject.h"
#include "platform/crash/CrashReporter.h"
#include "simulation/game/RangeDevice.h"

#include <atomic>
#include <mutex>

namespace app
{

namespace
{

std::mutex g_mutex;
ICrashReportDeviceSource* g_deviceSource = nullptr; // GUARDED_BY(g_mutex)
WrapperCallbackObject* g_callbackObject = nullptr;  // main thread only

// The lock covers the pointer, not the object behind it, so a source must be unregistered with a
// null SetDeviceSource before it is destroyed.
ICrashReportDeviceSource* DeviceSource()
{
    const std::lock_guard lock(g_mutex);
    return g_deviceSource;
}

} // namespace

void CrashReportWrapper::AddBreadcrumb(std::string_view text)
{
    platform::CrashReporter::Instance().AddBreadcrumb(text, platform::BreadcrumbLevel::Info);
}

void CrashReportWrapper::AddLoginBreadcrumb(bool masterAccount, int accountId)
{
    AddBreadcrumb(std::string(masterAccount ? "User login MasterAccount : " : "User login SubAccount : ") +
                  std::to_string(accountId));
}

void CrashReportWrapper::SetReleaseVersion(std::string_view version)
{
    platform::CrashReporter::Instance().SetRelease(version);
}

// Reaches a wrapper only while its Update is still searching; once subscribed, it stays with the
// source or service it found.
void CrashReportWrapper::SetDeviceSource(ICrashReportDeviceSource* source)
{
    const std::lock_guard lock(g_mutex);
    g_deviceSource = source;
}

void CrashReportWrapper::Awake()
{
    engine::DontDestroyOnLoad(&Owner());
    // A value put into Dsn before Awake wins over the setting.
    if (Dsn.empty())
        Dsn = engine::Config::Instance().GetOr(kEndpointSetting, "");
    platform::CrashReporter& reporter = platform::CrashReporter::Instance();
    reporter.SetEndpoint(Dsn);
    reporter.SetDebugOutput(false);
    reporter.SetRelease(SoftwareVersion::Version());
    reporter.InstallHandlers();
    // Comes last because the result depends on whether an endpoint has been set.
    SendPendingReports();
}

void CrashReportWrapper::Update()
{
    if (_wrapperInitialized)
        return;
    // The registered source is asked first and returns early, so at most one of the two subscribed
    // pointers is ever set, and _subscription belongs to that one.
    if (ICrashReportDeviceSource* source = DeviceSource())
    {
        _subscribedSource = source;
        _subscription = source->OnConnected().Subscribe([this] { OnDeviceConnected(); });
        _wrapperInitialized = true;
        return;
    }
    // The device service exists once start-up has initialised it.
    if (device::IMorvaneSW* service = simulation::RangeDevice::Service())
    {
        _subscribedService = service;
        _subscription = service->AddOnConnected([this] { OnDeviceConnected(); });
        _wrapperInitialized = true;
    }
}

void CrashReportWrapper::OnDestroy()
{
    // Only while the source is still the one we subscribed to: it may have gone before us.
    if (_subscribedSource != nullptr && DeviceSource() == _subscribedSource)
        _subscribedSource->OnConnected().Unsubscribe(_subscription);
    // Compares pointers before any call on the service, as above. The callback captures this, so
    // it must not stay registered after the wrapper is gone.
    if (_subscribedService != nullptr && simulation::RangeDevice::Service() == _subscribedService)
        _subscribedService->RemoveOnConnected(_subscription);
    _subscribedSource = nullptr;
    _subscribedService = nullptr;
}

CrashReportDeviceFacts CrashReportWrapper::FactsOf(const device::IMorvaneSW& service)
{
    // The order must match the fields of CrashReportDeviceFacts: unit type, SDK, firmware.
    return {devicelib::EnumName(service.UnitType()), service.SDKVersion(), service.FWVersion()};
}

void CrashReportWrapper::OnDeviceConnected()
{
    CrashReportDeviceFacts facts;
    if (_subscribedSource != nullptr)
        facts = _subscribedSource->ConnectedDeviceFacts();
    else if (_subscribedService != nullptr)
        facts = FactsOf(*_subscribedService);
    else
        return;
    platform::CrashReporter& reporter = platform::CrashReporter::Instance();
    reporter.SetSetting("unit_type", facts.unitType);
    reporter.SetSetting("sdk_version", facts.sdkVersion);
    reporter.SetSetting("fw_version", facts.fwVersion);
    reporter.SetTag("UnitType", facts.unitType);
    reporter.SetTag("SDKVersion", facts.sdkVersion);
    reporter.SetTag("FWVersion", facts.fwVersion);
    // Read back from the reporter, so a version passed to SetReleaseVersion after Awake is the one
    // tagged at the next connection.
    reporter.SetTag("AppVersion", reporter.Release());
}

void CrashReportWrapper::SendPendingReports()
{
    const platform::CrashReportSendResult result = platform::CrashReporter::Instance().SendPendingReports();
    // Also guarantees that front() below has an element; the folder named is that of the first
    // kept report.
    if (!result.endpointConfigured || result.keptLocally.empty())
        return;
    AppLog::LogWarning("A crash-report endpoint is configured, but no crash-report service is reachable from "
                       "this platform: " +
                       std::to_string(result.keptLocally.size()) + " report(s) kept in " +
                       result.keptLocally.front().parent_path().string());
}

WrapperCallbackObject* WrapperCallbackObject::Instance() { return g_callbackObject; }

void WrapperCallbackObject::CallbackMethod(std::string_view eventString)
{
    if (CallbackAction)
        CallbackAction(eventString);
}

void WrapperCallbackObject::Awake()
{
    if (g_callbackObject != nullptr && g_callbackObject != this)
    {
        // The duplicate leaves before claiming the pointer, so Instance() keeps returning the
        // first object.
        engine::Destroy(&Owner());
        return;
    }
    engine::DontDestroyOnLoad(&Owner());
    g_callbackObject = this;
}

void WrapperCallbackObject::OnDestroy()
{
    // A destroyed duplicate also gets here and must not clear the pointer to the object that was
    // kept.
    if (g_callbackObject == this)
        g_callbackObject = nullptr;
}

} // namespace app
