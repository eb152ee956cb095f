#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace app
{

/// The one gate in front of every deletion of a file whose path the application did not just
/// make itself (paths read back from the key-value store, names found by listing a folder).
/// A path is the application's own when it names a regular file (not a link, not a folder)
/// directly inside the expected folder, both compared with their links resolved, and the file's
/// name follows the pattern the application gives such files. Anything else is left alone: a
/// store copied from another data folder, or one written by hand, must never delete files
/// elsewhere.
class OwnFiles
{
  public:
    /// Whether a file name (without folder) is one the application makes.
    using NamePattern = std::function<bool(std::string_view name)>;

    OwnFiles() = delete;

    /// Why `path` is not one of the application's own files in `folder`, or none when it is.
    /// A path that names nothing on disk is judged by its folder and name alone.
    [[nodiscard]] static std::optional<std::string>
    Refusal(const std::filesystem::path& path, const std::filesystem::path& folder, const NamePattern& ownName);

    /// Deletes `path` when it is one of the application's own files in `folder`. Nothing happens
    /// for an empty path or one that names nothing. Returns the reason when a file is left: not
    /// one of ours, or the deletion failed.
    [[nodiscard]] static std::optional<std::string>
    Remove(const std::filesystem::path& path, const std::filesystem::path& folder, const NamePattern& ownName);

    /// A fresh identifier as `Guid` writes it ("8-4-4-4-12" lower-case hexadecimal digits), a
    /// dot and `extension`: the names of log files and log bundles.
    [[nodiscard]] static bool IsGuidName(std::string_view name, std::string_view extension);
};

} // namespace app
