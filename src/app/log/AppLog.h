#pragma once

#include "app/log/ApplicationLog.h"
#include "engine/core/EngineLog.h"

#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace app
{

class ILogger;

/// The application's static log, callable from any thread.
///
/// Each start writes a new application log and a new device-wrapper log into the data folder,
/// keeps the previous start's files and deletes older ones (see `ApplicationLog`). The first
/// entry, or the first logger adapter, starts the log (`Init`); its files are attached to every
/// crash report, and they are synced to disk at exit and before a crash report is written.
class AppLog
{
  public:
    AppLog() = delete;

    /// Starts the log once per process; later calls return at once.
    static void Init(bool writeToFile);
    [[nodiscard]] static bool IsInited();

    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);
    static void LogException(const std::exception& exception);

    /// Takes over the device library's log path of this start (the device service's
    /// `SdkLogPath`); called once by start-up after the device service is initialised.
    static void SetSdkLogPath(std::string_view sdkLogPath);

    /// Routes the engine's diagnostics through the application: every message still reaches
    /// standard error, and the engine's error reports (failed hooks, routines, scene builds:
    /// the exceptions nobody caught) become "UNCAUGHT EXCEPTION: " error entries. Called once
    /// by the executable's start.
    static void RouteEngineLog();
    /// The sink `RouteEngineLog` installs.
    static void OnEngineMessage(engine::LogLevel level, std::string_view message);

    /// Where the header's facts come from; set by start-up before the first entry. Without it
    /// the version is "0.0.0.0.0.0.0" (no version resource read yet).
    static void SetHeaderSource(std::function<LogHeaderInfo()> source);

    [[nodiscard]] static bool IsCurrentLogExist();
    [[nodiscard]] static bool IsPreviousLogExist();
    [[nodiscard]] static std::filesystem::path CurrentLogPath();
    [[nodiscard]] static std::filesystem::path PreviousLogPath();
    [[nodiscard]] static std::filesystem::path CurrentWrapperLogPath();
    [[nodiscard]] static std::filesystem::path PreviousWrapperLogPath();
    [[nodiscard]] static std::filesystem::path CurrentSdkLogPath();
    [[nodiscard]] static std::filesystem::path PreviousSdkLogPath();
    [[nodiscard]] static std::filesystem::path DeviceLibraryLogFolder();

    /// Switched off only while a log bundle is built.
    static void SetWriteToFile(bool writeToFile);
    /// Pushes every entry written so far to the disk (at exit, and before a crash report).
    static void Flush();

    [[nodiscard]] static std::string GenerateNewFileName(std::optional<std::string_view> extension);
    [[nodiscard]] static std::filesystem::path GenerateNewFilePath(std::optional<std::string_view> extension);

    /// Packs the logs of this start (`currentLog`) or the previous one with the database and the
    /// device logs and posts them to the account service (see `LogBundle`). `success` or `error`
    /// runs later on the main thread; nothing happens when that start's log does not exist.
    static void SendLogsToServer(bool currentLog, std::string_view comment, std::function<void()> success,
                                 std::function<void()> error);

    /// The device service's own logger and the device-library wrapper's logger.
    [[nodiscard]] static std::unique_ptr<ILogger> AppLogger();
    [[nodiscard]] static std::unique_ptr<ILogger> SWLogger();

    /// The process's log, starting it when needed.
    [[nodiscard]] static ApplicationLog& Instance();
};

} // namespace app
