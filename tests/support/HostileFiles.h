#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace test
{

/// Things a careless or hostile user can leave where the application expects one of its files.
enum class HostileFile
{
    Fifo,                ///< a named pipe: an ordinary open waits for a writer for ever
    LinkToEndlessStream, ///< a link to /dev/zero: reading to the end never ends
    Directory,           ///< a folder of that name
    DeepNesting,         ///< 100000 '[': a recursive walk would run out of stack
    Oversize,            ///< one byte above the kind's cap (sparse, so it costs no disk)
    Unreadable,          ///< mode 000 (has no effect for root)
};

inline const char* Name(HostileFile file)
{
    switch (file)
    {
    case HostileFile::Fifo:
        return "Fifo";
    case HostileFile::LinkToEndlessStream:
        return "LinkToEndlessStream";
    case HostileFile::Directory:
        return "Directory";
    case HostileFile::DeepNesting:
        return "DeepNesting";
    case HostileFile::Oversize:
        return "Oversize";
    case HostileFile::Unreadable:
        return "Unreadable";
    }
    return "?";
}

/// The words the application uses for it, after the file's path.
inline std::string ExpectedReason(HostileFile file, std::size_t maxBytes)
{
    switch (file)
    {
    case HostileFile::Fifo:
    case HostileFile::LinkToEndlessStream:
        return "is not a regular file";
    case HostileFile::Directory:
        return "is a directory";
    case HostileFile::DeepNesting:
        return "nests deeper than 64 levels";
    case HostileFile::Oversize:
        return "is larger than " + std::to_string(maxBytes) + " bytes";
    case HostileFile::Unreadable:
        return "cannot be read: Permission denied";
    }
    return {};
}

/// Makes the fixture at `path`. Gives the reason it cannot be made here (mode 000 under root),
/// else nothing.
inline std::optional<std::string> MakeHostileFile(HostileFile file, const std::filesystem::path& path,
                                                  std::size_t maxBytes)
{
    std::filesystem::create_directories(path.parent_path());
    switch (file)
    {
    case HostileFile::Fifo:
        if (::mkfifo(path.c_str(), 0600) != 0)
            return "mkfifo failed";
        break;
    case HostileFile::LinkToEndlessStream:
        std::filesystem::create_symlink("/dev/zero", path);
        break;
    case HostileFile::Directory:
        std::filesystem::create_directory(path);
        std::ofstream(path / "inside.txt") << "kept";
        break;
    case HostileFile::DeepNesting:
        std::ofstream(path, std::ios::binary) << std::string(100000, '[');
        break;
    case HostileFile::Oversize:
        std::ofstream(path, std::ios::binary) << "{}";
        std::filesystem::resize_file(path, maxBytes + 1);
        break;
    case HostileFile::Unreadable:
        if (::geteuid() == 0)
            return "mode 000 does not stop root";
        std::ofstream(path, std::ios::binary) << "{}";
        std::filesystem::permissions(path, std::filesystem::perms::none);
        break;
    }
    return std::nullopt;
}

/// Runs `work` and tells whether it returned by itself. Should it still run after a few seconds
/// while `path` is a FIFO, the FIFO is opened for writing and closed, which ends a reader waiting
/// on it, so that a blocked start fails the test instead of hanging the suite.
inline bool ReturnsWithoutBlocking(const std::function<void()>& work, const std::filesystem::path& path)
{
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    bool unblocked = false;
    std::thread watchdog(
        [&]
        {
            std::unique_lock lock(mutex);
            if (done.wait_for(lock, std::chrono::seconds(10), [&] { return finished; }))
                return;
            struct stat info = {};
            if (::lstat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode))
            {
                unblocked = true;
                const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0)
                    ::close(fd);
            }
        });
    work();
    {
        const std::lock_guard lock(mutex);
        finished = true;
    }
    done.notify_all();
    watchdog.join();
    return !unblocked;
}

} // namespace test
