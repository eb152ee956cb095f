#include "games/improvement/BagMappingSetupPreset.h"

#include "simulation/clubs/Club.h"

#include <algorithm>

namespace games
{

namespace
{

template <typename T> void ReadMember(const nlohmann::ordered_json& json, const char* key, T& value)
{
    const auto found = json.find(key);
    if (found != json.end() && !found->is_null())
        value = found->template get<T>();
}

} // namespace

bool BagMappingSetupPreset::IsCorrect() const
{
    if (_presetName.empty() || ShotsPerPoint < kMinShots || BestShotsSelected < kMinShots || Clubs.empty())
        return false;
    const std::string undefined = simulation::Club::UndefinedClubInfo().UniqueId();
    return std::none_of(Clubs.begin(), Clubs.end(), [&](const std::string& club) { return club == undefined; });
}

BagMappingSetupPreset BagMappingSetupPreset::GetDefault()
{
    BagMappingSetupPreset preset(kDefaultName);
    preset.Clubs.assign(kSlotCount, simulation::Club::UndefinedClubInfo().UniqueId());
    return preset;
}

void to_json(nlohmann::ordered_json& json, const BagMappingSetupPreset& preset)
{
    json = nlohmann::ordered_json::object();
    json["PresetName"] = preset.PresetName();
    json["ShotsPerPoint"] = preset.ShotsPerPoint;
    json["BestShotsSelected"] = preset.BestShotsSelected;
    json["IsLefty"] = preset.IsLefty;
    json["IntendedGap"] = preset.IntendedGap;
    json["GapTolerance"] = preset.GapTolerance;
    json["Clubs"] = preset.Clubs;
}

void from_json(const nlohmann::ordered_json& json, BagMappingSetupPreset& preset)
{
    if (!json.is_object())
        throw nlohmann::json::type_error::create(302, "a preset must be a JSON object", &json);
    BagMappingSetupPreset read;
    std::string name;
    ReadMember(json, "PresetName", name);
    read.SetPresetName(std::move(name));
    ReadMember(json, "ShotsPerPoint", read.ShotsPerPoint);
    ReadMember(json, "BestShotsSelected", read.BestShotsSelected);
    ReadMember(json, "IsLefty", read.IsLefty);
    ReadMember(json, "IntendedGap", read.IntendedGap);
    ReadMember(json, "GapTolerance", read.GapTolerance);
    ReadMember(json, "Clubs", read.Clubs);
    preset = std::move(read);
}

} // namespace games
