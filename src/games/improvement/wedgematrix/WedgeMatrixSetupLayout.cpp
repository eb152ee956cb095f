#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "games/improvement/setup/SetupLayoutBuilders.h"
#include "games/improvement/wedgematrix/WedgeMatrixData.h"
#include "games/improvement/wedgematrix/WedgeMatrixSetupView.h"
#include "hud/settings/UIValueSavers.h"
#include "hud/views/ClubSelectionDropdown.h"
#include "hud/views/ClubSelectionPanel.h"
#include "hud/views/SwingSelectionDropdown.h"

#include <string>

// The setup screen built in code in place of a designed layout. Positions are in the 1280 x 720
// reference frame; names are the paths that tests and scripts click.

namespace games
{

namespace
{

/// The red mark a slot shows while its value is repeated.
engine::SceneObject& ErrorMark(engine::SceneObject& slot)
{
    engine::Image* mark = engine::DefaultControls::CreateImage("Error", &slot, {8.0f, 30.0f});
    mark->color = engine::Color(0.9f, 0.1f, 0.1f, 1.0f);
    mark->Owner().SetActive(false);
    return mark->Owner();
}

/// The swing-length list the slots share: one button per swing length, named after it.
hud::SwingSelectionPanel& BuildSwingPanel(engine::SceneObject& parent)
{
    engine::SceneObject* object = engine::SceneObject::Create("WMSwingSelectionPanel", &parent);
    object->SetActive(false);
    auto* panel = object->AddComponent<hud::SwingSelectionPanel>();
    for (const SwingTypes swing :
         {SwingTypes::OneQuarter, SwingTypes::Half, SwingTypes::ThreeQuarters, SwingTypes::Full})
    {
        engine::Button* button = engine::DefaultControls::CreateButton(
            "Swing_" + std::string(SwingTypesName(swing)), object, hud::SwingTypesExtensions::GetSwingTypeString(swing),
            {140.0f, 30.0f});
        panel->_swingButtons.emplace_back(button);
    }
    // Each choice closes the list through the navigator.
    for (const auto& button : panel->_swingButtons)
        panel->AddBackButton(&button->Owner());
    return *panel;
}

/// A swing-length slot that opens `swingPanel` and shows the chosen length.
hud::SwingSelectionDropdown& SwingSlot(engine::SceneObject& parent, const std::string& name,
                                       hud::SwingSelectionPanel& swingPanel)
{
    engine::Button* button = engine::DefaultControls::CreateButton(name, &parent, "", setup::kSlotSize);
    auto* slot = button->Owner().AddComponent<hud::SwingSelectionDropdown>();
    slot->_button = button;
    slot->_bgImage = button->Owner().GetComponent<engine::Image>();
    slot->_itemName = button->Owner().GetComponentInChildren<engine::Text>(true);
    slot->_swingTypeFill = engine::DefaultControls::CreateImage("Fill", &button->Owner(), setup::kSlotSize);
    slot->_error = &ErrorMark(button->Owner());
    slot->_selectionPanel = &swingPanel;
    slot->_selectedBGColor = engine::Color::White();
    slot->_unselectedBGColor = engine::Color(1.0f, 1.0f, 1.0f, 0.5f);
    slot->_selectedTextColor = engine::Color::Black();
    slot->_unselectedTextColor = engine::Color(0.0f, 0.0f, 0.0f, 0.5f);
    button->onClick.AddListener(
        [live = engine::Ref<hud::SwingSelectionDropdown>(slot)]
        {
            if (hud::SwingSelectionDropdown* picker = live.Get())
                picker->OnDropdownClick();
        });
    return *slot;
}

} // namespace

WedgeMatrixSetupView& BuildWedgeMatrixSetupView(engine::SceneObject& parent)
{
    hud::ClubSelectionPanel& clubPanel = setup::BuildClubPanel(parent, "WMClubSelectionPanel");
    hud::SwingSelectionPanel& swingPanel = BuildSwingPanel(parent);
    ConfirmPopup& popup = setup::BuildConfirmPopup(parent, "WMDeleteConfirmPopup");
    auto& view = setup::AddSetupScreen<WedgeMatrixSetupView>(parent, "WedgeMatrixSetupView");
    engine::SceneObject& object = view.Owner();

    engine::SceneObject& clubSlots = setup::Group("ClubSlots", object);
    for (int i = 0; i < WedgeMatrixSetupView::kClubSlotCount; ++i)
    {
        hud::ClubSelectionDropdown* slot = &setup::ClubSlot(clubSlots, "ClubSlot" + std::to_string(i), clubPanel);
        slot->_error = &ErrorMark(slot->Owner());
        view._clubsPopups[static_cast<std::size_t>(i)] = slot;
    }

    engine::SceneObject& swingSlots = setup::Group("SwingSlots", object);
    for (int i = 0; i < WedgeMatrixSetupView::kSwingSlotCount; ++i)
        view._swingsPopups[static_cast<std::size_t>(i)] =
            &SwingSlot(swingSlots, "SwingSlot" + std::to_string(i), swingPanel);

    view._numberOfClubsPopup = engine::DefaultControls::CreateDropdown("NumberOfClubs", &object, setup::kListSize);
    view._numberOfSwingTypesPopup =
        engine::DefaultControls::CreateDropdown("NumberOfSwings", &object, setup::kListSize);
    view._shotsPerPointPopup = engine::DefaultControls::CreateDropdown("ShotsPerBlock", &object, setup::kListSize);
    view._bestShotsSelectedPopup = engine::DefaultControls::CreateDropdown("BestShots", &object, setup::kListSize);
    view._handnessSlider = &setup::BinarySlider("Handedness", object);
    view._distanceSlider = &setup::BinarySlider("Distance", object);

    setup::FinishSetupScreen(view, popup, false, {view._handnessSlider.Get(), view._distanceSlider.Get()},
                             [&view](engine::SceneObject& savers)
                             {
                                 for (const auto& slot : view._clubsPopups)
                                     setup::AddSaver<hud::ClubSelectionDropdownValueSaver>(savers, slot.Get());
                                 for (const auto& slot : view._swingsPopups)
                                     setup::AddSaver<hud::SwingSelectionDropdownValueSaver>(savers, slot.Get());
                             });
    return view;
}

} // namespace games
