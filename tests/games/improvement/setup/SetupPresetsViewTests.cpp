/*
 * Tests the preset bar of a setup screen as a user and its host would meet it. The fixture puts
 * the bar and its confirm popup together from plain controls and plays the host: it owns the lists
 * of official keys and user names, answers the bar's checks and logs what the bar reports. Tests
 * call Init() first, then click, type or pick an entry, and compare the drop-down's texts with
 * those logs. Official presets pass through the callbacks as keys but are shown as localised text,
 * so the two forms must not be mixed up.
 */
#include "app/localization/LocalizationManager.h"
#include "app/screens/ScreenController.h"
#include "engine/EngineTestSupport.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "games/improvement/setup/ConfirmPopup.h"
#include "games/improvement/setup/SetupPresetsView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

using games::SetupPresetsView;

std::string Localized(std::string_view key) { return app::LocalizationManager::GetLocalizedString(key); }

/// A bar with a host that keeps user preset names and records the calls.
class SetupPresetsViewTest : public engine::testing::EngineTest
{
  protected:
    SetupPresetsViewTest()
    {
        canvas = &engine::DefaultControls::CreateCanvas("Canvas")->Owner();
        auto* popupObject = engine::SceneObject::Create("Popup", canvas);
        popup = popupObject->AddComponent<games::ConfirmPopup>();
        popup->_infoLabel = engine::DefaultControls::CreateText("Info", popupObject, "");
        popup->_confirmButton = engine::DefaultControls::CreateButton("Confirm", popupObject, "");
        cancel = engine::DefaultControls::CreateButton("Cancel", popupObject, "");
        // Both buttons are registered as back buttons. Cancel gets no handler besides this, so
        // closing the popup is all that is expected of it.
        popup->AddBackButton(&popup->_confirmButton->Owner());
        popup->AddBackButton(&cancel->Owner());
        // Hidden from the start, so a visible popup later shows that the bar opened it.
        popupObject->SetActive(false);

        auto* object = engine::SceneObject::Create("Bar", canvas);
        bar = object->AddComponent<SetupPresetsView>();
        bar->_mainContent = engine::SceneObject::Create("Main", object);
        bar->_editContent = engine::SceneObject::Create("Edit", object);
        bar->_mainButtonsPanel = engine::SceneObject::Create("MainButtons", bar->_mainContent.Get());
        bar->_randomizerButtonsPanel = engine::SceneObject::Create("RandomButtons", bar->_mainContent.Get());
        bar->_presetDropdown = engine::DefaultControls::CreateDropdown("Dropdown", bar->_mainContent.Get());
        bar->_savePresetButton = engine::DefaultControls::CreateButton("SavePreset", bar->_mainContent.Get(), "");
        bar->_deletePresetButton = engine::DefaultControls::CreateButton("Delete", bar->_mainContent.Get(), "");
        bar->_presetNameInput = engine::DefaultControls::CreateInputField("Name", bar->_editContent.Get(), "");
        bar->_cancelButton = engine::DefaultControls::CreateButton("Cancel", bar->_editContent.Get(), "");
        bar->_saveButton = engine::DefaultControls::CreateButton("Save", bar->_editContent.Get(), "");
        bar->_confirmPopup = popup;
        canvas->AddComponent<app::ScreenController>();

        bar->OnPresetSelected = [this](const std::string& key) { selected.push_back(key); };
        bar->OnPresetAdded = [this](const std::string& name)
        {
            // Returning false refuses the preset before the name reaches the host's list. The flag
            // is read at the time of the call, so a test may change it after Init().
            if (!accept)
                return false;
            user.insert(user.begin(), name);
            return true;
        };
        // The name is already in the user list when a preset is changed, so the call is only
        // logged and accepted.
        bar->OnPresetChanged = [this](const std::string& name)
        {
            changed.push_back(name);
            return true;
        };
        bar->OnPresetDeleted = [this](const std::string& name)
        {
            // A name that is not in the list removes nothing but is still logged.
            user.erase(std::remove(user.begin(), user.end(), name), user.end());
            deleted.push_back(name);
        };
        // Only the user's own presets may be deleted; an official key is not found in this list.
        bar->CanDeleteCheck = [this](const std::string& key)
        { return std::find(user.begin(), user.end(), key) != user.end(); };
        // Compares keys only. The text shown for an official entry is a different string, so
        // refusing that takes work in the bar itself.
        bar->CanUseNameCheck = [this](const std::string& key)
        { return !key.empty() && std::find(official.begin(), official.end(), key) == official.end(); };
    }

    void Init(bool randomizer = false)
    {
        bar->Init(official, user, randomizer);
        // Runs a frame, so the tests start from a bar that has been through an update.
        Step();
    }

    /// A click as a person makes it: nothing happens on a control that is not interactable.
    static void Click(engine::Button* button)
    {
        ASSERT_NE(button, nullptr);
        if (button->IsInteractable())
            button->onClick.Invoke();
    }

    // Takes the whole way through the name field. If the name is not usable, the save button
    // ignores the click, no callback comes and the field stays open.
    void SaveAs(const std::string& name)
    {
        Click(bar->_savePresetButton.Get());
        bar->_presetNameInput->SetText(name);
        Click(bar->_saveButton.Get());
    }

    [[nodiscard]] bool Editing() const { return bar->_editContent->ActiveSelf(); }

    engine::SceneObject* canvas = nullptr;
    SetupPresetsView* bar = nullptr;
    games::ConfirmPopup* popup = nullptr;
    engine::Button* cancel = nullptr;
    std::vector<std::string> official{"BagMapping_PresetDefault", "SkillsAssessment_PresetTour"};
    std::vector<std::string> user{"Mine"};
    std::vector<std::string> selected;
    std::vector<std::string> changed;
    std::vector<std::string> deleted;
    bool accept = true;
};

TEST_F(SetupPresetsViewTest, FillsOfficialEntriesLocalisedThenTheUsersAndSelectsTheFirst)
{
    Init();
    const std::vector<std::string> expected{Localized(official[0]), Localized(official[1]), "Mine"};
    EXPECT_EQ(bar->OptionTexts(), expected);
    EXPECT_TRUE(bar->IsInited());
    ASSERT_FALSE(selected.empty());
    // Init() reports its first selection by itself; no entry has been picked here yet.
    EXPECT_EQ(selected.back(), official[0]) << "callbacks get the key of an official entry";
    EXPECT_FALSE(bar->_deletePresetButton->Interactable()) << "entry 0 is never deletable";

    EXPECT_TRUE(bar->SetPreset("Mine"));
    EXPECT_EQ(selected.back(), "Mine");
    EXPECT_TRUE(bar->_deletePresetButton->Interactable());
    EXPECT_FALSE(bar->SetPreset("Nobody's"));
    EXPECT_EQ(bar->SelectedText(), "Mine") << "an unknown name keeps the selection";

    // The first call moves from "Mine" to entry 0, the second finds entry 0 already selected. Both
    // have to reach the callback, which makes two more calls and not one.
    const std::size_t before = selected.size();
    bar->SetDefaultOption();
    bar->SetDefaultOption();
    EXPECT_EQ(selected.size(), before + 2) << "entry 0 is handled again even when selected";
}

struct NameCase
{
    const char* what;
    // A function and not a string, so that localised texts are looked up while the test runs and
    // not earlier, when the list of cases is built.
    std::string (*name)();
    bool usable;
};

class SetupPresetNames : public SetupPresetsViewTest, public ::testing::WithParamInterface<NameCase>
{
};

// The rules show in the state of the save button as soon as the text is set, without a click on
// it. A user's existing name counts as usable because saving under it changes that preset; names
// of official entries and of the randomizer are refused both as shown and, for the official one,
// as a key.
TEST_P(SetupPresetNames, TheSaveButtonFollowsTheNameRules)
{
    Init();
    Click(bar->_savePresetButton.Get());
    ASSERT_TRUE(Editing());
    bar->_presetNameInput->SetText(GetParam().name());
    EXPECT_EQ(bar->_saveButton->Interactable(), GetParam().usable) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, SetupPresetNames,
    ::testing::Values(
        NameCase{"a new name", [] { return std::string("Long irons"); }, true},
        NameCase{"an existing user name", [] { return std::string("Mine"); }, true},
        NameCase{"empty", [] { return std::string(); }, false},
        NameCase{"an official preset's text", [] { return Localized("BagMapping_PresetDefault"); }, false},
        NameCase{"an official key", [] { return std::string("BagMapping_PresetDefault"); }, false},
        NameCase{"the randomizer's text", [] { return Localized(SetupPresetsView::RandomizerOptionKey); }, false}));

// Starting from three entries, the new one makes four and takes index 1, behind the first official
// entry and ahead of the second.
TEST_F(SetupPresetsViewTest, ANewPresetBecomesTheSecondEntryAndIsSelected)
{
    Init();
    SaveAs("Wedges");
    EXPECT_FALSE(Editing());
    const std::vector<std::string> texts = bar->OptionTexts();
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[1], "Wedges");
    EXPECT_EQ(bar->SelectedText(), "Wedges");
    EXPECT_EQ(selected.back(), "Wedges");
    EXPECT_EQ(user.front(), "Wedges");
}

// An existing name goes through OnPresetChanged and not OnPresetAdded, so the list keeps its three
// entries and "Mine" appears once.
TEST_F(SetupPresetsViewTest, SavingUnderAnExistingNameChangesItAndKeepsOneEntry)
{
    Init();
    SaveAs("Mine");
    EXPECT_EQ(changed, std::vector<std::string>{"Mine"});
    const std::vector<std::string> texts = bar->OptionTexts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Mine"), 1);
    EXPECT_EQ(texts.size(), 3u);
    EXPECT_FALSE(Editing());
}

// When the host says no, the bar stays in its editing state with the three old entries; it is the
// cancel button that closes the name field.
TEST_F(SetupPresetsViewTest, ARefusedPresetGetsNoEntryAndTheNameFieldStays)
{
    Init();
    accept = false;
    SaveAs("Broken");
    EXPECT_EQ(bar->OptionTexts().size(), 3u);
    EXPECT_TRUE(Editing());
    Click(bar->_cancelButton.Get());
    EXPECT_FALSE(Editing());
}

TEST_F(SetupPresetsViewTest, DeletingAsksFirstAndCancellingKeepsThePreset)
{
    Init();
    ASSERT_TRUE(bar->SetPreset("Mine"));
    // The click only opens the question. The host hears of the deletion after the confirm button,
    // so cancelling has to leave both its log and the entries untouched.
    Click(bar->_deletePresetButton.Get());
    ASSERT_TRUE(popup->Owner().ActiveSelf());
    EXPECT_NE(popup->_infoLabel->text.find("Mine"), std::string::npos) << popup->_infoLabel->text;
    Click(cancel);
    Step();
    EXPECT_FALSE(popup->Owner().ActiveSelf());
    EXPECT_TRUE(deleted.empty());
    EXPECT_EQ(bar->OptionTexts().size(), 3u);

    Click(bar->_deletePresetButton.Get());
    Click(popup->_confirmButton.Get());
    Step();
    EXPECT_EQ(deleted, std::vector<std::string>{"Mine"});
    EXPECT_EQ(bar->OptionTexts().size(), 2u);
    // The deleted preset was the selected one, so the selection falls back to entry 0, which
    // cannot be deleted.
    EXPECT_EQ(bar->SelectedText(), Localized(official[0]));
    EXPECT_FALSE(bar->_deletePresetButton->Interactable());
}

// Unblocking has to work out the delete button's state anew for the selected entry. Simply
// enabling every control again would offer deletion for entry 0, which is selected after Init().
TEST_F(SetupPresetsViewTest, BlockingDisablesTheBarAndUnblockingNeverFreesEntryZerosDelete)
{
    Init();
    bar->BlockView(true);
    EXPECT_FALSE(bar->_presetDropdown->Interactable());
    EXPECT_FALSE(bar->_savePresetButton->Interactable());
    bar->BlockView(false);
    EXPECT_TRUE(bar->_presetDropdown->Interactable());
    EXPECT_TRUE(bar->_savePresetButton->Interactable());
    EXPECT_FALSE(bar->_deletePresetButton->Interactable());
}

// The randomizer comes after the two official entries at index 2 and moves "Mine" from 2 to 3.
// Picking it swaps the button panels without calling the host, as there is no preset to load;
// picking "Mine" swaps them back.
TEST_F(SetupPresetsViewTest, TheRandomizerEntryShowsItsPanelAndSelectsNothing)
{
    Init(/*randomizer=*/true);
    const std::vector<std::string> texts = bar->OptionTexts();
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[2], Localized(SetupPresetsView::RandomizerOptionKey));
    const std::size_t before = selected.size();
    bar->_presetDropdown->SetValue(2);
    EXPECT_EQ(selected.size(), before);
    EXPECT_TRUE(bar->_randomizerButtonsPanel->ActiveSelf());
    EXPECT_FALSE(bar->_mainButtonsPanel->ActiveSelf());
    bar->_presetDropdown->SetValue(3);
    EXPECT_EQ(selected.back(), "Mine");
    EXPECT_TRUE(bar->_mainButtonsPanel->ActiveSelf());
}

} // namespace
