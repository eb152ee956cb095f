#include "app/core/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <string_view>
#include <system_error>

namespace app
{

namespace fs = std::filesystem;

namespace
{

std::mutex& HeldMutex()
{
    static std::mutex mutex;
    return mutex;
}

/// Descriptors of the lock files this process holds, by resolved folder. Never closed: closing
/// one would release the lock while the process still uses the folder.
std::map<fs::path, int>& Held()
{
    static auto* held = new std::map<fs::path, int>();
    return *held;
}

fs::path Resolved(const fs::path& folder)
{
    std::error_code error;
    fs::path resolved = fs::weakly_canonical(fs::absolute(folder, error), error);
    return error ? folder : resolved;
}

std::string ReadOwner(int fd)
{
    char buffer[32] = {};
    const ssize_t read = ::pread(fd, buffer, sizeof buffer - 1, 0);
    std::string owner(buffer, read > 0 ? static_cast<std::size_t>(read) : 0);
    while (!owner.empty() && (owner.back() == '\n' || owner.back() == ' '))
        owner.pop_back();
    return owner.find_first_not_of("0123456789") == std::string::npos ? owner : std::string();
}

void WriteOwner(int fd)
{
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0)
        (void)!::pwrite(fd, pid.data(), pid.size(), 0);
}

} // namespace

DataFolderLock::Outcome DataFolderLock::Acquire(const fs::path& folder)
{
    const fs::path key = Resolved(folder);
    const std::lock_guard lock(HeldMutex());
    if (Held().contains(key))
        return {State::Held, {}};

    std::error_code error;
    fs::create_directories(folder, error);
    const fs::path file = folder / kFileName;
    bool writable = true;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0 && (errno == EACCES || errno == EROFS))
    {
        // A read-only folder from an earlier run: the existing lock file still serves.
        writable = false;
        fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    }
    if (fd < 0)
        return {State::Unavailable,
                "the data folder " + folder.string() + " cannot hold its lock file: " + std::strerror(errno)};

    while (::flock(fd, LOCK_EX | LOCK_NB) != 0)
    {
        if (errno == EINTR)
            continue;
        const int reason = errno;
        if (reason == EWOULDBLOCK)
        {
            const std::string owner = ReadOwner(fd);
            ::close(fd);
            return {State::InUse, "the data folder " + folder.string() + " is in use by another running instance" +
                                      (owner.empty() ? std::string() : " (process " + owner + ")")};
        }
        ::close(fd);
        return {State::Unavailable,
                "the data folder " + folder.string() + " cannot be locked: " + std::strerror(reason)};
    }
    if (writable)
        WriteOwner(fd);
    Held().emplace(key, fd);
    return {State::Held, {}};
}

} // namespace app
