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
    hud::ClubSelectionPanel& clubPanel = setup::BuildClubPanel(parent);
    ConfirmPopup& popup = setup::BuildConfirmPopup(parent);
    auto& view = setup::AddSetupScreen<BagMappingSetupView>(parent, "BagMappingSetupView");
    engine::SceneObject& object = view.Owner();

    engine::SceneObject& slots = setup::Group("ClubSlots", object);
    for (int i = 0; i < BagMappingSetupView::kClubSlotCount; ++i)
        view._clubSlots[static_cast<std::size_t>(i)] =
            &setup::ClubSlot(slots, "ClubSlot" + std::to_string(i), clubPanel);

    view._numberOfPoints = engine::DefaultControls::CreateDropdown("NumberOfClubs", &object, setup::kListSize);
    view._shotsPerTarget = engine::DefaultControls::CreateDropdown("ShotsPerClub", &object, setup::kListSize);
    view._bestShotsSelected = engine::DefaultControls::CreateDropdown("BestShots", &object, setup::kListSize);
    view._intendedGap = engine::DefaultControls::CreateDropdown("IntendedGap", &object, setup::kListSize);
    view._gapTolerance = engine::DefaultControls::CreateDropdown("GapTolerance", &object, setup::kListSize);
    view._handednessSlider = &setup::BinarySlider("Handedness", object);

    setup::FinishSetupScreen(view, popup, false, {view._handednessSlider.Get()},
                             [&view](engine::SceneObject& savers)
                             {
                                 for (const auto& slot : view._clubSlots)
                                     setup::AddSaver<hud::ClubSelectionDropdownValueSaver>(savers, slot.Get());
                             });
    return view;
}

} // namespace games
