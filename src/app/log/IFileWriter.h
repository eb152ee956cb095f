#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace app
{

/// Where the application log's entries go.
class IFileWriter
{
  public:
    virtual ~IFileWriter() = default;

    /// Appends one entry to the file at `path` (creating it with its header when it does not
    /// exist). Returns the reason when the entry could not be written.
    [[nodiscard]] virtual std::optional<std::string> WriteToFile(const std::filesystem::path& path,
                                                                 std::string_view text) = 0;
    /// Deletes the file; nothing when the path is empty or no file is there. Throws
    /// `std::filesystem::filesystem_error` when the file cannot be deleted.
    virtual void RemoveFile(const std::filesystem::path& path) = 0;
    /// Pushes everything written so far to the disk.
    virtual void Flush() = 0;
    /// Like Flush, but gives up (returns false) instead of waiting for another writer; for the
    /// crash path, which must never block.
    virtual bool TryFlush() = 0;
};

} // namespace app
