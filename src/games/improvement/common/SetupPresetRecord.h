#pragma once

#include "games/improvement/ISetupPreset.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace games
{

/// What every improvement mode's preset holds: its name, the best shots kept per block, the
/// handedness and the clubs. The shots per block stay in each mode's record, under the name its
/// stored form uses, and so does the rest of `IsCorrect`.
class SetupPresetRecord : public ISetupPreset
{
  public:
    static constexpr int kMinShots = 3;
    static constexpr const char* kDefaultName = "DEFAULT";

    SetupPresetRecord() = default;
    explicit SetupPresetRecord(std::string presetName) : _presetName(std::move(presetName)) {}
    // Out of line: inlined into a moved std::optional of a preset, these copies make GCC report
    // the members of an empty optional as maybe used uninitialised.
    SetupPresetRecord(const SetupPresetRecord& other);
    SetupPresetRecord(SetupPresetRecord&& other) noexcept;
    SetupPresetRecord& operator=(const SetupPresetRecord& other);
    SetupPresetRecord& operator=(SetupPresetRecord&& other) noexcept;
    ~SetupPresetRecord() override;

    [[nodiscard]] const std::string& PresetName() const override { return _presetName; }
    void SetPresetName(std::string name) { _presetName = std::move(name); }

    std::int32_t BestShotsSelected = 5;
    bool IsLefty = false;
    /// One `ClubInfo::UniqueId` text per club slot (or target), in playing order.
    std::vector<std::string> Clubs;

  protected:
    /// The part of `IsCorrect` every mode shares: a name, at least 3 shots and 3 best shots per
    /// block, and at least one club.
    [[nodiscard]] bool HasNameShotsAndClubs(std::int32_t shotsPerBlock) const
    {
        return !_presetName.empty() && shotsPerBlock >= kMinShots && BestShotsSelected >= kMinShots && !Clubs.empty();
    }

  private:
    std::string _presetName;
};

} // namespace games
