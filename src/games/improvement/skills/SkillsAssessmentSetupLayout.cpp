#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "games/improvement/skills/SkillsAssessmentSetupView.h"
#include "games/improvement/setup/ConfirmPopup.h"
#include "games/improvement/setup/SetupPresetsView.h"
#include "hud/settings/UISaversContainer.h"
#include "hud/settings/UIValueSavers.h"
#include "hud/views/ClubSelectionDropdown.h"
#include "hud/views/ClubSelectionPanel.h"
#include "hud/views/ClubSelectionToggle.h"
#include "hud/views/DistanceSelectionDropdown.h"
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

hud::ClubSelectionToggle& ClubToggle(engine::SceneObject& parent, const std::string& name)
{
    engine::Button* button = engine::DefaultControls::CreateButton(name, &parent, "", {140.0f, 30.0f});
    auto* toggle = button->Owner().AddComponent<hud::ClubSelectionToggle>();
    toggle->_toggle = button;
    toggle->_clubName = button->Owner().GetComponentInChildren<engine::Text>(true);
    return *toggle;
}

/// One tile per catalogue club, named "Club_" and the club's id ("/" read as "-"), the order the
/// panel binds them in.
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

/// The club list the slots share: the undefined club, the catalogue and the bag.
hud::ClubSelectionPanel& BuildClubPanel(engine::SceneObject& parent)
{
    engine::SceneObject* object = engine::SceneObject::Create("ClubSelectionPanel", &parent);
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

ConfirmPopup& BuildConfirmPopup(engine::SceneObject& parent)
{
    engine::SceneObject* object = engine::SceneObject::Create("DeleteConfirmPopup", &parent);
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
    engine::SceneObject& random = Group("RandomButtons", main);
    bar->_randomizerButtonsPanel = &random;
    bar->_minDistance = engine::DefaultControls::CreateSlider("MinDistance", &random);
    bar->_maxDistance = engine::DefaultControls::CreateSlider("MaxDistance", &random);
    bar->_generateButton = engine::DefaultControls::CreateButton("GenerateButton", &random, "Generate");
    random.SetActive(false);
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


/// A target row's distance: the button showing it, the minus and plus steps and its slider.
hud::DistanceSelectionDropdown& DistanceRow(engine::SceneObject& parent, const std::string& name)
{
    engine::Button* button = engine::DefaultControls::CreateButton(name, &parent, "", kSlotSize);
    auto* row = button->Owner().AddComponent<hud::DistanceSelectionDropdown>();
    row->_button = button;
    row->_bgImage = button->Owner().GetComponent<engine::Image>();
    row->_selectedDistance = button->Owner().GetComponentInChildren<engine::Text>(true);
    engine::Slider* slider = engine::DefaultControls::CreateSlider("Distance", &button->Owner());
    slider->wholeNumbers = true;
    slider->minValue = static_cast<float>(SkillsAssessmentSetupView::MinYardageValue);
    slider->maxValue = static_cast<float>(SkillsAssessmentSetupView::MaxYardageValue);
    row->_distanceSlider = slider;
    row->_clubSelectedBGColor = engine::Color::White();
    row->_clubUnselectedBGColor = engine::Color(1.0f, 1.0f, 1.0f, 0.5f);
    row->_clubSelectedTextColor = engine::Color::Black();
    row->_clubUnselectedTextColor = engine::Color(0.0f, 0.0f, 0.0f, 0.5f);
    return *row;
}

hud::ClubSelectionDropdown& ClubRow(engine::SceneObject& parent, const std::string& name,
                                    hud::ClubSelectionPanel& clubPanel)
{
    engine::Button* button = engine::DefaultControls::CreateButton(name, &parent, "", kSlotSize);
    auto* row = button->Owner().AddComponent<hud::ClubSelectionDropdown>();
    row->_button = button;
    row->_bgImage = button->Owner().GetComponent<engine::Image>();
    row->_clubName = button->Owner().GetComponentInChildren<engine::Text>(true);
    row->_selectionPanel = &clubPanel;
    row->_clubSelectedBGColor = engine::Color::White();
    row->_clubUnselectedBGColor = engine::Color(1.0f, 1.0f, 1.0f, 0.5f);
    row->_clubSelectedTextColor = engine::Color::Black();
    row->_clubUnselectedTextColor = engine::Color(0.0f, 0.0f, 0.0f, 0.5f);
    return *row;
}

} // namespace

SkillsAssessmentSetupView& BuildSkillsAssessmentSetupView(engine::SceneObject& parent)
{
    hud::ClubSelectionPanel& clubPanel = BuildClubPanel(parent);
    ConfirmPopup& popup = BuildConfirmPopup(parent);

    engine::SceneObject& object = Group("SkillsAssessmentSetupView", parent);
    engine::DefaultControls::CreatePanel("Background", &object);
    auto* view = object.AddComponent<SkillsAssessmentSetupView>();
    view->AddBackButton(&engine::DefaultControls::CreateButton("BackButton", &object, "Back")->Owner());

    engine::SceneObject& rows = Group("Targets", object);
    for (int i = 0; i < SkillsAssessmentSetupView::kTargetRowCount; ++i)
    {
        const auto index = static_cast<std::size_t>(i);
        view->_distanceRows[index] = &DistanceRow(rows, "Distance" + std::to_string(i));
        view->_clubRows[index] = &ClubRow(rows, "Club" + std::to_string(i), clubPanel);
    }

    view->_numberOfTargets = engine::DefaultControls::CreateDropdown("NumberOfTargets", &object, kListSize);
    view->_shotsPerTarget = engine::DefaultControls::CreateDropdown("ShotsPerTarget", &object, kListSize);
    view->_bestShotsSelected = engine::DefaultControls::CreateDropdown("BestShots", &object, kListSize);
    engine::Slider* handedness = engine::DefaultControls::CreateSlider("Handedness", &object);
    handedness->minValue = 0.0f;
    handedness->maxValue = 1.0f;
    handedness->wholeNumbers = true;
    handedness->SetValueWithoutNotify(1.0f);
    view->_handednessSlider = handedness;

    view->_resetButton = engine::DefaultControls::CreateButton("ResetButton", &object, "Reset");
    view->_applyButton = engine::DefaultControls::CreateButton("ApplyButton", &object, "Apply");
    view->_setupPresetsView = &BuildPresetsBar(object, popup);

    engine::SceneObject* savers = engine::SceneObject::Create("Savers", &object);
    auto* container = savers->AddComponent<hud::UISaversContainer>();
    for (const auto* list : {&view->_numberOfTargets, &view->_shotsPerTarget, &view->_bestShotsSelected})
        AddSaver<hud::DropdownValueSaver>(*savers, list->Get());
    AddSaver<hud::SliderValueSaver>(*savers, handedness);
    for (const auto& row : view->_distanceRows)
        AddSaver<hud::DistanceSelectionDropdownValueSaver>(*savers, row.Get());
    for (const auto& row : view->_clubRows)
        AddSaver<hud::ClubSelectionDropdownValueSaver>(*savers, row.Get());
    container->GetAllSavers();
    view->_uiSaversContainer = container;

    object.SetActive(false);
    return *view;
}

} // namespace games
