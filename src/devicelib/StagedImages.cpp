#include "devicelib/StagedImages.h"

#include "engine/io/FileReader.h"

#include <charconv>
#include <map>
#include <system_error>

namespace devicelib
{

namespace
{

std::optional<std::string> ReadText(const std::filesystem::path& path)
{
    engine::FileContent content = engine::ReadRegularFile(path, engine::kMaxSettingsFileBytes);
    if (!content.Ok())
        return std::nullopt;
    return std::move(content.bytes);
}

std::map<std::string, std::string> ReadKeys(std::string_view text)
{
    std::map<std::string, std::string> keys;
    while (!text.empty())
    {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.remove_suffix(1);
        const auto equals = line.find('=');
        if (equals == std::string_view::npos)
            continue;
        keys.emplace(std::string(line.substr(0, equals)), std::string(line.substr(equals + 1)));
    }
    return keys;
}

std::optional<float> ParseFloat(const std::string& text)
{
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

bool IsNonEmptyFile(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) && std::filesystem::file_size(path, error) > 0 && !error;
}

} // namespace

std::optional<std::string> FirmwarePackageName(const std::string_view infoText)
{
    const auto dot = infoText.find('.');
    if (dot == std::string_view::npos)
        return std::nullopt;
    const auto equals = infoText.find('=');
    std::string_view name;
    if (equals == std::string_view::npos)
        name = infoText.substr(0, dot);
    else if (equals < dot)
        name = infoText.substr(equals + 1, dot - equals - 1);
    else
        return std::nullopt;
    if (name.empty())
        return std::nullopt;
    return std::string(name) + ".zip";
}

std::optional<StagedFirmware> ReadStagedFirmware(const std::filesystem::path& folder)
{
    if (folder.empty())
        return std::nullopt;
    const auto info = ReadText(folder / kFirmwareInfoFileName);
    if (!info)
        return std::nullopt;
    const auto package = FirmwarePackageName(*info);
    if (!package || !IsNonEmptyFile(folder / *package))
        return std::nullopt;
    const auto keys = ReadKeys(*info);
    const auto version = keys.find("version");
    if (version == keys.end())
        return std::nullopt;
    const auto parsed = ParseFloat(version->second);
    if (!parsed)
        return std::nullopt;

    StagedFirmware firmware;
    firmware.packageName = *package;
    firmware.version = *parsed;
    if (const auto sdk = keys.find("minSdk"); sdk != keys.end())
        firmware.minimumSdkVersion = ParseFloat(sdk->second);
    if (const auto customer = keys.find("customer"); customer != keys.end())
        firmware.customerCode = customer->second;
    return firmware;
}

std::optional<StagedSystemImage> ReadStagedSystemImage(const std::filesystem::path& folder)
{
    if (folder.empty())
        return std::nullopt;
    const auto info = ReadText(folder / kSystemImageInfoFileName);
    if (!info)
        return std::nullopt;
    const auto keys = ReadKeys(*info);
    const auto version = keys.find("version");
    if (version == keys.end() || version->second.empty())
        return std::nullopt;
    for (const char* image : {"uboot.img", "boot.img", "trust.img"})
    {
        if (!IsNonEmptyFile(folder / image))
            return std::nullopt;
    }
    return StagedSystemImage{version->second};
}

} // namespace devicelib
