/*
 * Runs the main menu's start step behind a process-wide flag and holds the serial number and
 * device options that the step shares with its callers. Awake returns at once when the flag is
 * set; otherwise RunStartStep completes the device options, starts the device service, and then
 * looks at the network state and the stored sessions. Device options must be set before the step
 * runs to affect it. One mutex guards the shared state and is held just long enough to copy or
 * assign it.
 */
#include "shell/startup/AppInitializeManager.h"

#include "app/core/SoftwareVersion.h"
#include "app/localization/LocalizationService.h"
#include "app/log/AppLog.h"
#include "app/log/AppLogger.h"
#include "app/log/SWLogger.h"
#include "app/network/AppInternetVerifier.h"
#include "app/network/SoftwareVersionUpdateController.h"
#include "data/DatabaseManager.h"
#include "data/web/HashValueManager.h"
#include "device/service/RudurezuDovoridOredoru.h"

#include <mutex>

namespace app
{

namespace
{

/// The application's internet check as the state the device library opens with.
class LibraryInternetVerifier final : public device::IInternetVerifier
{
  public:
    // The cast relies on GetLibraryNetworkState returning values in the device library's own
    // numbering.
    devicelib::MVSWNetworkStateType GetNetworkState() override
    {
        return static_cast<devicelib::MVSWNetworkStateType>(AppInternetVerifier().GetLibraryNetworkState());
    }
};

// Not recursive: code holding it must not call Esn, SetEsn, IsInitialized or GetAppVersion, which
// lock it again.
std::mutex g_mutex;
bool g_isInitialized = false;                   // guarded by g_mutex
std::string g_esn;                              // guarded by g_mutex
device::DeviceStartup::Options g_deviceOptions; // guarded by g_mutex

} // namespace

std::string AppInitializeManager::Esn()
{
    const std::lock_guard lock(g_mutex);
    return g_esn;
}

void AppInitializeManager::SetEsn(std::string esn)
{
    const std::lock_guard lock(g_mutex);
    g_esn = std::move(esn);
}

void AppInitializeManager::SetDeviceOptions(device::DeviceStartup::Options options)
{
    const std::lock_guard lock(g_mutex);
    g_deviceOptions = std::move(options);
}

bool AppInitializeManager::IsInitialized()
{
    const std::lock_guard lock(g_mutex);
    return g_isInitialized;
}

void AppInitializeManager::ResetForNewRun()
{
    const std::lock_guard lock(g_mutex);
    // The device options survive, so the next run starts the service with the same ones.
    g_isInitialized = false;
    g_esn.clear();
}

void AppInitializeManager::GetAppVersion()
{
    SoftwareVersionUpdateController::GetAppVersion(SoftwareVersion::ShortVersion(),
                                                   data::HashValueManager::CreateHashValue(Esn()));
}

// With an empty device number, "A1" cached and "B2" from the session, the result is "A1"; with all
// three empty it is empty.
std::string AppInitializeManager::ChooseEsn(std::string_view deviceEsn, std::string_view cachedEsn,
                                            std::string_view sessionEsn)
{
    if (!deviceEsn.empty())
        return std::string(deviceEsn);
    AppLog::Log("RudurezuDovoridOredoru.Instance.ESN: " + std::string(deviceEsn));
    AppLog::Log("RudurezuDovoridOredoru.Instance.CachedEsn: " + std::string(cachedEsn));
    if (!cachedEsn.empty())
        return std::string(cachedEsn);
    return std::string(sessionEsn);
}

void AppInitializeManager::Awake()
{
    if (IsInitialized())
        return;
    RunStartStep();
}

void AppInitializeManager::RunStartStep()
{
    LocalizationService::FetchLocalizationThenSave();
    SoftwareVersion::ReadBuildInfo();

    device::DeviceStartup::Options options;
    {
        // Copied out so the lock is not held during the service start, and so the defaults below
        // fill this copy and leave the stored options as they were.
        const std::lock_guard lock(g_mutex);
        options = g_deviceOptions;
    }
    if (!options.swLogger)
        options.swLogger = std::make_shared<SWLogger>();
    if (!options.serviceLogger)
        options.serviceLogger = std::make_shared<AppLogger>();
    if (!options.internetVerifier)
        options.internetVerifier = [] { return std::make_unique<LibraryInternetVerifier>(); };
    device::RudurezuDovoridOredoru& service = device::DeviceStartup::Start(options);
    AppLog::SetSdkLogPath(service.SdkLogPath());

    const AppInternetVerifier verifier;
    const int networkState = verifier.GetNetworkState();
    const std::string sessionEsn = data::DatabaseManager::GetESNFromLastActiveSessions();
    AppLog::Log("Last active ESN from session: " + sessionEsn);
    // Any other state, a pending check included, skips both the serial number and the version
    // request.
    const bool online = networkState == AppInternetVerifier::MVSW_NETWORK_VERIFIED_ONLINE;
    // The state the check has found, or that it is not known yet: a pending check is not offline.
    AppLog::Log("NETWORK STATE: " + std::string(verifier.GetNetworkStateName()));
    if (online)
    {
        // Stored first, because GetAppVersion reads the number back through Esn to hash it.
        SetEsn(ChooseEsn(service.ESN(), service.CachedEsn(), sessionEsn));
        AppLog::Log("ESN: " + Esn());
        GetAppVersion();
    }
    // Set last and whatever the network state, so an exception on the way leaves the step open for
    // the next Awake.
    const std::lock_guard lock(g_mutex);
    g_isInitialized = true;
}

} // namespace app
