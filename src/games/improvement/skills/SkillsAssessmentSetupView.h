#pragma once

#include "app/screens/UIScreen.h"
#include "app/settings/UserGameImprovementsSettings.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "games/improvement/skills/SkillsAssessmentData.h"
#include "games/improvement/skills/SkillsAssessmentSetupPreset.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class Button;
class Dropdown;
class Slider;
} // namespace engine

namespace hud
{
class ClubSelectionDropdown;
class DistanceSelectionDropdown;
class UISaversContainer;
} // namespace hud

namespace simulation
{
class GameTypeModel;
}

namespace games
{

class GameImprovementModel;
class SetupPresetsView;

/// The setup screen of Skills Assessment: the number of targets, each target's distance and club,
/// shots and best shots per target, handedness, and the preset bar with its randomizer. While a
/// game runs it stays the game's settings screen: Apply then only changes the distances and clubs
/// of the existing targets and the handedness, and the lists stay locked until a new game.
///
/// Distances are shown as whole numbers of the user's distance unit; presets and the game get
/// them in yards.
class SkillsAssessmentSetupView : public engine::Cloneable<SkillsAssessmentSetupView, app::UIScreen>
{
  public:
    static constexpr std::string_view kGuestPresetsKey = "SA_NoLoggedInUserPresets";
    static constexpr int kTargetRowCount = 10;
    static constexpr int NumberOfTargetsDefault = 9;   ///< index: "10"
    static constexpr int ShotsPerTargetDefault = 2;    ///< index: "5"
    static constexpr int BestShotsSelectedDefault = 2; ///< index: "5"
    /// Bounds of every distance control, in the unit shown.
    static constexpr int MinYardageValue = 10;
    static constexpr int MaxYardageValue = 350;

    /// "1" to "10".
    [[nodiscard]] static const std::vector<std::string>& NumberOfTargetsItems();
    /// "3" to "10".
    [[nodiscard]] static const std::vector<std::string>& ShotsPerTargetItems();
    /// "3" to "10".
    [[nodiscard]] static const std::vector<std::string>& BestShotsSelectedItems();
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

    /// Prepares the screen; nothing while it is prepared already. `savedSetup` (the user's last
    /// setup, "DEFAULT", or the finished game's "LastGame" before a repeat) is shown when given,
    /// otherwise the first official preset.
    void Init(const std::optional<SkillsAssessmentSetupPreset>& savedSetup, GameImprovementModel* gameImprovementModel,
              simulation::GameTypeModel* gameTypeModel);
    /// Enables the lists, the reset button and the preset bar again; the next `Init` runs again.
    void Reinit();
    /// Every row interactable then the number-of-targets rule at its first entry, the preset bar
    /// unblocked, listeners and back hooks removed; the next `Init` runs again. The lists stay
    /// locked when a game was configured: a repeat plays the same number of targets.
    void Deinit();
    /// Blocks (or frees) the distance and club of one target row: the game blocks the target
    /// being played from its first shot on.
    void BlockTarget(int index, bool blockStatus);

    void Show() override;
    void Hide() override;
    /// Leaving by the back key puts the controls back to the last snapshot.
    [[nodiscard]] bool OnClose() override;

    // The buttons' handlers.
    void OnApply();
    void OnReset();
    /// The randomizer: the distances of the rows in use drawn from minimum to maximum (unit shown).
    void OnGenerate(int minimum, int maximum);

    /// One target per row in use (the number of targets chosen), distances in yards.
    [[nodiscard]] std::vector<SkillAssessmentTargetSetup> CurrentTargetSetups() const;
    /// A preset of the screen's values under that name, distances in yards.
    [[nodiscard]] SkillsAssessmentSetupPreset PresetFromScreen(const std::string& name) const;
    /// The preset collection in use: the signed-in user's, else the guest's; null before `Init`.
    [[nodiscard]] app::UserGameImprovementsSettings<SkillsAssessmentSetupPreset>* UserPresets();
    [[nodiscard]] const std::vector<SkillsAssessmentSetupPreset>& OfficialPresets() const { return _officialPresets; }
    [[nodiscard]] bool IsInited() const { return _inited; }
    [[nodiscard]] int SelectedTargets() const { return _selectedTargets; }

    /// The guest collection stored under "SA_NoLoggedInUserPresets"; empty when the entry is
    /// missing, empty or unreadable.
    [[nodiscard]] static app::UserGameImprovementsSettings<SkillsAssessmentSetupPreset> ReadGuestPresets();

  protected:
    void Start() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    void SetupPresetsBar();
    void ApplyPreset(const SkillsAssessmentSetupPreset& preset);
    void StorePresets();
    void OnPresetSelected(const std::string& key);
    bool OnPresetAdded(const std::string& name);
    bool OnPresetChanged(const std::string& name);
    void OnPresetDeleted(const std::string& name);
    [[nodiscard]] bool CanDelete(const std::string& key) const;
    [[nodiscard]] bool CanUseName(const std::string& key) const;
    [[nodiscard]] const SkillsAssessmentSetupPreset* FindPreset(const std::string& key) const;

    void ApplyNumberOfTargetsRule(int index);
    void ApplyBestShotsRule(int index);
    void SetRowInteractable(int index, bool interactable);
    void TakeSnapshot();
    void RestoreSnapshot();
    void SetListsInteractable(bool interactable);
    /// The lists, the reset button and the preset bar locked: a game is configured.
    void LockForGame();
    [[nodiscard]] int SelectedNumber(const engine::Ref<engine::Dropdown>& list) const;
    [[nodiscard]] bool IsLeftySelected() const;
    [[nodiscard]] bool IsGameRunning() const;
    void RemoveListeners();
    void HookBackButtons(bool restoreSnapshot);

    std::vector<SkillsAssessmentSetupPreset> _officialPresets;
    app::UserGameImprovementsSettings<SkillsAssessmentSetupPreset> _guestPresets;
    /// Whether the bar was set up for a signed-in user (whose collection lives in the user's settings).
    bool _userLoggedIn = false;
    bool _barSetUp = false;
    /// A game was configured by Apply and not yet replaced by a new game: the lists stay locked.
    bool _gameConfigured = false;
    bool _buttonsBound = false;
    GameImprovementModel* _gameImprovementModel = nullptr;
    simulation::GameTypeModel* _gameTypeModel = nullptr;
    int _selectedTargets = 0;
    bool _inited = false;
    /// Set while `Init` shows the saved setup: selecting entries then neither records the last
    /// setup nor stores anything.
    bool _quietSelection = false;
    engine::SubscriptionId _numberOfTargetsListener = 0;
    engine::SubscriptionId _shotsListener = 0;
};

/// Builds the screen under `parent` (a canvas with, or later given, a screen navigator): its
/// controls, the preset bar with its confirmation popup and randomizer, the value savers and the
/// club panel the rows share. The objects' names are the paths scripts click
/// ("SkillsAssessmentSetupView/ApplyButton").
SkillsAssessmentSetupView& BuildSkillsAssessmentSetupView(engine::SceneObject& parent);

} // namespace games
