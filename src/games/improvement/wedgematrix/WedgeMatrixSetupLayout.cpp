#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "games/improvement/setup/ConfirmPopup.h"
#include "games/improvement/setup/SetupPresetsView.h"
#include "games/improvement/wedgematrix/WedgeMatrixData.h"
#include "games/improvement/wedgematrix/WedgeMatrixSetupView.h"
#include "hud/settings/UISaversContainer.h"
#include "hud/settings/UIValueSavers.h"
#include "hud/views/ClubSelectionDropdown.h"
#include "hud/views/ClubSelectionPanel.h"
#include "hud/views/ClubSelectionToggle.h"
#include "hud/views/SwingSelectionDropdown.h"
#include "simulation/clubs/Club.h"

#include <algorithm>
#include <span>
#include <string>

// The setup screen built in code in place of a designed layout. Positions are in the 1280 x 720
// reference frame; names are the paths that tests and scripts click.

namespace games
{

namespace
{

constexpr engine::Vector2 kListSize{120.0f, 30.0f};
constexpr engine::Vector2 kSlotSize{180.0f, 30.0f};
constexpr int kUserClubButtons = 14;

engine::SceneObject& Group(const std::string& name, engine::SceneObject& parent)
{
    return engine::DefaultControls::CreateRect(name, &parent, {1280.0f, 720.0f})->Owner();
}

/// The red mark a slot shows while its value is repeated.
engine::SceneObject& ErrorMark(engine::SceneObject& slot)
{
    engine::Image* mark = engine::DefaultControls::CreateImage("Error", &slot, {8.0f, 30.0f});
    mark->color = engine::Color(0.9f, 0.1f, 0.1f, 1.0f);
    mark->Owner().SetActive(false);
    return mark->Owner();
}

hud::ClubSelectionToggle& ClubToggle(engine::SceneObject& parent, const std::string& name)
{
    engine::Button* button = engine::DefaultControls::CreateButton(name, &parent, "", {140.0f, 30.0f});
    auto* toggle = button->Owner().AddComponent<hud::ClubSelectionToggle>();
    toggle->_toggle = button;
    toggle->_clubName = button->Owner().GetComponentInChildren<engine::Text>(true);
    return *toggle;
}

/// One tile per catalogue club, named "Club_" and the club's id ("/" read as "-").
void AddToggles(engine::SceneObject& panel, std::span<const simulation::ClubInfo> clubs,
                std::vector<engine::Ref<hud::ClubSelectionToggle>>& list)
{
    for (const simulation::ClubInfo& club : clubs)
    {
        std::string id = club.ClubId;
        std::replace(id.begin(), id.end(), '/', '-');
        list.emplace_back(&ClubToggle(panel, "Club_" + id));
    }
}

/// The club list the slots share.
hud::ClubSelectionPanel& BuildClubPanel(engine::SceneObject& parent)
{
    engine::SceneObject* object = engine::SceneObject::Create("WMClubSelectionPanel", &parent);
    // Hidden before the tiles are added: they wire their buttons when they first wake.
    object->SetActive(false);
    auto* panel = object->AddComponent<hud::ClubSelectionPanel>();
    panel->_undefinedClubButton = &ClubToggle(*object, "UndefinedClub");
    AddToggles(*object, simulation::Club::WoodInfos(), panel->_woodButtons);
    AddToggles(*object, simulation::Club::HybridInfos(), panel->_hybridButtons);
    AddToggles(*object, simulation::Club::IronInfos(), panel->_ironButtons);
    AddToggles(*object, simulation::Club::WedgeInfos(), panel->_wedgeButtons);
    for (int i = 0; i < kUserClubButtons; ++i)
        panel->_userClubButtons.emplace_back(&ClubToggle(*object, "UserClub" + std::to_string(i)));
    return *panel;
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

ConfirmPopup& BuildConfirmPopup(engine::SceneObject& parent)
{
    engine::SceneObject* object = engine::SceneObject::Create("WMDeleteConfirmPopup", &parent);
    auto* popup = object->AddComponent<ConfirmPopup>();
    popup->_infoLabel = engine::DefaultControls::CreateText("InfoLabel", object, "");
    popup->_confirmButton = engine::DefaultControls::CreateButton("ConfirmButton", object, "OK");
    engine::Button* cancel = engine::DefaultControls::CreateButton("CancelButton", object, "Cancel");
    // Both answers close the popup through the navigator.
    popup->AddBackButton(&popup->_confirmButton->Owner());
    popup->AddBackButton(&cancel->Owner());
    object->SetActive(false);
    return *popup;
}

SetupPresetsView& BuildPresetsBar(engine::SceneObject& parent, ConfirmPopup& popup)
{
    engine::SceneObject& object = Group("Presets", parent);
    auto* bar = object.AddComponent<SetupPresetsView>();
    engine::SceneObject& main = Group("MainContent", object);
    engine::SceneObject& edit = Group("EditContent", object);
    bar->_mainContent = &main;
    bar->_editContent = &edit;
    bar->_presetDropdown = engine::DefaultControls::CreateDropdown("PresetDropdown", &main, {240.0f, 30.0f});
    engine::SceneObject& buttons = Group("MainButtons", main);
    bar->_mainButtonsPanel = &buttons;
    bar->_savePresetButton = engine::DefaultControls::CreateButton("SavePresetButton", &buttons, "Save as");
    bar->_deletePresetButton = engine::DefaultControls::CreateButton("DeletePresetButton", &buttons, "Delete");
    bar->_presetNameInput = engine::DefaultControls::CreateInputField("NameInput", &edit, "");
    bar->_cancelButton = engine::DefaultControls::CreateButton("CancelButton", &edit, "Cancel");
    bar->_saveButton = engine::DefaultControls::CreateButton("SaveButton", &edit, "Save");
    bar->_confirmPopup = &popup;
    edit.SetActive(false);
    return *bar;
}

template <typename Saver, typename Control> void AddSaver(engine::SceneObject& savers, Control* control)
{
    engine::SceneObject* object = engine::SceneObject::Create("Saver", &savers);
    object->AddComponent<Saver>()->_uiComponent = control;
}

engine::Slider& BinarySlider(const std::string& name, engine::SceneObject& parent)
{
    engine::Slider* slider = engine::DefaultControls::CreateSlider(name, &parent);
    slider->minValue = 0.0f;
    slider->maxValue = 1.0f;
    slider->wholeNumbers = true;
    slider->SetValueWithoutNotify(1.0f);
    return *slider;
}

} // namespace

WedgeMatrixSetupView& BuildWedgeMatrixSetupView(engine::SceneObject& parent)
{
    hud::ClubSelectionPanel& clubPanel = BuildClubPanel(parent);
    hud::SwingSelectionPanel& swingPanel = BuildSwingPanel(parent);
    ConfirmPopup& popup = BuildConfirmPopup(parent);

    engine::SceneObject& object = Group("WedgeMatrixSetupView", parent);
    engine::DefaultControls::CreatePanel("Background", &object);
    auto* view = object.AddComponent<WedgeMatrixSetupView>();
    view->AddBackButton(&engine::DefaultControls::CreateButton("BackButton", &object, "Back")->Owner());

    engine::SceneObject& clubSlots = Group("ClubSlots", object);
    for (int i = 0; i < WedgeMatrixSetupView::kClubSlotCount; ++i)
    {
        engine::Button* button =
            engine::DefaultControls::CreateButton("ClubSlot" + std::to_string(i), &clubSlots, "", kSlotSize);
        auto* slot = button->Owner().AddComponent<hud::ClubSelectionDropdown>();
        slot->_button = button;
        slot->_bgImage = button->Owner().GetComponent<engine::Image>();
        slot->_clubName = button->Owner().GetComponentInChildren<engine::Text>(true);
        slot->_error = &ErrorMark(button->Owner());
        slot->_selectionPanel = &clubPanel;
        slot->_clubSelectedBGColor = engine::Color::White();
        slot->_clubUnselectedBGColor = engine::Color(1.0f, 1.0f, 1.0f, 0.5f);
        slot->_clubSelectedTextColor = engine::Color::Black();
        slot->_clubUnselectedTextColor = engine::Color(0.0f, 0.0f, 0.0f, 0.5f);
        view->_clubsPopups[static_cast<std::size_t>(i)] = slot;
    }

    engine::SceneObject& swingSlots = Group("SwingSlots", object);
    for (int i = 0; i < WedgeMatrixSetupView::kSwingSlotCount; ++i)
    {
        engine::Button* button =
            engine::DefaultControls::CreateButton("SwingSlot" + std::to_string(i), &swingSlots, "", kSlotSize);
        auto* slot = button->Owner().AddComponent<hud::SwingSelectionDropdown>();
        slot->_button = button;
        slot->_bgImage = button->Owner().GetComponent<engine::Image>();
        slot->_itemName = button->Owner().GetComponentInChildren<engine::Text>(true);
        slot->_swingTypeFill = engine::DefaultControls::CreateImage("Fill", &button->Owner(), kSlotSize);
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
        view->_swingsPopups[static_cast<std::size_t>(i)] = slot;
    }

    view->_numberOfClubsPopup = engine::DefaultControls::CreateDropdown("NumberOfClubs", &object, kListSize);
    view->_numberOfSwingTypesPopup = engine::DefaultControls::CreateDropdown("NumberOfSwings", &object, kListSize);
    view->_shotsPerPointPopup = engine::DefaultControls::CreateDropdown("ShotsPerBlock", &object, kListSize);
    view->_bestShotsSelectedPopup = engine::DefaultControls::CreateDropdown("BestShots", &object, kListSize);
    view->_handnessSlider = &BinarySlider("Handedness", object);
    view->_distanceSlider = &BinarySlider("Distance", object);

    view->_resetButton = engine::DefaultControls::CreateButton("ResetButton", &object, "Reset");
    view->_applyButton = engine::DefaultControls::CreateButton("ApplyButton", &object, "Apply");
    view->_presetsView = &BuildPresetsBar(object, popup);

    engine::SceneObject* savers = engine::SceneObject::Create("Savers", &object);
    auto* container = savers->AddComponent<hud::UISaversContainer>();
    for (const auto* list : {&view->_numberOfClubsPopup, &view->_numberOfSwingTypesPopup, &view->_shotsPerPointPopup,
                             &view->_bestShotsSelectedPopup})
        AddSaver<hud::DropdownValueSaver>(*savers, list->Get());
    AddSaver<hud::SliderValueSaver>(*savers, view->_handnessSlider.Get());
    AddSaver<hud::SliderValueSaver>(*savers, view->_distanceSlider.Get());
    for (const auto& slot : view->_clubsPopups)
        AddSaver<hud::ClubSelectionDropdownValueSaver>(*savers, slot.Get());
    for (const auto& slot : view->_swingsPopups)
        AddSaver<hud::SwingSelectionDropdownValueSaver>(*savers, slot.Get());
    container->GetAllSavers();
    view->uiSaversContainer = container;

    object.SetActive(false);
    return *view;
}

} // namespace games
