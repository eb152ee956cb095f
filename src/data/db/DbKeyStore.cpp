#include "data/db/DbKeyStore.h"

#include "app/log/AppLog.h"
#include "engine/config/Config.h"
#include "engine/io/Paths.h"
#include "platform/crypto/SecureRandom.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace data
{

namespace
{

constexpr std::size_t kKeyBytes = 16;

std::string Trimmed(std::string text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())) != 0)
        text.pop_back();
    return text;
}

std::optional<std::string> ReadKeyFile(const std::filesystem::path& path)
{
    std::ifstream file(path);
    if (!file)
    {
        app::AppLog::LogError("The database key file cannot be read: " + path.string());
        return std::nullopt;
    }
    std::stringstream text;
    text << file.rdbuf();
    std::string key = Trimmed(text.str());
    if (!DbKeyStore::IsWellFormed(key))
    {
        app::AppLog::LogError("The database key file does not hold a key of the expected form: " + path.string());
        return std::nullopt;
    }
    return key;
}

// O_EXCL: two processes starting at once must not both write a key; the loser reads the winner's.
std::optional<std::string> WriteNewKeyFile(const std::filesystem::path& path)
{
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    const std::string key = DbKeyStore::MakeKey();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
    {
        if (errno == EEXIST)
            return ReadKeyFile(path);
        app::AppLog::LogError("The database key file cannot be written: " + path.string() + ": " +
                              std::strerror(errno));
        return std::nullopt;
    }
    const std::string line = key + "\n";
    const bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (!written || !synced)
    {
        app::AppLog::LogError("The database key file cannot be written: " + path.string());
        std::filesystem::remove(path, error);
        return std::nullopt;
    }
    app::AppLog::Log("A new database key was made and kept in " + path.string());
    return key;
}

} // namespace

std::filesystem::path DbKeyStore::KeyFilePath() { return engine::Paths::ConfigFolder() / kKeyFileName; }

std::string DbKeyStore::MakeKey()
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::array<std::uint8_t, kKeyBytes> bytes{};
    platform::SecureRandom::Fill(bytes);
    std::string key = "0x";
    for (const std::uint8_t byte : bytes)
    {
        key += kHex[byte >> 4];
        key += kHex[byte & 0x0f];
    }
    return key;
}

bool DbKeyStore::IsWellFormed(std::string_view key)
{
    if (key.size() != 2 + 2 * kKeyBytes || !key.starts_with("0x"))
        return false;
    for (const char c : key.substr(2))
    {
        if (std::isxdigit(static_cast<unsigned char>(c)) == 0)
            return false;
    }
    return true;
}

std::optional<std::string> DbKeyStore::Resolve()
{
    if (std::optional<std::string> configured = engine::Config::Instance().Get(kSettingKey);
        configured.has_value() && !configured->empty())
    {
        if (!IsWellFormed(*configured))
            app::AppLog::LogWarning("The configured database key does not have the form 0x and 32 hex digits");
        return configured;
    }
    const std::filesystem::path path = KeyFilePath();
    std::error_code error;
    if (std::filesystem::exists(path, error))
        return ReadKeyFile(path);
    return WriteNewKeyFile(path);
}

} // namespace data
