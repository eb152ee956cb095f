/*
 * Works the bag mapping setup screen as a player would, by choosing list entries, clicking buttons
 * and picking clubs, and checks what reaches the game, the presets and the stored settings. The
 * fixture clears the shared login, storage, blur and language state, then builds the screen on a
 * canvas and records its two events. A test may sign a user in, opens the screen with an optional
 * saved setup and edits it through the helpers. Guests keep presets in the key-value store and
 * signed-in users in their settings. Rebuilding the canvas without clearing that state shows what
 * was really saved.
 */
#include "accounts/LoginManager.h"
#include "accounts/LoginTestSupport.h"
#include "app/localization/LocalizationManager.h"
#include "app/screens/BlurManager.h"
#include "app/screens/ScreenController.h"
#include "app/settings/UserSettings.h"
#include "data/User.h"
#include "engine/EngineTestSupport.h"
#include "engine/input/InputQueue.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "games/improvement/GameImprovementModel.h"
#include "games/improvement/bagmapping/BagMappingSetupView.h"
#include "games/improvement/setup/SetupPresetsView.h"
#include "hud/views/ClubSelectionDropdown.h"
#include "hud/views/ClubSelectionPanel.h"
#include "hud/views/ClubSelectionToggle.h"
#include "simulation/clubs/Club.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using games::BagMappingSetupPreset;
using games::BagMappingSetupView;

std::string Localized(std::string_view key) { return app::LocalizationManager::GetLocalizedString(key); }

// One recorded Apply, used for both events. An update during a game carries only clubs and
// handedness, so its four numbers are left at 0 and mean nothing.
struct Completed
{
    int shots;
    int best;
    float gap;
    float tolerance;
    bool lefty;
    std::vector<std::string> clubs;
};

// Reduces the setups to names so that whole lists can be compared. A club without a name becomes
// an empty string and keeps its place.
std::vector<std::string> Names(const std::vector<games::BagMappingPointSetup>& setups)
{
    std::vector<std::string> names;
    for (const auto& setup : setups)
        names.push_back(setup.ClubInfo.ClubName.value_or(""));
    return names;
}

/// The setup screen on a canvas with its navigator, nobody signed in, an empty store; every
/// Apply recorded.
class BagMappingSetupViewTest : public engine::testing::EngineTest
{
  protected:
    // The shared state is cleared and the recording target set before the screen is built, so
    // nothing left by an earlier test can reach the new view.
    BagMappingSetupViewTest()
    {
        ResetState();
        accounts::LoginManager::SetUserUpdateTarget(&target);
        Build();
    }

    // The target is a member of this fixture, so the login manager must let go of its address
    // before the fixture is destroyed.
    ~BagMappingSetupViewTest() override
    {
        ResetState();
        accounts::LoginManager::SetUserUpdateTarget(nullptr);
    }

    // Makes a fresh canvas, view and navigator and subscribes to the new view. The recorded lists
    // are not cleared, so after a rebuild they still hold the earlier entries.
    void Build()
    {
        canvas = &engine::DefaultControls::CreateCanvas("Canvas")->Owner();
        view = &games::BuildBagMappingSetupView(*canvas);
        navigator = canvas->AddComponent<app::ScreenController>();
        view->OnSetupCompleted.Subscribe(
            [this](int shots, int best, float gap, float tolerance, bool lefty,
                   const std::vector<games::BagMappingPointSetup>& clubs) {
                // The clubs arrive by reference and are copied as names, so the record stays valid
                // after the event.
                completed.push_back({shots, best, gap, tolerance, lefty, Names(clubs)});
            });
        view->OnSetupUpdated.Subscribe(
            [this](const std::vector<games::BagMappingPointSetup>& clubs, bool lefty) {
                updated.push_back({0, 0, 0.0f, 0.0f, lefty, Names(clubs)});
            });
    }

    /// The screen gone and built again, as after leaving the range and coming back.
    void Rebuild()
    {
        // The step lets the old canvas go before the new one is built. Login state and the store
        // are left alone, which is what makes this a test of persistence.
        engine::Destroy(canvas);
        Step();
        Build();
    }

    // Initialises the view before it is shown. An empty optional means there is no last setup to
    // restore. The assertion ends only this helper, so a failure to show the screen is reported
    // while the calling test runs on.
    void Open(const std::optional<BagMappingSetupPreset>& saved)
    {
        view->Init(saved, &model, nullptr);
        ASSERT_EQ(navigator->ShowScreen<BagMappingSetupView>(), view);
        Step();
    }

    // Signs in one user as both master and current and returns that same object. Tests can
    // therefore change its settings before opening the screen and read what the screen stored in
    // them afterwards.
    std::shared_ptr<data::User> SignIn(bool metric = false)
    {
        auto user = std::make_shared<data::User>();
        user->Id = 7;
        user->NickName = "ann";
        user->MorvaneId = "id-ann";
        user->Settings().IsMetricDistancesEnabled = metric;
        accounts::LoginManager::SetMasterUser(user);
        accounts::LoginManager::SetCurrentUser(user);
        accounts::LoginManager::SetUserLoggedIn(true);
        return user;
    }

    // A disabled button swallows the click, as it would for a player, and the test notices only by
    // the missing effect.
    static void Click(engine::Button* button)
    {
        ASSERT_NE(button, nullptr);
        if (button->IsInteractable())
            button->onClick.Invoke();
    }

    // Finds the object by its path below the canvas, so these clicks also depend on the names in
    // the hierarchy.
    void Click(std::string_view path)
    {
        engine::SceneObject* object = canvas->FindChild(path);
        ASSERT_NE(object, nullptr) << path;
        Click(object->GetComponent<engine::Button>());
    }

    hud::ClubSelectionDropdown& Slot(int index) { return *view->_clubSlots[static_cast<std::size_t>(index)].Get(); }

    /// Opens the slot's club list and clicks the club's tile there, by the tile's name.
    void PickClub(int slot, std::string_view clubName)
    {
        // Slots are numbered from 0 in the object names, the same as in Slot.
        Click("BagMappingSetupView/ClubSlots/ClubSlot" + std::to_string(slot));
        Step();
        // Inactive children are included in the search, so a list that failed to open is found and
        // reported as closed.
        auto* panel = canvas->GetComponentInChildren<hud::ClubSelectionPanel>(true);
        ASSERT_TRUE(panel->Owner().ActiveSelf()) << "the club list opens";
        // Tiles are named by club id and not by club name, so the id is looked up first.
        const std::string tile = "ClubSelectionPanel/Club_" + simulation::Club::GetClubInfoByName(clubName).ClubId;
        Click(tile);
        Step();
        EXPECT_EQ(Slot(slot).ClubInfo().ClubName, std::optional<std::string>(clubName)) << tile;
    }

    // Selects the first entry with exactly this text. The value is set directly and not by a
    // click, so the helper asserts for itself that the list is enabled. A text that is not offered
    // fails the test.
    static void Choose(const engine::Ref<engine::Dropdown>& list, std::string_view text)
    {
        for (std::size_t i = 0; i < list->options.size(); ++i)
            if (list->options[i].text == text)
            {
                ASSERT_TRUE(list->IsInteractable()) << text;
                list->SetValue(static_cast<int>(i));
                return;
            }
        FAIL() << "no entry " << text;
    }

    // Uses a checked index, so an empty list raises an error and does not read past its end.
    static std::string Shown(const engine::Ref<engine::Dropdown>& list)
    {
        return list->options.at(static_cast<std::size_t>(list->Value())).text;
    }

    static std::vector<std::string> Entries(const engine::Ref<engine::Dropdown>& list)
    {
        std::vector<std::string> texts;
        for (const auto& option : list->options)
            texts.push_back(option.text);
        return texts;
    }

    // Opens the name field, types the name and confirms. It does not check the outcome: an
    // incomplete setup is refused and the field stays open, which the caller has to close or
    // expect.
    void SaveAs(const std::string& name)
    {
        games::SetupPresetsView& bar = *view->_setupPresetsView.Get();
        Click(bar._savePresetButton.Get());
        bar._presetNameInput->SetText(name);
        Click(bar._saveButton.Get());
    }

    [[nodiscard]] bool ApplyEnabled() const { return view->_applyButton->Interactable(); }

    // Everything here outlives a single fixture, so it is reset both before and after each test.
    // English is set because some expected texts are literals, and deleting the store removes
    // guest presets of earlier tests.
    static void ResetState()
    {
        accounts::LoginManager::ClearLoginState();
        accounts::LoginManager::SetInternetAvailable(false);
        app::BlurManager::Reset();
        engine::KeyValueStore::Instance().DeleteAll();
        app::LocalizationManager::SetLanguage(app::LocalizationManager::Localization::English, false);
    }

    // Records each user update the login manager passes on. Its list tells a stored choice from
    // one that only changed the screen.
    accounts::test::RecordingUserTarget target;
    games::GameImprovementModel model{nullptr};
    engine::SceneObject* canvas = nullptr;
    BagMappingSetupView* view = nullptr;
    app::ScreenController* navigator = nullptr;
    std::vector<Completed> completed;
    std::vector<Completed> updated;
};

// Follows a guest from the official defaults through one game: editing, the first Apply, and a
// change made while the game runs.
TEST_F(BagMappingSetupViewTest, AGuestsFirstSetupIsEditedByClicksAndApplied)
{
    Open(BagMappingSetupPreset::GetDefault());
    const std::string undefined = simulation::Club::UndefinedClubInfo().UniqueId();
    // The official setup uses all 13 slots but names no clubs, which is why Apply is still
    // disabled further down.
    for (int i = 0; i < BagMappingSetupView::kClubSlotCount; ++i)
        EXPECT_EQ(Slot(i).ClubInfo().UniqueId(), undefined) << i;
    EXPECT_EQ(Shown(view->_numberOfPoints), "13");
    EXPECT_EQ(Shown(view->_shotsPerTarget), "5");
    EXPECT_EQ(Shown(view->_bestShotsSelected), "5");
    EXPECT_EQ(Shown(view->_intendedGap), "7");
    EXPECT_EQ(Shown(view->_gapTolerance), "2");
    // The slider stands at 1 for right-handed and 0 for left-handed, as the lefty flag shows after
    // the Apply.
    EXPECT_FLOAT_EQ(view->_handednessSlider->Value(), 1.0f);
    EXPECT_EQ(view->_setupPresetsView->SelectedText(), Localized(BagMappingSetupView::kOfficialPresetKey))
        << "no entry is called DEFAULT";
    EXPECT_FALSE(ApplyEnabled()) << "slots at the undefined club name no club to map";

    // Three points enable slots 0 to 2, so index 3 is the first one out of use.
    Choose(view->_numberOfPoints, "3");
    EXPECT_TRUE(Slot(2)._button->Interactable());
    EXPECT_FALSE(Slot(3)._button->Interactable());
    PickClub(0, "7 IRON");
    PickClub(1, "8 IRON");
    // Two of the three slots are filled, so the setup is still incomplete.
    EXPECT_FALSE(ApplyEnabled());
    PickClub(2, "9 IRON");
    EXPECT_TRUE(ApplyEnabled()) << "the clubs in use are all chosen; the slots beyond do not count";
    // The shots come first because changing them sets the best shots to the same number. In the
    // other order the 4 would be overwritten by 6.
    Choose(view->_shotsPerTarget, "6");
    Choose(view->_bestShotsSelected, "4");
    view->_handednessSlider->SetValue(0.0f);

    Click("BagMappingSetupView/ApplyButton");
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0].shots, 6);
    EXPECT_EQ(completed[0].best, 4);
    EXPECT_FLOAT_EQ(completed[0].gap, 7.0f);
    EXPECT_FLOAT_EQ(completed[0].tolerance, 2.0f);
    EXPECT_TRUE(completed[0].lefty);
    // Only the three slots in use are handed over, in slot order, although the screen has 13.
    EXPECT_EQ(completed[0].clubs, (std::vector<std::string>{"7 IRON", "8 IRON", "9 IRON"}));

    // The first Apply starts the game and locks what would change its rules, together with the
    // preset list.
    EXPECT_FALSE(view->_shotsPerTarget->Interactable());
    EXPECT_FALSE(view->_resetButton->Interactable());
    EXPECT_FALSE(view->_setupPresetsView->_presetDropdown->Interactable());

    // During the game only the clubs and the handedness change.
    view->BlockTarget(0, true);
    // Blocking target 0 locks that slot alone, so the next line can still change the club in slot
    // 1.
    EXPECT_FALSE(Slot(0)._button->Interactable());
    PickClub(1, "PW");
    view->_handednessSlider->SetValue(1.0f);
    Click("BagMappingSetupView/ApplyButton");
    // The second Apply goes out through the update event. The number of completed setups stays at
    // 1, so no second game is started.
    EXPECT_EQ(completed.size(), 1u);
    ASSERT_EQ(updated.size(), 1u);
    EXPECT_EQ(updated[0].clubs, (std::vector<std::string>{"7 IRON", "PW", "9 IRON"}));
    EXPECT_FALSE(updated[0].lefty);
}

// The number of shots as listed, and the best-shot entries that must then be offered.
struct BestShotsCase
{
    const char* shots;
    std::vector<std::string> offered;
};

// Joins the screen fixture with the parameter interface, so each case gets a freshly built screen.
class BagMappingBestShots : public BagMappingSetupViewTest, public ::testing::WithParamInterface<BestShotsCase>
{
};

// The entries run from 3 up to the shots per club, and the highest is preselected so that all
// shots count until the player lowers it.
TEST_P(BagMappingBestShots, StartEqualToTheShotsPerClub)
{
    Open(std::nullopt);
    Choose(view->_shotsPerTarget, GetParam().shots);
    EXPECT_EQ(Entries(view->_bestShotsSelected), GetParam().offered);
    EXPECT_EQ(Shown(view->_bestShotsSelected), GetParam().shots);
}

// With 3 shots only one entry is left. 6 and 10 both raise the number from the default 5, so the
// list must grow as well as shrink.
INSTANTIATE_TEST_SUITE_P(Rules, BagMappingBestShots,
                         ::testing::Values(BestShotsCase{"6", {"3", "4", "5", "6"}}, BestShotsCase{"3", {"3"}},
                                           BestShotsCase{"10", {"3", "4", "5", "6", "7", "8", "9", "10"}}));

// The screen lists whole metres, but the game and the preset work in yards, at 1.09361 yards to
// the metre.
TEST_F(BagMappingSetupViewTest, MetricGapsReachTheGameAndThePresetInYards)
{
    std::shared_ptr<data::User> user = SignIn(/*metric=*/true);
    Open(std::nullopt);
    EXPECT_EQ(Shown(view->_intendedGap), "6") << "the official 7 yards are 6.4 m";
    Choose(view->_numberOfPoints, "2");
    PickClub(0, "7 IRON");
    PickClub(1, "8 IRON");
    Choose(view->_intendedGap, "10");
    // The preset is saved before Apply, because Apply locks the preset list.
    SaveAs("Metric");
    Click("BagMappingSetupView/ApplyButton");
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_NEAR(completed[0].gap, 10.9361f, 1e-4f);
    // The tolerance was not touched. Its 2 yards are 1.83 m and listed as 2, and the listed value
    // is what is converted: 2 x 1.09361 = 2.18722 yards.
    EXPECT_NEAR(completed[0].tolerance, 2.0f * 1.09361f, 1e-4f);

    // For a signed-in user the preset goes to the user's own settings, already in yards.
    const auto stored = user->Settings().BMSettings().GetPreset("Metric");
    ASSERT_TRUE(stored.has_value());
    EXPECT_NEAR(stored->IntendedGap, 10.9361f, 1e-4f);

    // The same preset in yards keeps its distance: 10.94 yards are listed as 11.
    user->Settings().IsMetricDistancesEnabled = false;
    // A new screen is needed so that its lists are filled in yards after the unit has been
    // switched.
    Rebuild();
    Open(std::nullopt);
    ASSERT_TRUE(view->_setupPresetsView->SetPreset("Metric"));
    EXPECT_EQ(Shown(view->_intendedGap), "11");
    EXPECT_EQ(Shown(view->_numberOfPoints), "2");
}

// Covers the life of a guest preset: refused while clubs are missing, stored when complete, found
// again on a new screen, and deleted for good.
TEST_F(BagMappingSetupViewTest, AGuestsPresetsSurviveARestartAndAnIncompleteOneIsRefused)
{
    Open(BagMappingSetupPreset::GetDefault());
    // All 13 slots are still undefined here, so the save must be refused before anything is
    // written to the store.
    SaveAs("Broken");
    EXPECT_FALSE(engine::KeyValueStore::Instance().HasKey(BagMappingSetupView::kGuestPresetsKey));
    // The one entry is the official preset, which is in the list without being stored.
    EXPECT_EQ(view->_setupPresetsView->OptionTexts().size(), 1u) << "a refused preset gets no entry";
    EXPECT_TRUE(Logged("Preset BagMappingSetupPreset with name Broken is not correct"));
    // The refused save left the name field open, so it is closed before the setup is edited
    // further.
    Click(view->_setupPresetsView->_cancelButton.Get());

    Choose(view->_numberOfPoints, "2");
    PickClub(0, "DRIVER");
    PickClub(1, "3 WOOD");
    Choose(view->_gapTolerance, "4");
    SaveAs("Long");
    const std::string stored = engine::KeyValueStore::Instance().GetString(BagMappingSetupView::kGuestPresetsKey);
    // A guest's last setup is not kept with the presets, so the field is written as null.
    EXPECT_NE(stored.find(R"("LastGameSettings":null)"), std::string::npos) << stored;

    Rebuild();
    Open(BagMappingSetupPreset::GetDefault());
    const std::vector<std::string> texts = view->_setupPresetsView->OptionTexts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1], "Long");
    ASSERT_TRUE(view->_setupPresetsView->SetPreset("Long"));
    // Both clubs and the tolerance return, so the whole setup was stored and not just its name.
    EXPECT_EQ(Slot(0).ClubInfo().ClubName, std::optional<std::string>("DRIVER"));
    EXPECT_EQ(Slot(1).ClubInfo().ClubName, std::optional<std::string>("3 WOOD"));
    EXPECT_EQ(Shown(view->_gapTolerance), "4");
    EXPECT_TRUE(ApplyEnabled());
    EXPECT_TRUE(view->_setupPresetsView->_deletePresetButton->Interactable());

    // Deleting asks first, and the popup needs a step before its button can be found. The rebuild
    // afterwards shows that the entry is gone from the store and not only from the list.
    Click(view->_setupPresetsView->_deletePresetButton.Get());
    Step();
    Click("DeleteConfirmPopup/ConfirmButton");
    Step();
    Rebuild();
    Open(std::nullopt);
    EXPECT_EQ(view->_setupPresetsView->OptionTexts().size(), 1u);
}

TEST_F(BagMappingSetupViewTest, AnUnreadableGuestEntryGivesNoPresetsAndIsReplacedAtTheNextStore)
{
    // Valid JSON of the wrong shape: Clubs is a number where a list is expected. The screen must
    // still open, with the official preset alone.
    engine::KeyValueStore::Instance().SetString(BagMappingSetupView::kGuestPresetsKey, R"({"Presets":[{"Clubs":7}]})");
    Open(std::nullopt);
    EXPECT_EQ(view->_setupPresetsView->OptionTexts().size(), 1u);
    // Choosing a preset stores the settings, which replaces the unreadable text with an empty
    // list.
    view->_setupPresetsView->SetDefaultOption();
    const auto read = BagMappingSetupView::ReadGuestPresets();
    EXPECT_TRUE(read.Presets().empty());
    EXPECT_NE(
        engine::KeyValueStore::Instance().GetString(BagMappingSetupView::kGuestPresetsKey).find(R"("Presets":[])"),
        std::string::npos);
}

// Opening must not count as a choice. Only what the user picks afterwards changes the last setup
// and is sent on through the user update.
TEST_F(BagMappingSetupViewTest, OpeningForASignedInUserKeepsTheLastSetupAndSendsNoUpdate)
{
    std::shared_ptr<data::User> user = SignIn();
    user->Settings().IsLefty = true;
    BagMappingSetupPreset mine("Mine");
    mine.Clubs = {"7 IRON", "8 IRON"};
    user->Settings().BMSettings().AddPreset(mine);
    BagMappingSetupPreset last("CurrentSetup"); // no bar entry: a repeat's or a deleted preset's values
    last.Clubs = {"PW", "GW", "SW"};
    last.ShotsPerPoint = 7;
    user->Settings().BMSettings().LastGameSettings = last;

    Open(user->Settings().BMSettings().LastGameSettings);
    // The values restored into the lists change them, so this would fail if such changes were
    // taken for edits by the user.
    EXPECT_TRUE(target.written.empty()) << "opening the screen stores nothing";
    ASSERT_TRUE(user->Settings().BMSettings().LastGameSettings.has_value());
    EXPECT_EQ(user->Settings().BMSettings().LastGameSettings->PresetName(), "CurrentSetup");
    // The bar has no entry named CurrentSetup and falls back to the official name, while the lists
    // below show the values of the last setup: 3 clubs and 7 shots.
    EXPECT_EQ(view->_setupPresetsView->SelectedText(), Localized(BagMappingSetupView::kOfficialPresetKey));
    EXPECT_EQ(Shown(view->_numberOfPoints), "3");
    EXPECT_EQ(Shown(view->_shotsPerTarget), "7");
    EXPECT_EQ(Slot(2).ClubInfo().ClubName, std::optional<std::string>("SW"));
    // The user is left-handed, but the restored setup has its own handedness and that one counts
    // here.
    EXPECT_FLOAT_EQ(view->_handednessSlider->Value(), 1.0f);

    // The official preset takes the player's handedness.
    view->_setupPresetsView->SetDefaultOption();
    EXPECT_FLOAT_EQ(view->_handednessSlider->Value(), 0.0f);
    ASSERT_EQ(target.written.size(), 1u) << "a choice of the user is stored through the user update";
    EXPECT_EQ(user->Settings().BMSettings().LastGameSettings->PresetName(), BagMappingSetupView::kOfficialPresetKey);

    // Each selection in the bar becomes the last setup, replacing the one before.
    ASSERT_TRUE(view->_setupPresetsView->SetPreset("Mine"));
    EXPECT_EQ(user->Settings().BMSettings().LastGameSettings->PresetName(), "Mine");
    SaveAs("Irons");
    // A newly saved preset goes to the front of the list, ahead of Mine.
    EXPECT_EQ(user->Settings().BMSettings().Presets().front().PresetName(), "Irons");
    EXPECT_EQ(target.written.back().Settings().BMSettings().Presets().size(), 2u);
    // Nothing of a signed-in user may end up in the guest store.
    EXPECT_TRUE(engine::KeyValueStore::Instance().GetString(BagMappingSetupView::kGuestPresetsKey).empty());
}

// Saving under an existing name replaces that preset only if the new setup is complete. Here the
// refusal must leave the stored two clubs as they were.
TEST_F(BagMappingSetupViewTest, SavingAnIncompleteSetupOverAPresetKeepsTheStoredOne)
{
    std::shared_ptr<data::User> user = SignIn();
    BagMappingSetupPreset mine("Mine");
    mine.Clubs = {"7 IRON", "8 IRON"};
    user->Settings().BMSettings().AddPreset(mine);
    Open(std::nullopt);
    ASSERT_TRUE(view->_setupPresetsView->SetPreset("Mine"));
    Choose(view->_numberOfPoints, "3"); // the third slot is still at the undefined club
    SaveAs("Mine");
    EXPECT_TRUE(view->_setupPresetsView->_editContent->ActiveSelf()) << "the refusal keeps the name field open";
    const auto stored = user->Settings().BMSettings().GetPreset("Mine");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->Clubs.size(), 2u);
}

// Edits that were not applied are dropped on leaving, whether by the button on the screen or by
// the back key.
TEST_F(BagMappingSetupViewTest, LeavingByBackRestoresTheLastSnapshot)
{
    Open(std::nullopt);
    // This also moves the best shots to 8 and lengthens their list to six entries. The restore
    // must bring back the value 5 and the three entries 3, 4 and 5, and not just the number of
    // shots.
    Choose(view->_shotsPerTarget, "8");
    Choose(view->_numberOfPoints, "4");
    Click("BagMappingSetupView/BackButton");
    Step();
    EXPECT_FALSE(view->Owner().ActiveSelf());
    EXPECT_EQ(Shown(view->_shotsPerTarget), "5");
    EXPECT_EQ(Shown(view->_bestShotsSelected), "5");
    EXPECT_EQ(Entries(view->_bestShotsSelected).size(), 3u);
    EXPECT_EQ(Shown(view->_numberOfPoints), "13");
    // Four points had disabled the last slot, so the restore must enable the slots again too.
    EXPECT_TRUE(Slot(12)._button->Interactable());

    // The screen is shown again without a new Init, so it must have kept a usable state after
    // being left.
    ASSERT_EQ(navigator->ShowScreen<BagMappingSetupView>(), view);
    Choose(view->_gapTolerance, "9");
    // The key press goes into the input queue and takes effect in the step that follows.
    GetEngine().Input().PressBack();
    Step(0.1);
    EXPECT_EQ(Shown(view->_gapTolerance), "2") << "the back key restores as the back button does";
}

// A preset that does not fit is dropped as a whole. Its 9 shots are not taken over either, so the
// official 5 appears beside undefined clubs.
TEST_F(BagMappingSetupViewTest, APresetThatCannotBeShownIsLoggedAndTheOfficialOneTakesItsPlace)
{
    BagMappingSetupPreset tooMany("Many");
    tooMany.Clubs.assign(14, "7 IRON");
    tooMany.ShotsPerPoint = 9;
    Open(tooMany);
    EXPECT_TRUE(Logged("14 clubs for 13 slots"));
    EXPECT_EQ(Shown(view->_shotsPerTarget), "5");
    EXPECT_EQ(Slot(0).ClubInfo(), simulation::Club::UndefinedClubInfo());
}

// Deinit ends the use of the screen until the next Init. Reinit unlocks it after a game so that it
// can configure another one.
TEST_F(BagMappingSetupViewTest, DeinitAndReinitPrepareTheNextGame)
{
    Open(std::nullopt);
    view->Deinit();
    EXPECT_TRUE(Slot(1)._button->Interactable());
    EXPECT_FALSE(Slot(2)._button->Interactable()) << "the first entry, 2 clubs";
    EXPECT_FALSE(view->IsInited());

    // All clubs are named, so Apply is enabled as soon as this setup is opened.
    BagMappingSetupPreset repeat("CurrentSetup");
    repeat.Clubs = {"7 IRON", "8 IRON", "9 IRON"};
    Open(repeat);
    Click("BagMappingSetupView/ApplyButton");
    ASSERT_EQ(completed.size(), 1u);
    view->Reinit();
    EXPECT_TRUE(view->_shotsPerTarget->Interactable());
    EXPECT_TRUE(view->_setupPresetsView->_presetDropdown->Interactable());
    // The same view is opened again without a rebuild, so any lock left from the first game would
    // still be in force here.
    Open(repeat);
    Click("BagMappingSetupView/ApplyButton");
    EXPECT_EQ(completed.size(), 2u) << "after Reinit an Apply configures a new game";
    // Had Reinit not cleared the running game, the second Apply would have been recorded as an
    // update.
    EXPECT_TRUE(updated.empty());
}

} // namespace
