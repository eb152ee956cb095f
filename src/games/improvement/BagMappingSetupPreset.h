#pragma once

#include "games/improvement/common/SetupPresetRecord.h"

#include <nlohmann/json.hpp>

#include <cstdint>

namespace games
{

/// A stored setup of Bag Mapping: the clubs in slot order, shots and best shots per club, the
/// intended gap with its tolerance, and the handedness.
///
/// The gap and the tolerance are held in yards whatever the unit setting, so a preset means the
/// same distances after the user switches units; the setup screen converts them for display.
/// Stored as {"PresetName", "ShotsPerPoint", "BestShotsSelected", "IsLefty", "IntendedGap",
/// "GapTolerance", "Clubs"} in this order; `IsCorrect` is never written.
class BagMappingSetupPreset : public SetupPresetRecord
{
  public:
    static constexpr int kSlotCount = 13;

    using SetupPresetRecord::SetupPresetRecord;

    /// A name, at least 3 shots and 3 best shots, and at least one club of which none is still
    /// the catalogue's undefined club (such a slot names no club to map).
    [[nodiscard]] bool IsCorrect() const override;

    std::int32_t ShotsPerPoint = 5;
    float IntendedGap = 7.0f;  ///< yards
    float GapTolerance = 2.0f; ///< yards

    /// "DEFAULT": 5 shots, 5 best shots, right-handed, gap 7 and tolerance 2 yards, and 13 slots at
    /// the undefined club; the starting setup when nobody is signed in.
    [[nodiscard]] static BagMappingSetupPreset GetDefault();

    [[nodiscard]] bool operator==(const BagMappingSetupPreset& other) const
    {
        return PresetName() == other.PresetName() && ShotsPerPoint == other.ShotsPerPoint &&
               BestShotsSelected == other.BestShotsSelected && IsLefty == other.IsLefty &&
               IntendedGap == other.IntendedGap && GapTolerance == other.GapTolerance && Clubs == other.Clubs;
    }
};

/// Members missing from a stored object keep their defaults; a member of the wrong kind throws
/// nlohmann::json::exception.
void to_json(nlohmann::ordered_json& json, const BagMappingSetupPreset& preset);
void from_json(const nlohmann::ordered_json& json, BagMappingSetupPreset& preset);

} // namespace games
