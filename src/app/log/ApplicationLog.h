#pragma once

#include "app/core/OwnFiles.h"
#include "app/log/IFileWriter.h"

#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class KeyValueStore;
}

namespace app
{

/// Facts of the running build written into the first line of every log file.
struct LogHeaderInfo
{
    /// The full seven-part version.
    std::string version;
    /// The version that ran before the last update; empty when none.
    std::string prevVersion;
    std::string platform = "Linux";
    /// Name of the web service's server mode.
    std::string serverMode = "MVSW_SERVER_URL_PRODUCTION";
};

struct ApplicationLogOptions
{
    /// Where the log files of this start are made.
    std::filesystem::path dataFolder;
    /// Keeps the paths of this and the previous start. Must outlive the log.
    engine::KeyValueStore* store = nullptr;
    /// Read each time a new file is created.
    std::function<LogHeaderInfo()> header;
    bool writeToFile = true;
    /// Echo entries to the engine's diagnostics (the console).
    bool consoleEcho = true;
};

/// One start's application log: its files, the rotation of the previous start's files, the
/// entry formats and the rule that drops a plain entry equal to the one before it. `AppLog` is
/// the process-wide front; this class exists on its own so that a start can be repeated.
///
/// Thread-safe: the duplicate check and the write of one entry happen under one lock, so entries
/// of several threads reach the file whole and in the order they were accepted.
class ApplicationLog
{
  public:
    static constexpr const char* kCurrentLogFilePathKey = "CurrentLogFilePathKey";
    static constexpr const char* kPrevLogFilePathKey = "PrevLogFilePathKey";
    static constexpr const char* kCurrentWrapperLogPathKey = "CurrentWrapperLogPathKey";
    static constexpr const char* kPrevWrapperLogPathKey = "PrevWrapperLogPathKey";
    static constexpr const char* kCurrentSdkLogPathKey = "CurrentSdkLogPathKey";
    static constexpr const char* kPrevSdkLogPathKey = "PrevSdkLogPathKey";

    /// Starts the log: deletes the files of the start before last, makes this start's files
    /// current and the last start's previous, stores the paths and writes the start markers.
    /// A file that cannot be deleted is logged and left; the start goes on. Only the log's own
    /// files are deleted or kept: a stored path outside the data folder, a link, or a name the
    /// log does not make is logged and forgotten, never deleted.
    explicit ApplicationLog(ApplicationLogOptions options);
    ~ApplicationLog();
    ApplicationLog(const ApplicationLog&) = delete;
    ApplicationLog& operator=(const ApplicationLog&) = delete;

    /// "<time>: text"; dropped when equal to the previous plain entry.
    void Log(std::string_view text);
    /// "<time>: WARNING: text"; dropped when equal to the previous plain entry.
    void LogWarning(std::string_view text);
    /// "<time>: ERROR: text"; always written, leaves the previous plain entry as it was.
    void LogError(std::string_view text);
    /// "<time>: EXCEPTION: type. message" with a stack trace section and one "INNER: " section
    /// per nested exception, outermost first; always written.
    void LogException(const std::exception& exception);

    /// The engine reported a message; exceptions become "UNCAUGHT EXCEPTION: " error entries,
    /// everything else is ignored.
    void OnLogMessageReceivedThreaded(std::string_view condition, std::string_view stackTrace, bool isException);

    /// Rotates the device library's own log path: deletes the previous start's file, makes the
    /// last start's path previous and `sdkLogPath` current, and stores both.
    void SetSdkLogPath(std::string_view sdkLogPath);

    /// The folder this log keeps its files in.
    [[nodiscard]] const std::filesystem::path& DataFolder() const { return _options.dataFolder; }
    [[nodiscard]] std::filesystem::path CurrentLogPath() const { return _currentLogPath; }
    [[nodiscard]] std::filesystem::path PreviousLogPath() const { return _prevLogPath; }
    [[nodiscard]] std::filesystem::path CurrentWrapperLogPath() const { return _currentWrapperLogPath; }
    [[nodiscard]] std::filesystem::path PreviousWrapperLogPath() const { return _prevWrapperLogPath; }
    [[nodiscard]] std::filesystem::path CurrentSdkLogPath() const;
    [[nodiscard]] std::filesystem::path PreviousSdkLogPath() const;
    /// The data folder followed by "/AppLogs/": the device library writes its own logs there.
    [[nodiscard]] std::filesystem::path DeviceLibraryLogFolder() const { return _deviceLibraryLogFolder; }
    [[nodiscard]] bool IsCurrentLogExist() const;
    [[nodiscard]] bool IsPreviousLogExist() const;

    /// Switched off only while a log bundle is built.
    void SetWriteToFile(bool writeToFile);
    [[nodiscard]] bool IsWriteToFile() const;

    /// Pushes every written entry to the disk.
    void Flush();
    /// Flush for the crash path: never waits for another thread.
    bool TryFlush();

    /// A fresh identifier ("8-4-4-4-12" lower-case hexadecimal), then "." and the extension
    /// when one is given.
    [[nodiscard]] static std::string GenerateNewFileName(std::optional<std::string_view> extension);
    [[nodiscard]] std::filesystem::path GenerateNewFilePath(std::optional<std::string_view> extension) const;
    /// The current UTC date and time in the general date-and-time pattern of the process culture.
    [[nodiscard]] static std::string TimeStamp();

    /// Whether a file name is one the log gives its files (an identifier and ".txt").
    [[nodiscard]] static bool IsLogFileName(std::string_view name);
    /// Whether a file name is one the device service gives its library's log ("d-M-yyyy_H-m-s.log").
    [[nodiscard]] static bool IsSdkLogFileName(std::string_view name);

    /// While alive on a thread, entries of that thread are not echoed to the engine's diagnostics:
    /// the engine is calling us from its own sink.
    class EngineSinkScope
    {
      public:
        EngineSinkScope() : _previous(t_inEngineSink) { t_inEngineSink = true; }
        ~EngineSinkScope() { t_inEngineSink = _previous; }
        EngineSinkScope(const EngineSinkScope&) = delete;
        EngineSinkScope& operator=(const EngineSinkScope&) = delete;
        [[nodiscard]] static bool Active() { return t_inEngineSink; }

      private:
        bool _previous;
        static inline thread_local bool t_inEngineSink = false;
    };

  private:
    enum class Kind
    {
        Plain,
        Warning,
        Error,
        Exception,
    };

    void Write(Kind kind, std::string_view echo, std::string entry);
    void WriteMarker(const std::filesystem::path& path, std::string_view marker);
    void ReportWriteFailure(const std::filesystem::path& path, const std::string& reason);
    void Echo(Kind kind, std::string_view text) const;
    [[nodiscard]] std::string HeaderLine() const;
    /// `path` when it names one of the log's own files in the data folder, else empty (noted).
    [[nodiscard]] std::string OwnLogOrEmpty(const std::string& path, const OwnFiles::NamePattern& ownName,
                                            std::vector<std::string>& notes) const;
    /// Deletes one of the log's own files of an earlier start; anything else is noted and left.
    void RemoveQuietly(const std::filesystem::path& path, const OwnFiles::NamePattern& ownName,
                       std::vector<std::string>& notes);

    ApplicationLogOptions _options;
    std::unique_ptr<IFileWriter> _writer;
    std::filesystem::path _currentLogPath;
    std::filesystem::path _prevLogPath;
    std::filesystem::path _currentWrapperLogPath;
    std::filesystem::path _prevWrapperLogPath;
    std::filesystem::path _deviceLibraryLogFolder;

    mutable std::mutex _mutex;
    std::filesystem::path _currentSdkLogPath; // GUARDED_BY(_mutex)
    std::filesystem::path _prevSdkLogPath;    // GUARDED_BY(_mutex)
    bool _writeToFile = true;                 // GUARDED_BY(_mutex)
    std::string _previousMessage;             // GUARDED_BY(_mutex)
    bool _hasPreviousMessage = false;         // GUARDED_BY(_mutex)
    bool _failureReported = false;            // GUARDED_BY(_mutex): a failing disk is said once
};

} // namespace app
