/*
 * Holds the process's one ApplicationLog and forwards static calls to it. The logging and path
 * calls go through Instance, which creates the log on first use with file writing on, so a caller
 * that wants it off must call Init(false) before any of them. Flush, IsInited and the engine sink
 * read the g_log pointer instead and cope with null, because they may run before the log exists.
 * The header source has its own mutex and can be set before the log starts.
 */
#include "app/log/AppLog.h"

#include "app/log/AppLogger.h"
#include "app/log/LogBundle.h"
#include "app/log/SWLogger.h"
#include "engine/config/Config.h"
#include "engine/core/EngineLog.h"
#include "engine/io/Paths.h"
#include "engine/storage/KeyValueStore.h"
#include "platform/crash/CrashReporter.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>

namespace app
{

namespace
{

std::atomic<ApplicationLog*> g_log{nullptr};
std::once_flag g_initOnce;

std::mutex& HeaderMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::function<LogHeaderInfo()>& HeaderSource()
{
    // Never destroyed, like the log that reads it.
    static auto* source = new std::function<LogHeaderInfo()>();
    return *source;
}

LogHeaderInfo ReadHeader()
{
    std::function<LogHeaderInfo()> source;
    {
        // Only the copy is made under the lock; the source runs after it is released, so it may
        // itself call SetHeaderSource without a deadlock.
        const std::lock_guard lock(HeaderMutex());
        source = HeaderSource();
    }
    if (source)
        return source();
    LogHeaderInfo info;
    info.version = "0.0.0.0.0.0.0";
    return info;
}

bool ConsoleEchoEnabled()
{
    // Just the exact values "false" and "0" turn the echo off; a missing key, "False" or "no"
    // leaves it on.
    const std::string value = engine::Config::Instance().GetOr("log.console_echo", "true");
    return value != "false" && value != "0";
}

void FlushAtExit()
{
    if (ApplicationLog* log = g_log.load())
        log->Flush();
}

void StartLog(bool writeToFile)
{
    ApplicationLogOptions options;
    options.dataFolder = engine::Paths::DataFolder();
    options.store = &engine::KeyValueStore::Instance();
    options.header = &ReadHeader;
    options.writeToFile = writeToFile;
    options.consoleEcho = ConsoleEchoEnabled();
    // Never destroyed: workers and static destructors may still log while the process ends.
    auto* log = new ApplicationLog(std::move(options));
    // Published before the exit handler and the crash hook are registered, since both find the log
    // through this pointer.
    g_log.store(log);
    std::atexit(&FlushAtExit);

    platform::CrashReporter& reporter = platform::CrashReporter::Instance();
    reporter.AddAttachment(log->CurrentLogPath());
    reporter.AddAttachment(log->CurrentWrapperLogPath());
    reporter.SetBeforeReportHook(
        []
        {
            // TryFlush rather than Flush, because a crash can strike while a thread is in the
            // middle of a write, and waiting for it could hang the report.
            if (ApplicationLog* current = g_log.load())
                (void)current->TryFlush();
        });
}

const char* LevelName(engine::LogLevel level)
{
    switch (level)
    {
    case engine::LogLevel::Debug:
        return "debug";
    case engine::LogLevel::Info:
        return "info";
    case engine::LogLevel::Warning:
        return "warning";
    case engine::LogLevel::Error:
        return "error";
    }
    return "?";
}

} // namespace

void AppLog::Init(bool writeToFile)
{
    std::call_once(g_initOnce, [writeToFile] { StartLog(writeToFile); });
}

bool AppLog::IsInited() { return g_log.load() != nullptr; }

ApplicationLog& AppLog::Instance()
{
    // Concurrent first callers block in call_once until StartLog has finished, so the pointer read
    // below is not null. Code that runs inside StartLog must not come here, as it would wait for
    // itself.
    Init(true);
    return *g_log.load();
}

void AppLog::Log(std::string_view text) { Instance().Log(text); }

void AppLog::LogWarning(std::string_view text) { Instance().LogWarning(text); }

void AppLog::LogError(std::string_view text) { Instance().LogError(text); }

void AppLog::LogException(const std::exception& exception) { Instance().LogException(exception); }

void AppLog::SetSdkLogPath(std::string_view sdkLogPath) { Instance().SetSdkLogPath(sdkLogPath); }

void AppLog::RouteEngineLog() { engine::EngineLog::SetSink(&AppLog::OnEngineMessage); }

// An engine error passes from here through OnLogMessageReceivedThreaded and LogError into the
// file. The sink reads g_log directly instead of calling Instance, since a message raised inside
// StartLog would otherwise re-enter call_once.
void AppLog::OnEngineMessage(engine::LogLevel level, std::string_view message)
{
    // The engine's console: warnings and errors always, the rest only when echo is asked for.
    if (level >= engine::LogLevel::Warning || ConsoleEchoEnabled())
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
    // Our own echo, or a message raised while the log is still starting (the log cannot take
    // it yet): the console line above is all.
    ApplicationLog* log = g_log.load();
    if (ApplicationLog::EngineSinkScope::Active() || log == nullptr || level != engine::LogLevel::Error)
        return;
    // Keeps LogError from echoing the entry back to the engine, which would print the same message
    // a second time.
    const ApplicationLog::EngineSinkScope inSink;
    log->OnLogMessageReceivedThreaded(message, "", true);
}

void AppLog::SetHeaderSource(std::function<LogHeaderInfo()> source)
{
    const std::lock_guard lock(HeaderMutex());
    HeaderSource() = std::move(source);
}

bool AppLog::IsCurrentLogExist() { return Instance().IsCurrentLogExist(); }

bool AppLog::IsPreviousLogExist() { return Instance().IsPreviousLogExist(); }

std::filesystem::path AppLog::CurrentLogPath() { return Instance().CurrentLogPath(); }

std::filesystem::path AppLog::PreviousLogPath() { return Instance().PreviousLogPath(); }

std::filesystem::path AppLog::CurrentWrapperLogPath() { return Instance().CurrentWrapperLogPath(); }

std::filesystem::path AppLog::PreviousWrapperLogPath() { return Instance().PreviousWrapperLogPath(); }

std::filesystem::path AppLog::CurrentSdkLogPath() { return Instance().CurrentSdkLogPath(); }

std::filesystem::path AppLog::PreviousSdkLogPath() { return Instance().PreviousSdkLogPath(); }

std::filesystem::path AppLog::DeviceLibraryLogFolder() { return Instance().DeviceLibraryLogFolder(); }

void AppLog::SetWriteToFile(bool writeToFile) { Instance().SetWriteToFile(writeToFile); }

void AppLog::Flush()
{
    if (ApplicationLog* log = g_log.load())
        log->Flush();
}

std::string AppLog::GenerateNewFileName(std::optional<std::string_view> extension)
{
    // Needs no data folder, so unlike GenerateNewFilePath it does not start the log.
    return ApplicationLog::GenerateNewFileName(extension);
}

std::filesystem::path AppLog::GenerateNewFilePath(std::optional<std::string_view> extension)
{
    return Instance().GenerateNewFilePath(extension);
}

void AppLog::SendLogsToServer(bool currentLog, std::string_view comment, std::function<void()> success,
                              std::function<void()> error)
{
    LogBundle::SendLogsToServer(currentLog, comment, std::move(success), std::move(error));
}

// The app:: qualifier is needed because inside this class the plain name means the member
// function.
std::unique_ptr<ILogger> AppLog::AppLogger() { return std::make_unique<app::AppLogger>(); }

std::unique_ptr<ILogger> AppLog::SWLogger() { return std::make_unique<app::SWLogger>(); }

} // namespace app
