#pragma once

#include "app/log/IFileWriter.h"

#include <functional>
#include <map>
#include <mutex>

namespace app
{

/// Writes log files as the support tools read them: a plain header line and an empty line when
/// the file is new, then one line per entry holding the Base64 of the entry's 7-bit ASCII text
/// (every other character becomes "?"; line breaks inside an entry stay inside the Base64).
///
/// Every entry is appended at once with a single write to a file kept open for appending, so
/// nothing waits in memory: the newest entry is on disk even when the process dies right after
/// it. Thread-safe: entries of several threads never interleave within a line.
class EncryptedIoFileWriter final : public IFileWriter
{
  public:
    /// Gives the header line (without its line break) for a file about to be created.
    using HeaderSource = std::function<std::string()>;

    explicit EncryptedIoFileWriter(HeaderSource header);
    ~EncryptedIoFileWriter() override;
    EncryptedIoFileWriter(const EncryptedIoFileWriter&) = delete;
    EncryptedIoFileWriter& operator=(const EncryptedIoFileWriter&) = delete;

    [[nodiscard]] std::optional<std::string> WriteToFile(const std::filesystem::path& path,
                                                         std::string_view text) override;
    void RemoveFile(const std::filesystem::path& path) override;
    void Flush() override;
    bool TryFlush() override;

    /// One entry's line without its line break.
    [[nodiscard]] static std::string EncodeTo64(std::string_view text);

  private:
    void SyncLocked();
    void CloseLocked(const std::filesystem::path& path);

    HeaderSource _header;
    std::mutex _mutex;
    std::map<std::filesystem::path, int> _open; // GUARDED_BY(_mutex): descriptors by path
};

} // namespace app
