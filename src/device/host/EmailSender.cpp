#include "device/host/EmailSender.h"

#include "app/log/AppLog.h"
#include "app/threading/ThreadingUtilities.h"
#include "engine/format/DateTime.h"
#include "engine/format/Format.h"
#include "engine/io/Paths.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>

extern char** environ;

namespace device
{

namespace
{

std::mutex gOpenerMutex;
EmailSender::FolderOpener gOpener;

bool IsOnPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    if (path == nullptr)
        return false;
    std::stringstream folders(path);
    std::string folder;
    while (std::getline(folders, folder, ':'))
    {
        if (!folder.empty() && ::access((std::filesystem::path(folder) / program).c_str(), X_OK) == 0)
            return true;
    }
    return false;
}

void OpenFolder(const std::filesystem::path& folder)
{
    EmailSender::FolderOpener opener;
    {
        const std::lock_guard lock(gOpenerMutex);
        opener = gOpener;
    }
    if (opener)
        opener(folder);
    else if (!EmailSender::OpenWithDesktop(folder))
        app::AppLog::Log("No desktop opener installed; the file is at " + folder.string());
}

std::string UniqueMailName()
{
    static std::atomic<int> counter = 0;
    return engine::FormatValue(engine::DateTime::Now(), "yyyyMMdd-HHmmss") + "-" + std::to_string(::getpid()) + "-" +
           std::to_string(counter.fetch_add(1)) + ".txt";
}

} // namespace

void EmailSender::SendEmail(const std::string& to, const std::string& subject, const std::string& body,
                            const std::string& attachmentPath, const std::string& /*mimeType*/, const std::string& cc,
                            const std::string& bcc)
{
    if (to.empty())
    {
        app::AppLog::Log("Sharing file: " + attachmentPath);
        OpenFolder(std::filesystem::path(attachmentPath).parent_path());
        return;
    }

    std::error_code error;
    std::filesystem::create_directories(ExportFolder(), error);
    const auto file = ExportFolder() / ("Mail-" + UniqueMailName());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << "To: " << to << "\n";
    if (!cc.empty())
        out << "Cc: " << cc << "\n";
    if (!bcc.empty())
        out << "Bcc: " << bcc << "\n";
    out << "Subject: " << subject << "\n";
    out << "Attachment: " << attachmentPath << "\n\n";
    out << body << "\n";
    out.close();
    if (!out)
    {
        app::AppLog::LogError("Could not write the mail to " + to + " into " + file.string());
        return;
    }
    app::AppLog::Log("No mail composer on this platform: the mail to " + to + " was written to " + file.string() +
                     "; attachment: " + attachmentPath);
}

void EmailSender::SetFolderOpener(FolderOpener opener)
{
    const std::lock_guard lock(gOpenerMutex);
    gOpener = std::move(opener);
}

std::filesystem::path EmailSender::ExportFolder()
{
    return engine::Paths::DataFolder() / "Export";
}

bool EmailSender::OpenWithDesktop(const std::filesystem::path& folder)
{
    if (!IsOnPath("xdg-open"))
        return false;
    std::string program = "xdg-open";
    std::string argument = folder.string();
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0)
        return false;
    // Reaped on a worker so no zombie is left and the main thread never waits.
    app::ThreadingUtilities::Run([pid] { ::waitpid(pid, nullptr, 0); }, {},
                                 [](std::exception_ptr) {});
    return true;
}

} // namespace device
