/*
 * Encrypts and decrypts saved passwords as text, with one key that both directions obtain through
 * Key(). That lookup tries the setting first, then the key file, and creates the file only when
 * neither gives a key. Failures to get a key or to use the cipher become an empty result and a log
 * warning, so callers handle a missing value rather than a cipher exception.
 */
#include "device/screens/SavedNetworkPasswords.h"

#include "app/log/AppLog.h"
#include "app/security/StringCipher.h"
#include "engine/config/Config.h"
#include "engine/io/Paths.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/SecureRandom.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <iterator>
#include <span>

namespace device
{

namespace
{

constexpr std::size_t kKeyBytes = 32;

// The whole file is the key, byte for byte, so even a trailing newline added by an editor would
// change it. An empty file counts as no key.
std::optional<std::string> ReadKeyFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string key((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (key.empty())
        return std::nullopt;
    return key;
}

bool WriteKeyFile(const std::filesystem::path& path, const std::string& key)
{
    // Created owner-only and never over an existing file: a second writer keeps the first key.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size());
    // close comes first in the condition so that the descriptor is released even after a failed or
    // short write.
    return ::close(fd) == 0 && written;
}

std::optional<std::string> Key()
{
    if (auto configured = engine::Config::Instance().Get(SavedNetworkPasswords::kKeySetting);
        configured && !configured->empty())
        return configured;
    const std::filesystem::path path = engine::Paths::DataFolder() / SavedNetworkPasswords::kKeyFileName;
    if (auto existing = ReadKeyFile(path))
        return existing;
    try
    {
        std::array<std::uint8_t, kKeyBytes> bytes{};
        platform::SecureRandom::Fill(bytes);
        // Base64 turns the 32 random bytes into 44 printable characters, and it is this text, not
        // the raw bytes, that serves as the key.
        const std::string key = platform::Base64::Encode(std::span<const std::uint8_t>(bytes));
        if (WriteKeyFile(path, key))
            return key;
        // The exclusive create fails if another process made the file in the meantime; its key is
        // then used so that both share one.
        if (auto raced = ReadKeyFile(path))
            return raced;
    }
    catch (const std::exception& error)
    {
        app::AppLog::LogWarning(std::string("Saved networks: no key for their passwords: ") + error.what());
        return std::nullopt;
    }
    app::AppLog::LogWarning("Saved networks: the key file for their passwords cannot be written");
    return std::nullopt;
}

} // namespace

std::optional<std::string> SavedNetworkPasswords::Protect(const std::string_view password)
{
    // An empty password needs no key and stays an empty string, which callers can tell apart from
    // the nullopt of a failure.
    if (password.empty())
        return std::string();
    const auto key = Key();
    if (!key)
        return std::nullopt;
    try
    {
        return app::StringCipher::Encrypt(password, *key);
    }
    catch (const std::exception& error)
    {
        app::AppLog::LogWarning(std::string("Saved networks: a password could not be protected: ") + error.what());
        return std::nullopt;
    }
}

std::string SavedNetworkPasswords::Unprotect(const std::string_view stored)
{
    if (stored.empty())
        return {};
    const auto key = Key();
    if (!key)
        return {};
    try
    {
        return app::StringCipher::Decrypt(stored, *key);
    }
    catch (const std::exception&)
    {
        app::AppLog::LogWarning("Saved networks: a saved password cannot be read with the key; it is left out");
        return {};
    }
}

} // namespace device
