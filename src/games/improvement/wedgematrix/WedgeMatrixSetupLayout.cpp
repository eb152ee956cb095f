/*
 * Builds the setup screen's object tree and fills in the references that the view works with. The
 * club panel, the swing panel and the delete popup come first, because the slots and the final
 * wiring step take references to them. The view follows, then the two columns of slots and the six
 * setting rows, and the finishing step comes last because it needs the filled slot arrays and both
 * sliders. All slots of a kind share one panel. No limits or preset values are set here: the
 * view's own methods apply them.
 */
#include "app/widgets/layout/ShellWidgets.h"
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
    // A bar 8 wide and 40 high at the slot's left edge. It takes no pointer hits, so it does not
    // get in the way of the slot's button, and it starts hidden until the slot is told to show its
    // error.
    engine::Image* mark = engine::DefaultControls::CreateImage("Error", &slot, {8.0f, 40.0f});
    app::ShellWidgets::Place(mark->Owner(), {0.0f, 0.5f}, {0.0f, 0.0f}, {8.0f, 40.0f});
    mark->raycastTarget = false;
    mark->color = engine::Color(0.9f, 0.1f, 0.1f, 1.0f);
    mark->Owner().SetActive(false);
    return mark->Owner();
}

/// The swing-length list the slots share: one button per swing length, named after it.
hud::SwingSelectionPanel& BuildSwingPanel(engine::SceneObject& parent)
{
    // Starts inactive, so the list stays out of sight until a slot opens it.
    engine::SceneObject& object = setup::ScreenGroup("WMSwingSelectionPanel", parent);
    object.SetActive(false);
    auto* panel = object.AddComponent<hud::SwingSelectionPanel>();
    setup::AddBackButtonAndTitle(*panel, "GameImprovement_SelectSwing");
    // Each button starts one slot width plus 16 after the one before it, so the four form a single
    // row from the left margin. The order of the loop is also the order of `_swingButtons`.
    float x = setup::kMargin;
    for (const SwingTypes swing :
         {SwingTypes::OneQuarter, SwingTypes::Half, SwingTypes::ThreeQuarters, SwingTypes::Full})
    {
        engine::Button* button = engine::DefaultControls::CreateButton(
            "Swing_" + std::string(SwingTypesName(swing)), &object,
            hud::SwingTypesExtensions::GetSwingTypeString(swing), setup::kSlotSize);
        setup::At(button->Owner(), x, setup::kContentTop, setup::kSlotSize);
        x += setup::kSlotSize.x + 16.0f;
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
    // The slot is a button with a picker component on it. The button's own image and label become
    // the slot's background and item name, so the label starts empty.
    engine::Button* button = engine::DefaultControls::CreateButton(name, &parent, "", setup::kSlotSize);
    auto* slot = button->Owner().AddComponent<hud::SwingSelectionDropdown>();
    slot->_button = button;
    slot->_bgImage = button->Owner().GetComponent<engine::Image>();
    slot->_itemName = button->Owner().GetComponentInChildren<engine::Text>(true);
    // The fill is a bar along the slot's foot, below its text.
    slot->_swingTypeFill = engine::DefaultControls::CreateImage("Fill", &button->Owner(), {setup::kSlotSize.x, 6.0f});
    app::ShellWidgets::Place(slot->_swingTypeFill->Owner(), {0.0f, 0.0f}, {0.0f, 0.0f}, {setup::kSlotSize.x, 6.0f});
    slot->_swingTypeFill->raycastTarget = false;
    // A horizontal fill lets the bar's visible length be set as a fraction of the slot's width
    // without resizing the object.
    slot->_swingTypeFill->type = engine::Image::Type::Filled;
    slot->_swingTypeFill->fillMethod = engine::Image::FillMethod::Horizontal;
    slot->_error = &ErrorMark(button->Owner());
    slot->_selectionPanel = &swingPanel;
    // The unselected colours are the selected ones at half opacity, for background and text alike.
    slot->_selectedBGColor = engine::Color::White();
    slot->_unselectedBGColor = engine::Color(1.0f, 1.0f, 1.0f, 0.5f);
    slot->_selectedTextColor = engine::Color::Black();
    slot->_unselectedTextColor = engine::Color(0.0f, 0.0f, 0.0f, 0.5f);
    // The listener keeps a Ref instead of the raw pointer and resolves it at each click, so a
    // click that arrives after the slot is gone does nothing.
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
    // Built ahead of the view because every slot below stores a reference to its panel.
    hud::ClubSelectionPanel& clubPanel = setup::BuildClubPanel(parent, "WMClubSelectionPanel");
    hud::SwingSelectionPanel& swingPanel = BuildSwingPanel(parent);
    ConfirmPopup& popup = setup::BuildConfirmPopup(parent, "WMDeleteConfirmPopup");
    auto& view =
        setup::AddSetupScreen<WedgeMatrixSetupView>(parent, "WedgeMatrixSetupView", "ProfileHistory_WedgeMatrix");
    engine::SceneObject& object = view.Owner();

    // The clubs in one column and the swing lengths in the next, in playing order.
    constexpr float kSwingColumnX = setup::kMargin + setup::kSlotSize.x + 60.0f;
    engine::SceneObject& clubSlots = setup::Group("ClubSlots", object);
    // Object names count from 0 and the number passed for the caption from 1: "ClubSlot0" gets
    // number 1. Each slot sits one row height below the previous one.
    for (int i = 0; i < WedgeMatrixSetupView::kClubSlotCount; ++i)
    {
        hud::ClubSelectionDropdown* slot = &setup::ClubSlot(clubSlots, "ClubSlot" + std::to_string(i), clubPanel);
        // The club slot comes from the shared builder, so its mark is attached here; swing slots
        // get theirs in SwingSlot.
        slot->_error = &ErrorMark(slot->Owner());
        setup::PlaceSlot(slot->Owner(), "WedgeMatrix_Club2", i + 1, setup::kMargin,
                         setup::kContentTop + setup::kSlotRowHeight * static_cast<float>(i));
        // The array index is the slot's place in the column. The view treats the first N entries
        // as the slots in use, so this order must match what the player sees.
        view._clubsPopups[static_cast<std::size_t>(i)] = slot;
    }

    engine::SceneObject& swingSlots = setup::Group("SwingSlots", object);
    for (int i = 0; i < WedgeMatrixSetupView::kSwingSlotCount; ++i)
    {
        hud::SwingSelectionDropdown& slot = SwingSlot(swingSlots, "SwingSlot" + std::to_string(i), swingPanel);
        setup::PlaceSlot(slot.Owner(), "GameImprovement_SwingNumber", i + 1, kSwingColumnX,
                         setup::kContentTop + setup::kSlotRowHeight * static_cast<float>(i));
        view._swingsPopups[static_cast<std::size_t>(i)] = &slot;
    }

    // The last argument is the row, 0 to 5 from here down to the distance switch; a new row needs
    // the next free number.
    view._numberOfClubsPopup = setup::ListRow(object, "NumberOfClubs", "GameImprovement_NumberOfClubs", 0);
    view._numberOfSwingTypesPopup = setup::ListRow(object, "NumberOfSwings", "GameImprovement_NumberOfSwings", 1);
    view._shotsPerPointPopup = setup::ListRow(object, "ShotsPerBlock", "GameImprovement_ShotsPerBlock", 2);
    view._bestShotsSelectedPopup = setup::ListRow(object, "BestShots", "GameImprovement_BestShots", 3);
    // The left caption belongs to slider value 0 and the right one to 1, so left-handed comes
    // first here, and carry comes before total in the next row.
    view._handnessSlider = &setup::SwitchRow(object, "Handedness", "GameImprovement_Handedness", "BagMapping_Left2",
                                             "BagMapping_Right", 4);
    view._distanceSlider =
        &setup::SwitchRow(object, "Distance", "Menu_Distance", "WedgeMatrix_Carry", "WedgeMatrix_Total", 5);
    // These are the object names given to the rows above. A row that is renamed or added has to be
    // changed in both places.
    setup::GroupRowCaptions(object, {"NumberOfClubs", "NumberOfSwings", "ShotsPerBlock", "BestShots", "Handedness",
                                     "Distance"});

    // Runs after both loops, since the callback walks the slot arrays to create the savers. The
    // two panels are passed as well, as they are separate objects beside the view and not children
    // of it.
    setup::FinishSetupScreen(view, popup, false, {view._handnessSlider.Get(), view._distanceSlider.Get()},
                             [&view](engine::SceneObject& savers)
                             {
                                 // Every slot gets a saver, including those beyond the chosen
                                 // number, with the club slots before the swing slots.
                                 for (const auto& slot : view._clubsPopups)
                                     setup::AddSaver<hud::ClubSelectionDropdownValueSaver>(savers, slot.Get());
                                 for (const auto& slot : view._swingsPopups)
                                     setup::AddSaver<hud::SwingSelectionDropdownValueSaver>(savers, slot.Get());
                             },
                             {&clubPanel, &swingPanel});
    return view;
}

} // namespace games
