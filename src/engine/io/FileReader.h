#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine
{

/// Caps on what one read takes in, by the kind of file. A file above its cap is refused whole
/// (a link to an endless stream would otherwise fill the memory).
inline constexpr std::size_t kMaxSettingsFileBytes = std::size_t{4} << 20;   ///< stores, settings, caches, info files
inline constexpr std::size_t kMaxDataFileBytes = std::size_t{32} << 20;      ///< tables, translations, recordings
inline constexpr std::size_t kMaxResourceFileBytes = std::size_t{256} << 20; ///< shipped models, fonts, images
inline constexpr std::size_t kMaxLogFileBytes = std::size_t{256} << 20;      ///< logs and the database in a bundle

/// Why a read gave no content.
enum class FileReadFailure
{
    None,
    Missing,
    IsDirectory,
    NotRegular,
    TooLarge,
    CannotRead,
};

/// The content of one file, or why there is none.
struct FileContent
{
    std::string bytes;
    FileReadFailure failure = FileReadFailure::None;
    /// What is wrong, worded to follow the file's name: "is a directory", "is not a regular
    /// file", "is larger than 4194304 bytes", "cannot be read: Permission denied", "does not exist".
    std::string reason;

    [[nodiscard]] bool Ok() const { return failure == FileReadFailure::None; }
    [[nodiscard]] bool Missing() const { return failure == FileReadFailure::Missing; }
};

/// Reads a whole file that the application does not control (data, config and cache folders,
/// shipped resources). Only regular files are read (a link to one is followed); a FIFO, device,
/// socket or directory is refused without blocking: the type is checked before the open, the open
/// does not wait, and the opened file is checked again. At most `maxBytes` are read; a larger
/// file is refused. Uses no other part of the engine, so the device library may use it too.
/// Thread-safe.
[[nodiscard]] FileContent ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes);

} // namespace engine
