#pragma once

#include "app/settings/UserGameImprovementsSettings.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "games/improvement/WedgeMatrixSetupPreset.h"
#include "games/improvement/setup/ImprovementSetupView.h"
#include "games/improvement/wedgematrix/WedgeMatrixData.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace hud
{
class SwingSelectionDropdown;
}

namespace games
{

/// The setup screen of Wedge Matrix: one to four clubs, one to four swing lengths in playing
/// order, shots and best shots per block, handedness, carry or total, and the preset bar. While a
/// game runs it stays the game's settings screen: Apply then only changes the clubs.
///
/// Apply works only while no club or swing length is chosen twice among the slots in use and
/// every swing slot in use holds a swing length, so a game always has at least one swing length.
class WedgeMatrixSetupView
    : public engine::Cloneable<WedgeMatrixSetupView, ImprovementSetupView<WedgeMatrixSetupPreset>>
{
  public:
    static constexpr std::string_view kOfficialPresetKey = "WedgeMatrix_PresetDefault";
    static constexpr std::string_view NoLoggedInUserPresetsKey = "WM_NoLoggedInUserPresets";
    static constexpr int kClubSlotCount = 4;
    static constexpr int kSwingSlotCount = 4;
    static constexpr int ShotsPerPointDefault = kShotsIndexDefault;         ///< index: "5"
    static constexpr int BestShotsSelectedDefault = kBestShotsIndexDefault; ///< index: "5"
    static constexpr bool IsTotalDefault = true;
    static constexpr bool IsLeftyDefault = false;

    /// "3" to "10".
    [[nodiscard]] static const std::vector<std::string>& ShotsPerTargetItems() { return ShotsItems(); }
    /// "3" to "10".
    [[nodiscard]] static const std::vector<std::string>& BestShotsSelectedItems() { return ShotsItems(); }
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

    // The buttons' handlers. Apply hides the screen before the game hears of the setup.
    void OnApplyButtonClicked() { OnApply(); }
    void OnResetButtonClicked() { OnReset(); }

    /// The first N club slots (N the chosen number of clubs) as points, each with its own copy of
    /// the swing lengths of the first M swing slots (M the chosen number), in slot order.
    [[nodiscard]] std::vector<WedgeMatrixPointSetup> GetCurrentTargetSetups() const;
    /// Marks every club slot and swing slot in use whose value is repeated; true when none is.
    bool CheckCurrentSetupIsCorrect();
    /// A preset of the screen's values under that name.
    [[nodiscard]] WedgeMatrixSetupPreset PresetFromScreen(const std::string& name) const override;

    /// The guest collection stored under "WM_NoLoggedInUserPresets"; empty when the entry is
    /// missing, empty or unreadable.
    [[nodiscard]] static app::UserGameImprovementsSettings<WedgeMatrixSetupPreset> ReadGuestPresets();

    // Handlers of the preset bar.
    void OnPresetSelectedHandler(const std::string& name) { OnPresetSelected(name); }
    bool OnPresetAddedHandler(const std::string& name) { return OnPresetAdded(name); }
    bool OnPresetChangedHandler(const std::string& name) { return OnPresetChanged(name); }
    void OnPresetDeletedHandler(const std::string& name) { OnPresetDeleted(name); }
    [[nodiscard]] bool CanDeletePreset(const std::string& name) const { return CanDelete(name); }
    [[nodiscard]] bool CanUseNameCheck(const std::string& name) const { return CanUseName(name); }

  protected:
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    [[nodiscard]] SetupFrame Frame() override;
    void ListenToControls() override;
    void FillLists() override;
    [[nodiscard]] bool ModelHoldsGame(const GameImprovementModel& model) const override;
    void FollowNumberLists() override;
    /// The swing slots follow the lock; freed, those beyond the chosen number stay unusable.
    void SetModeControlsInteractable(bool interactable) override;
    void FreeModeSlots() override;
    [[nodiscard]] bool CanApply() override;
    void SendSetup(bool newGame) override;
    void RefreshApplyButton() override;

    [[nodiscard]] std::vector<WedgeMatrixSetupPreset> BuildBarPresets() const override;
    [[nodiscard]] Presets& UserCollection(app::UserSettings& settings) const override;
    [[nodiscard]] std::string_view GuestPresetsKey() const override { return NoLoggedInUserPresetsKey; }
    void ApplyPreset(const WedgeMatrixSetupPreset& preset) override;
    [[nodiscard]] bool ScreenCanBeStored() override { return CheckCurrentSetupIsCorrect(); }

    void OnNumberOfClubsChanged(int index);
    void OnNumberOfSwingTypesChanged(int index);
    [[nodiscard]] bool SwingSlotsInUseHoldSwings() const;
    [[nodiscard]] bool IsTotalSelected() const;
    [[nodiscard]] std::vector<SwingTypes> CurrentSwingList() const;
};

/// Builds the screen under `parent` (a canvas with, or later given, a screen navigator): its
/// controls, the preset bar with its confirmation popup, the value savers and the club and swing
/// panels the slots share. The objects' names are the paths scripts click
/// ("WedgeMatrixSetupView/ApplyButton").
WedgeMatrixSetupView& BuildWedgeMatrixSetupView(engine::SceneObject& parent);

} // namespace games
