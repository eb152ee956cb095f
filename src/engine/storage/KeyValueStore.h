#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine
{

/// Small persistent settings: typed keys (int, float, text) kept in one JSON file. Changes live
/// in memory until `Save()` (and are saved once more when the store is destroyed, so nothing set
/// is lost at a normal exit). A save writes a temporary file next to the store, flushes it to
/// disk and renames it over the old file, so the file always holds either the old or the new
/// content, even when the process dies half-way. A file that exists but cannot be read as a
/// store (not a regular file, unreadable, too large, malformed) is moved aside (renamed with a
/// ".corrupt-<time>" suffix), the fact is logged with the reason, and the store starts empty;
/// when it cannot be moved, it is kept and no save replaces it. An entry of the wrong type is
/// skipped with a log line and the other entries are kept. Every member is thread-safe.
class KeyValueStore
{
  public:
    static constexpr const char* kFileName = "prefs.json";

    /// A store kept in this file (loaded now; a missing file gives an empty store).
    explicit KeyValueStore(std::filesystem::path file);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    /// The process-wide store, in the data folder (`Paths::DataFolder()`) at its first use.
    [[nodiscard]] static KeyValueStore& Instance();

    [[nodiscard]] bool HasKey(std::string_view key) const;
    /// The stored value, or defaultValue when the key is missing or holds another type.
    [[nodiscard]] int GetInt(std::string_view key, int defaultValue = 0) const;
    [[nodiscard]] float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    /// Sets the key, replacing a value of any type.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Writes the store to its file. Returns false (and logs why) when the file cannot be written,
    /// or when an unreadable file found at load still stands there and cannot be moved aside;
    /// the values stay in memory and the next save tries again.
    bool Save();

    [[nodiscard]] const std::filesystem::path& FilePath() const { return _file; }
    /// True when the file found at load could not be read as a store (it was moved aside, or is
    /// kept in place when it could not be moved).
    [[nodiscard]] bool RecoveredFromCorruptFile() const { return _recovered; }

  private:
    using Value = std::variant<int, float, std::string>;

    void Load();
    void SetAside(const std::string& reason);
    /// Moves an unreadable file kept at load out of the way of a save; false when it still stands.
    bool MoveKeptFileAside();
    [[nodiscard]] std::string Serialise() const;
    bool WriteAtomically(const std::string& content);

    const std::filesystem::path _file;
    mutable std::mutex _mutex;                         // guards _values and _dirty
    std::map<std::string, Value, std::less<>> _values; // GUARDED_BY(_mutex)
    bool _dirty = false;                               // GUARDED_BY(_mutex)
    std::mutex _saveMutex;                             // one writer of the file at a time
    bool _recovered = false;
    bool _keepUnreadableFile = false; // guarded by _saveMutex after construction
};

} // namespace engine
