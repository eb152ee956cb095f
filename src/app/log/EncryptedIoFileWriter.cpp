/*
 * Appends Base64 lines to log files through descriptors that stay open between entries, one per
 * path. WriteToFile opens a file on first use, puts the header in front of the first entry of a
 * new file and hands the whole text to WriteAll. One mutex guards the descriptor map and the
 * writes; the methods ending in Locked expect the caller to hold it, and since it is not recursive
 * they must not take it again.
 */
#include "app/log/EncryptedIoFileWriter.h"

#include "platform/crypto/Base64.h"
#include "platform/crypto/TextEncoding.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace app
{

namespace
{

// Returns nothing on success, otherwise the system's error text. A short write is continued: if 60
// of 100 bytes are taken, the next round offers the remaining 40.
std::optional<std::string> WriteAll(int fd, std::string_view data)
{
    while (!data.empty())
    {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0)
        {
            if (errno == EINTR)
                continue;
            return std::string(std::strerror(errno));
        }
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return std::nullopt;
}

} // namespace

EncryptedIoFileWriter::EncryptedIoFileWriter(HeaderSource header) : _header(std::move(header)) {}

EncryptedIoFileWriter::~EncryptedIoFileWriter()
{
    const std::lock_guard lock(_mutex);
    SyncLocked();
    for (const auto& [path, fd] : _open)
        ::close(fd);
    _open.clear();
}

std::string EncryptedIoFileWriter::EncodeTo64(std::string_view text)
{
    return platform::Base64::Encode(platform::TextEncoding::ToAscii(text));
}

std::optional<std::string> EncryptedIoFileWriter::WriteToFile(const std::filesystem::path& path, std::string_view text)
{
    std::string output;
    const std::lock_guard lock(_mutex);
    auto found = _open.find(path);
    // An open descriptor outlives the deletion of its file, so without this check entries would go
    // on into a file that no longer has a name.
    if (found != _open.end() && ::access(path.c_str(), F_OK) != 0)
    {
        // Deleted behind our back (a log bundle, a user): start a new file with its header.
        CloseLocked(path);
        found = _open.end();
    }
    if (found == _open.end())
    {
        std::error_code error;
        // Must be asked before open, because O_CREAT would make the answer true every time.
        const bool exists = std::filesystem::exists(path, error);
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (fd < 0)
            return std::string(std::strerror(errno));
        found = _open.emplace(path, fd).first;
        if (!exists)
            output = (_header ? _header() : std::string()) + "\n\n";
    }
    // Header and entry share one buffer, so they go out together. The entry "Hi" becomes "SGk="
    // and a line break.
    output += EncodeTo64(text);
    output += '\n';
    return WriteAll(found->second, output);
}

void EncryptedIoFileWriter::RemoveFile(const std::filesystem::path& path)
{
    if (path.empty())
        return;
    const std::lock_guard lock(_mutex);
    // Closing first makes the next WriteToFile open the path afresh, and so write a new header.
    CloseLocked(path);
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return;
    std::filesystem::remove(path); // throws filesystem_error on failure
}

void EncryptedIoFileWriter::Flush()
{
    const std::lock_guard lock(_mutex);
    SyncLocked();
}

bool EncryptedIoFileWriter::TryFlush()
{
    const std::unique_lock lock(_mutex, std::try_to_lock);
    if (!lock.owns_lock())
        return false;
    SyncLocked();
    return true;
}

// A finished write survives the end of the process; fsync is what asks the system to bring it to
// the storage device.
void EncryptedIoFileWriter::SyncLocked()
{
    for (const auto& [path, fd] : _open)
        ::fsync(fd);
}

void EncryptedIoFileWriter::CloseLocked(const std::filesystem::path& path)
{
    const auto found = _open.find(path);
    if (found == _open.end())
        return;
    ::close(found->second);
    _open.erase(found);
}

} // namespace app
