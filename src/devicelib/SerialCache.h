#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace devicelib
{

/// The serial numbers the library remembers between runs: the last used one and every known
/// one, kept in a small text file ("last=..." and "known=..." lines) that is replaced whole on
/// every change, so a crash never leaves half a file.
class SerialCache
{
  public:
    /// An empty path keeps the cache in memory only.
    explicit SerialCache(std::filesystem::path path);

    /// A serial the cache accepts: 1 to 64 printable ASCII characters without blanks or '='.
    [[nodiscard]] static bool IsValidSerial(std::string_view serial);

    /// Reads the file; a missing file is an empty cache, unreadable lines are skipped. A file that
    /// cannot be read (not a regular file, too large, unreadable) gives an empty cache too, and
    /// its reason ("<path> is a directory") is returned for the log.
    std::optional<std::string> Load();
    [[nodiscard]] const std::optional<std::string>& LastUsed() const { return _lastUsed; }
    [[nodiscard]] const std::vector<std::string>& Known() const { return _known; }

    /// The unit just connected: it becomes the last used one. False when the file could not be
    /// written (the memory copy is updated anyway).
    bool RememberConnected(std::string_view serial);
    /// A serial known from elsewhere; it becomes the last used one only when none is remembered.
    bool Add(std::string_view serial);

  private:
    void AddKnown(std::string_view serial);
    bool Save() const;

    std::filesystem::path _path;
    std::optional<std::string> _lastUsed;
    std::vector<std::string> _known;
};

} // namespace devicelib
