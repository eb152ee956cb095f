#include "devicelib/SerialCache.h"

#include "engine/io/FileReader.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

namespace devicelib
{

SerialCache::SerialCache(std::filesystem::path path) : _path(std::move(path)) {}

bool SerialCache::IsValidSerial(const std::string_view serial)
{
    if (serial.empty() || serial.size() > 64)
        return false;
    return std::all_of(serial.begin(), serial.end(), [](const char c) { return c > ' ' && c < 127 && c != '='; });
}

std::optional<std::string> SerialCache::Load()
{
    _lastUsed.reset();
    _known.clear();
    if (_path.empty())
        return std::nullopt;
    const engine::FileContent content = engine::ReadRegularFile(_path, engine::kMaxSettingsFileBytes);
    if (content.Missing())
        return std::nullopt;
    if (!content.Ok())
        return _path.string() + " " + content.reason;
    std::istringstream file(content.bytes);
    std::string line;
    while (std::getline(file, line))
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const auto equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string key = line.substr(0, equals);
        const std::string value = line.substr(equals + 1);
        if (!IsValidSerial(value))
            continue;
        if (key == "last")
            _lastUsed = value;
        else if (key == "known")
            AddKnown(value);
    }
    return std::nullopt;
}

bool SerialCache::RememberConnected(const std::string_view serial)
{
    AddKnown(serial);
    _lastUsed = std::string(serial);
    return Save();
}

bool SerialCache::Add(const std::string_view serial)
{
    AddKnown(serial);
    if (!_lastUsed)
        _lastUsed = std::string(serial);
    return Save();
}

void SerialCache::AddKnown(const std::string_view serial)
{
    if (std::find(_known.begin(), _known.end(), serial) == _known.end())
        _known.emplace_back(serial);
}

bool SerialCache::Save() const
{
    if (_path.empty())
        return true;
    std::filesystem::path temporary = _path;
    temporary += ".tmp";
    {
        std::ofstream file(temporary, std::ios::out | std::ios::trunc);
        if (!file)
            return false;
        file << "# launch monitor serial numbers\n";
        if (_lastUsed)
            file << "last=" << *_lastUsed << '\n';
        for (const auto& serial : _known)
            file << "known=" << serial << '\n';
        file.flush();
        if (!file)
            return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, _path, error);
    if (error)
    {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

} // namespace devicelib
