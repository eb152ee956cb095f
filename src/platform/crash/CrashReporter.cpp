#include "platform/crash/CrashReporter.h"

#include "engine/core/TypeName.h"
#include "engine/io/FileReader.h"
#include "engine/io/Paths.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <exception>
#include <fstream>
#include <system_error>

namespace platform
{

namespace
{

constexpr std::size_t kPathCapacity = 4096;
constexpr std::size_t kCopyChunk = 4096;
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

/// What the signal handler reads. Every part is written double-buffered: the writer fills the
/// slot not in use and then flips the index, so a handler never sees a half-written text. It is
/// static storage, zero at start, and never freed.
struct SignalSafeReport
{
    char body[2][CrashReporter::kPreparedCapacity];
    std::atomic<std::size_t> bodyLength[2];
    std::atomic<int> bodyCurrent;
    char path[2][kPathCapacity];
    std::atomic<int> pathCurrent;
    std::atomic<bool> pathReady;
    char attachments[CrashReporter::kMaxAttachments][kPathCapacity];
    std::atomic<std::size_t> attachmentCount;
    std::atomic<bool> reportWritten;
    std::atomic_flag handling;
};

SignalSafeReport g_report;

const char* LevelName(BreadcrumbLevel level)
{
    switch (level)
    {
    case BreadcrumbLevel::Debug:
        return "debug";
    case BreadcrumbLevel::Info:
        return "info";
    case BreadcrumbLevel::Warning:
        return "warning";
    case BreadcrumbLevel::Error:
        return "error";
    }
    return "info";
}

const char* SignalName(int signalNumber)
{
    switch (signalNumber)
    {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGBUS:
        return "SIGBUS";
    case SIGFPE:
        return "SIGFPE";
    case SIGILL:
        return "SIGILL";
    case SIGABRT:
        return "SIGABRT";
    default:
        return "signal";
    }
}

// Async-signal-safe helpers: only write(2), open(2), read(2) and close(2).

void WriteAll(int fd, const char* data, std::size_t size)
{
    while (size > 0)
    {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0)
        {
            if (errno == EINTR)
                continue;
            return;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

void WriteText(int fd, const char* text) { WriteAll(fd, text, std::strlen(text)); }

void WriteNumber(int fd, int value)
{
    char digits[16];
    std::size_t count = 0;
    unsigned magnitude = value < 0 ? static_cast<unsigned>(-value) : static_cast<unsigned>(value);
    do
    {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0 && count < sizeof(digits));
    if (value < 0)
        WriteText(fd, "-");
    while (count > 0)
        WriteAll(fd, &digits[--count], 1);
}

void CopyFileInto(int fd, const char* path)
{
    WriteText(fd, "\n=== attachment ");
    WriteText(fd, path);
    WriteText(fd, " ===\n");
    // Only a regular file, opened without waiting, and no more of it than a log may hold: a
    // FIFO or an endless device in its place must not hang the crash report or fill the disk.
    const int source = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (source < 0)
    {
        WriteText(fd, "(not readable)\n");
        return;
    }
    struct stat info = {};
    if (::fstat(source, &info) != 0 || !S_ISREG(info.st_mode))
    {
        WriteText(fd, "(not a regular file)\n");
        ::close(source);
        return;
    }
    char chunk[kCopyChunk];
    std::size_t copied = 0;
    while (copied < engine::kMaxLogFileBytes)
    {
        const ssize_t got = ::read(source, chunk, std::min(sizeof(chunk), engine::kMaxLogFileBytes - copied));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        WriteAll(fd, chunk, static_cast<std::size_t>(got));
        copied += static_cast<std::size_t>(got);
    }
    ::close(source);
}

void WritePreparedTail(int fd)
{
    const int slot = g_report.bodyCurrent.load(std::memory_order_acquire);
    WriteAll(fd, g_report.body[slot], g_report.bodyLength[slot].load(std::memory_order_acquire));
    const std::size_t attachments = g_report.attachmentCount.load(std::memory_order_acquire);
    for (std::size_t i = 0; i < attachments; ++i)
        CopyFileInto(fd, g_report.attachments[i]);
}

void WriteSignalReport(int signalNumber)
{
    if (!g_report.pathReady.load(std::memory_order_acquire))
        return;
    const char* path = g_report.path[g_report.pathCurrent.load(std::memory_order_acquire)];
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    WriteText(fd, "Crash report\nreason: fatal signal ");
    WriteNumber(fd, signalNumber);
    WriteText(fd, " (");
    WriteText(fd, SignalName(signalNumber));
    WriteText(fd, ")\n");
    WritePreparedTail(fd);
    ::fsync(fd);
    ::close(fd);
}

void OnFatalSignal(int signalNumber)
{
    if (!g_report.handling.test_and_set() && !g_report.reportWritten.exchange(true))
        WriteSignalReport(signalNumber);
    // The handler was installed with SA_RESETHAND: raising again ends the process the default way.
    ::signal(signalNumber, SIG_DFL);
    ::raise(signalNumber);
}

std::string DescribeCurrentException()
{
    const std::exception_ptr current = std::current_exception();
    if (!current)
        return "std::terminate called without an active exception";
    try
    {
        std::rethrow_exception(current);
    }
    catch (const std::exception& exception)
    {
        return "uncaught exception " + engine::TypeName(typeid(exception)) + ": " + exception.what();
    }
    catch (...)
    {
        return "uncaught exception of an unknown type";
    }
}

[[noreturn]] void OnTerminate()
{
    const std::string reason = DescribeCurrentException();
    CrashReporter& reporter = CrashReporter::Instance();
    if (!g_report.reportWritten.exchange(true))
        (void)reporter.WriteReport(reason);
    std::abort();
}

void CopyInto(char* target, std::size_t capacity, std::string_view text)
{
    const std::size_t size = std::min(text.size(), capacity - 1);
    std::memcpy(target, text.data(), size);
    target[size] = '\0';
}

} // namespace

CrashReporter& CrashReporter::Instance()
{
    static CrashReporter* instance = new CrashReporter(); // never destroyed: a crash may come during exit
    return *instance;
}

void CrashReporter::SetReportFolder(const std::filesystem::path& folder)
{
    const std::lock_guard lock(_mutex);
    _folder = folder;
    _reportPath.clear();
    PreparePathLocked();
}

std::filesystem::path CrashReporter::ReportFolder() const
{
    const std::lock_guard lock(_mutex);
    return _folder.empty() ? engine::Paths::DataFolder() / "CrashReports" : _folder;
}

std::filesystem::path CrashReporter::ReportPath() const
{
    const std::lock_guard lock(_mutex);
    return _reportPath;
}

void CrashReporter::SetEndpoint(std::string_view endpoint)
{
    const std::lock_guard lock(_mutex);
    _endpoint = std::string(endpoint);
}

bool CrashReporter::HasEndpoint() const
{
    const std::lock_guard lock(_mutex);
    return !_endpoint.empty();
}

void CrashReporter::SetDebugOutput(bool enabled)
{
    const std::lock_guard lock(_mutex);
    _debugOutput = enabled;
}

bool CrashReporter::DebugOutput() const
{
    const std::lock_guard lock(_mutex);
    return _debugOutput;
}

void CrashReporter::SetRelease(std::string_view release)
{
    const std::lock_guard lock(_mutex);
    _release = std::string(release);
    PrepareLocked();
}

std::string CrashReporter::Release() const
{
    const std::lock_guard lock(_mutex);
    return _release;
}

void CrashReporter::SetSetting(std::string_view name, std::string_view value)
{
    const std::lock_guard lock(_mutex);
    _settings[std::string(name)] = std::string(value);
    PrepareLocked();
}

void CrashReporter::SetTag(std::string_view name, std::string_view value)
{
    const std::lock_guard lock(_mutex);
    _tags[std::string(name)] = std::string(value);
    PrepareLocked();
}

std::map<std::string, std::string> CrashReporter::Tags() const
{
    const std::lock_guard lock(_mutex);
    return _tags;
}

void CrashReporter::AddBreadcrumb(std::string_view text, BreadcrumbLevel level)
{
    const std::lock_guard lock(_mutex);
    if (_breadcrumbs.size() >= kMaxBreadcrumbs)
        _breadcrumbs.erase(_breadcrumbs.begin());
    _breadcrumbs.push_back(std::string("[") + LevelName(level) + "] " + std::string(text));
    PrepareLocked();
}

std::vector<std::string> CrashReporter::Breadcrumbs() const
{
    const std::lock_guard lock(_mutex);
    return _breadcrumbs;
}

void CrashReporter::AddAttachment(const std::filesystem::path& file)
{
    const std::lock_guard lock(_mutex);
    if (std::find(_attachments.begin(), _attachments.end(), file) != _attachments.end())
        return;
    if (_attachments.size() >= kMaxAttachments)
        return;
    _attachments.push_back(file);
    // Slots are only ever appended: fill the new one, then publish the count.
    const std::size_t slot = g_report.attachmentCount.load(std::memory_order_relaxed);
    if (slot < kMaxAttachments)
    {
        CopyInto(g_report.attachments[slot], kPathCapacity, file.string());
        g_report.attachmentCount.store(slot + 1, std::memory_order_release);
    }
    PrepareLocked();
}

std::vector<std::filesystem::path> CrashReporter::Attachments() const
{
    const std::lock_guard lock(_mutex);
    return _attachments;
}

void CrashReporter::SetBeforeReportHook(std::function<void()> hook)
{
    const std::lock_guard lock(_mutex);
    _beforeReport = std::move(hook);
}

void CrashReporter::InstallHandlers()
{
    {
        const std::lock_guard lock(_mutex);
        if (_installed)
            return;
        _installed = true;
        PreparePathLocked();
        PrepareLocked();
    }
    std::set_terminate(&OnTerminate);
    struct sigaction action
    {
    };
    action.sa_handler = &OnFatalSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    for (const int signalNumber : kFatalSignals)
        ::sigaction(signalNumber, &action, nullptr);
}

std::optional<std::filesystem::path> CrashReporter::WriteReport(std::string_view reason)
{
    std::function<void()> hook;
    std::filesystem::path path;
    std::string body;
    std::vector<std::filesystem::path> attachments;
    {
        const std::lock_guard lock(_mutex);
        PreparePathLocked();
        hook = _beforeReport;
        path = _reportPath;
        body = RenderLocked();
        attachments = _attachments;
    }
    if (hook)
    {
        try
        {
            hook();
        }
        catch (...)
        {
            // The report matters more than the hook: go on without it.
        }
    }
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return std::nullopt;
    out << "Crash report\nreason: " << reason << "\n" << body;
    for (const std::filesystem::path& attachment : attachments)
    {
        out << "\n=== attachment " << attachment.string() << " ===\n";
        const engine::FileContent content = engine::ReadRegularFile(attachment, engine::kMaxLogFileBytes);
        if (content.Ok())
            out << content.bytes;
        else
            out << "(" << content.reason << ")\n";
    }
    out.flush();
    if (!out)
        return std::nullopt;
    return path;
}

std::string CrashReporter::PreparedBody() const
{
    const std::lock_guard lock(_mutex);
    return RenderLocked();
}

std::vector<std::filesystem::path> CrashReporter::PendingReports() const
{
    std::vector<std::filesystem::path> reports;
    std::error_code error;
    for (std::filesystem::directory_iterator it(ReportFolder(), error), end; !error && it != end; it.increment(error))
    {
        const std::string name = it->path().filename().string();
        if (it->is_regular_file(error) && name.starts_with(kReportPrefix) && name.ends_with(".txt"))
            reports.push_back(it->path());
    }
    std::sort(reports.begin(), reports.end());
    return reports;
}

CrashReportSendResult CrashReporter::SendPendingReports() const
{
    CrashReportSendResult result;
    result.endpointConfigured = HasEndpoint();
    result.keptLocally = PendingReports();
    return result;
}

void CrashReporter::Clear()
{
    const std::lock_guard lock(_mutex);
    _endpoint.clear();
    _settings.clear();
    _tags.clear();
    _breadcrumbs.clear();
    _attachments.clear();
    _beforeReport = nullptr;
    g_report.attachmentCount.store(0, std::memory_order_release);
    PrepareLocked();
}

void CrashReporter::PreparePathLocked()
{
    if (!_reportPath.empty())
        return;
    const std::filesystem::path folder = _folder.empty() ? engine::Paths::DataFolder() / "CrashReports" : _folder;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    _reportPath =
        folder / (std::string(kReportPrefix) + std::to_string(seconds) + "-" + std::to_string(::getpid()) + ".txt");
    const int slot = 1 - g_report.pathCurrent.load(std::memory_order_relaxed);
    CopyInto(g_report.path[slot], kPathCapacity, _reportPath.string());
    g_report.pathCurrent.store(slot, std::memory_order_release);
    g_report.pathReady.store(true, std::memory_order_release);
}

void CrashReporter::PrepareLocked()
{
    std::string body = RenderLocked();
    if (body.size() >= kPreparedCapacity)
        body.resize(kPreparedCapacity - 1);
    const int slot = 1 - g_report.bodyCurrent.load(std::memory_order_relaxed);
    std::memcpy(g_report.body[slot], body.data(), body.size());
    g_report.bodyLength[slot].store(body.size(), std::memory_order_release);
    g_report.bodyCurrent.store(slot, std::memory_order_release);
}

std::string CrashReporter::RenderLocked() const
{
    std::string text = "release: " + _release + "\n";
    text += "settings:\n";
    for (const auto& [name, value] : _settings)
        text += "  " + name + ": " + value + "\n";
    text += "tags:\n";
    for (const auto& [name, value] : _tags)
        text += "  " + name + ": " + value + "\n";
    text += "attachments:\n";
    for (const std::filesystem::path& attachment : _attachments)
        text += "  " + attachment.string() + "\n";
    // Breadcrumbs last, newest first, so that a full buffer loses the oldest ones.
    text += "breadcrumbs (newest first):\n";
    for (auto it = _breadcrumbs.rbegin(); it != _breadcrumbs.rend(); ++it)
        text += "  " + *it + "\n";
    return text;
}

} // namespace platform
