#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace data
{

/// Where the database key comes from. The setting "db.key" (environment MORVANE_DB_KEY) wins;
/// without it, the first start makes a random key and keeps it in "database.key" in the
/// configuration folder, readable only by the user (mode 0600), and every later start reads it.
/// The key is "0x" followed by 32 hexadecimal digits and is handed to SQLCipher as it stands.
/// Keys are never logged.
class DbKeyStore
{
  public:
    static constexpr std::string_view kSettingKey = "db.key";
    static constexpr std::string_view kKeyFileName = "database.key";

    /// The configured key, else the kept one, else a new one written to the key file. None when
    /// no key can be had (the key file is unreadable or malformed, or cannot be written): the
    /// caller must not open the database then, or it would be keyed with something else.
    [[nodiscard]] static std::optional<std::string> Resolve();

    /// "0x" and 32 fresh random hexadecimal digits.
    [[nodiscard]] static std::string MakeKey();
    /// Whether the text has the key form.
    [[nodiscard]] static bool IsWellFormed(std::string_view key);
    [[nodiscard]] static std::filesystem::path KeyFilePath();
};

} // namespace data
