#include "engine/config/Config.h"

#include "engine/core/EngineLog.h"
#include "engine/io/FileReader.h"
#include "engine/io/JsonText.h"
#include "engine/io/Paths.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cstdlib>

namespace engine
{

namespace
{

void Flatten(const nlohmann::json& node, const std::string& prefix,
             std::map<std::string, std::string, std::less<>>& out)
{
    for (const auto& [name, value] : node.items())
    {
        const std::string key = prefix.empty() ? name : prefix + "." + name;
        if (value.is_object())
            Flatten(value, key, out);
        else if (value.is_string())
            out[key] = value.get<std::string>();
        else if (value.is_null())
            out.erase(key);
        else
            out[key] = value.dump();
    }
}

} // namespace

Config& Config::Instance()
{
    static Config* instance = []
    {
        auto* config = new Config(); // never destroyed: callable from other static destructors
        config->LoadStandardFiles();
        return config;
    }();
    return *instance;
}

std::string Config::EnvironmentName(std::string_view key)
{
    std::string name = "MORVANE_";
    for (const char c : key)
    {
        if (c == '.' || c == '-')
            name += '_';
        else
            name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return name;
}

std::optional<std::string> Config::Get(std::string_view key) const
{
    {
        std::lock_guard lock(_mutex);
        if (const auto it = _overrides.find(key); it != _overrides.end())
            return it->second;
    }
    if (const char* value = std::getenv(EnvironmentName(key).c_str()); value != nullptr)
        return std::string(value);
    std::lock_guard lock(_mutex);
    if (const auto it = _file.find(key); it != _file.end())
        return it->second;
    if (const auto it = _defaults.find(key); it != _defaults.end())
        return it->second;
    return std::nullopt;
}

std::string Config::GetOr(std::string_view key, std::string_view fallback) const
{
    return Get(key).value_or(std::string(fallback));
}

void Config::Set(std::string_view key, std::string_view value)
{
    std::lock_guard lock(_mutex);
    _overrides.insert_or_assign(std::string(key), std::string(value));
}

void Config::Unset(std::string_view key)
{
    std::lock_guard lock(_mutex);
    if (const auto it = _overrides.find(key); it != _overrides.end())
        _overrides.erase(it);
}

bool Config::ReadLayer(const std::filesystem::path& path, Layer& layer)
{
    layer.clear();
    const FileContent content = ReadRegularFile(path, kMaxSettingsFileBytes);
    if (!content.Ok())
    {
        EngineLog::Warning("Settings file " + path.string() + " " + content.reason + "; it is ignored");
        return false;
    }
    // The reason never quotes the content, which may hold secrets.
    std::string reason;
    const std::optional<nlohmann::json> root = ParseJsonText(content.bytes, reason);
    if (!root)
    {
        EngineLog::Error("Settings file " + path.string() + " " + reason + "; it is ignored");
        return false;
    }
    if (!root->is_object())
    {
        EngineLog::Error("Settings file " + path.string() + " is not a JSON object; it is ignored");
        return false;
    }
    Flatten(*root, "", layer);
    return true;
}

bool Config::Load(const std::filesystem::path& path)
{
    Layer layer;
    const bool ok = ReadLayer(path, layer);
    std::lock_guard lock(_mutex);
    _file = std::move(layer);
    return ok;
}

bool Config::LoadDefaults(const std::filesystem::path& path)
{
    Layer layer;
    const bool ok = ReadLayer(path, layer);
    std::lock_guard lock(_mutex);
    _defaults = std::move(layer);
    return ok;
}

void Config::LoadStandardFiles()
{
    LoadDefaults(Paths::ResourcesFolder() / "Config" / "defaults.json");
    // The user's settings file is optional: a missing one is not worth a warning.
    const std::filesystem::path settings = Paths::ConfigFolder() / "settings.json";
    Layer layer;
    std::error_code error;
    if (std::filesystem::exists(settings, error))
        ReadLayer(settings, layer);
    std::lock_guard lock(_mutex);
    _file = std::move(layer);
}

} // namespace engine
