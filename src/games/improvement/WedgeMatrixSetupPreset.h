#pragma once

#include "games/improvement/common/SetupPresetRecord.h"
#include "hud/views/SwingTypes.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <vector>

namespace games
{

/// A stored setup of Wedge Matrix: shots and best shots per block, handedness, carry or total,
/// the clubs in slot order and the swing lengths in playing order.
///
/// Stored as {"PresetName", "ShotsPerPoint", "BestShotsSelected", "IsLefty", "IsTotal", "Clubs",
/// "SwingTypeList"} in this order, swing lengths as the integers 0 to 3; `IsCorrect` is never written.
class WedgeMatrixSetupPreset : public SetupPresetRecord
{
  public:
    using SetupPresetRecord::SetupPresetRecord;

    /// A name, at least 3 shots and 3 best shots, at least one club and one swing length.
    [[nodiscard]] bool IsCorrect() const override;
    /// Same setup for play: clubs and swing lengths position by position, shots, best shots and
    /// handedness. The name and the carry/total choice take no part.
    [[nodiscard]] bool Equals(const WedgeMatrixSetupPreset& other) const;

    std::int32_t ShotsPerPoint = 5;
    /// Distances are carry plus roll (true) or carry alone.
    bool IsTotal = true;
    std::vector<hud::SwingTypes> SwingTypeList;

    /// "DEFAULT": 5 shots, 5 best shots, right-handed, total, the catalogue's LW, SW, GW and PW,
    /// and all four swing lengths; the starting setup when nobody is signed in.
    [[nodiscard]] static WedgeMatrixSetupPreset GetDefault();

    /// Every member equal, the name included.
    [[nodiscard]] bool operator==(const WedgeMatrixSetupPreset& other) const
    {
        return PresetName() == other.PresetName() && IsTotal == other.IsTotal && Equals(other);
    }
};

/// Members missing from a stored object keep their defaults; a member of the wrong kind, or a
/// swing length outside 0 to 3, throws nlohmann::json::exception.
void to_json(nlohmann::ordered_json& json, const WedgeMatrixSetupPreset& preset);
void from_json(const nlohmann::ordered_json& json, WedgeMatrixSetupPreset& preset);

} // namespace games
