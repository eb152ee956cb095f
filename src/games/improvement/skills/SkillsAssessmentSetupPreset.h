#pragma once

#include "games/improvement/common/SetupPresetRecord.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <vector>

namespace games
{

/// A stored setup of Skills Assessment: shots and best shots per target, the handedness, and per
/// target its distance (yards, whatever the unit setting) and club, target 1 first.
///
/// Stored as {"PresetName", "ShotsPerTarget", "BestShotsSelected", "IsLefty", "Distances", "Clubs"}
/// in this order; `IsCorrect` is never written.
class SkillsAssessmentSetupPreset : public SetupPresetRecord
{
  public:
    using SetupPresetRecord::SetupPresetRecord;

    /// A name, at least 3 shots and 3 best shots, and at least one distance and one club.
    [[nodiscard]] bool IsCorrect() const override;

    std::int32_t ShotsPerTarget = 5;
    /// Yards, one per target; their number is the number of targets. `Clubs` holds one club per
    /// target, in target order.
    std::vector<float> Distances;

    /// "DEFAULT": 5 shots, 5 best shots, right-handed, 10 targets at 60, 70, 80, 90, 100, 120, 140,
    /// 160, 180 and 250 yards with the undefined club; the starting setup when nobody is signed in.
    [[nodiscard]] static SkillsAssessmentSetupPreset GetDefault();

    /// Same counts, handedness and clubs, and distances within 0.0001 of each other position by
    /// position; the name is not compared.
    [[nodiscard]] bool operator==(const SkillsAssessmentSetupPreset& other) const;
};

/// Members missing from a stored object keep their defaults; a member of the wrong kind throws
/// nlohmann::json::exception.
void to_json(nlohmann::ordered_json& json, const SkillsAssessmentSetupPreset& preset);
void from_json(const nlohmann::ordered_json& json, SkillsAssessmentSetupPreset& preset);

} // namespace games
