/*
 * Turns one user's settings into JSON and back, and hands out the profile colours. Writing builds
 * an ordered tree from the fields, the range settings and the three preset stores; reading starts
 * from a default object and overwrites what the JSON holds, so old or partial text still loads.
 * Small typed helpers do the kind checks for both wrapped {"Value": v} settings and bare values.
 * Colours live in one list of id and text pairs, which lookup, default choice and clean-up all
 * search. Changing a recorded colour or clearing one also saves the master user through
 * LoginManager.
 */
#include "app/settings/UserSettings.h"

#include "accounts/ColorSettings.h"
#include "accounts/FriendManager.h"
#include "accounts/LoginManager.h"
#include "engine/io/JsonText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <type_traits>

namespace app
{

namespace
{

using Json = nlohmann::ordered_json;

// Written as the shortest decimal that reads back as the same float ("0.3", not the double
// 0.30000001192092896), as a general JSON writer of single-precision fields does.
Json FloatToJson(float value)
{
    std::array<char, 64> buffer{};
    // to_chars writes no terminator, but strtod below needs one; the shortest text of a float is
    // far below 64 characters, so there is room for it.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    *result.ptr = '\0';
    return Json(std::strtod(buffer.data(), nullptr));
}

// The value's type picks the written form at compile time: a float goes through FloatToJson, an
// enum becomes its underlying integer, bool and int go in as they are. Tracers::Shots50 gives
// {"Value": 2}.
template <typename T> Json SettingToJson(const SettingValue<T>& setting)
{
    Json json = Json::object();
    if constexpr (std::is_same_v<T, float>)
        json["Value"] = FloatToJson(setting.Value);
    else if constexpr (std::is_enum_v<T>)
        json["Value"] = static_cast<std::underlying_type_t<T>>(setting.Value);
    else
        json["Value"] = setting.Value;
    return json;
}

// Uses the library's own exception type and its type-mismatch id 302, so callers handle these
// checks and the library's own conversion errors with one catch.
[[noreturn]] void ThrowWrongKind(const Json& json, const char* what)
{
    throw nlohmann::json::type_error::create(302, std::string("expected ") + what + ", found " + json.type_name(),
                                             &json);
}

// The kind is checked before each get because the library converts between kinds silently:
// get<int> alone would read true as 1 and 70.5 as 70.
template <typename T> T ReadValue(const Json& json)
{
    if constexpr (std::is_same_v<T, bool>)
    {
        if (!json.is_boolean())
            ThrowWrongKind(json, "a boolean");
        return json.get<bool>();
    }
    else if constexpr (std::is_floating_point_v<T>)
    {
        // Whole numbers pass as well, so a stored 1 reads as 1.0.
        if (!json.is_number())
            ThrowWrongKind(json, "a number");
        return json.get<T>();
    }
    else if constexpr (std::is_enum_v<T>)
    {
        // Enums are stored by number: for CameraAngles, 3 reads as FollowBall, while the text
        // "FollowBall" is refused.
        if (!json.is_number_integer())
            ThrowWrongKind(json, "an integer");
        return static_cast<T>(json.get<std::underlying_type_t<T>>());
    }
    else
    {
        // A number written with a fraction part, such as 70.0, is parsed as floating point and
        // refused here.
        if (!json.is_number_integer())
            ThrowWrongKind(json, "an integer");
        return json.get<T>();
    }
}

// A missing setting, or one without "Value", keeps the default; read values are unblocked.
template <typename T> void ReadSetting(const Json& parent, const char* key, SettingValue<T>& setting)
{
    // A null setting counts as missing, but a null inside "Value" does not: it reaches ReadValue
    // and throws.
    const auto found = parent.find(key);
    if (found == parent.end() || found->is_null())
        return;
    if (!found->is_object())
        ThrowWrongKind(*found, "a setting object");
    if (const auto value = found->find("Value"); value != found->end())
        setting = SettingValue<T>(ReadValue<T>(*value));
}

// Reads a bare value that has no {"Value": v} wrapper, such as SelectedBag or the unit flags; a
// missing or null key leaves the variable untouched.
template <typename T> void ReadPlain(const Json& parent, const char* key, T& value)
{
    if (const auto found = parent.find(key); found != parent.end() && !found->is_null())
        value = ReadValue<T>(*found);
}

// The keys must match those in IngameFromJson letter for letter, since a key the reader does not
// find silently leaves the default in place.
Json IngameToJson(const UserIngameSettings& s)
{
    Json json = Json::object();
    Json angles = Json::array();
    for (const auto& angle : s.CameraAnglesArray)
        angles.push_back(SettingToJson(angle));
    json["CameraAnglesArray"] = std::move(angles);
    json["Tracer"] = SettingToJson(s.Tracer);
    json["RangeMarkers"] = SettingToJson(s.RangeMarkers);
    json["Centerline"] = SettingToJson(s.Centerline);
    json["IsLefty"] = SettingToJson(s.IsLefty);
    json["IsSpinAxis"] = SettingToJson(s.IsSpinAxis);
    json["IsTotal"] = SettingToJson(s.IsTotal);
    json["IsDispersionCircles"] = SettingToJson(s.IsDispersionCircles);
    json["IsDispersionCirclesTotal"] = SettingToJson(s.IsDispersionCirclesTotal);
    json["GroundCondition"] = SettingToJson(s.GroundCondition);
    json["WindDirection"] = SettingToJson(s.WindDirection);
    json["WindSpeed"] = SettingToJson(s.WindSpeed);
    json["Humidity"] = SettingToJson(s.Humidity);
    json["Altitude"] = SettingToJson(s.Altitude);
    json["Temperature"] = SettingToJson(s.Temperature);
    json["CameraOffset"] = SettingToJson(s.CameraOffset);
    json["SelectedBag"] = s.SelectedBag;
    return json;
}

void ReadCameraAngles(const Json& json, UserIngameSettings& s)
{
    const auto found = json.find("CameraAnglesArray");
    if (found == json.end() || found->is_null())
        return;
    if (!found->is_array())
        ThrowWrongKind(*found, "an array of settings");
    // The stored array replaces the default one whole. Every game-rules type needs its element,
    // so a shorter array is completed with the defaults; elements past the last type are unused.
    UserIngameSettings::CameraAngleArray angles = UserIngameSettings::DefaultCameraAngles();
    // With three stored elements, 0 to 2 are read and 3 to 6 stay FollowBall; with nine, the last
    // two are ignored.
    const std::size_t count = std::min(found->size(), angles.size());
    for (std::size_t i = 0; i < count; ++i)
    {
        const Json& element = (*found)[i];
        if (!element.is_object())
            ThrowWrongKind(element, "a setting object");
        // An element without "Value" keeps the default of its own position. A null element, unlike
        // a null setting elsewhere, has already been refused above.
        if (const auto value = element.find("Value"); value != element.end())
            angles[i] = ReadValue<CameraAngles>(*value);
    }
    // Assigned only after the whole array was read, so a bad element leaves the previous views in
    // place.
    s.CameraAnglesArray = angles;
}

// A wrong kind throws midway and leaves the earlier settings already overwritten; FromJson copes
// with this by filling a local object that is dropped on a throw.
void IngameFromJson(const Json& json, UserIngameSettings& s)
{
    if (!json.is_object())
        ThrowWrongKind(json, "an object");
    ReadCameraAngles(json, s);
    ReadSetting(json, "Tracer", s.Tracer);
    ReadSetting(json, "RangeMarkers", s.RangeMarkers);
    ReadSetting(json, "Centerline", s.Centerline);
    ReadSetting(json, "IsLefty", s.IsLefty);
    ReadSetting(json, "IsSpinAxis", s.IsSpinAxis);
    ReadSetting(json, "IsTotal", s.IsTotal);
    ReadSetting(json, "IsDispersionCircles", s.IsDispersionCircles);
    ReadSetting(json, "IsDispersionCirclesTotal", s.IsDispersionCirclesTotal);
    ReadSetting(json, "GroundCondition", s.GroundCondition);
    ReadSetting(json, "WindDirection", s.WindDirection);
    ReadSetting(json, "WindSpeed", s.WindSpeed);
    ReadSetting(json, "Humidity", s.Humidity);
    ReadSetting(json, "Altitude", s.Altitude);
    ReadSetting(json, "Temperature", s.Temperature);
    ReadSetting(json, "CameraOffset", s.CameraOffset);
    ReadPlain(json, "SelectedBag", s.SelectedBag);
}

// Null has to be filtered out here, because the store's ReadJson throws on anything but an object.
template <typename Store> void ReadStore(const Json& json, const char* key, Store& store)
{
    if (const auto found = json.find(key); found != json.end() && !found->is_null())
        store.ReadJson(*found);
}

// The palette is read on the first colour choice and kept for the process (main thread).
const accounts::ColorSettings& Palette()
{
    // When the palette cannot be loaded, a default ColorSettings takes its place, and that result
    // also stays until the process ends.
    static const accounts::ColorSettings palette = accounts::ColorSettings::Load().value_or(accounts::ColorSettings{});
    return palette;
}

} // namespace

UserSettings::UserSettings() : Localization(LocalizationManager::CurrentLocalization()) {}

// The returned pointer refers into the list, so it is valid only until an entry is added or
// removed.
const std::string* UserSettings::FindColor(std::string_view morvaneId) const
{
    for (const auto& [id, rgb] : _coloredUser)
    {
        if (id == morvaneId)
            return &rgb;
    }
    return nullptr;
}

// An id that is already listed keeps its position and only its text changes; a new id goes to the
// end. This keeps one entry per id and the order in which users got their colours.
void UserSettings::StoreColor(std::string_view morvaneId, std::string rgb)
{
    for (auto& [id, stored] : _coloredUser)
    {
        if (id == morvaneId)
        {
            stored = std::move(rgb);
            return;
        }
    }
    _coloredUser.emplace_back(std::string(morvaneId), std::move(rgb));
}

// Palette order is the order of preference. The offline colour is returned without a check for
// use, so several users can hold it at once.
engine::Color UserSettings::ChooseDefaultColor() const
{
    for (const engine::Color& color : Palette().ProfileColors)
    {
        if (!IsColorUsed(color))
            return color;
    }
    return accounts::ColorSettings::OfflineColor;
}

engine::Color UserSettings::GetUserColor(std::optional<std::string_view> morvaneId)
{
    if (morvaneId && !morvaneId->empty())
    {
        if (const std::string* stored = FindColor(*morvaneId))
        {
            // The stored text has no leading '#', so it is added for parsing. Text that does not
            // parse falls through to a newly chosen colour, which then replaces it.
            if (const std::optional<engine::Color> color = engine::Color::FromHtml("#" + *stored))
                return *color;
        }
    }
    const engine::Color chosen = ChooseDefaultColor();
    // Recording the choice is what marks the colour as used: if the first two palette colours are
    // held, this id gets the third and the next new id the fourth.
    if (morvaneId)
        StoreColor(*morvaneId, chosen.ToHtmlRgb());
    return chosen;
}

void UserSettings::SetUserColor(std::string_view morvaneId, const engine::Color& color)
{
    // Has to be asked before StoreColor, after which the id has a colour in any case. A first
    // colour therefore changes only memory, without a save or a notice.
    const bool hadColor = FindColor(morvaneId) != nullptr;
    StoreColor(morvaneId, color.ToHtmlRgb());
    if (!hadColor)
        return;
    accounts::LoginManager::UpdateUser(accounts::LoginManager::MasterUser());
    accounts::FriendManager::UserChangedColor();
}

bool UserSettings::IsColorUsed(const engine::Color& color) const
{
    const std::string rgb = color.ToHtmlRgb();
    return std::any_of(_coloredUser.begin(), _coloredUser.end(),
                       [&rgb](const auto& entry) { return entry.second == rgb; });
}

void UserSettings::ClearUserColor(std::string_view morvaneId)
{
    std::erase_if(_coloredUser, [morvaneId](const auto& entry) { return entry.first == morvaneId; });
    // Runs even when no entry matched, so each call costs a save.
    accounts::LoginManager::UpdateUser(accounts::LoginManager::MasterUser());
}

void UserSettings::CheckFreeColors(std::span<const std::string> usedIds)
{
    // The ids are collected as copies first, because ClearUserColor erases from the list this loop
    // walks. An empty usedIds clears every colour.
    std::vector<std::string> unused;
    for (const auto& [id, rgb] : _coloredUser)
    {
        if (std::find(usedIds.begin(), usedIds.end(), id) == usedIds.end())
            unused.push_back(id);
    }
    for (const std::string& id : unused)
        ClearUserColor(id);
}

nlohmann::ordered_json UserSettings::ToJson() const
{
    // The ordered JSON type keeps keys in insertion order, so the colour list comes back from
    // FromJson in the same sequence.
    Json json = Json::object();
    Json colored = Json::object();
    for (const auto& [id, rgb] : _coloredUser)
        colored[id] = rgb;
    json["ColoredUser"] = std::move(colored);
    json["Localization"] = static_cast<std::int32_t>(Localization);
    json["IsLefty"] = IsLefty;
    json["IsMetricDistancesEnabled"] = IsMetricDistancesEnabled;
    json["IsMetricSpeedsEnabled"] = IsMetricSpeedsEnabled;
    json["IsCelsiusTemperatureEnabled"] = IsCelsiusTemperatureEnabled;
    json["IngameSettings"] = IngameToJson(_ingameSettings);
    json["SASettings"] = _saSettings.ToJson();
    json["BMSettings"] = _bmSettings.ToJson();
    json["WMSettings"] = _wmSettings.ToJson();
    return json;
}

// The dump throws when a string, such as an id, is not valid UTF-8.
std::string UserSettings::ToJsonText() const { return ToJson().dump(); }

UserSettings UserSettings::FromJson(const nlohmann::ordered_json& json)
{
    if (!json.is_object())
        ThrowWrongKind(json, "an object");
    // Everything is read into this local object, so a throw never hands the caller half-read
    // settings. A missing "Localization" keeps the language current at this moment.
    UserSettings settings;
    if (const auto colored = json.find("ColoredUser"); colored != json.end() && !colored->is_null())
    {
        if (!colored->is_object())
            ThrowWrongKind(*colored, "an object of colours");
        for (const auto& [id, rgb] : colored->items())
        {
            if (!rgb.is_string())
                ThrowWrongKind(rgb, "a colour text");
            // Only the kind is checked here; whether the text is a readable colour is found out in
            // GetUserColor.
            settings._coloredUser.emplace_back(id, rgb.get<std::string>());
        }
    }
    ReadPlain(json, "Localization", settings.Localization);
    ReadPlain(json, "IsLefty", settings.IsLefty);
    ReadPlain(json, "IsMetricDistancesEnabled", settings.IsMetricDistancesEnabled);
    ReadPlain(json, "IsMetricSpeedsEnabled", settings.IsMetricSpeedsEnabled);
    ReadPlain(json, "IsCelsiusTemperatureEnabled", settings.IsCelsiusTemperatureEnabled);
    if (const auto ingame = json.find("IngameSettings"); ingame != json.end() && !ingame->is_null())
        IngameFromJson(*ingame, settings._ingameSettings);
    ReadStore(json, "SASettings", settings._saSettings);
    ReadStore(json, "BMSettings", settings._bmSettings);
    ReadStore(json, "WMSettings", settings._wmSettings);
    return settings;
}

UserSettings UserSettings::FromJsonText(std::string_view text)
{
    // The depth is measured on the raw text, so text nested too deeply is refused before a tree is
    // built. This failure is a std::runtime_error, not a JSON exception.
    if (engine::JsonNestsDeeperThan(text, engine::kMaxJsonDepth))
        throw std::runtime_error("the settings nest deeper than " + std::to_string(engine::kMaxJsonDepth) + " levels");
    return FromJson(Json::parse(text));
}

} // namespace app
