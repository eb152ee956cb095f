#include "engine/io/FileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace engine
{

namespace
{

FileContent Failed(FileReadFailure failure, std::string reason)
{
    FileContent content;
    content.failure = failure;
    content.reason = std::move(reason);
    return content;
}

FileContent FromErrno(int error)
{
    if (error == ENOENT || error == ENOTDIR)
        return Failed(FileReadFailure::Missing, "does not exist");
    return Failed(FileReadFailure::CannotRead, std::string("cannot be read: ") + std::strerror(error));
}

// Refuses every type but a regular file, naming what it found.
FileContent CheckType(const struct stat& info)
{
    if (S_ISDIR(info.st_mode))
        return Failed(FileReadFailure::IsDirectory, "is a directory");
    if (!S_ISREG(info.st_mode))
        return Failed(FileReadFailure::NotRegular, "is not a regular file");
    return {};
}

FileContent TooLarge(std::size_t maxBytes)
{
    return Failed(FileReadFailure::TooLarge, "is larger than " + std::to_string(maxBytes) + " bytes");
}

class FileDescriptor
{
  public:
    explicit FileDescriptor(int fd) : _fd(fd) {}
    ~FileDescriptor()
    {
        if (_fd >= 0)
            ::close(_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    [[nodiscard]] int Get() const { return _fd; }

  private:
    int _fd;
};

} // namespace

FileContent ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes)
{
    // Checked before the open: opening a FIFO or a device may block or have effects of its own.
    struct stat info = {};
    if (::stat(path.c_str(), &info) != 0)
        return FromErrno(errno);
    if (FileContent refused = CheckType(info); !refused.Ok())
        return refused;

    // O_NONBLOCK: should the path have become a FIFO since the check, the open does not wait.
    const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.Get() < 0)
        return FromErrno(errno);
    if (::fstat(fd.Get(), &info) != 0)
        return FromErrno(errno);
    if (FileContent refused = CheckType(info); !refused.Ok())
        return refused;
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes)
        return TooLarge(maxBytes);

    // The size is only a hint (the file may grow, and some report 0): read until the end, one
    // byte past the cap at most.
    FileContent content;
    content.bytes.resize(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t used = 0;
    for (;;)
    {
        if (used == content.bytes.size())
        {
            if (used > maxBytes)
                return TooLarge(maxBytes);
            content.bytes.resize(std::min(maxBytes + 1, std::max<std::size_t>(used * 2, 4096)));
        }
        const ssize_t got = ::read(fd.Get(), content.bytes.data() + used, content.bytes.size() - used);
        if (got < 0)
        {
            if (errno == EINTR)
                continue;
            return FromErrno(errno);
        }
        if (got == 0)
            break;
        used += static_cast<std::size_t>(got);
    }
    if (used > maxBytes)
        return TooLarge(maxBytes);
    content.bytes.resize(used);
    return content;
}

} // namespace engine
