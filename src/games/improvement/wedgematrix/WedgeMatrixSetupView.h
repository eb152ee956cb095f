#pragma once

#include "app/screens/UIScreen.h"
#include "app/settings/UserGameImprovementsSettings.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "games/improvement/WedgeMatrixSetupPreset.h"
#include "games/improvement/wedgematrix/WedgeMatrixData.h"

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
class SwingSelectionDropdown;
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

/// The setup screen of Wedge Matrix: one to four clubs, one to four swing lengths in playing
/// order, shots and best shots per block, handedness, carry or total, and the preset bar. While a
/// game runs it stays the game's settings screen: Apply then only changes the clubs.
///
/// Apply works only while no club or swing length is chosen twice among the slots in use and
/// every swing slot in use holds a swing length, so a game always has at least one swing length.
class WedgeMatrixSetupView : public engine::Cloneable<WedgeMatrixSetupView, app::UIScreen>
{
  public:
    static constexpr std::string_view kOfficialPresetKey = "WedgeMatrix_PresetDefault";
    static constexpr std::string_view NoLoggedInUserPresetsKey = "WM_NoLoggedInUserPresets";
    static constexpr int kClubSlotCount = 4;
    static constexpr int kSwingSlotCount = 4;
    static constexpr int ShotsPerPointDefault = 2;     ///< index: "5"
    static constexpr int BestShotsSelectedDefault = 2; ///< index: "5"
    static constexpr bool IsTotalDefault = true;
    static constexpr bool IsLeftyDefault = false;

    /// "3" to "10".
    [[nodiscard]] static const std::vector<std::string>& ShotsPerTargetItems();
    /// "3" to "10".
    [[nodiscard]] static const std::vector<std::string>& BestShotsSelectedItems();
    /// "1" to "4".
    [[nodiscard]] static const std::vector<std::string>& NumberOfClubsItems();
    /// "1" to "4".
    [[nodiscard]] static const std::vector<std::string>& NumberOfSwingTypesItems();
    /// Unique ids of the catalogue's LW, SW, GW and PW.
    [[nodiscard]] static const std::vector<std::string>& ClubsItemsDefault();

    // Layout.
    std::array<engine::Ref<hud::ClubSelectionDropdown>, kClubSlotCount> _clubsPopups;
    std::array<engine::Ref<hud::SwingSelectionDropdown>, kSwingSlotCount> _swingsPopups;
    engine::Ref<engine::Dropdown> _shotsPerPointPopup;
    engine::Ref<engine::Dropdown> _bestShotsSelectedPopup;
    engine::Ref<engine::Dropdown> _numberOfClubsPopup;
    engine::Ref<engine::Dropdown> _numberOfSwingTypesPopup;
    /// 0 left-handed, 1 right-handed.
    engine::Ref<engine::Slider> _handnessSlider;
    /// 1 total, 0 carry.
    engine::Ref<engine::Slider> _distanceSlider;
    engine::Ref<engine::Button> _resetButton;
    engine::Ref<engine::Button> _applyButton;
    engine::Ref<SetupPresetsView> _presetsView;
    engine::Ref<hud::UISaversContainer> uiSaversContainer;

    /// A new game is configured: shots per block, best shots kept, left-handed, total, the points.
    engine::Event<int, int, bool, bool, const std::vector<WedgeMatrixPointSetup>&> onSetupCompleted;
    /// The running game gets new clubs: the points, left-handed, total.
    engine::Event<const std::vector<WedgeMatrixPointSetup>&, bool, bool> onSetupUpdated;

    /// Prepares the screen; nothing while it is prepared already. `savedSetup` (the user's last
    /// setup or the repeated game's) is shown when given, otherwise the built-in preset.
    void Init(const std::optional<WedgeMatrixSetupPreset>& savedSetup, GameImprovementModel* gameImprovementModel,
              simulation::GameTypeModel* gameTypeModel);
    /// Every club and swing slot usable, the preset bar unblocked, listeners and back hooks
    /// removed; the next `Init` runs again.
    void Deinit();
    /// The swing slots, the lists, the reset button and the preset bar usable again (a new game).
    void Reinit();
    /// Blocks (or frees) one club slot: the game blocks the slot of a club once it has shots.
    void BlockTarget(int index, bool block);

    void Show() override;
    void Hide() override;
    /// Leaving by the back key puts the controls back to the last snapshot.
    [[nodiscard]] bool OnClose() override;

    // The buttons' handlers.
    void OnApplyButtonClicked();
    void OnResetButtonClicked();

    /// The first N club slots (N the chosen number of clubs) as points, each with its own copy of
    /// the swing lengths of the first M swing slots (M the chosen number), in slot order.
    [[nodiscard]] std::vector<WedgeMatrixPointSetup> GetCurrentTargetSetups() const;
    /// Marks every club slot and swing slot in use whose value is repeated; true when none is.
    bool CheckCurrentSetupIsCorrect();
    /// A preset of the screen's values under that name.
    [[nodiscard]] WedgeMatrixSetupPreset PresetFromScreen(const std::string& name) const;
    /// The preset collection in use: the signed-in user's, else the guest's; null before `Init`.
    [[nodiscard]] app::UserGameImprovementsSettings<WedgeMatrixSetupPreset>* UserPresets();
    [[nodiscard]] bool IsInited() const { return _inited; }

    /// The guest collection stored under "WM_NoLoggedInUserPresets"; empty when the entry is
    /// missing, empty or unreadable.
    [[nodiscard]] static app::UserGameImprovementsSettings<WedgeMatrixSetupPreset> ReadGuestPresets();

    // Handlers of the preset bar.
    void OnPresetSelectedHandler(const std::string& name);
    bool OnPresetAddedHandler(const std::string& name);
    bool OnPresetChangedHandler(const std::string& name);
    void OnPresetDeletedHandler(const std::string& name);
    [[nodiscard]] bool CanDeletePreset(const std::string& name) const;
    [[nodiscard]] bool CanUseNameCheck(const std::string& name) const;

  protected:
    void Start() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    void FillOfficialPresets();
    void InitPresetsView();
    void ApplyPreset(const WedgeMatrixSetupPreset& preset);
    void SavePresets();
    [[nodiscard]] const WedgeMatrixSetupPreset* FindPreset(const std::string& name) const;

    void OnShotsPerPointChanged(int index);
    void OnNumberOfClubsChanged(int index);
    void OnNumberOfSwingTypesChanged(int index);
    void RefreshApplyButton();
    [[nodiscard]] bool SwingSlotsInUseHoldSwings() const;
    void SaveUISavers();
    void ReturnUISavers();
    void SetControlsInteractable(bool interactable);
    [[nodiscard]] int SelectedNumber(const engine::Ref<engine::Dropdown>& list) const;
    [[nodiscard]] bool IsLeftySelected() const;
    [[nodiscard]] bool IsTotalSelected() const;
    [[nodiscard]] bool IsGameRunning() const;
    [[nodiscard]] std::vector<SwingTypes> CurrentSwingList() const;
    void RemoveListeners();
    void HookBackButtons(bool restore);

    std::vector<WedgeMatrixSetupPreset> _officialMorvanePresets;
    app::UserGameImprovementsSettings<WedgeMatrixSetupPreset> _guestPresets;
    bool _userLoggedIn = false;
    bool _barSetUp = false;
    /// A game was configured by Apply since the last Init; later Applies update it.
    bool _gameConfigured = false;
    bool _buttonsBound = false;
    GameImprovementModel* _gameImprovementModel = nullptr;
    simulation::GameTypeModel* _gameTypeModel = nullptr;
    bool _inited = false;
    /// Set while `Init` shows the saved setup: selecting then neither records the last setup nor stores.
    bool _quietSelection = false;
    engine::SubscriptionId _shotsListener = 0;
    engine::SubscriptionId _numberOfClubsListener = 0;
    engine::SubscriptionId _numberOfSwingsListener = 0;
    engine::SubscriptionId _clubChangedListener = 0;
    engine::SubscriptionId _swingChangedListener = 0;
};

/// Builds the screen under `parent` (a canvas with, or later given, a screen navigator): its
/// controls, the preset bar with its confirmation popup, the value savers and the club and swing
/// panels the slots share. The objects' names are the paths scripts click
/// ("WedgeMatrixSetupView/ApplyButton").
WedgeMatrixSetupView& BuildWedgeMatrixSetupView(engine::SceneObject& parent);

} // namespace games
