#include "games/improvement/WedgeMatrixSetupPreset.h"

#include "games/improvement/setup/SetupPresetJson.h"
#include "simulation/clubs/Club.h"

#include <array>
#include <string_view>

namespace games
{

namespace
{

std::vector<hud::SwingTypes> ReadSwingTypes(const nlohmann::ordered_json& json)
{
    std::vector<hud::SwingTypes> swings;
    const auto found = json.find("SwingTypeList");
    if (found == json.end() || found->is_null())
        return swings;
    if (!found->is_array())
        throw nlohmann::json::type_error::create(302, "SwingTypeList must be an array", &*found);
    for (const auto& entry : *found)
    {
        const int value = entry.get<int>();
        if (value < static_cast<int>(hud::SwingTypes::OneQuarter) || value > static_cast<int>(hud::SwingTypes::Full))
            throw nlohmann::json::out_of_range::create(401, "swing length outside 0 to 3", &entry);
        swings.push_back(static_cast<hud::SwingTypes>(value));
    }
    return swings;
}

} // namespace

bool WedgeMatrixSetupPreset::IsCorrect() const { return HasNameShotsAndClubs(ShotsPerPoint) && !SwingTypeList.empty(); }

bool WedgeMatrixSetupPreset::Equals(const WedgeMatrixSetupPreset& other) const
{
    return ShotsPerPoint == other.ShotsPerPoint && BestShotsSelected == other.BestShotsSelected &&
           IsLefty == other.IsLefty && Clubs == other.Clubs && SwingTypeList == other.SwingTypeList;
}

WedgeMatrixSetupPreset WedgeMatrixSetupPreset::GetDefault()
{
    static constexpr std::array<std::string_view, 4> kWedges = {
        simulation::Club::LobWedgeName, simulation::Club::SandWedgeName, simulation::Club::GapWedgeName,
        simulation::Club::PitchingWedgeName};
    WedgeMatrixSetupPreset preset(kDefaultName);
    for (const std::string_view name : kWedges)
        preset.Clubs.push_back(simulation::Club::GetClubInfoByName(name).UniqueId());
    preset.SwingTypeList = {hud::SwingTypes::OneQuarter, hud::SwingTypes::Half, hud::SwingTypes::ThreeQuarters,
                            hud::SwingTypes::Full};
    return preset;
}

void to_json(nlohmann::ordered_json& json, const WedgeMatrixSetupPreset& preset)
{
    json = setup::PresetJsonHead(preset, "ShotsPerPoint", &WedgeMatrixSetupPreset::ShotsPerPoint);
    json["IsTotal"] = preset.IsTotal;
    json["Clubs"] = preset.Clubs;
    auto swings = nlohmann::ordered_json::array();
    for (const hud::SwingTypes swing : preset.SwingTypeList)
        swings.push_back(static_cast<std::int32_t>(swing));
    json["SwingTypeList"] = std::move(swings);
}

void from_json(const nlohmann::ordered_json& json, WedgeMatrixSetupPreset& preset)
{
    setup::ReadPresetJson(json, preset, "ShotsPerPoint", &WedgeMatrixSetupPreset::ShotsPerPoint,
                          [](const nlohmann::ordered_json& stored, WedgeMatrixSetupPreset& read)
                          {
                              setup::ReadMember(stored, "IsTotal", read.IsTotal);
                              setup::ReadMember(stored, "Clubs", read.Clubs);
                              read.SwingTypeList = ReadSwingTypes(stored);
                          });
}

} // namespace games
