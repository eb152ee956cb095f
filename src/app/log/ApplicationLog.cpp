/*
 * Writes timestamped entries to a file made for this start and rotates the files between starts,
 * using paths kept in the key-value store. The constructor does the rotation and saves the new
 * paths before the first write. The logging calls format an entry and pass it to Write, which
 * checks for duplicates and writes under _mutex, then echoes to the engine's diagnostics after
 * releasing it. EngineSinkScope marks the thread during an echo so that the message does not come
 * back as a new entry. The application and wrapper paths stay fixed after construction and are
 * read without the lock.
 */
#include "app/log/ApplicationLog.h"

#include "app/core/Guid.h"
#include "app/core/OwnFiles.h"
#include "app/log/EncryptedIoFileWriter.h"
#include "engine/core/EngineLog.h"
#include "engine/core/TypeName.h"
#include "engine/format/Culture.h"
#include "engine/format/DateFormatter.h"
#include "engine/format/DateTime.h"
#include "engine/storage/KeyValueStore.h"

#include <cassert>
#include <system_error>
#include <utility>

namespace app
{

namespace
{

/// The exception's own text, then each nested one's, outermost first.
void AppendInner(std::string& entry, const std::exception& exception)
{
    // rethrow_if_nested does nothing when the exception carries no nested one, which ends the
    // recursion; the outer exception's own text has already been written by the caller.
    try
    {
        std::rethrow_if_nested(exception);
    }
    catch (const std::exception& inner)
    {
        entry += "\nINNER: " + engine::TypeName(typeid(inner)) + ". " + inner.what() + "\nSTACK TRACE: \n";
        AppendInner(entry, inner);
    }
    catch (...)
    {
        entry += "\nINNER: unknown exception. \nSTACK TRACE: \n";
    }
}

} // namespace

ApplicationLog::ApplicationLog(ApplicationLogOptions options) : _options(std::move(options))
{
    assert(_options.store != nullptr && "ApplicationLog needs a key-value store: set ApplicationLogOptions::store");
    engine::KeyValueStore& store = *_options.store;
    _deviceLibraryLogFolder = _options.dataFolder / "AppLogs/";
    // Created before the rotation below because RemoveQuietly deletes through it. The lambda
    // captures this, which stays valid because the log cannot be copied or moved.
    _writer = std::make_unique<EncryptedIoFileWriter>([this] { return HeaderLine(); });

    // Collected for later, since there is no current file to log to until the rotation is done.
    std::vector<std::string> notes;
    // The stored paths are read before their keys are overwritten. With A stored as previous and B
    // as current, this start deletes A, makes B previous and creates C; the next start deletes B.
    const std::string currentLog = OwnLogOrEmpty(store.GetString(kCurrentLogFilePathKey), IsLogFileName, notes);
    const std::string currentWrapper = OwnLogOrEmpty(store.GetString(kCurrentWrapperLogPathKey), IsLogFileName, notes);
    RemoveQuietly(store.GetString(kPrevLogFilePathKey), IsLogFileName, notes);
    RemoveQuietly(store.GetString(kPrevWrapperLogPathKey), IsLogFileName, notes);

    _prevLogPath = currentLog;
    _prevWrapperLogPath = currentWrapper;
    _currentLogPath = GenerateNewFilePath("txt");
    _currentWrapperLogPath = GenerateNewFilePath("txt");
    // WriteMarker tests this flag, so it must be set before the markers are written. No lock is
    // needed while no other thread can see the object.
    _writeToFile = _options.writeToFile;

    store.SetString(kCurrentLogFilePathKey, _currentLogPath.string());
    store.SetString(kPrevLogFilePathKey, _prevLogPath.string());
    store.SetString(kCurrentWrapperLogPathKey, _currentWrapperLogPath.string());
    store.SetString(kPrevWrapperLogPathKey, _prevWrapperLogPath.string());
    // Saved now, so that a crash of this start still leaves the next start the right files to keep.
    (void)store.Save();

    WriteMarker(_currentLogPath, "VantoLogs");
    WriteMarker(_currentWrapperLogPath, "WrapperLogs");
    for (const std::string& note : notes)
        Log(note);
}

ApplicationLog::~ApplicationLog() = default;

// The time is taken before Write gets the lock, so entries of two threads can stand in the file
// with their times slightly out of order.
void ApplicationLog::Log(std::string_view text) { Write(Kind::Plain, text, TimeStamp() + ": " + std::string(text)); }

void ApplicationLog::LogWarning(std::string_view text)
{
    Write(Kind::Warning, text, TimeStamp() + ": WARNING: " + std::string(text));
}

void ApplicationLog::LogError(std::string_view text)
{
    Write(Kind::Error, text, TimeStamp() + ": ERROR: " + std::string(text));
}

void ApplicationLog::LogException(const std::exception& exception)
{
    std::string entry = TimeStamp() + ": EXCEPTION: " + engine::TypeName(typeid(exception)) + ". " + exception.what() +
                        "\nSTACK TRACE:\n";
    AppendInner(entry, exception);
    Write(Kind::Exception, exception.what(), std::move(entry));
}

void ApplicationLog::OnLogMessageReceivedThreaded(std::string_view condition, std::string_view stackTrace,
                                                  bool isException)
{
    if (!isException)
        return;
    LogError("UNCAUGHT EXCEPTION: " + std::string(condition) + "\nSTACK_TRACE: " + std::string(stackTrace));
}

void ApplicationLog::SetSdkLogPath(std::string_view sdkLogPath)
{
    engine::KeyValueStore& store = *_options.store;
    std::vector<std::string> notes;
    // The path stored by the last start is checked for folder and name here; the new sdkLogPath is
    // stored as given and gets that check at the next start.
    const std::string current = OwnLogOrEmpty(store.GetString(kCurrentSdkLogPathKey), IsSdkLogFileName, notes);
    RemoveQuietly(store.GetString(kPrevSdkLogPathKey), IsSdkLogFileName, notes);
    {
        const std::lock_guard lock(_mutex);
        _prevSdkLogPath = current;
        _currentSdkLogPath = std::string(sdkLogPath);
        store.SetString(kCurrentSdkLogPathKey, _currentSdkLogPath.string());
        store.SetString(kPrevSdkLogPathKey, _prevSdkLogPath.string());
    }
    (void)store.Save();
    if (_options.consoleEcho && !EngineSinkScope::Active())
    {
        const EngineSinkScope echoing;
        engine::EngineLog::Info("SDK LOG - " + std::string(sdkLogPath));
    }
    // Logged after the lock above is released, because Log takes the same non-recursive mutex.
    for (const std::string& note : notes)
        Log(note);
}

std::filesystem::path ApplicationLog::CurrentSdkLogPath() const
{
    const std::lock_guard lock(_mutex);
    return _currentSdkLogPath;
}

std::filesystem::path ApplicationLog::PreviousSdkLogPath() const
{
    const std::lock_guard lock(_mutex);
    return _prevSdkLogPath;
}

bool ApplicationLog::IsCurrentLogExist() const
{
    std::error_code error;
    return !_currentLogPath.empty() && std::filesystem::exists(_currentLogPath, error);
}

bool ApplicationLog::IsPreviousLogExist() const
{
    std::error_code error;
    return !_prevLogPath.empty() && std::filesystem::exists(_prevLogPath, error);
}

void ApplicationLog::SetWriteToFile(bool writeToFile)
{
    const std::lock_guard lock(_mutex);
    _writeToFile = writeToFile;
}

bool ApplicationLog::IsWriteToFile() const
{
    const std::lock_guard lock(_mutex);
    return _writeToFile;
}

void ApplicationLog::Flush() { _writer->Flush(); }

// Leaves _mutex alone, since the crashed thread may already hold it.
bool ApplicationLog::TryFlush() { return _writer->TryFlush(); }

std::string ApplicationLog::GenerateNewFileName(std::optional<std::string_view> extension)
{
    std::string name = Guid::NewGuidText();
    // An absent extension adds nothing, while an empty one still adds the dot.
    if (extension)
        name += "." + std::string(*extension);
    return name;
}

std::filesystem::path ApplicationLog::GenerateNewFilePath(std::optional<std::string_view> extension) const
{
    return _options.dataFolder / GenerateNewFileName(extension);
}

std::string ApplicationLog::TimeStamp()
{
    // The process culture, which the application never changes; the language's culture is
    // deliberately not used, so that every log reads the same way.
    return engine::date_format::Format(engine::DateTime::UtcNow(), "G", engine::Culture::Current());
}

void ApplicationLog::Write(Kind kind, std::string_view echo, std::string entry)
{
    std::optional<std::string> failure;
    {
        const std::lock_guard lock(_mutex);
        if (kind == Kind::Plain || kind == Kind::Warning)
        {
            // Compares the text without its time, as the stamped entries would differ. Plain
            // entries and warnings share one memory and errors do not touch it: after Log("a") and
            // LogError("b"), LogWarning("a") is dropped from both file and console. The flag lets
            // an empty first message through.
            if (_hasPreviousMessage && _previousMessage == echo)
                return;
            _previousMessage = std::string(echo);
            _hasPreviousMessage = true;
        }
        if (_writeToFile)
        {
            failure = _writer->WriteToFile(_currentLogPath, entry);
            // exchange returns the old flag, so the first failure is kept for reporting and later
            // ones are cleared; WriteMarker shares the flag.
            if (failure && std::exchange(_failureReported, true))
                failure.reset(); // one console line says it; the rest would only repeat it
        }
    }
    // Outside the lock: the echo may come back to us through the engine's sink.
    Echo(kind, echo);
    if (failure)
        ReportWriteFailure(_currentLogPath, *failure);
}

// Writes a file's first entry, bypassing the duplicate memory and the echo. With writing off it
// does nothing, though the new paths are already stored.
void ApplicationLog::WriteMarker(const std::filesystem::path& path, std::string_view marker)
{
    std::optional<std::string> failure;
    {
        const std::lock_guard lock(_mutex);
        if (!_writeToFile)
            return;
        failure = _writer->WriteToFile(path, TimeStamp() + ": " + std::string(marker));
        if (failure && std::exchange(_failureReported, true))
            failure.reset();
    }
    if (failure)
        ReportWriteFailure(path, *failure);
}

void ApplicationLog::ReportWriteFailure(const std::filesystem::path& path, const std::string& reason)
{
    if (EngineSinkScope::Active())
        return;
    const EngineSinkScope echoing; // a console line, not an engine failure to log again
    engine::EngineLog::Error("Cannot write the log file " + path.string() + ": " + reason +
                             "; entries are not kept on disk");
}

void ApplicationLog::Echo(Kind kind, std::string_view text) const
{
    if (!_options.consoleEcho || EngineSinkScope::Active())
        return;
    const EngineSinkScope echoing; // the engine's sink must not take our own echo for an engine error
    switch (kind)
    {
    case Kind::Plain:
        engine::EngineLog::Info(text);
        break;
    case Kind::Warning:
        engine::EngineLog::Warning("WARNING: " + std::string(text));
        break;
    case Kind::Error:
        engine::EngineLog::Error("ERROR: " + std::string(text));
        break;
    case Kind::Exception:
        engine::EngineLog::Error("EXCEPTION: " + std::string(text));
        break;
    }
}

// The writer calls this back when it makes a file, while _mutex is held, so neither this nor the
// header source may log through this object. With the fallback version and default fields the line
// reads "Log initialized 0.0.0.0.0.0.0 (time) Linux, MVSW_SERVER_URL_PRODUCTION".
std::string ApplicationLog::HeaderLine() const
{
    const LogHeaderInfo info = _options.header ? _options.header() : LogHeaderInfo{};
    std::string line =
        "Log initialized " + info.version + " (" + TimeStamp() + ") " + info.platform + ", " + info.serverMode;
    if (!info.prevVersion.empty())
        line += ", Prev Version: " + info.prevVersion;
    return line;
}

bool ApplicationLog::IsLogFileName(std::string_view name) { return OwnFiles::IsGuidName(name, "txt"); }

bool ApplicationLog::IsSdkLogFileName(std::string_view name)
{
    // The device service names its library's log by the start's time: "d-M-yyyy_H-m-s.log".
    constexpr std::string_view kExtension = ".log";
    if (!name.ends_with(kExtension))
        return false;
    name.remove_suffix(kExtension.size());
    // The separators expected in order, each after at least one digit. "5-3-2024_14-7-9" meets all
    // five and ends on a digit, so it passes; "5--3" fails at the second dash. Values are not
    // range-checked, so 99 passes as a month.
    constexpr std::string_view kSeparators = "--_--";
    std::size_t separator = 0;
    bool digitBefore = false;
    for (const char c : name)
    {
        if (c >= '0' && c <= '9')
        {
            digitBefore = true;
            continue;
        }
        if (!digitBefore || separator == kSeparators.size() || c != kSeparators[separator])
            return false;
        ++separator;
        digitBefore = false;
    }
    return digitBefore && separator == kSeparators.size();
}

std::string ApplicationLog::OwnLogOrEmpty(const std::string& path, const OwnFiles::NamePattern& ownName,
                                          std::vector<std::string>& notes) const
{
    if (path.empty())
        return path;
    if (const auto refusal = OwnFiles::Refusal(path, _options.dataFolder, ownName))
    {
        notes.push_back("Not keeping " + path + " as the previous start's log: " + *refusal);
        // The empty result is stored as the previous path, so the next start will not try to
        // delete the refused file.
        return {};
    }
    return path;
}

void ApplicationLog::RemoveQuietly(const std::filesystem::path& path, const OwnFiles::NamePattern& ownName,
                                   std::vector<std::string>& notes)
{
    std::error_code missing;
    // symlink_status does not follow links, so a dangling link still counts as present and goes on
    // to the refusal check; a missing file ends here without a note.
    if (path.empty() || !std::filesystem::exists(std::filesystem::symlink_status(path, missing)))
        return;
    if (const auto refusal = OwnFiles::Refusal(path, _options.dataFolder, ownName))
    {
        notes.push_back("Not removing " + path.string() + ": " + *refusal);
        return;
    }
    try
    {
        _writer->RemoveFile(path);
    }
    catch (const std::filesystem::filesystem_error& error)
    {
        notes.push_back(std::string("Exception while removing file ") + error.what());
    }
}

} // namespace app
