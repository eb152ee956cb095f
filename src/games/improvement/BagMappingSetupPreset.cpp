#include "games/improvement/BagMappingSetupPreset.h"

#include "games/improvement/setup/SetupPresetJson.h"
#include "simulation/clubs/Club.h"

#include <algorithm>

namespace games
{

bool BagMappingSetupPreset::IsCorrect() const
{
    if (!HasNameShotsAndClubs(ShotsPerPoint))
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
    json = setup::PresetJsonHead(preset, "ShotsPerPoint", &BagMappingSetupPreset::ShotsPerPoint);
    json["IntendedGap"] = preset.IntendedGap;
    json["GapTolerance"] = preset.GapTolerance;
    json["Clubs"] = preset.Clubs;
}

void from_json(const nlohmann::ordered_json& json, BagMappingSetupPreset& preset)
{
    setup::ReadPresetJson(json, preset, "ShotsPerPoint", &BagMappingSetupPreset::ShotsPerPoint,
                          [](const nlohmann::ordered_json& stored, BagMappingSetupPreset& read)
                          {
                              setup::ReadMember(stored, "IntendedGap", read.IntendedGap);
                              setup::ReadMember(stored, "GapTolerance", read.GapTolerance);
                              setup::ReadMember(stored, "Clubs", read.Clubs);
                          });
}

} // namespace games
