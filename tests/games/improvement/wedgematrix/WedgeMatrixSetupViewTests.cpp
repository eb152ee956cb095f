/*
 * Drives the wedge matrix setup screen the way a player would, by clicking buttons and choosing
 * list entries, and checks what it shows, stores and reports. The fixture builds the screen on a
 * canvas and turns its two events into records: one list for setups that start a game, one for
 * changes made during a game. Tests open the screen with a saved setup or none, edit it through
 * the helpers, apply it and compare the records. Presets go to the key-value store for a guest and
 * to the user's settings when somebody is signed in, so login state and store are reset around
 * each test.
 */
#include "accounts/LoginManager.h"
#include "accounts/LoginTestSupport.h"
#include "app/localization/LocalizationManager.h"
#include "app/screens/BlurManager.h"
#include "app/screens/ScreenController.h"
#include "app/settings/UserSettings.h"
#include "data/User.h"
#include "engine/EngineTestSupport.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "games/improvement/GameImprovementModel.h"
#include "games/improvement/setup/SetupPresetsView.h"
#include "games/improvement/wedgematrix/WedgeMatrixSetupView.h"
#include "hud/views/ClubSelectionDropdown.h"
#include "hud/views/ClubSelectionPanel.h"
#include "hud/views/SwingSelectionDropdown.h"
#include "simulation/clubs/Club.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{

using games::WedgeMatrixSetupPreset;
using games::WedgeMatrixSetupView;
using hud::SwingTypes;

std::string Localized(std::string_view key) { return app::LocalizationManager::GetLocalizedString(key); }

// Flat copy of what an event reported, so that tests can compare it after the event's arguments
// are gone. Records of updates leave shots and best at 0, because that event carries neither.
struct Applied
{
    int shots = 0;
    int best = 0;
    bool lefty = false;
    bool total = false;
    std::vector<std::string> clubs;
    std::vector<SwingTypes> swings;
};

// Collects one club name per point, in point order, and takes the swing lengths from the first
// point alone. No points give two empty lists. The shot counts and flags are left for the caller
// to fill in.
Applied Describe(const std::vector<games::WedgeMatrixPointSetup>& points)
{
    Applied applied;
    for (const auto& point : points)
        applied.clubs.push_back(point.ClubInfo.ClubName.value_or(""));
    if (!points.empty())
        applied.swings = points.front().SwingTypeList;
    return applied;
}

/// The setup screen on a canvas with its navigator, nobody signed in, an empty store; every
/// Apply recorded.
class WedgeMatrixSetupViewTest : public engine::testing::EngineTest
{
  protected:
    WedgeMatrixSetupViewTest()
    {
        // The reset comes before Build so that the screen is created with an empty store, nobody
        // signed in and English texts.
        ResetState();
        accounts::LoginManager::SetUserUpdateTarget(&target);
        Build();
    }

    ~WedgeMatrixSetupViewTest() override
    {
        ResetState();
        // The target is a member of this fixture, so the login manager has to let go of it before
        // the members are destroyed.
        accounts::LoginManager::SetUserUpdateTarget(nullptr);
    }

    // Sets the three raw pointers anew and subscribes to the new view, so pointers taken from an
    // earlier screen must not be used after a second call. The records are not cleared and keep
    // growing across a rebuild.
    void Build()
    {
        canvas = &engine::DefaultControls::CreateCanvas("Canvas")->Owner();
        view = &games::BuildWedgeMatrixSetupView(*canvas);
        navigator = canvas->AddComponent<app::ScreenController>();
        view->onSetupCompleted.Subscribe(
            [this](int shots, int best, bool lefty, bool total, const std::vector<games::WedgeMatrixPointSetup>& points)
            {
                Applied applied = Describe(points);
                applied.shots = shots;
                applied.best = best;
                applied.lefty = lefty;
                applied.total = total;
                completed.push_back(applied);
            });
        view->onSetupUpdated.Subscribe(
            [this](const std::vector<games::WedgeMatrixPointSetup>& points, bool lefty, bool total)
            {
                Applied applied = Describe(points);
                applied.lefty = lefty;
                applied.total = total;
                updated.push_back(applied);
            });
    }

    /// The screen gone and built again, as after leaving the range and coming back.
    void Rebuild()
    {
        // Login state and store are left alone here, so a preset seen on the new screen must have
        // come from one of them or from the argument of Open.
        engine::Destroy(canvas);
        Step();
        Build();
    }

    // Init comes before ShowScreen, so the screen already has its setup when it appears. Without a
    // saved setup it starts from the built-in preset: LW, SW, GW and PW, five shots. A failed
    // assertion leaves only this helper, not the calling test.
    void Open(const std::optional<WedgeMatrixSetupPreset>& saved)
    {
        view->Init(saved, &model, nullptr);
        ASSERT_EQ(navigator->ShowScreen<WedgeMatrixSetupView>(), view);
        Step();
    }

    // Makes one shared user both master and current, and returns it so that a test can prepare or
    // inspect the very settings the screen works on. Call it before Open.
    std::shared_ptr<data::User> SignIn()
    {
        auto user = std::make_shared<data::User>();
        user->Id = 7;
        user->NickName = "ann";
        user->MorvaneId = "id-ann";
        accounts::LoginManager::SetMasterUser(user);
        accounts::LoginManager::SetCurrentUser(user);
        accounts::LoginManager::SetUserLoggedIn(true);
        return user;
    }

    static void Click(engine::Button* button)
    {
        ASSERT_NE(button, nullptr);
        // A disabled button swallows the click, as it would for a player. Tests can therefore
        // click anywhere, but a click without effect is noticed only by the checks that follow it.
        if (button->IsInteractable())
            button->onClick.Invoke();
    }

    // The path runs from the canvas through object names separated by slashes, so renaming an
    // object in the screen breaks the tests that click it.
    void Click(std::string_view path)
    {
        engine::SceneObject* object = canvas->FindChild(path);
        ASSERT_NE(object, nullptr) << path;
        Click(object->GetComponent<engine::Button>());
    }

    void Apply() { Click("WedgeMatrixSetupView/ApplyButton"); }

    // Slots are counted from 0, so the four clubs are 0 to 3. Reading the slot from the view on
    // each call also keeps this right after a rebuild.
    hud::ClubSelectionDropdown& Club(int index) { return *view->_clubsPopups[static_cast<std::size_t>(index)].Get(); }
    hud::SwingSelectionDropdown& Swing(int index)
    {
        return *view->_swingsPopups[static_cast<std::size_t>(index)].Get();
    }

    [[nodiscard]] static bool Marked(const engine::Ref<engine::SceneObject>& error) { return error->ActiveSelf(); }

    /// Opens the slot's club list and clicks the club's tile there.
    void PickClub(int slot, std::string_view clubName)
    {
        Click("WedgeMatrixSetupView/ClubSlots/ClubSlot" + std::to_string(slot));
        Step();
        std::string id = simulation::Club::GetClubInfoByName(clubName).ClubId;
        // The tile's object name has a dash where the club id has a slash, because a slash would
        // split the name into two levels of the path.
        std::replace(id.begin(), id.end(), '/', '-');
        Click("WMClubSelectionPanel/Club_" + id);
        Step();
        // Confirms that the choice reached the slot. If the slot's button were disabled, its list
        // would not open and the old club would still be there.
        EXPECT_EQ(Club(slot).ClubInfo().ClubName, std::optional<std::string>(clubName));
    }

    /// Opens the slot's swing list and clicks the swing length there.
    void PickSwing(int slot, std::string_view swingName)
    {
        Click("WedgeMatrixSetupView/SwingSlots/SwingSlot" + std::to_string(slot));
        Step();
        auto* panel = canvas->GetComponentInChildren<hud::SwingSelectionPanel>(true);
        ASSERT_TRUE(panel->Owner().ActiveSelf()) << "the swing list opens";
        Click("WMSwingSelectionPanel/Swing_" + std::string(swingName));
        Step();
        ASSERT_TRUE(Swing(slot).SwingType().has_value());
        EXPECT_EQ(games::SwingTypesName(*Swing(slot).SwingType()), swingName);
    }

    // Finds the entry by its shown text and sets the list to that index. An entry that is not
    // offered, or a list that is disabled, fails the test, so a choice the player could not make
    // never goes through.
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

    static std::string Shown(const engine::Ref<engine::Dropdown>& list)
    {
        // The checked access throws when the list is empty or its value lies outside the entries,
        // instead of reading past the end.
        return list->options.at(static_cast<std::size_t>(list->Value())).text;
    }

    static std::vector<std::string> Entries(const engine::Ref<engine::Dropdown>& list)
    {
        std::vector<std::string> texts;
        for (const auto& option : list->options)
            texts.push_back(option.text);
        return texts;
    }

    // Goes through the preset bar: open the name field, type, confirm. It does not check that the
    // preset was stored, so that tests can also use it for a save that must be refused.
    void SaveAs(const std::string& name)
    {
        games::SetupPresetsView& bar = *view->_presetsView.Get();
        Click(bar._savePresetButton.Get());
        bar._presetNameInput->SetText(name);
        Click(bar._saveButton.Get());
    }

    [[nodiscard]] bool ApplyEnabled() const { return view->_applyButton->Interactable(); }

    // Clears state that is shared by the whole process and would otherwise leak from one test into
    // the next. It runs before and after each test, and fixes the language so that localized texts
    // compare equal.
    static void ResetState()
    {
        accounts::LoginManager::ClearLoginState();
        accounts::LoginManager::SetInternetAvailable(false);
        app::BlurManager::Reset();
        engine::KeyValueStore::Instance().DeleteAll();
        app::LocalizationManager::SetLanguage(app::LocalizationManager::Localization::English, false);
    }

    accounts::test::RecordingUserTarget target;
    games::GameImprovementModel model{nullptr};
    engine::SceneObject* canvas = nullptr;
    WedgeMatrixSetupView* view = nullptr;
    app::ScreenController* navigator = nullptr;
    // Setups that configured a new game, in the order they were applied.
    std::vector<Applied> completed;
    // Changes applied while a game was already configured. A test expects each Apply to land in
    // one of the two lists, not in both.
    std::vector<Applied> updated;
};

// Follows one screen through both of its modes. The first Apply reports a complete new setup and
// locks everything except the clubs; the second reports through the other event and may change
// clubs only.
TEST_F(WedgeMatrixSetupViewTest, AGuestsSetupIsEditedAppliedAndThenOnlyItsClubsChange)
{
    Open(WedgeMatrixSetupPreset::GetDefault());
    EXPECT_EQ(view->_presetsView->SelectedText(), Localized(WedgeMatrixSetupView::kOfficialPresetKey))
        << "no entry is called DEFAULT: the saved setup is shown directly";
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Club(i).ClubInfo().UniqueId(), WedgeMatrixSetupView::ClubsItemsDefault()[i]) << i;
    EXPECT_EQ(Swing(3).SwingType(), std::optional<SwingTypes>(SwingTypes::Full));
    EXPECT_EQ(Shown(view->_numberOfClubsPopup), "4");
    EXPECT_EQ(Shown(view->_numberOfSwingTypesPopup), "4");
    EXPECT_EQ(Shown(view->_shotsPerPointPopup), "5");
    EXPECT_EQ(Shown(view->_bestShotsSelectedPopup), "5");
    // The value 1 stands for right-handed on this slider and for total distance on the next.
    // Moving both to 0 further down gives lefty true and total false.
    EXPECT_FLOAT_EQ(view->_handnessSlider->Value(), 1.0f);
    EXPECT_FLOAT_EQ(view->_distanceSlider->Value(), 1.0f);

    Choose(view->_numberOfClubsPopup, "2");
    Choose(view->_numberOfSwingTypesPopup, "2");
    // The swings are chosen against their natural order, Full before Half, to show that the result
    // follows the slots and is not sorted.
    PickSwing(0, "Full");
    PickSwing(1, "Half");
    PickClub(1, "56°");
    // Shots come before best shots, because choosing 6 shots also selects 6 best shots. In the
    // other order the choice of 4 would be overwritten.
    Choose(view->_shotsPerPointPopup, "6");
    Choose(view->_bestShotsSelectedPopup, "4");
    view->_handnessSlider->SetValue(0.0f);
    view->_distanceSlider->SetValue(0.0f);
    Apply();
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0].shots, 6);
    EXPECT_EQ(completed[0].best, 4);
    EXPECT_TRUE(completed[0].lefty);
    EXPECT_FALSE(completed[0].total);
    EXPECT_EQ(completed[0].clubs, (std::vector<std::string>{"LW", "56°"}));
    EXPECT_EQ(completed[0].swings, (std::vector<SwingTypes>{SwingTypes::Full, SwingTypes::Half}));
    EXPECT_FALSE(view->Owner().ActiveSelf()) << "Apply hides the screen";

    for (const auto* list : {&view->_shotsPerPointPopup, &view->_bestShotsSelectedPopup, &view->_numberOfClubsPopup,
                             &view->_numberOfSwingTypesPopup})
        EXPECT_FALSE((*list)->Interactable());
    EXPECT_FALSE(Swing(0)._button->Interactable());
    EXPECT_FALSE(view->_resetButton->Interactable());
    EXPECT_FALSE(view->_presetsView->_presetDropdown->Interactable());
    EXPECT_TRUE(Club(1)._button->Interactable()) << "the clubs stay open during the game";

    // From the HUD during the game: a second Init keeps the screen as it was left.
    Open(WedgeMatrixSetupPreset::GetDefault());
    EXPECT_EQ(Shown(view->_numberOfClubsPopup), "2");
    // Blocking slot 0 disables that club alone; slot 1 can still be changed from 56° to SW below.
    view->BlockTarget(0, true);
    EXPECT_FALSE(Club(0)._button->Interactable());
    PickClub(1, "SW");
    Apply();
    // The count stays at 1 because this Apply belongs to the running game and raises the update
    // event instead.
    EXPECT_EQ(completed.size(), 1u);
    ASSERT_EQ(updated.size(), 1u);
    EXPECT_EQ(updated[0].clubs, (std::vector<std::string>{"LW", "SW"}));
    EXPECT_EQ(updated[0].swings, (std::vector<SwingTypes>{SwingTypes::Full, SwingTypes::Half}));
}

struct BestShotsCase
{
    const char* shots;
    std::vector<std::string> offered;
};

// The parameter comes in through WithParamInterface because the screen fixture is already a test
// class; TestWithParam would add a second test base.
class WedgeMatrixBestShots : public WedgeMatrixSetupViewTest, public ::testing::WithParamInterface<BestShotsCase>
{
};

// The best shots run from 3 up to the chosen shots, with the highest selected. For 7 shots that is
// 3 to 7 with 7 selected; for 3 shots it is the single entry 3.
TEST_P(WedgeMatrixBestShots, OfferUpToTheShotsPerBlockAndSelectTheLast)
{
    Open(std::nullopt);
    Choose(view->_shotsPerPointPopup, GetParam().shots);
    EXPECT_EQ(Entries(view->_bestShotsSelectedPopup), GetParam().offered);
    EXPECT_EQ(Shown(view->_bestShotsSelectedPopup), GetParam().shots);
}

INSTANTIATE_TEST_SUITE_P(Rules, WedgeMatrixBestShots,
                         ::testing::Values(BestShotsCase{"7", {"3", "4", "5", "6", "7"}}, BestShotsCase{"3", {"3"}}));

TEST_F(WedgeMatrixSetupViewTest, RepeatedClubsOrSwingsInUseAreMarkedAndRefused)
{
    Open(std::nullopt);
    PickClub(2, "SW"); // slots: LW SW SW PW
    Apply();
    EXPECT_TRUE(completed.empty());
    EXPECT_FALSE(Marked(Club(0)._error));
    // Both slots that hold the same club are marked, here 1 and 2, while the unrelated slot 0
    // stays clear.
    EXPECT_TRUE(Marked(Club(1)._error));
    EXPECT_TRUE(Marked(Club(2)._error));
    SaveAs("Twice");
    EXPECT_TRUE(engine::KeyValueStore::Instance().GetString(WedgeMatrixSetupView::NoLoggedInUserPresetsKey).empty())
        << "a repeated club cannot be stored either";
    Click(view->_presetsView->_cancelButton.Get());

    // Two clubs leave only LW and SW in use, so the repeat in slot 2 no longer counts and the
    // slots beyond are disabled.
    Choose(view->_numberOfClubsPopup, "2");
    EXPECT_FALSE(Marked(Club(1)._error)) << "a new number of clubs clears the marks";
    EXPECT_FALSE(Club(2)._button->Interactable());
    EXPECT_FALSE(Club(3)._button->Interactable());

    // This pick has to come before the number of swings drops to 3, since that disables slot 3 and
    // the click would do nothing.
    PickSwing(3, "Half"); // Half twice, but slot 3 is beyond the chosen number
    Choose(view->_numberOfSwingTypesPopup, "3");
    Apply();
    ASSERT_EQ(completed.size(), 1u) << "slots beyond the chosen numbers take no part in the check";
    EXPECT_EQ(completed[0].clubs, (std::vector<std::string>{"LW", "SW"}));
    EXPECT_EQ(completed[0].swings,
              (std::vector<SwingTypes>{SwingTypes::OneQuarter, SwingTypes::Half, SwingTypes::ThreeQuarters}));
}

TEST_F(WedgeMatrixSetupViewTest, RepeatedSwingLengthsAreMarked)
{
    Open(std::nullopt);
    // The slots now hold OneQuarter, Half, Half and Full, so slots 1 and 2 clash. Picking
    // ThreeQuarters for slot 2 later makes all four different again.
    PickSwing(2, "Half");
    Apply();
    EXPECT_TRUE(completed.empty());
    EXPECT_TRUE(Marked(Swing(1)._error));
    EXPECT_TRUE(Marked(Swing(2)._error));
    EXPECT_FALSE(Marked(Club(0)._error));
    PickSwing(2, "ThreeQuarters");
    EXPECT_FALSE(Marked(Swing(1)._error)) << "a new choice clears the marks of its kind";
    Apply();
    EXPECT_EQ(completed.size(), 1u);
}

TEST_F(WedgeMatrixSetupViewTest, ASwingSlotInUseWithoutAChoiceKeepsApplyDisabled)
{
    WedgeMatrixSetupPreset single("CurrentSetup");
    single.Clubs = {"SW"};
    single.SwingTypeList = {SwingTypes::Half};
    Open(single);
    EXPECT_TRUE(ApplyEnabled());
    // Every preset fills the swing slots; a slot that never held a choice stands in for one
    // whose choice got lost.
    engine::Button* button = engine::DefaultControls::CreateButton("EmptySwing", canvas, "");
    auto* empty = button->Owner().AddComponent<hud::SwingSelectionDropdown>();
    empty->_button = button;
    // Slot 1 is replaced while only one swing is in use, so Apply is still enabled. Choosing two
    // swings then brings the empty slot into play.
    view->_swingsPopups[1] = empty;
    Choose(view->_numberOfSwingTypesPopup, "2");
    EXPECT_FALSE(ApplyEnabled());
    // The handler is called directly because Click skips a disabled button. This shows that the
    // handler refuses the setup itself and does not rely on the button's state.
    view->OnApplyButtonClicked();
    EXPECT_TRUE(completed.empty()) << "a game needs a swing length in every slot in use";
    empty->OnSwingSelected(SwingTypes::Full);
    EXPECT_TRUE(ApplyEnabled());
    Apply();
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0].swings, (std::vector<SwingTypes>{SwingTypes::Half, SwingTypes::Full}));
}

// Saves as a guest, rebuilds the screen and finds the preset again, which proves that it was read
// from the store and not kept in the view.
TEST_F(WedgeMatrixSetupViewTest, AGuestsPresetSurvivesARestartAndDeletingSelectsTheBuiltInOne)
{
    Open(std::nullopt);
    Choose(view->_numberOfClubsPopup, "3");
    Choose(view->_numberOfSwingTypesPopup, "2");
    Choose(view->_shotsPerPointPopup, "8");
    SaveAs("Short game");

    Rebuild();
    Open(std::nullopt);
    const std::vector<std::string> texts = view->_presetsView->OptionTexts();
    // Entry 0 is the built-in preset and the guest's own follows it.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1], "Short game");
    ASSERT_TRUE(view->_presetsView->SetPreset("Short game"));
    EXPECT_EQ(Shown(view->_numberOfClubsPopup), "3");
    EXPECT_EQ(Shown(view->_numberOfSwingTypesPopup), "2");
    EXPECT_EQ(Shown(view->_shotsPerPointPopup), "8");
    EXPECT_FALSE(Swing(2)._button->Interactable());

    Click(view->_presetsView->_deletePresetButton.Get());
    Step();
    // Deleting takes two steps: the bar's button opens a popup, and only its confirm button
    // removes the preset.
    Click("WMDeleteConfirmPopup/ConfirmButton");
    Step();
    EXPECT_EQ(view->_presetsView->SelectedText(), Localized(WedgeMatrixSetupView::kOfficialPresetKey));
    EXPECT_EQ(Shown(view->_numberOfClubsPopup), "4") << "the built-in preset is applied";
    EXPECT_EQ(WedgeMatrixSetupView::ReadGuestPresets().Presets().size(), 0u);
}

TEST_F(WedgeMatrixSetupViewTest, ASignedInUsersSavedSetupSelectsItsPresetOrIsShownDirectly)
{
    std::shared_ptr<data::User> user = SignIn();
    WedgeMatrixSetupPreset mine("Mine");
    mine.Clubs = {"GW", "PW"};
    mine.SwingTypeList = {SwingTypes::Full};
    mine.ShotsPerPoint = 4;
    mine.BestShotsSelected = 3;
    // Added straight to the user's settings, not through the screen, so the check for written data
    // below sees only what opening the screen causes.
    user->Settings().WMSettings().AddPreset(mine);

    Open(mine);
    EXPECT_EQ(view->_presetsView->SelectedText(), "Mine") << "a saved setup named after a preset selects it";
    EXPECT_EQ(Shown(view->_bestShotsSelectedPopup), "3");
    EXPECT_TRUE(target.written.empty()) << "opening the screen stores nothing";

    // A repeated Init can keep the screen as it was left, so the second saved setup needs a new
    // screen to be shown.
    Rebuild();
    WedgeMatrixSetupPreset repeat = mine;
    // No preset has this name, so the bar shows the built-in entry while the slots show the saved
    // setup's single club.
    repeat.SetPresetName("CurrentSetup");
    repeat.Clubs = {"LW"};
    Open(repeat);
    EXPECT_EQ(view->_presetsView->SelectedText(), Localized(WedgeMatrixSetupView::kOfficialPresetKey));
    EXPECT_EQ(Shown(view->_numberOfClubsPopup), "1");
    EXPECT_EQ(Club(0).ClubInfo().ClubName, std::optional<std::string>("LW"));

    SaveAs("Lob");
    ASSERT_FALSE(target.written.empty());
    const auto stored = user->Settings().WMSettings().GetPreset("Lob");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->Clubs, std::vector<std::string>{"LW"});
    // A signed-in user's preset goes to the user's settings; the guest entry in the store stays
    // empty.
    EXPECT_TRUE(engine::KeyValueStore::Instance().GetString(WedgeMatrixSetupView::NoLoggedInUserPresetsKey).empty());

    ASSERT_TRUE(view->_presetsView->SetPreset("Mine"));
    // Selecting a preset also records it as the setup of the last game.
    ASSERT_TRUE(user->Settings().WMSettings().LastGameSettings.has_value());
    EXPECT_EQ(user->Settings().WMSettings().LastGameSettings->PresetName(), "Mine");
}

TEST_F(WedgeMatrixSetupViewTest, ThePresetBarRefusesTheBuiltInNameAndItsDeletion)
{
    Open(std::nullopt);
    EXPECT_FALSE(view->CanUseNameCheck(""));
    // The built-in preset is known by its localization key, not by its translated text, so the key
    // is what the name checks compare with.
    EXPECT_FALSE(view->CanUseNameCheck(std::string(WedgeMatrixSetupView::kOfficialPresetKey)));
    EXPECT_TRUE(view->CanUseNameCheck("Mine"));
    EXPECT_FALSE(view->CanDeletePreset(std::string(WedgeMatrixSetupView::kOfficialPresetKey)));
    EXPECT_TRUE(view->OnPresetChangedHandler(std::string(WedgeMatrixSetupView::kOfficialPresetKey)))
        << "changing a built-in preset is accepted and changes nothing";
    EXPECT_TRUE(WedgeMatrixSetupView::ReadGuestPresets().Presets().empty());
}

TEST_F(WedgeMatrixSetupViewTest, APresetThatCannotBeShownIsLoggedAndTheBuiltInOneTakesItsPlace)
{
    WedgeMatrixSetupPreset tooMany("Many");
    // Five clubs do not fit the four slots. The 9 shots are there to show that nothing of the
    // rejected preset is taken over: the screen must show 5.
    tooMany.Clubs.assign(5, "SW");
    tooMany.SwingTypeList = {SwingTypes::Half};
    tooMany.ShotsPerPoint = 9;
    Open(tooMany);
    EXPECT_TRUE(Logged("5 clubs"));
    EXPECT_EQ(Shown(view->_shotsPerPointPopup), "5");
    EXPECT_EQ(Club(1).ClubInfo().ClubName, std::optional<std::string>("SW"));
    EXPECT_EQ(Shown(view->_numberOfClubsPopup), "4");
}

TEST_F(WedgeMatrixSetupViewTest, BackRestoresAndDeinitReinitPrepareTheNextGame)
{
    Open(std::nullopt);
    Choose(view->_shotsPerPointPopup, "8");
    Choose(view->_numberOfClubsPopup, "1");
    // Back drops the unsaved edits: shots return from 8 to 5 and clubs from 1 to 4, which also
    // enables slot 3 again.
    Click("WedgeMatrixSetupView/BackButton");
    Step();
    EXPECT_FALSE(view->Owner().ActiveSelf());
    EXPECT_EQ(Shown(view->_shotsPerPointPopup), "5");
    EXPECT_EQ(Shown(view->_numberOfClubsPopup), "4");
    EXPECT_TRUE(Club(3)._button->Interactable());

    // The screen is shown again without another Init; the setup restored by Back is enough for
    // Apply to start a game.
    ASSERT_EQ(navigator->ShowScreen<WedgeMatrixSetupView>(), view);
    Apply();
    ASSERT_EQ(completed.size(), 1u);
    // Deinit ends the configured game and Reinit unlocks the controls that Apply had locked. After
    // both, the next Apply must count as a new game and not as an update.
    view->Deinit();
    EXPECT_FALSE(view->IsInited());
    view->Reinit();
    EXPECT_TRUE(view->_numberOfSwingTypesPopup->Interactable());
    EXPECT_TRUE(Swing(0)._button->Interactable());
    EXPECT_TRUE(view->_presetsView->_presetDropdown->Interactable());
    Open(std::nullopt);
    Apply();
    EXPECT_EQ(completed.size(), 2u) << "after Reinit an Apply configures a new game";
    EXPECT_TRUE(updated.empty());
}

} // namespace
