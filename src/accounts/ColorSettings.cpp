#include "accounts/ColorSettings.h"

#include "app/log/AppLog.h"
#include "engine/io/JsonText.h"
#include "engine/resources/Resources.h"

#include <nlohmann/json.hpp>

#include <string>

namespace accounts
{

std::optional<ColorSettings> ColorSettings::Load()
{
    const std::optional<std::string> text = engine::Resources::ReadText(kResourceName);
    if (!text)
    {
        app::AppLog::LogError("Colour palette resource " + std::string(kResourceName) + " was not found");
        return std::nullopt;
    }
    std::string reason;
    const nlohmann::json json = engine::ParseJsonText(*text, reason).value_or(nlohmann::json());
    if (!json.is_object() || !json.contains("ProfileColors") || !json["ProfileColors"].is_array())
    {
        app::AppLog::LogError("Colour palette resource " + std::string(kResourceName) + " is not readable" +
                              (reason.empty() ? std::string() : " (it " + reason + ")"));
        return std::nullopt;
    }
    ColorSettings settings;
    for (const nlohmann::json& entry : json["ProfileColors"])
    {
        const std::optional<engine::Color> color =
            entry.is_string() ? engine::Color::FromHtml(entry.get<std::string>()) : std::nullopt;
        if (!color)
        {
            app::AppLog::LogWarning("Colour palette entry skipped: " + entry.dump());
            continue;
        }
        settings.ProfileColors.push_back(*color);
    }
    return settings;
}

} // namespace accounts
