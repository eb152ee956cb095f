#include "engine/storage/KeyValueStore.h"

#include "engine/core/EngineLog.h"
#include "engine/io/FileReader.h"
#include "engine/io/JsonText.h"
#include "engine/io/Paths.h"

#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <limits>

namespace engine
{

namespace
{

// File layout: {"version": 1, "entries": {"<key>": {"type": "int"|"float"|"string", "value": ...}}}
constexpr int kFormatVersion = 1;

std::string ErrnoText() { return std::strerror(errno); }

using Json = nlohmann::json;

std::string TimeSuffix()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

// The free "<file>.corrupt-<time>[-n]" name an unreadable store is moved to.
std::filesystem::path AsidePath(const std::filesystem::path& file)
{
    const std::string base = file.string() + ".corrupt-" + TimeSuffix();
    std::filesystem::path aside = base;
    std::error_code error;
    for (int n = 1; std::filesystem::exists(std::filesystem::symlink_status(aside, error)) && n < 1000; ++n)
        aside = base + "-" + std::to_string(n);
    return aside;
}

bool FitsInt(const Json& value)
{
    if (value.is_number_unsigned())
        return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    if (!value.is_number_integer())
        return false;
    const auto number = value.get<std::int64_t>();
    return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
}

// One entry, {"type": "int"|"float"|"string", "value": ...}; nothing (and why) when it is not one.
std::optional<std::variant<int, float, std::string>> ReadEntry(const Json& item, std::string& why)
{
    const auto type = item.is_object() ? item.find("type") : item.end();
    const auto value = item.is_object() ? item.find("value") : item.end();
    if (!item.is_object() || type == item.end() || !type->is_string() || value == item.end())
    {
        why = "not an object with a type and a value";
        return std::nullopt;
    }
    const std::string& name = type->get_ref<const std::string&>();
    if (name == "int")
    {
        if (FitsInt(*value))
            return value->get<int>();
        why = "its value is not an int";
    }
    else if (name == "float")
    {
        if (value->is_number())
            return value->get<float>();
        why = "its value is not a number";
    }
    else if (name == "string")
    {
        if (value->is_string())
            return value->get<std::string>();
        why = "its value is not a text";
    }
    else
        why = "unknown type \"" + name + "\"";
    return std::nullopt;
}

// Writes all bytes, retrying after interruptions and short writes.
bool WriteAll(int fd, const std::string& content)
{
    std::size_t written = 0;
    while (written < content.size())
    {
        const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

void SyncFolder(const std::filesystem::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

KeyValueStore::KeyValueStore(std::filesystem::path file) : _file(std::move(file)) { Load(); }

KeyValueStore::~KeyValueStore()
{
    try
    {
        bool dirty;
        {
            std::lock_guard lock(_mutex);
            dirty = _dirty;
        }
        if (dirty)
            Save();
    }
    catch (...)
    {
        // A destructor must not throw; Save already logged what went wrong.
    }
}

KeyValueStore& KeyValueStore::Instance()
{
    static KeyValueStore instance(Paths::DataFolder() / kFileName);
    return instance;
}

void KeyValueStore::Load()
{
    // Left-overs of saves that were cut short.
    std::error_code error;
    const std::filesystem::path folder = _file.parent_path().empty() ? "." : _file.parent_path();
    const std::string tempPrefix = _file.filename().string() + ".tmp-";
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().filename().string().starts_with(tempPrefix))
            std::filesystem::remove(entry.path(), error);

    const FileContent content = ReadRegularFile(_file, kMaxSettingsFileBytes);
    if (content.Missing())
        return;
    if (!content.Ok())
    {
        SetAside(content.reason);
        return;
    }
    std::string reason;
    const std::optional<nlohmann::json> root = ParseJsonText(content.bytes, reason);
    if (!root)
    {
        SetAside(reason);
        return;
    }
    const auto entries = root->is_object() ? root->find("entries") : root->end();
    if (!root->is_object() || entries == root->end() || !entries->is_object())
    {
        SetAside("holds no \"entries\" object");
        return;
    }

    // One bad entry costs that entry only.
    std::map<std::string, Value, std::less<>> values;
    for (const auto& [key, item] : entries->items())
    {
        std::string why;
        if (std::optional<Value> value = ReadEntry(item, why))
            values[key] = std::move(*value);
        else
            EngineLog::Warning("Key-value store " + _file.string() + ": the entry \"" + key + "\" is skipped (" + why +
                               ")");
    }
    std::lock_guard lock(_mutex);
    _values = std::move(values);
}

void KeyValueStore::SetAside(const std::string& reason)
{
    _recovered = true;
    const std::filesystem::path aside = AsidePath(_file);
    std::error_code error;
    std::filesystem::rename(_file, aside, error);
    if (!error)
    {
        EngineLog::Warning("Key-value store " + _file.string() + " " + reason + "; moved to " + aside.string() +
                           " and starting empty");
        return;
    }
    // Saving would replace the file and lose whatever it holds: it is kept, and saves are refused.
    _keepUnreadableFile = true;
    EngineLog::Error("Key-value store " + _file.string() + " " + reason + " and could not be moved aside (" +
                     error.message() + "); starting empty, and it is not saved over");
}

bool KeyValueStore::MoveKeptFileAside()
{
    if (!_keepUnreadableFile)
        return true;
    const std::filesystem::path aside = AsidePath(_file);
    std::error_code error;
    std::filesystem::rename(_file, aside, error);
    std::error_code gone;
    if (!error || !std::filesystem::exists(std::filesystem::symlink_status(_file, gone)))
    {
        _keepUnreadableFile = false;
        if (!error)
            EngineLog::Warning("Key-value store " + _file.string() + ", unreadable at start, moved to " +
                               aside.string() + " before saving");
        return true;
    }
    EngineLog::Error("Key-value store " + _file.string() + " is not saved: the unreadable file there is kept (" +
                     error.message() + ")");
    return false;
}

bool KeyValueStore::HasKey(std::string_view key) const
{
    std::lock_guard lock(_mutex);
    return _values.find(key) != _values.end();
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const
{
    std::lock_guard lock(_mutex);
    const auto it = _values.find(key);
    if (it == _values.end())
        return defaultValue;
    const int* value = std::get_if<int>(&it->second);
    return value != nullptr ? *value : defaultValue;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const
{
    std::lock_guard lock(_mutex);
    const auto it = _values.find(key);
    if (it == _values.end())
        return defaultValue;
    const float* value = std::get_if<float>(&it->second);
    return value != nullptr ? *value : defaultValue;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const
{
    std::lock_guard lock(_mutex);
    const auto it = _values.find(key);
    if (it == _values.end())
        return std::string(defaultValue);
    const std::string* value = std::get_if<std::string>(&it->second);
    return value != nullptr ? *value : std::string(defaultValue);
}

void KeyValueStore::SetInt(std::string_view key, int value)
{
    std::lock_guard lock(_mutex);
    _values.insert_or_assign(std::string(key), value);
    _dirty = true;
}

void KeyValueStore::SetFloat(std::string_view key, float value)
{
    std::lock_guard lock(_mutex);
    _values.insert_or_assign(std::string(key), value);
    _dirty = true;
}

void KeyValueStore::SetString(std::string_view key, std::string_view value)
{
    std::lock_guard lock(_mutex);
    _values.insert_or_assign(std::string(key), std::string(value));
    _dirty = true;
}

void KeyValueStore::DeleteKey(std::string_view key)
{
    std::lock_guard lock(_mutex);
    const auto it = _values.find(key);
    if (it == _values.end())
        return;
    _values.erase(it);
    _dirty = true;
}

void KeyValueStore::DeleteAll()
{
    std::lock_guard lock(_mutex);
    _values.clear();
    _dirty = true;
}

std::string KeyValueStore::Serialise() const
{
    nlohmann::json entries = nlohmann::json::object();
    for (const auto& [key, value] : _values)
    {
        if (const int* i = std::get_if<int>(&value))
            entries[key] = {{"type", "int"}, {"value", *i}};
        else if (const float* f = std::get_if<float>(&value))
            entries[key] = {{"type", "float"}, {"value", static_cast<double>(*f)}};
        else
            entries[key] = {{"type", "string"}, {"value", std::get<std::string>(value)}};
    }
    const nlohmann::json root = {{"version", kFormatVersion}, {"entries", std::move(entries)}};
    // Invalid UTF-8 in a text value is replaced rather than making the whole save fail.
    return root.dump(1, '\t', false, nlohmann::json::error_handler_t::replace) + "\n";
}

bool KeyValueStore::Save()
{
    std::lock_guard saveLock(_saveMutex);
    if (!MoveKeptFileAside())
        return false;
    std::string content;
    {
        std::lock_guard lock(_mutex);
        content = Serialise();
        _dirty = false;
    }
    if (WriteAtomically(content))
        return true;
    std::lock_guard lock(_mutex);
    _dirty = true;
    return false;
}

bool KeyValueStore::WriteAtomically(const std::string& content)
{
    const std::filesystem::path folder = _file.parent_path().empty() ? "." : _file.parent_path();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::filesystem::path temp = _file.string() + ".tmp-" + std::to_string(::getpid());

    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
    {
        EngineLog::Error("Cannot write key-value store " + temp.string() + ": " + ErrnoText());
        return false;
    }
    const bool written = WriteAll(fd, content) && ::fsync(fd) == 0;
    const std::string writeError = written ? std::string() : ErrnoText();
    ::close(fd);
    if (!written)
    {
        EngineLog::Error("Cannot write key-value store " + temp.string() + ": " + writeError);
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), _file.c_str()) != 0)
    {
        EngineLog::Error("Cannot replace key-value store " + _file.string() + ": " + ErrnoText());
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable.
    SyncFolder(folder);
    return true;
}

} // namespace engine
