#pragma once

#include "games/improvement/ISetupPreset.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace games
{

/// A stored setup of Bag Mapping: the clubs in slot order, shots and best shots per club, the
/// intended gap with its tolerance, and the handedness.
///
/// The gap and the tolerance are held in yards whatever the unit setting, so a preset means the
/// same distances after the user switches units; the setup screen converts them for display.
/// Stored as {"PresetName", "ShotsPerPoint", "BestShotsSelected", "IsLefty", "IntendedGap",
/// "GapTolerance", "Clubs"} in this order; `IsCorrect` is never written.
class BagMappingSetupPreset : public ISetupPreset
{
  public:
    static constexpr int kMinShots = 3;
    static constexpr int kSlotCount = 13;
    static constexpr const char* kDefaultName = "DEFAULT";

    BagMappingSetupPreset() = default;
    explicit BagMappingSetupPreset(std::string presetName) : _presetName(std::move(presetName)) {}

    [[nodiscard]] const std::string& PresetName() const override { return _presetName; }
    void SetPresetName(std::string name) { _presetName = std::move(name); }
    /// A name, at least 3 shots and 3 best shots, and at least one club of which none is still
    /// the catalogue's undefined club (such a slot names no club to map).
    [[nodiscard]] bool IsCorrect() const override;

    std::int32_t ShotsPerPoint = 5;
    std::int32_t BestShotsSelected = 5;
    bool IsLefty = false;
    float IntendedGap = 7.0f;  ///< yards
    float GapTolerance = 2.0f; ///< yards
    /// One `ClubInfo::UniqueId` text per club slot, in slot order.
    std::vector<std::string> Clubs;

    /// "DEFAULT": 5 shots, 5 best shots, right-handed, gap 7 and tolerance 2 yards, and 13 slots at
    /// the undefined club; the starting setup when nobody is signed in.
    [[nodiscard]] static BagMappingSetupPreset GetDefault();

    [[nodiscard]] bool operator==(const BagMappingSetupPreset& other) const
    {
        return _presetName == other._presetName && ShotsPerPoint == other.ShotsPerPoint &&
               BestShotsSelected == other.BestShotsSelected && IsLefty == other.IsLefty &&
               IntendedGap == other.IntendedGap && GapTolerance == other.GapTolerance && Clubs == other.Clubs;
    }

  private:
    std::string _presetName;
};

/// Members missing from a stored object keep their defaults; a member of the wrong kind throws
/// nlohmann::json::exception.
void to_json(nlohmann::ordered_json& json, const BagMappingSetupPreset& preset);
void from_json(const nlohmann::ordered_json& json, BagMappingSetupPreset& preset);

} // namespace games
