#pragma once

#include "games/improvement/ISetupPreset.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace games
{

/// A stored setup of Skills Assessment: shots and best shots per target, the handedness, and per
/// target its distance (yards, whatever the unit setting) and club, target 1 first.
///
/// Stored as {"PresetName", "ShotsPerTarget", "BestShotsSelected", "IsLefty", "Distances", "Clubs"}
/// in this order; `IsCorrect` is never written.
class SkillsAssessmentSetupPreset : public ISetupPreset
{
  public:
    static constexpr int kMinShots = 3;
    static constexpr const char* kDefaultName = "DEFAULT";

    SkillsAssessmentSetupPreset() = default;
    explicit SkillsAssessmentSetupPreset(std::string presetName) : _presetName(std::move(presetName)) {}

    [[nodiscard]] const std::string& PresetName() const override { return _presetName; }
    void SetPresetName(std::string name) { _presetName = std::move(name); }
    /// A name, at least 3 shots and 3 best shots, and at least one distance and one club.
    [[nodiscard]] bool IsCorrect() const override;

    std::int32_t ShotsPerTarget = 5;
    std::int32_t BestShotsSelected = 5;
    bool IsLefty = false;
    /// Yards, one per target; their number is the number of targets.
    std::vector<float> Distances;
    /// One `ClubInfo::UniqueId` text per target, in target order.
    std::vector<std::string> Clubs;

    /// "DEFAULT": 5 shots, 5 best shots, right-handed, 10 targets at 60, 70, 80, 90, 100, 120, 140,
    /// 160, 180 and 250 yards with the undefined club; the starting setup when nobody is signed in.
    [[nodiscard]] static SkillsAssessmentSetupPreset GetDefault();

    /// Same counts, handedness and clubs, and distances within 0.0001 of each other position by
    /// position; the name is not compared.
    [[nodiscard]] bool operator==(const SkillsAssessmentSetupPreset& other) const;

  private:
    std::string _presetName;
};

/// Members missing from a stored object keep their defaults; a member of the wrong kind throws
/// nlohmann::json::exception.
void to_json(nlohmann::ordered_json& json, const SkillsAssessmentSetupPreset& preset);
void from_json(const nlohmann::ordered_json& json, SkillsAssessmentSetupPreset& preset);

} // namespace games
