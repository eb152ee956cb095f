#include "data/User.h"

#include "app/log/AppLog.h"

#include <stdexcept>

namespace data
{

namespace
{

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to)
{
    std::string result;
    result.reserve(text.size());
    std::size_t position = 0;
    while (true)
    {
        const std::size_t found = text.find(from, position);
        if (found == std::string_view::npos)
            break;
        result.append(text.substr(position, found - position)).append(to);
        position = found + from.size();
    }
    result.append(text.substr(position));
    return result;
}

} // namespace

app::UserSettings& User::Settings()
{
    if (!_settings)
        _settings.emplace();
    return *_settings;
}

const app::UserSettings& User::Settings() const
{
    if (!_settings)
        _settings.emplace();
    return *_settings;
}

std::string User::UserSettingsText() const
{
    const std::string json = Settings().ToJsonText();
    return ReplaceAll(ReplaceAll(json, "\"", "\\\""), "'", "`");
}

void User::SetUserSettingsText(std::string_view text)
{
    if (text.empty())
    {
        if (!_settings)
            _settings.emplace();
        return;
    }
    const std::string json = ReplaceAll(ReplaceAll(text, "\\\"", "\""), "`", "'");
    try
    {
        _settings = app::UserSettings::FromJsonText(json);
    }
    catch (const std::exception& exception)
    {
        app::AppLog::LogException(std::runtime_error("Settings of user " + std::to_string(Id) +
                                                     " could not be read, default settings used: " + exception.what()));
        _settings.emplace();
    }
}

} // namespace data
