#include "games/improvement/setup/SetupLayoutBuilders.h"

#include "app/screens/UIScreen.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "games/improvement/setup/ConfirmPopup.h"
#include "games/improvement/setup/SetupPresetsView.h"
#include "hud/settings/UISaversContainer.h"
#include "hud/settings/UIValueSavers.h"
#include "hud/views/ClubSelectionDropdown.h"
#include "hud/views/ClubSelectionPanel.h"
#include "hud/views/ClubSelectionToggle.h"
#include "simulation/clubs/Club.h"

#include <algorithm>
#include <span>
#include <vector>

namespace games::setup
{

namespace
{

constexpr int kUserClubButtons = 14;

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

} // namespace

engine::SceneObject& Group(const std::string& name, engine::SceneObject& parent)
{
    return engine::DefaultControls::CreateRect(name, &parent, {1280.0f, 720.0f})->Owner();
}

hud::ClubSelectionPanel& BuildClubPanel(engine::SceneObject& parent, const std::string& name)
{
    engine::SceneObject* object = engine::SceneObject::Create(name, &parent);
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

ConfirmPopup& BuildConfirmPopup(engine::SceneObject& parent, const std::string& name)
{
    engine::SceneObject* object = engine::SceneObject::Create(name, &parent);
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

SetupPresetsView& BuildPresetsBar(engine::SceneObject& parent, ConfirmPopup& popup, bool withRandomizer)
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
    if (withRandomizer)
    {
        engine::SceneObject& random = Group("RandomButtons", main);
        bar->_randomizerButtonsPanel = &random;
        bar->_minDistance = engine::DefaultControls::CreateSlider("MinDistance", &random);
        bar->_maxDistance = engine::DefaultControls::CreateSlider("MaxDistance", &random);
        bar->_generateButton = engine::DefaultControls::CreateButton("GenerateButton", &random, "Generate");
        random.SetActive(false);
    }
    bar->_presetNameInput = engine::DefaultControls::CreateInputField("NameInput", &edit, "");
    bar->_cancelButton = engine::DefaultControls::CreateButton("CancelButton", &edit, "Cancel");
    bar->_saveButton = engine::DefaultControls::CreateButton("SaveButton", &edit, "Save");
    bar->_confirmPopup = &popup;
    edit.SetActive(false);
    return *bar;
}

hud::ClubSelectionDropdown& ClubSlot(engine::SceneObject& parent, const std::string& name,
                                     hud::ClubSelectionPanel& clubPanel)
{
    engine::Button* button = engine::DefaultControls::CreateButton(name, &parent, "", kSlotSize);
    auto* slot = button->Owner().AddComponent<hud::ClubSelectionDropdown>();
    slot->_button = button;
    slot->_bgImage = button->Owner().GetComponent<engine::Image>();
    slot->_clubName = button->Owner().GetComponentInChildren<engine::Text>(true);
    slot->_selectionPanel = &clubPanel;
    slot->_clubSelectedBGColor = engine::Color::White();
    slot->_clubUnselectedBGColor = engine::Color(1.0f, 1.0f, 1.0f, 0.5f);
    slot->_clubSelectedTextColor = engine::Color::Black();
    slot->_clubUnselectedTextColor = engine::Color(0.0f, 0.0f, 0.0f, 0.5f);
    return *slot;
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

engine::SceneObject& ScreenGroup(const std::string& name, engine::SceneObject& parent)
{
    engine::SceneObject& object = Group(name, parent);
    engine::DefaultControls::CreatePanel("Background", &object);
    return object;
}

void AddBackButton(app::UIScreen& screen)
{
    screen.AddBackButton(&engine::DefaultControls::CreateButton("BackButton", &screen.Owner(), "Back")->Owner());
}

void FinishSetupScreen(ImprovementSetupFrame& view, ConfirmPopup& popup, bool withRandomizer,
                       std::initializer_list<engine::Slider*> sliders, const SlotSaversBuilder& addSlotSavers)
{
    engine::SceneObject& object = view.Owner();
    const SetupFrame frame = view.Controls();
    frame.reset = engine::DefaultControls::CreateButton("ResetButton", &object, "Reset");
    frame.apply = engine::DefaultControls::CreateButton("ApplyButton", &object, "Apply");
    frame.presetBar = &BuildPresetsBar(object, popup, withRandomizer);

    engine::SceneObject* savers = engine::SceneObject::Create("Savers", &object);
    auto* container = savers->AddComponent<hud::UISaversContainer>();
    for (const auto* list : frame.lists)
        AddSaver<hud::DropdownValueSaver>(*savers, list->Get());
    for (engine::Slider* slider : sliders)
        AddSaver<hud::SliderValueSaver>(*savers, slider);
    if (addSlotSavers)
        addSlotSavers(*savers);
    container->GetAllSavers();
    frame.savers = container;

    object.SetActive(false);
}

} // namespace games::setup
