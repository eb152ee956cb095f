#pragma once

#include "app/settings/UserGameImprovementsSettings.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "games/improvement/setup/ImprovementSetupView.h"
#include "games/improvement/skills/SkillsAssessmentData.h"
#include "games/improvement/skills/SkillsAssessmentSetupPreset.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hud
{
class DistanceSelectionDropdown;
}

namespace games
{

/// The setup screen of Skills Assessment: the number of targets, each target's distance and club,
/// shots and best shots per target, handedness, and the preset bar with its randomizer. While a
/// game runs it stays the game's settings screen: Apply then only changes the distances and clubs
/// of the existing targets and the handedness, and the lists stay locked until a new game.
///
/// Distances are shown as whole numbers of the user's distance unit; presets and the game get
/// them in yards.
class SkillsAssessmentSetupView
    : public engine::Cloneable<SkillsAssessmentSetupView, ImprovementSetupView<SkillsAssessmentSetupPreset>>
{
  public:
    static constexpr std::string_view kGuestPresetsKey = "SA_NoLoggedInUserPresets";
    static constexpr int kTargetRowCount = 10;
    static constexpr int NumberOfTargetsDefault = 9;                        ///< index: "10"
    static constexpr int ShotsPerTargetDefault = kShotsIndexDefault;        ///< index: "5"
    static constexpr int BestShotsSelectedDefault = kBestShotsIndexDefault; ///< index: "5"
    /// Bounds of every distance control, in the unit shown.
    static constexpr int MinYardageValue = 10;
    static constexpr int MaxYardageValue = 350;

    /// "1" to "10".
    [[nodiscard]] static const std::vector<std::string>& NumberOfTargetsItems();
    /// "3" to "10".
    [[nodiscard]] static const std::vector<std::string>& ShotsPerTargetItems() { return ShotsItems(); }
    /// "3" to "10".
    [[nodiscard]] static const std::vector<std::string>& BestShotsSelectedItems() { return ShotsItems(); }
    /// 60, 70, 80, 90, 100, 120, 140, 160, 180 and 250 yards.
    [[nodiscard]] static const std::vector<float>& YardageItemsDefault();
    /// 10 times the undefined club's unique id.
    [[nodiscard]] static const std::vector<std::string>& ClubsItemsDefault();
    /// The six official presets in bar order; the first takes the player's handedness.
    [[nodiscard]] static std::vector<SkillsAssessmentSetupPreset> BuildOfficialPresets(bool playerIsLefty);

    /// Draws a whole number from the minimum to the maximum, both included. Replaceable so that
    /// a test can fix the draws; the default is a uniform draw.
    using RandomSource = std::function<int(int minimum, int maximum)>;
    static void SetRandomSource(RandomSource source);

    // Layout.
    engine::Ref<engine::Button> _resetButton;
    engine::Ref<engine::Button> _applyButton;
    std::array<engine::Ref<hud::DistanceSelectionDropdown>, kTargetRowCount> _distanceRows;
    std::array<engine::Ref<hud::ClubSelectionDropdown>, kTargetRowCount> _clubRows;
    engine::Ref<engine::Dropdown> _numberOfTargets;
    engine::Ref<engine::Dropdown> _shotsPerTarget;
    engine::Ref<engine::Dropdown> _bestShotsSelected;
    /// 0 left-handed, 1 right-handed.
    engine::Ref<engine::Slider> _handednessSlider;
    engine::Ref<SetupPresetsView> _setupPresetsView;
    engine::Ref<hud::UISaversContainer> _uiSaversContainer;

    /// A new game is configured: shots per target, best shots kept, left-handed, the targets in
    /// play order.
    engine::Event<int, int, bool, const std::vector<SkillAssessmentTargetSetup>&> OnSetupCompleted;
    /// The running game gets new distances, clubs and handedness (one entry per target).
    engine::Event<const std::vector<SkillAssessmentTargetSetup>&, bool> OnSetupUpdated;

    /// The randomizer: the distances of the rows in use drawn from minimum to maximum (unit shown).
    void OnGenerate(int minimum, int maximum);

    /// One target per row in use (the number of targets chosen), distances in yards.
    [[nodiscard]] std::vector<SkillAssessmentTargetSetup> CurrentTargetSetups() const;
    /// A preset of the screen's values under that name, distances in yards.
    [[nodiscard]] SkillsAssessmentSetupPreset PresetFromScreen(const std::string& name) const override;
    [[nodiscard]] int SelectedTargets() const { return _selectedTargets; }

    /// The guest collection stored under "SA_NoLoggedInUserPresets"; empty when the entry is
    /// missing, empty or unreadable.
    [[nodiscard]] static app::UserGameImprovementsSettings<SkillsAssessmentSetupPreset> ReadGuestPresets();

  protected:
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    [[nodiscard]] SetupFrame Frame() override;
    void ListenToControls() override;
    void FillLists() override;
    [[nodiscard]] bool ModelHoldsGame(const GameImprovementModel& model) const override;
    void FollowNumberLists() override;
    /// Freed for the next game: the rows up to the number of targets; a lock leaves the rows.
    void SetModeControlsInteractable(bool interactable) override;
    void FreeModeSlots() override;
    void SetTargetInteractable(int index, bool interactable) override;
    /// A repeat plays the same number of targets: its lists stay locked.
    [[nodiscard]] bool KeepsGameAcrossInit() const override { return true; }
    void SendSetup(bool newGame) override;

    [[nodiscard]] std::vector<SkillsAssessmentSetupPreset> BuildBarPresets() const override;
    [[nodiscard]] Presets& UserCollection(app::UserSettings& settings) const override;
    [[nodiscard]] std::string_view GuestPresetsKey() const override { return kGuestPresetsKey; }
    [[nodiscard]] bool OffersRandomizer() const override { return true; }
    void BindModeBar(SetupPresetsView& bar) override;
    void ApplyPreset(const SkillsAssessmentSetupPreset& preset) override;

    /// The number-of-targets rule: the rows beyond the chosen number are unusable.
    void ApplyNumberOfTargetsRule(int index);
    void SetRowInteractable(int index, bool interactable);

    int _selectedTargets = 0;
};

/// Builds the screen under `parent` (a canvas with, or later given, a screen navigator): its
/// controls, the preset bar with its confirmation popup and randomizer, the value savers and the
/// club panel the rows share. The objects' names are the paths scripts click
/// ("SkillsAssessmentSetupView/ApplyButton").
SkillsAssessmentSetupView& BuildSkillsAssessmentSetupView(engine::SceneObject& parent);

} // namespace games
