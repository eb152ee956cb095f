#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "games/improvement/bagmapping/BagMappingSetupView.h"
#include "games/improvement/setup/ConfirmPopup.h"
#include "games/improvement/setup/SetupLayoutBuilders.h"
#include "games/improvement/setup/SetupPresetsView.h"
#include "hud/settings/UISaversContainer.h"
#include "hud/settings/UIValueSavers.h"
#include "hud/views/ClubSelectionDropdown.h"
#include "hud/views/ClubSelectionPanel.h"
#include "hud/views/ClubSelectionToggle.h"
#include "simulation/clubs/Club.h"

#include <algorithm>
#include <span>
#include <string>

// The setup screen built in code in place of a designed layout. Positions are in the 1280 x 720
// reference frame; names are the paths that tests and scripts click.

namespace games
{

BagMappingSetupView& BuildBagMappingSetupView(engine::SceneObject& parent)
{
    hud::ClubSelectionPanel& clubPanel = setup::BuildClubPanel(parent);
    ConfirmPopup& popup = setup::BuildConfirmPopup(parent);

    engine::SceneObject& object = setup::Group("BagMappingSetupView", parent);
    engine::DefaultControls::CreatePanel("Background", &object);
    auto* view = object.AddComponent<BagMappingSetupView>();
    view->AddBackButton(&engine::DefaultControls::CreateButton("BackButton", &object, "Back")->Owner());

    engine::SceneObject& slots = setup::Group("ClubSlots", object);
    for (int i = 0; i < BagMappingSetupView::kClubSlotCount; ++i)
    {
        hud::ClubSelectionDropdown* slot = &setup::ClubSlot(slots, "ClubSlot" + std::to_string(i), clubPanel);
        view->_clubSlots[static_cast<std::size_t>(i)] = slot;
    }

    view->_numberOfPoints = engine::DefaultControls::CreateDropdown("NumberOfClubs", &object, setup::kListSize);
    view->_shotsPerTarget = engine::DefaultControls::CreateDropdown("ShotsPerClub", &object, setup::kListSize);
    view->_bestShotsSelected = engine::DefaultControls::CreateDropdown("BestShots", &object, setup::kListSize);
    view->_intendedGap = engine::DefaultControls::CreateDropdown("IntendedGap", &object, setup::kListSize);
    view->_gapTolerance = engine::DefaultControls::CreateDropdown("GapTolerance", &object, setup::kListSize);
    engine::Slider* handedness = engine::DefaultControls::CreateSlider("Handedness", &object);
    handedness->minValue = 0.0f;
    handedness->maxValue = 1.0f;
    handedness->wholeNumbers = true;
    handedness->SetValueWithoutNotify(1.0f);
    view->_handednessSlider = handedness;

    view->_resetButton = engine::DefaultControls::CreateButton("ResetButton", &object, "Reset");
    view->_applyButton = engine::DefaultControls::CreateButton("ApplyButton", &object, "Apply");
    view->_setupPresetsView = &setup::BuildPresetsBar(object, popup);

    engine::SceneObject* savers = engine::SceneObject::Create("Savers", &object);
    auto* container = savers->AddComponent<hud::UISaversContainer>();
    for (const auto* list : {&view->_numberOfPoints, &view->_shotsPerTarget, &view->_bestShotsSelected,
                             &view->_intendedGap, &view->_gapTolerance})
        setup::AddSaver<hud::DropdownValueSaver>(*savers, list->Get());
    setup::AddSaver<hud::SliderValueSaver>(*savers, handedness);
    for (const auto& slot : view->_clubSlots)
        setup::AddSaver<hud::ClubSelectionDropdownValueSaver>(*savers, slot.Get());
    container->GetAllSavers();
    view->_uiSaversContainer = container;

    object.SetActive(false);
    return *view;
}

} // namespace games
