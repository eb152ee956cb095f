#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <utility>

/// The stored form the improvement modes' presets share: an object opening with "PresetName",
/// the shots per block under the mode's key, "BestShotsSelected" and "IsLefty", then the mode's
/// own members. Members missing from a stored object keep the preset's defaults; a member of the
/// wrong kind throws nlohmann::json::exception.
namespace games::setup
{

/// Reads `key` into `value` when the object holds it and it is not null.
template <typename T> void ReadMember(const nlohmann::ordered_json& json, const char* key, T& value)
{
    const auto found = json.find(key);
    if (found != json.end() && !found->is_null())
        value = found->template get<T>();
}

/// The members every preset stores first, in their stored order; the mode appends its own.
template <typename Preset>
[[nodiscard]] nlohmann::ordered_json PresetJsonHead(const Preset& preset, const char* shotsKey,
                                                    std::int32_t Preset::*shots)
{
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["PresetName"] = preset.PresetName();
    json[shotsKey] = preset.*shots;
    json["BestShotsSelected"] = preset.BestShotsSelected;
    json["IsLefty"] = preset.IsLefty;
    return json;
}

/// Reads a stored preset into `preset`: the shared members, then `readOwn(json, read)` the mode's
/// own. `preset` is left as it was when reading throws.
template <typename Preset, typename ReadOwn>
void ReadPresetJson(const nlohmann::ordered_json& json, Preset& preset, const char* shotsKey,
                    std::int32_t Preset::*shots, ReadOwn readOwn)
{
    if (!json.is_object())
        throw nlohmann::json::type_error::create(302, "a preset must be a JSON object", &json);
    Preset read;
    std::string name;
    ReadMember(json, "PresetName", name);
    read.SetPresetName(std::move(name));
    ReadMember(json, shotsKey, read.*shots);
    ReadMember(json, "BestShotsSelected", read.BestShotsSelected);
    ReadMember(json, "IsLefty", read.IsLefty);
    readOwn(json, read);
    preset = std::move(read);
}

} // namespace games::setup
