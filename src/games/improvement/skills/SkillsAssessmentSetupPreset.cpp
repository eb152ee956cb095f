/*
 * Builds, checks, compares and stores a setup whose targets are two parallel lists: entry i of
 * Distances and entry i of Clubs describe the same target. The length of Distances decides how
 * many targets there are, and the default and the comparison both take their count from it. For
 * JSON, shared setup helpers handle the common members, and the code here adds the two lists.
 */
#include "games/improvement/skills/SkillsAssessmentSetupPreset.h"

#include "app/core/ExtensionsMethods.h"
#include "games/improvement/setup/SetupPresetJson.h"
#include "simulation/clubs/Club.h"

namespace games
{

bool SkillsAssessmentSetupPreset::IsCorrect() const
{
    return HasNameShotsAndClubs(ShotsPerTarget) && !Distances.empty();
}

SkillsAssessmentSetupPreset SkillsAssessmentSetupPreset::GetDefault()
{
    SkillsAssessmentSetupPreset preset(kDefaultName);
    preset.Distances = {60.0f, 70.0f, 80.0f, 90.0f, 100.0f, 120.0f, 140.0f, 160.0f, 180.0f, 250.0f};
    // Distances must be filled first, since its size sets the number of clubs: 10 distances give
    // 10 undefined ids.
    preset.Clubs.assign(preset.Distances.size(), simulation::Club::UndefinedClubInfo().UniqueId());
    return preset;
}

bool SkillsAssessmentSetupPreset::operator==(const SkillsAssessmentSetupPreset& other) const
{
    // Equal sizes are settled first because the loop reads both distance lists with one index.
    if (Distances.size() != other.Distances.size() || ShotsPerTarget != other.ShotsPerTarget ||
        BestShotsSelected != other.BestShotsSelected || IsLefty != other.IsLefty)
        return false;
    for (std::size_t i = 0; i < Distances.size(); ++i)
    {
        if (!app::ExtensionsMethods::NearEquals(Distances[i], other.Distances[i], 4))
            return false;
        // A club list shorter than the distances is no correct preset; such positions must match
        // in both presets.
        const std::string* club = i < Clubs.size() ? &Clubs[i] : nullptr;
        const std::string* otherClub = i < other.Clubs.size() ? &other.Clubs[i] : nullptr;
        if ((club == nullptr) != (otherClub == nullptr) || (club != nullptr && *club != *otherClub))
            return false;
    }
    return true;
}

void to_json(nlohmann::ordered_json& json, const SkillsAssessmentSetupPreset& preset)
{
    // This assigns the whole object, so it has to come before the lists; ordered_json keeps
    // insertion order, which puts Distances and Clubs last.
    json = setup::PresetJsonHead(preset, "ShotsPerTarget", &SkillsAssessmentSetupPreset::ShotsPerTarget);
    json["Distances"] = preset.Distances;
    json["Clubs"] = preset.Clubs;
}

void from_json(const nlohmann::ordered_json& json, SkillsAssessmentSetupPreset& preset)
{
    setup::ReadPresetJson(json, preset, "ShotsPerTarget", &SkillsAssessmentSetupPreset::ShotsPerTarget,
                          [](const nlohmann::ordered_json& stored, SkillsAssessmentSetupPreset& read)
                          {
                              setup::ReadMember(stored, "Distances", read.Distances);
                              setup::ReadMember(stored, "Clubs", read.Clubs);
                          });
}

} // namespace games
