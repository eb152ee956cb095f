#pragma once

#include "app/screens/UIScreen.h"
#include "app/settings/UserGameImprovementsSettings.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "games/improvement/BagMappingSetupPreset.h"
#include "games/improvement/GameImprovementResults.h"

#include <array>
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

/// The setup screen of Bag Mapping: which clubs are mapped and in which order, shots and best
/// shots per club, the intended gap between neighbouring clubs with its tolerance, handedness, and
/// the preset bar. While a game runs it stays the game's settings screen: Apply then only changes
/// the clubs and the handedness.
///
/// Distances are listed in the user's distance unit; presets and the game get them in yards.
/// Apply works only while every club slot in use holds a club (not the undefined club).
class BagMappingSetupView : public engine::Cloneable<BagMappingSetupView, app::UIScreen>
{
  public:
    static constexpr std::string_view kOfficialPresetKey = "BagMapping_PresetDefault";
    static constexpr std::string_view kGuestPresetsKey = "BM_NoLoggedInUserPresets";
    static constexpr int kClubSlotCount = 13;
    static constexpr int NumberOfPointsDefault = 11;   ///< index: "13"
    static constexpr int ShotsPerPointDefault = 2;     ///< index: "5"
    static constexpr int BestShotsSelectedDefault = 2; ///< index: "5"
    static constexpr int IntendedGapDefault = 7;       ///< value
    static constexpr int GapToleranceDefault = 2;      ///< value
    static constexpr float kYardsPerMetre = 1.09361f;

    /// "2" to "13".
    [[nodiscard]] static const std::vector<std::string>& NumberOfPointsItems();
    /// "3" to "10".
    [[nodiscard]] static const std::vector<std::string>& ShotsPerTargetItems();
    /// "3" to "10".
    [[nodiscard]] static const std::vector<std::string>& BestShotsSelectedItems();
    /// "5" to "20".
    [[nodiscard]] static const std::vector<std::string>& IntendedGapItems();
    /// "0" to "10".
    [[nodiscard]] static const std::vector<std::string>& GapToleranceItems();
    /// 13 times the undefined club's unique id.
    [[nodiscard]] static const std::vector<std::string>& ClubsItemsDefault();

    // Layout.
    engine::Ref<engine::Button> _resetButton;
    engine::Ref<engine::Button> _applyButton;
    std::array<engine::Ref<hud::ClubSelectionDropdown>, kClubSlotCount> _clubSlots;
    engine::Ref<engine::Dropdown> _numberOfPoints;
    engine::Ref<engine::Dropdown> _shotsPerTarget;
    engine::Ref<engine::Dropdown> _bestShotsSelected;
    engine::Ref<engine::Dropdown> _intendedGap;
    engine::Ref<engine::Dropdown> _gapTolerance;
    /// 0 left-handed, 1 right-handed.
    engine::Ref<engine::Slider> _handednessSlider;
    engine::Ref<SetupPresetsView> _setupPresetsView;
    engine::Ref<hud::UISaversContainer> _uiSaversContainer;

    /// A new game is configured: shots per club, best shots kept, intended gap (yards), gap
    /// tolerance (yards), left-handed, the clubs in play order.
    engine::Event<int, int, float, float, bool, const std::vector<BagMappingPointSetup>&> OnSetupCompleted;
    /// The running game gets new clubs and handedness.
    engine::Event<const std::vector<BagMappingPointSetup>&, bool> OnSetupUpdated;

    /// Prepares the screen; nothing while it is prepared already. `savedSetup` (for example the
    /// user's last setup) is shown when given, otherwise the official preset.
    void Init(const std::optional<BagMappingSetupPreset>& savedSetup, GameImprovementModel* gameImprovementModel,
              simulation::GameTypeModel* gameTypeModel);
    /// Enables the lists, the reset button and the preset bar again; the next `Init` runs again.
    void Reinit();
    /// Every slot interactable, the preset bar unblocked, the number-of-clubs rule at its first
    /// entry, listeners and back hooks removed; the next `Init` runs again.
    void Deinit();
    /// Blocks (or frees) one club slot: the game blocks the club being played.
    void BlockTarget(int index, bool block);

    void Show() override;
    void Hide() override;
    /// Leaving by the back key puts the controls back to the last snapshot.
    [[nodiscard]] bool OnClose() override;

    // The buttons' handlers.
    void OnApply();
    void OnReset();

    /// The clubs of the first n slots (n the number of clubs chosen), in slot order.
    [[nodiscard]] std::vector<BagMappingPointSetup> CurrentClubSetups() const;
    /// A preset of the screen's values under that name, gaps in yards.
    [[nodiscard]] BagMappingSetupPreset PresetFromScreen(const std::string& name) const;
    /// The preset collection in use: the signed-in user's, else the guest's; null before `Init`.
    [[nodiscard]] app::UserGameImprovementsSettings<BagMappingSetupPreset>* UserPresets();
    [[nodiscard]] bool IsInited() const { return _inited; }

    /// The guest collection stored under "BM_NoLoggedInUserPresets"; empty when the entry is
    /// missing, empty or unreadable.
    [[nodiscard]] static app::UserGameImprovementsSettings<BagMappingSetupPreset> ReadGuestPresets();

  protected:
    void Start() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    void SetupPresetsBar();
    void ApplyPreset(const BagMappingSetupPreset& preset);
    void StorePresets();
    void OnPresetSelected(const std::string& key);
    bool OnPresetAdded(const std::string& name);
    bool OnPresetChanged(const std::string& name);
    void OnPresetDeleted(const std::string& name);
    [[nodiscard]] bool CanDelete(const std::string& key) const;
    [[nodiscard]] bool CanUseName(const std::string& key) const;
    [[nodiscard]] const BagMappingSetupPreset* FindPreset(const std::string& key) const;

    void ApplyNumberOfClubsRule(int index);
    void ApplyBestShotsRule(int index);
    void RefreshApplyButton();
    void TakeSnapshot();
    void RestoreSnapshot();
    void SetListsInteractable(bool interactable);
    [[nodiscard]] int SelectedNumber(const engine::Ref<engine::Dropdown>& list) const;
    [[nodiscard]] bool IsLeftySelected() const;
    [[nodiscard]] bool IsGameRunning() const;
    [[nodiscard]] bool SlotsHoldClubs() const;
    void RemoveListeners();
    void HookBackButtons(bool restoreSnapshot);

    std::vector<BagMappingSetupPreset> _officialPresets;
    app::UserGameImprovementsSettings<BagMappingSetupPreset> _guestPresets;
    /// Whether the bar was set up for a signed-in user (whose collection lives in the user's settings).
    bool _userLoggedIn = false;
    bool _barSetUp = false;
    /// A game was configured by Apply since the last Init; later Applies update it.
    bool _gameConfigured = false;
    bool _buttonsBound = false;
    GameImprovementModel* _gameImprovementModel = nullptr;
    simulation::GameTypeModel* _gameTypeModel = nullptr;
    bool _inited = false;
    /// Set while `Init` shows the saved setup: selecting entries then neither records the last
    /// setup nor stores anything, so opening the screen loses no last setup and sends no update.
    bool _quietSelection = false;
    engine::SubscriptionId _numberOfPointsListener = 0;
    engine::SubscriptionId _shotsListener = 0;
    engine::SubscriptionId _clubChangedListener = 0;
};

/// Builds the screen under `parent` (a canvas with, or later given, a screen navigator): its
/// controls, the preset bar with its confirmation popup, the value savers and the club panel the
/// slots share. The objects' names are the paths scripts click ("BagMappingSetupView/ApplyButton").
BagMappingSetupView& BuildBagMappingSetupView(engine::SceneObject& parent);

} // namespace games
