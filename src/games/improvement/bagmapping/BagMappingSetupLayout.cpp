/*
 * Builds the setup screen object by object and stores its controls in the view. The club panel and
 * the confirm popup are made first, because the slots and the final wiring need them. The club
 * slots and the list rows follow, and FinishSetupScreen then receives the view, the popup and the
 * savers together.
 */
#include "engine/scene/SceneObject.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "games/improvement/bagmapping/BagMappingSetupView.h"
#include "games/improvement/setup/SetupLayoutBuilders.h"
#include "hud/settings/UIValueSavers.h"
#include "hud/views/ClubSelectionDropdown.h"
#include "hud/views/ClubSelectionPanel.h"

#include <string>

// The setup screen built in code in place of a designed layout. Positions are in the 1280 x 720
// reference frame; names are the paths that tests and scripts click.

namespace games
{

BagMappingSetupView& BuildBagMappingSetupView(engine::SceneObject& parent)
{
    // Thirteen club slots in bag order, three to a row, left of the lists.
    constexpr int kSlotsPerRow = 3;
    constexpr float kSlotStepX = 272.0f;

    hud::ClubSelectionPanel& clubPanel = setup::BuildClubPanel(parent);
    ConfirmPopup& popup = setup::BuildConfirmPopup(parent);
    auto& view =
        setup::AddSetupScreen<BagMappingSetupView>(parent, "BagMappingSetupView", "ProfileHistory_BagMapping");
    engine::SceneObject& object = view.Owner();

    engine::SceneObject& slots = setup::Group("ClubSlots", object);
    for (int i = 0; i < BagMappingSetupView::kClubSlotCount; ++i)
    {
        hud::ClubSelectionDropdown& slot = setup::ClubSlot(slots, "ClubSlot" + std::to_string(i), clubPanel);
        // The remainder picks the column and the quotient the row. Slot 4 sits in column 1 of row
        // 1, so x is the margin plus 272 and y is one row height below the top, and its number is
        // 5.
        setup::PlaceSlot(slot.Owner(), "BagMapping_Club", i + 1,
                         setup::kMargin + kSlotStepX * static_cast<float>(i % kSlotsPerRow),
                         setup::kContentTop + setup::kSlotRowHeight * static_cast<float>(i / kSlotsPerRow));
        // CurrentClubSetups reads the slots in this order, so the index decides a club's place in
        // the setup.
        view._clubSlots[static_cast<std::size_t>(i)] = &slot;
    }

    // The last argument is the row, from 0 here to 5 for the handedness switch.
    view._numberOfPoints = setup::ListRow(object, "NumberOfClubs", "GameImprovement_NumberOfClubs", 0);
    view._shotsPerTarget = setup::ListRow(object, "ShotsPerClub", "GameImprovement_ShotsPerClub", 1);
    view._bestShotsSelected = setup::ListRow(object, "BestShots", "GameImprovement_BestShots", 2);
    view._intendedGap = setup::ListRow(object, "IntendedGap", "BagMapping_Gap", 3);
    view._gapTolerance = setup::ListRow(object, "GapTolerance", "BagMapping_GapTolerance", 4);
    view._handednessSlider =
        &setup::SwitchRow(object, "Handedness", "GameImprovement_Handedness", "BagMapping_Left2", "BagMapping_Right", 5);
    // These names must match the object names given to the rows above.
    setup::GroupRowCaptions(object, {"NumberOfClubs", "ShotsPerClub", "BestShots", "IntendedGap", "GapTolerance",
                                     "Handedness"});

    setup::FinishSetupScreen(view, popup, false, {view._handednessSlider.Get()},
                             [&view](engine::SceneObject& savers)
                             {
                                 // Each slot gets a saver of its own, created from the references
                                 // stored in the loop above.
                                 for (const auto& slot : view._clubSlots)
                                     setup::AddSaver<hud::ClubSelectionDropdownValueSaver>(savers, slot.Get());
                             },
                             {&clubPanel});
    return view;
}

} // namespace games
