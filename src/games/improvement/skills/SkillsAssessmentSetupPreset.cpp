#include "games/improvement/skills/SkillsAssessmentSetupPreset.h"

#include "app/core/ExtensionsMethods.h"
#include "simulation/clubs/Club.h"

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

bool SkillsAssessmentSetupPreset::IsCorrect() const
{
    return !_presetName.empty() && ShotsPerTarget >= kMinShots && BestShotsSelected >= kMinShots &&
           !Distances.empty() && !Clubs.empty();
}

SkillsAssessmentSetupPreset SkillsAssessmentSetupPreset::GetDefault()
{
    SkillsAssessmentSetupPreset preset(kDefaultName);
    preset.Distances = {60.0f, 70.0f, 80.0f, 90.0f, 100.0f, 120.0f, 140.0f, 160.0f, 180.0f, 250.0f};
    preset.Clubs.assign(preset.Distances.size(), simulation::Club::UndefinedClubInfo().UniqueId());
    return preset;
}

bool SkillsAssessmentSetupPreset::operator==(const SkillsAssessmentSetupPreset& other) const
{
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
    json = nlohmann::ordered_json::object();
    json["PresetName"] = preset.PresetName();
    json["ShotsPerTarget"] = preset.ShotsPerTarget;
    json["BestShotsSelected"] = preset.BestShotsSelected;
    json["IsLefty"] = preset.IsLefty;
    json["Distances"] = preset.Distances;
    json["Clubs"] = preset.Clubs;
}

void from_json(const nlohmann::ordered_json& json, SkillsAssessmentSetupPreset& preset)
{
    if (!json.is_object())
        throw nlohmann::json::type_error::create(302, "a preset must be a JSON object", &json);
    SkillsAssessmentSetupPreset read;
    std::string name;
    ReadMember(json, "PresetName", name);
    read.SetPresetName(std::move(name));
    ReadMember(json, "ShotsPerTarget", read.ShotsPerTarget);
    ReadMember(json, "BestShotsSelected", read.BestShotsSelected);
    ReadMember(json, "IsLefty", read.IsLefty);
    ReadMember(json, "Distances", read.Distances);
    ReadMember(json, "Clubs", read.Clubs);
    preset = std::move(read);
}

} // namespace games
