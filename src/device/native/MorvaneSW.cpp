#include "device/native/MorvaneSW.h"

#include "app/log/AppLog.h"
#include "device/host/ILogger.h"
#include "device/native/MVSWExceptions.h"
#include "device/service/DeviceEmulatorInspector.h"
#include "devicelib/EmulatorControl.h"
#include "devicelib/MVSWApi.h"
#include "devicelib/MVSWEnumNames.h"
#include "engine/core/EngineLog.h"
#include "engine/format/Format.h"
#include "engine/io/Paths.h"

#include <filesystem>
#include <system_error>

namespace device
{

using namespace devicelib;

std::unique_ptr<MorvaneSW> MorvaneSW::_instance;
std::mutex MorvaneSW::_creationLock;

namespace
{

/// Name of the engine's own log folder made beside the library's folders.
constexpr const char* kEngineLogFolder = "/Logs/";

void Warn(std::string_view format, MVSWErrType result)
{
    app::AppLog::LogWarning(engine::Format(format, EnumName(result)));
}

std::string Text(const char* text)
{
    return text == nullptr ? std::string() : std::string(text);
}

void EnsureFolder(const std::string& path)
{
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error)
        app::AppLog::LogError("Could not create folder " + path + ": " + error.message());
}

} // namespace

MorvaneSW& MorvaneSW::Create(std::shared_ptr<ILogger> logger, MVSWNetworkStateType networkState,
                             MVSWServerUrlMode serverUrlMode, int generateFlightData, const std::string& cacheDbPath,
                             const std::string& softwareVer, const std::string& sdkLogFolderPath, int sdkDebugLevel)
{
    if (_instance)
        return *_instance;
    const std::lock_guard lock(_creationLock);
    _instance.reset(new MorvaneSW(std::move(logger), networkState, serverUrlMode, generateFlightData, cacheDbPath,
                                  softwareVer, sdkLogFolderPath, sdkDebugLevel));
    return *_instance;
}

MorvaneSW& MorvaneSW::CreateEmulator(const std::string& loggerFilePath, const std::string& cacheDbPath,
                                     const std::string& softwareVer, MVSWServerUrlMode serverUrlMode)
{
    if (_instance)
        return *_instance;
    const std::lock_guard lock(_creationLock);
    _instance.reset(new MorvaneSW(EmulatorTag{}, loggerFilePath, cacheDbPath, softwareVer, serverUrlMode));
    return *_instance;
}

MorvaneSW& MorvaneSW::Instance()
{
    if (!_instance)
        throw MVSWNotIntializedException("MorvaneSW object was not created");
    return *_instance;
}

bool MorvaneSW::Exists()
{
    return _instance != nullptr;
}

void MorvaneSW::DestroyInstance()
{
    const std::lock_guard lock(_creationLock);
    _instance.reset();
}

MorvaneSW::MorvaneSW(std::shared_ptr<ILogger> logger, MVSWNetworkStateType networkState,
                     MVSWServerUrlMode serverUrlMode, int generateFlightData, const std::string& cacheDbPath,
                     const std::string& softwareVer, const std::string& sdkLogFolderPath, int sdkDebugLevel)
    : _externLogger(std::move(logger))
{
    _loggerData.handle = this;
    _loggerData.logMsgFunc = &MorvaneSW::OnLibraryLog;

    MVSWInitType init{};
    init.mvswOperationMode = MVSW_MODE_DEFAULT;
    init.generateFlightData = generateFlightData;
    init.loggerData = nullptr;
    init.networkState = networkState;
    init.quarEmulatorMode = 0;
    init.boxCacheFilePath = cacheDbPath.c_str();
    init.serverUrlMode = serverUrlMode;
    init.softwareVersion = softwareVer.c_str();
    PrepareFolders(sdkLogFolderPath);
    init.sdkDataFolderPath = _dataFolder.c_str();
    init.fwFolderPath = _fwFolder.c_str();
    init.logFolderPath = _logFolder.c_str();
    init.otaFolderPath = _otaFolder.c_str();
    init.debugFolderPath = _debugFolder.c_str();
    init.sdkDebugLevel = sdkDebugLevel;

    const MVSWErrType result = MVSWInitEx(&_mvswHandle, &init, &_loggerData);
    if (result != MVSW_ERR_SUCCESS)
    {
        _mvswHandle = nullptr;
        throw MVSWInitializationFailedException("MVSWInit failed with code " + std::to_string(result));
    }
}

MorvaneSW::MorvaneSW(EmulatorTag, const std::string& loggerFilePath, const std::string& cacheDbPath,
                     const std::string& softwareVer, MVSWServerUrlMode serverUrlMode)
{
    if (MVSWCreateFileLogger(&_fileLoggerPtr, loggerFilePath.c_str(), 0) != MVSW_ERR_SUCCESS)
        _fileLoggerPtr = nullptr;

    MVSWInitType init{};
    init.mvswOperationMode = MVSW_MODE_DEFAULT;
    init.generateFlightData = 0;
    init.loggerData = _fileLoggerPtr;
    init.networkState = MVSW_NETWORK_VERIFIED_ONLINE;
    init.quarEmulatorMode = 1;
    init.boxCacheFilePath = cacheDbPath.c_str();
    init.serverUrlMode = serverUrlMode;
    init.softwareVersion = softwareVer.c_str();
    PrepareFolders(engine::Paths::DataFolder().string());
    init.sdkDataFolderPath = "";
    init.fwFolderPath = _fwFolder.c_str();
    init.logFolderPath = _logFolder.c_str();
    init.otaFolderPath = _otaFolder.c_str();
    init.debugFolderPath = _debugFolder.c_str();
    init.sdkDebugLevel = 6;

    const MVSWErrType result = MVSWInit(&_mvswHandle, &init);
    if (result != MVSW_ERR_SUCCESS)
    {
        _mvswHandle = nullptr;
        if (_fileLoggerPtr != nullptr)
            MVSWFreeFileLogger(_fileLoggerPtr);
        _fileLoggerPtr = nullptr;
        throw MVSWInitializationFailedException("MVSWInit failed with code " + std::to_string(result));
    }
}

MorvaneSW::~MorvaneSW()
{
    Dispose();
}

void MorvaneSW::PrepareFolders(const std::string& dataFolder)
{
    _dataFolder = dataFolder;
    _fwFolder = dataFolder + "/fw/";
    _logFolder = dataFolder + "/AppLogs/";
    _otaFolder = dataFolder + "/ota/";
    _debugFolder = dataFolder + "/RifFolder/";
    EnsureFolder(_logFolder);
    EnsureFolder(_debugFolder);
    EnsureFolder(dataFolder + kEngineLogFolder);
    EnsureFolder(_otaFolder);
}

void MorvaneSW::Dispose()
{
    if (_mvswHandle == nullptr)
        return;
    MVSWDeInit(_mvswHandle);
    _mvswHandle = nullptr;
    if (_fileLoggerPtr != nullptr)
    {
        MVSWFreeFileLogger(_fileLoggerPtr);
        _fileLoggerPtr = nullptr;
    }
}

MVSWVersion MorvaneSW::Version()
{
    MVSWVersion version{};
    const MVSWErrType result = MVSWGetVersion(&version);
    if (result != MVSW_ERR_SUCCESS)
    {
        Warn("Could get box FW version - no active connections: {0}", result);
        version = MVSWVersion{};
    }
    return version;
}

// [SECTION] Message pump

void MorvaneSW::Perform()
{
    if (_mvswHandle == nullptr)
        return;
    std::int32_t count = 0;
    MVSWPerform(_mvswHandle, &count);
    for (std::int32_t i = 0; i < count; ++i)
    {
        MVSWMsgDataType* message = MVSWReadMsg(_mvswHandle);
        if (message == nullptr)
            break;
        try
        {
            Dispatch(*message);
        }
        catch (...)
        {
            MVSWFreeMsg(_mvswHandle, message);
            throw;
        }
        MVSWFreeMsg(_mvswHandle, message);
    }
}

void MorvaneSW::Dispatch(const MVSWMsgDataType& message)
{
    switch (message.type)
    {
    case MVSW_MSG_DISCOVER_UPDATED:
    {
        std::vector<MVSWCommBoxDataParamsType> units;
        for (auto* node = MVSWBoxListGetHead(static_cast<const MVSWBoxList*>(message.data));
             MVSWBoxListNodeIsEnd(node) == 0; node = MVSWBoxListNodeGetNext(node))
        {
            devicelib::MVSWCommBoxDataParamsType unit{};
            MVSWBoxListNodeGetData(node, &unit);
            units.push_back(FromNative(unit));
        }
        OnDiscoverUpdated.Invoke(units);
        break;
    }
    case MVSW_MSG_DISCOVER_FAIL:
        OnDiscoverFail.Invoke(static_cast<MVSWErrType>(*static_cast<const std::int32_t*>(message.data)));
        break;
    case MVSW_MSG_CONNECTED:
        OnConnected.Invoke();
        break;
    case MVSW_MSG_CONNECT_FAIL:
        OnConnectFail.Invoke(static_cast<MVSWErrType>(*static_cast<const std::int32_t*>(message.data)));
        break;
    case MVSW_MSG_STARTED_DISCONNECTION:
        OnStartedDisconnection.Invoke();
        break;
    case MVSW_MSG_DISCONNECTED:
        OnDisconnected.Invoke();
        break;
    case MVSW_MSG_STATUS_UPDATED:
        OnStatusUpdated.Invoke(*static_cast<const devicelib::MVSWBoxParamsType*>(message.data));
        break;
    case MVSW_MSG_SHOT_STARTED:
        OnShotStarted.Invoke();
        break;
    case MVSW_MSG_SHOT_ENDED:
        OnShotEnded.Invoke(FromNative(*static_cast<const devicelib::MVSWShotParamsType*>(message.data)));
        break;
    case MVSW_MSG_FW_UPGRADE_SUCCESS:
        OnFirmWareUpgradeSuccess.Invoke();
        break;
    case MVSW_MSG_FW_UPGRADE_ERROR:
        OnFirmWareUpgradeError.Invoke();
        break;
    case MVSW_MSG_FW_UPGRADE_STARTED:
        OnFirmWareUpgradeStarted.Invoke();
        break;
    case MVSW_MSG_FW_UPGRADE_AVAILABLE:
        OnFirmWareUpgradeAvailable.Invoke();
        break;
    case MVSW_MSG_OTA_UPGRADE_SUCCESS:
        OnOTAUpgradeSuccess.Invoke();
        break;
    case MVSW_MSG_OTA_UPGRADE_AVAILABLE:
        OnOTAUpgradeAvailable.Invoke();
        break;
    case MVSW_MSG_FW_SDK_INCOMPATIBLE:
        OnFirmWareSDKIncompatible.Invoke();
        break;
    case MVSW_MSG_FW_SDK_CUSTOMERCODE_INCOMPATIBLE:
        OnFirmWareSDKCustomercodeIncompatible.Invoke();
        break;
    case MVSW_MSG_NETWORK_SCAN_LIST_UPDATED:
    {
        app::AppLog::Log("[Processing network scan list] Start");
        std::vector<MVSWNetworkScanListParamsType> networks;
        for (auto* node = MVSWNetworkScanListGetHead(static_cast<const MVSWNetworkScanList*>(message.data));
             MVSWNetworkScanListNodeIsEnd(node) == 0; node = MVSWNetworkScanListNodeGetNext(node))
        {
            devicelib::MVSWNetworkScanListParamsType network{};
            MVSWNetworkScanListNodeGetData(node, &network);
            networks.push_back(FromNative(network));
            app::AppLog::Log("[Processing network scan list] Network params after get data: " +
                             Describe(networks.back()));
        }
        app::AppLog::Log(engine::Format("[Processing network scan list] Ended. Networks count: {0}",
                                        static_cast<int>(networks.size())));
        OnNetworkScanListUpdated.Invoke(networks);
        break;
    }
    default:
        // Values 4 and 19, and anything outside the table, raise nothing here.
        break;
    }
}

void MorvaneSW::OnLibraryLog(void* handle, MVSWLogLevelType level, const char* message)
{
    auto* wrapper = static_cast<MorvaneSW*>(handle);
    if (wrapper == nullptr || !wrapper->_externLogger)
        return;
    const std::string text = Text(message);
    switch (level)
    {
    case MVSW_LOG_LEVEL_DEBUG:
        wrapper->_externLogger->Debug(text);
        break;
    case MVSW_LOG_LEVEL_INFO:
        wrapper->_externLogger->Info(text);
        break;
    case MVSW_LOG_LEVEL_WARNING:
        wrapper->_externLogger->Warning(text);
        break;
    case MVSW_LOG_LEVEL_ERROR:
        wrapper->_externLogger->Error(text);
        break;
    default:
        break;
    }
}

// [SECTION] Commands

void MorvaneSW::Discover()
{
    if (const auto result = MVSWDiscover(_mvswHandle); result != MVSW_ERR_SUCCESS)
        Warn("Could not start discovering: {0}", result);
}

void MorvaneSW::StopDiscover()
{
    if (const auto result = MVSWStopDiscover(_mvswHandle); result != MVSW_ERR_SUCCESS)
        Warn("Could not stop discovering: {0}", result);
}

void MorvaneSW::BoxConnect(const std::string& boxName)
{
    if (const auto result = MVSWBoxConnect(_mvswHandle, boxName.c_str()); result != MVSW_ERR_SUCCESS)
        app::AppLog::LogWarning(
            engine::Format("Could not connect to the device with name {0}: {1}", boxName, EnumName(result)));
}

void MorvaneSW::BoxDisconnect()
{
    if (const auto result = MVSWBoxDisconnect(_mvswHandle); result != MVSW_ERR_SUCCESS)
        Warn("Could not disconnect from box - no active connections: {0}", result);
}

void MorvaneSW::ScanWiFiNetwork()
{
    if (const auto result = MVSWBoxScanNetwork(_mvswHandle); result != MVSW_ERR_SUCCESS)
        Warn("Could not scan network with box: {0}", result);
}

void MorvaneSW::BoxArm()
{
    const auto result = MVSWBoxArm(_mvswHandle);
    if (result == MVSW_ERR_UNAVAILABLE)
        Warn("Could not arm blocked box: {0}", result);
    else if (result != MVSW_ERR_SUCCESS)
        Warn("Could not arm box - no active connections: {0}", result);
}

void MorvaneSW::BoxDisarm()
{
    if (const auto result = MVSWBoxDisarm(_mvswHandle); result != MVSW_ERR_SUCCESS)
        Warn("Could not disarm box - no active connections: {0}", result);
}

void MorvaneSW::BoxSetHandedness(int handedness)
{
    const auto value = handedness == 1 ? MVSW_HANDEDNESS_LEFT : MVSW_HANDEDNESS_RIGHT;
    if (const auto result = MVSWBoxSetHandedness(_mvswHandle, value); result != MVSW_ERR_SUCCESS)
        Warn("Could not set box handedness - no active connections: {0}", result);
}

void MorvaneSW::BoxSetShotModeNormal()
{
    if (const auto result = MVSWBoxSetShotModeNormal(_mvswHandle); result != MVSW_ERR_SUCCESS)
        Warn("Could not set box shot mode - no active connections: {0}", result);
}

void MorvaneSW::BoxSetShotModePutting()
{
    if (const auto result = MVSWBoxSetShotModePutting(_mvswHandle); result != MVSW_ERR_SUCCESS)
        Warn("Could not set box shot mode - no active connections: {0}", result);
}

void MorvaneSW::BoxSetAssistAlignmentOn()
{
    if (const auto result = MVSWBoxSetAssistAlignmentOn(_mvswHandle); result != MVSW_ERR_SUCCESS)
        Warn("Could not set box alignment - no active connections: {0}", result);
}

void MorvaneSW::BoxSetAssistAlignmentOff()
{
    if (const auto result = MVSWBoxSetAssistAlignmentOff(_mvswHandle); result != MVSW_ERR_SUCCESS)
        Warn("Could not set box alignment - no active connections: {0}", result);
}

void MorvaneSW::BoxSetNetworkConfig(MVSWNetworkConfigType& config)
{
    devicelib::MVSWNetworkConfigType native = ToNative(config);
    const auto result = MVSWBoxSetNetworkConfig(_mvswHandle, &native);
    config = FromNative(native);
    if (result != MVSW_ERR_SUCCESS)
        Warn("Could not set box network config - no active connections: {0}", result);
}

void MorvaneSW::BoxBootForceDirectConnect()
{
    if (const auto result = MVSWBoxBootForceDirectConnect(_mvswHandle); result != MVSW_ERR_SUCCESS)
        Warn("Could not boot box direct connect - no active connections: {0}", result);
}

MVSWErrType MorvaneSW::UpgradeFirmWare()
{
    const auto result = MVSWBoxUpgradeFirmWare(_mvswHandle);
    if (result != MVSW_ERR_SUCCESS)
        Warn("Could not start firwware upgrade: {0}", result);
    return result;
}

void MorvaneSW::SoftReset()
{
    if (const auto result = MVSWResetSoftNetwork(_mvswHandle); result != MVSW_ERR_SUCCESS)
        Warn("Could not soft reset: {0}", result);
}

void MorvaneSW::SkipUpgradeFirmWare()
{
    MVSWBoxSkipUpgradeFirmWare(_mvswHandle);
}

void MorvaneSW::AddBoxEsnToCache(const std::string& esn)
{
    if (esn == kEmulatorUnitSerial)
    {
        const auto* inspector = DeviceEmulatorInspector::GetSingleton();
        if (inspector == nullptr || !inspector->UseDeviceEmulation())
            return;
    }
    if (const auto result = MVSWAddBoxToCache(_mvswHandle, esn.c_str()); result != MVSW_ERR_SUCCESS)
        app::AppLog::Log(engine::Format("Quar SDK in active state. Can not modify cache now: {0}", EnumName(result)));
}

// [SECTION] Facts

MVSWStateType MorvaneSW::State() const
{
    MVSWStateType state = MVSW_STATE_UNKNOWN;
    MVSWGetState(_mvswHandle, &state);
    return state;
}

bool MorvaneSW::IsConnected() const { return State() == MVSW_STATE_CONNECTED; }
bool MorvaneSW::IsDiscovering() const { return State() == MVSW_STATE_DISCOVERING; }
bool MorvaneSW::IsConnecting() const { return State() == MVSW_STATE_CONNECTING; }
bool MorvaneSW::IsDisconnecting() const { return State() == MVSW_STATE_DISCONNECTING; }

float MorvaneSW::GetSdkVersion() const
{
    return MVSWGetSdkVersion(_mvswHandle);
}

float MorvaneSW::GetFirmwareVersion() const
{
    return MVSWGetFirmwareVersion(_mvswHandle);
}

std::string MorvaneSW::GetCachedEsn() const
{
    const char* serial = nullptr;
    MVSWGetLastUsedESN(_mvswHandle, &serial);
    return Text(serial);
}

std::string MorvaneSW::GetBoxSerialNumber() const
{
    const char* serial = nullptr;
    MVSWConnectedBoxSerialNumber(_mvswHandle, &serial);
    return Text(serial);
}

std::string MorvaneSW::ConnectedDeviceName() const
{
    const char* name = nullptr;
    MVSWConnectedBoxName(_mvswHandle, &name);
    return Text(name);
}

MVSWBoxConnectionType MorvaneSW::ConnectedBoxConnectionType() const
{
    MVSWBoxConnectionType type = MVSW_BOX_CONNECTION_UNKNOWN;
    (void)MVSWGetBoxConnectionType(_mvswHandle, &type);
    return type;
}

MVSWUnitType MorvaneSW::UnitType() const
{
    MVSWUnitType type = MVSW_NONE;
    if (const auto result = MVSWGetUnitType(_mvswHandle, &type); result != MVSW_ERR_SUCCESS)
        engine::EngineLog::Error(engine::Format("Could get unit type: {0}", EnumName(result)));
    return type;
}

int MorvaneSW::ConnectedBoxTotalShotsTaken() const
{
    devicelib::MVSWBoxShotsDataType data{};
    if (MVSWBoxGetShotsData(_mvswHandle, &data) != MVSW_ERR_SUCCESS)
        return 0;
    return data.totalShotsTaken;
}

} // namespace device
