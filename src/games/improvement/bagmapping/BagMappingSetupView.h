#pragma once

#include "app/settings/UserGameImprovementsSettings.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "games/improvement/BagMappingSetupPreset.h"
#include "games/improvement/GameImprovementResults.h"
#include "games/improvement/setup/ImprovementSetupView.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace games
{

/// The setup screen of Bag Mapping: which clubs are mapped and in which order, shots and best
/// shots per club, the intended gap between neighbouring clubs with its tolerance, handedness, and
/// the preset bar. While a game runs it stays the game's settings screen: Apply then only changes
/// the clubs and the handedness.
///
/// Distances are listed in the user's distance unit; presets and the game get them in yards.
/// Apply works only while every club slot in use holds a club (not the undefined club).
class BagMappingSetupView : public engine::Cloneable<BagMappingSetupView, ImprovementSetupView<BagMappingSetupPreset>>
{
  public:
    static constexpr std::string_view kOfficialPresetKey = "BagMapping_PresetDefault";
    static constexpr std::string_view kGuestPresetsKey = "BM_NoLoggedInUserPresets";
    static constexpr int kClubSlotCount = 13;
    static constexpr int NumberOfPointsDefault = 11;                        ///< index: "13"
    static constexpr int ShotsPerPointDefault = kShotsIndexDefault;         ///< index: "5"
    static constexpr int BestShotsSelectedDefault = kBestShotsIndexDefault; ///< index: "5"
    static constexpr int IntendedGapDefault = 7;                            ///< value
    static constexpr int GapToleranceDefault = 2;                           ///< value
    static constexpr float kYardsPerMetre = 1.09361f;

    /// "2" to "13".
    [[nodiscard]] static const std::vector<std::string>& NumberOfPointsItems();
    /// "3" to "10".
    [[nodiscard]] static const std::vector<std::string>& ShotsPerTargetItems() { return ShotsItems(); }
    /// "3" to "10".
    [[nodiscard]] static const std::vector<std::string>& BestShotsSelectedItems() { return ShotsItems(); }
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

    /// The clubs of the first n slots (n the number of clubs chosen), in slot order.
    [[nodiscard]] std::vector<BagMappingPointSetup> CurrentClubSetups() const;
    /// A preset of the screen's values under that name, gaps in yards.
    [[nodiscard]] BagMappingSetupPreset PresetFromScreen(const std::string& name) const override;

    /// The guest collection stored under "BM_NoLoggedInUserPresets"; empty when the entry is
    /// missing, empty or unreadable.
    [[nodiscard]] static app::UserGameImprovementsSettings<BagMappingSetupPreset> ReadGuestPresets();

  private:
    [[nodiscard]] SetupFrame Frame() override;
    void ListenToControls() override;
    void FillLists() override;
    [[nodiscard]] bool ModelHoldsGame(const GameImprovementModel& model) const override;
    void FollowNumberLists() override;
    void FreeModeSlots() override;
    [[nodiscard]] bool CanApply() override;
    void SendSetup(bool newGame) override;
    void RefreshApplyButton() override;

    [[nodiscard]] std::vector<BagMappingSetupPreset> BuildBarPresets() const override;
    [[nodiscard]] Presets& UserCollection(app::UserSettings& settings) const override;
    [[nodiscard]] std::string_view GuestPresetsKey() const override { return kGuestPresetsKey; }
    void ApplyPreset(const BagMappingSetupPreset& preset) override;

    /// The number-of-clubs rule: the slots beyond the chosen number are unusable.
    void ApplyNumberOfClubsRule(int index);
    [[nodiscard]] bool SlotsHoldClubs() const;
    /// A listed distance (the user's unit) in yards.
    [[nodiscard]] static float ListedYards(int listed);
};

/// Builds the screen under `parent` (a canvas with, or later given, a screen navigator): its
/// controls, the preset bar with its confirmation popup, the value savers and the club panel the
/// slots share. The objects' names are the paths scripts click ("BagMappingSetupView/ApplyButton").
BagMappingSetupView& BuildBagMappingSetupView(engine::SceneObject& parent);

} // namespace games
