/*
 * Drives the skills assessment setup screen through its own controls and checks what it reports,
 * then tests the preset type by itself. The fixture builds the view on a canvas and records its
 * two signals: completed for an Apply that sets up a game, updated for an Apply made while a game
 * is running. A test opens the view with a saved preset or none, changes lists, rows or the
 * slider, applies, and compares the records. Login state, units, language, the key-value store and
 * the random source are shared by the whole process, so the fixture resets them between tests. The
 * preset tests at the end need no view and cover JSON, equality and correctness.
 */
#include "accounts/LoginManager.h"
#include "accounts/LoginTestSupport.h"
#include "app/localization/LocalizationManager.h"
#include "app/screens/BlurManager.h"
#include "app/screens/ScreenController.h"
#include "app/settings/UnitsConverter.h"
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
#include "games/improvement/GameImprovementModel.h"
#include "games/improvement/setup/SetupPresetsView.h"
#include "games/improvement/skills/SkillsAssessmentSetupView.h"
#include "hud/views/ClubSelectionDropdown.h"
#include "hud/views/DistanceSelectionDropdown.h"
#include "simulation/clubs/Club.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using games::SkillAssessmentTargetSetup;
using games::SkillsAssessmentSetupPreset;
using games::SkillsAssessmentSetupView;

// Expected texts are looked up by key, so the tests follow the string table instead of repeating
// its wording.
std::string Localized(std::string_view key) { return app::LocalizationManager::GetLocalizedString(key); }

// A flat copy of one signal's arguments, so checks made later do not depend on the vector the view
// passed by reference.
struct Applied
{
    int shots = 0;
    int best = 0;
    bool lefty = false;
    std::vector<float> distances;
    std::vector<std::string> clubs;
};

// Keeps the distance and club name of each target. A club without a name becomes an empty string,
// so distances and clubs have the same length and share their index.
Applied Record(int shots, int best, bool lefty, const std::vector<SkillAssessmentTargetSetup>& targets)
{
    Applied applied{shots, best, lefty, {}, {}};
    for (const auto& target : targets)
    {
        applied.distances.push_back(target.Distance);
        applied.clubs.push_back(target.ClubInfo.ClubName.value_or(""));
    }
    return applied;
}

/// The setup screen on a canvas with its navigator, nobody signed in, an empty store; every
/// Apply recorded.
class SkillsAssessmentSetupViewTest : public engine::testing::EngineTest
{
  protected:
    // The reset comes before Build, so the view starts with English texts, yards and an empty
    // store, whatever the previous test left behind.
    SkillsAssessmentSetupViewTest()
    {
        ResetState();
        accounts::LoginManager::SetUserUpdateTarget(&target);
        Build();
    }

    // The update target is a member of this fixture and a random source may capture a test's
    // locals, so neither may stay registered for the next test.
    ~SkillsAssessmentSetupViewTest() override
    {
        ResetState();
        accounts::LoginManager::SetUserUpdateTarget(nullptr);
        SkillsAssessmentSetupView::SetRandomSource(nullptr);
    }

    // The handlers capture this and append to the fixture's lists, so records made before a
    // Rebuild are kept and counts run on across it.
    void Build()
    {
        canvas = &engine::DefaultControls::CreateCanvas("Canvas")->Owner();
        view = &games::BuildSkillsAssessmentSetupView(*canvas);
        navigator = canvas->AddComponent<app::ScreenController>();
        view->OnSetupCompleted.Subscribe(
            [this](int shots, int best, bool lefty, const std::vector<SkillAssessmentTargetSetup>& targets)
            { completed.push_back(Record(shots, best, lefty, targets)); });
        // This signal carries no shot counts, so both are recorded as 0; shots and best are
        // meaningful in completed only.
        view->OnSetupUpdated.Subscribe([this](const std::vector<SkillAssessmentTargetSetup>& targets, bool lefty)
                                       { updated.push_back(Record(0, 0, lefty, targets)); });
    }

    // Plays a restart: the old screen goes, but the store and login state stay because ResetState
    // is not called. Build then replaces the three pointers, so references taken from the old view
    // must not be used afterwards.
    void Rebuild()
    {
        engine::Destroy(canvas);
        Step();
        Build();
    }

    // Init fills the view before the navigator shows it. Passing std::nullopt opens it on the
    // default setup. A failed ASSERT returns from this helper only; the calling test goes on.
    void Open(const std::optional<SkillsAssessmentSetupPreset>& saved)
    {
        view->Init(saved, &model, nullptr);
        ASSERT_EQ(navigator->ShowScreen<SkillsAssessmentSetupView>(), view);
        Step();
    }

    // The same user object becomes master and current user, so a test can read through the
    // returned pointer what the view stored in the settings.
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

    // Honours the interactable state as a real click does. A click on a disabled button passes
    // silently, so the test has to check the outcome.
    static void Click(engine::Button* button)
    {
        ASSERT_NE(button, nullptr);
        if (button->IsInteractable())
            button->onClick.Invoke();
    }

    void Apply() { Click(view->_applyButton.Get()); }

    // Rows count from 0 to kTargetRowCount - 1. Rows beyond the chosen number of targets still
    // exist and can be read; they are only disabled.
    hud::DistanceSelectionDropdown& Distance(int row) { return *view->_distanceRows[static_cast<std::size_t>(row)].Get(); }
    hud::ClubSelectionDropdown& Club(int row) { return *view->_clubRows[static_cast<std::size_t>(row)].Get(); }
    // True needs both controls of the row to be on, so false means that at least one of them is
    // off.
    bool RowEnabled(int row) { return Distance(row)._button->Interactable() && Club(row)._button->Interactable(); }

    // Reads all rows, enabled or not: with 3 targets chosen it still returns the distances held by
    // the unused rows.
    std::vector<float> ShownDistances()
    {
        std::vector<float> shown;
        for (int row = 0; row < SkillsAssessmentSetupView::kTargetRowCount; ++row)
            shown.push_back(Distance(row).Value());
        return shown;
    }

    // Picks by visible text because the index depends on what the list currently offers: with 3 to
    // 7 on offer, "4" is index 1. A locked list or a missing entry fails the test instead of being
    // skipped.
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

    // The at call throws when the selected index lies outside the options, including a negative
    // one, which the cast turns into a huge number. A selection left over from a longer list
    // therefore cannot pass unnoticed.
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

    // Takes the player's path: open the name field, type, confirm. The bar may refuse the name, in
    // which case its edit content stays open, so callers check that themselves.
    void SaveAs(const std::string& name)
    {
        games::SetupPresetsView& bar = *view->_setupPresetsView.Get();
        Click(bar._savePresetButton.Get());
        bar._presetNameInput->SetText(name);
        Click(bar._saveButton.Get());
    }

    // Static, as it touches process-wide state only. Clearing the store also removes guest presets
    // saved by an earlier test.
    static void ResetState()
    {
        accounts::LoginManager::ClearLoginState();
        accounts::LoginManager::SetInternetAvailable(false);
        app::BlurManager::Reset();
        app::UnitsConverter::Instance().SetIsMetricsEnabled(false);
        engine::KeyValueStore::Instance().DeleteAll();
        app::LocalizationManager::SetLanguage(app::LocalizationManager::Localization::English, false);
    }

    // Registered by address in the constructor. Its written list shows how many user updates were
    // stored.
    accounts::test::RecordingUserTarget target;
    // Handed to the view by address in Open. Setting its SkillsAssessmentGameData is how a test
    // puts a game in progress.
    games::GameImprovementModel model{nullptr};
    // These three are not owned here: destroying the canvas ends the view and the navigator with
    // it.
    engine::SceneObject* canvas = nullptr;
    SkillsAssessmentSetupView* view = nullptr;
    app::ScreenController* navigator = nullptr;
    // Not cleared during a test, so a size that stays at 1 after a second Apply proves that the
    // other signal was used.
    std::vector<Applied> completed;
    std::vector<Applied> updated;
};

TEST_F(SkillsAssessmentSetupViewTest, AGuestsFirstSetupIsEditedAndAppliedThenOnlyTheTargetsChange)
{
    Open(SkillsAssessmentSetupPreset::GetDefault());
    EXPECT_EQ(ShownDistances(), (std::vector<float>{60, 70, 80, 90, 100, 120, 140, 160, 180, 250}));
    for (int row = 0; row < SkillsAssessmentSetupView::kTargetRowCount; ++row)
    {
        EXPECT_EQ(Club(row).ClubInfo(), simulation::Club::UndefinedClubInfo()) << row;
        EXPECT_TRUE(RowEnabled(row)) << row;
    }
    EXPECT_EQ(Shown(view->_numberOfTargets), "10");
    EXPECT_EQ(Shown(view->_shotsPerTarget), "5");
    EXPECT_EQ(Shown(view->_bestShotsSelected), "5");
    EXPECT_FLOAT_EQ(view->_handednessSlider->Value(), 1.0f);
    EXPECT_EQ(view->_setupPresetsView->SelectedText(), Localized("SkillsAssessment_PresetDefault"))
        << "no entry is called DEFAULT";

    // Four targets leave rows 0 to 3 in use, so row 3 and row 4 are checked as the two sides of
    // the limit.
    Choose(view->_numberOfTargets, "4");
    EXPECT_TRUE(RowEnabled(3));
    EXPECT_FALSE(RowEnabled(4));
    EXPECT_FALSE(RowEnabled(9));
    Club(0).OnClubSelected(simulation::Club::GetClubInfoByName("PW"));
    Distance(1).SetValue(95.0f);
    // The shots come first because changing them resets the best shots to the same number. In the
    // opposite order the 4 would be replaced by 6.
    Choose(view->_shotsPerTarget, "6");
    Choose(view->_bestShotsSelected, "4");
    // The slider stands at 0 for left-handed and 1 for right-handed.
    view->_handednessSlider->SetValue(0.0f);

    Apply();
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0].shots, 6);
    EXPECT_EQ(completed[0].best, 4);
    EXPECT_TRUE(completed[0].lefty);
    // Only the four rows in use are sent, with the 95 set above in place of the default 70.
    EXPECT_EQ(completed[0].distances, (std::vector<float>{60, 95, 80, 90}));
    EXPECT_EQ(completed[0].clubs.front(), "PW");
    EXPECT_EQ(completed[0].clubs.size(), 4u) << "a row at the undefined club is taken as it is";

    // The first Apply fixes the shape of the game, so the lists, the reset button and the preset
    // bar are locked.
    for (const auto* list : {&view->_numberOfTargets, &view->_shotsPerTarget, &view->_bestShotsSelected})
        EXPECT_FALSE((*list)->Interactable());
    EXPECT_FALSE(view->_resetButton->Interactable());
    EXPECT_FALSE(view->_setupPresetsView->_presetDropdown->Interactable());
    EXPECT_TRUE(RowEnabled(1)) << "the rows keep their state";

    // During the game only distances, clubs and handedness change; the played target is blocked.
    view->BlockTarget(0, true);
    EXPECT_TRUE(Logged("Block Target 0 to True"));
    EXPECT_FALSE(RowEnabled(0));
    Distance(2).SetValue(120.0f);
    view->_handednessSlider->SetValue(1.0f);
    Apply();
    EXPECT_EQ(completed.size(), 1u);
    ASSERT_EQ(updated.size(), 1u);
    // The blocked row is still sent with its old 60, so a target keeps its index in the list while
    // a game runs.
    EXPECT_EQ(updated[0].distances, (std::vector<float>{60, 95, 120, 90}));
    EXPECT_FALSE(updated[0].lefty);
    view->BlockTarget(0, false);
    EXPECT_TRUE(RowEnabled(0));
}

// The shots are the text of a list entry, and the offered best shots run from 3 up to that number.
struct BestShotsCase
{
    const char* shots;
    std::vector<std::string> offered;
};

class SkillsAssessmentBestShots : public SkillsAssessmentSetupViewTest,
                                  public ::testing::WithParamInterface<BestShotsCase>
{
};

TEST_P(SkillsAssessmentBestShots, StartEqualToTheShotsPerTarget)
{
    Open(std::nullopt);
    Choose(view->_shotsPerTarget, GetParam().shots);
    EXPECT_EQ(Entries(view->_bestShotsSelected), GetParam().offered);
    EXPECT_EQ(Shown(view->_bestShotsSelected), GetParam().shots);
}

// The second case is the lower end: 3 shots per target leave 3 as the single choice.
INSTANTIATE_TEST_SUITE_P(Rules, SkillsAssessmentBestShots,
                         ::testing::Values(BestShotsCase{"7", {"3", "4", "5", "6", "7"}}, BestShotsCase{"3", {"3"}}));

// The key is the localization key of a preset; the distances are in yards, one per row.
struct OfficialCase
{
    const char* key;
    std::vector<float> distances;
};

class SkillsAssessmentOfficialPresets : public SkillsAssessmentSetupViewTest,
                                        public ::testing::WithParamInterface<OfficialCase>
{
};

TEST_P(SkillsAssessmentOfficialPresets, ShowTheirDistancesInTheListedOrder)
{
    Open(std::nullopt);
    // Moving away from ten targets first makes the later check for 10 prove that the preset set
    // the count, not that the opening value was still there.
    Choose(view->_numberOfTargets, "2");
    ASSERT_TRUE(view->_setupPresetsView->SetPreset(Localized(GetParam().key)));
    EXPECT_EQ(ShownDistances(), GetParam().distances);
    EXPECT_EQ(Shown(view->_numberOfTargets), "10");
    EXPECT_EQ(Shown(view->_shotsPerTarget), "5");
    EXPECT_EQ(Shown(view->_bestShotsSelected), "5");
    EXPECT_TRUE(RowEnabled(9));
}

// The mixed presets are not sorted, for example 160, 175, 100, so comparing whole lists also
// proves that the rows keep the given order.
INSTANTIATE_TEST_SUITE_P(
    Bar, SkillsAssessmentOfficialPresets,
    ::testing::Values(OfficialCase{"SkillsAssessment_PresetLong", {60, 100, 120, 140, 155, 170, 185, 210, 250, 280}},
                      OfficialCase{"SkillsAssessment_PresetMixedLong", {160, 175, 100, 125, 190, 210, 225, 150, 75, 260}},
                      OfficialCase{"SkillsAssessment_PresetMedium", {50, 90, 110, 130, 145, 160, 175, 190, 210, 240}},
                      OfficialCase{"SkillsAssessment_PresetShort", {40, 75, 90, 105, 120, 135, 150, 165, 175, 190}},
                      // 25 yards lies within the controls' bounds of 10 to 350.
                      OfficialCase{"SkillsAssessment_PresetMixedShort", {110, 125, 25, 135, 50, 100, 150, 75, 60, 90}}));

// With an empty store the list is exactly the official presets at 0 to 5 and the randomizer at 6.
TEST_F(SkillsAssessmentSetupViewTest, TheBarOffersTheSixOfficialPresetsAndTheRandomizer)
{
    Open(std::nullopt);
    const std::vector<std::string> texts = view->_setupPresetsView->OptionTexts();
    ASSERT_EQ(texts.size(), 7u);
    EXPECT_EQ(texts[0], Localized("SkillsAssessment_PresetDefault"));
    EXPECT_EQ(texts[5], Localized("SkillsAssessment_PresetMixedShort"));
    EXPECT_EQ(texts[6], Localized(games::SetupPresetsView::RandomizerOptionKey));
    EXPECT_FALSE(view->_setupPresetsView->_deletePresetButton->Interactable()) << "official presets stay";
}

TEST_F(SkillsAssessmentSetupViewTest, MetricDistancesAreShownInMetresAndReachTheGameInYards)
{
    app::UnitsConverter::Instance().SetIsMetricsEnabled(true);
    Open(std::nullopt);
    // 100 yards times 0.9144 is 91.44, and the row holds the whole number 91.
    EXPECT_EQ(Distance(4).Value(), 91.0f) << "100 yards are 91.44 m";
    Choose(view->_numberOfTargets, "5");
    // Values set on a row are in the displayed unit: 100 m divided by 0.9144 gives the 109.361
    // yards expected below.
    Distance(4).SetValue(100.0f);
    SaveAs("Metric");
    Apply();
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_NEAR(completed[0].distances[4], 109.361f, 1e-3f);

    // Read from the guest store, not from the view, to show that the preset is kept in yards too
    // and only for the five targets in use.
    const auto stored = SkillsAssessmentSetupView::ReadGuestPresets().GetPreset("Metric");
    ASSERT_TRUE(stored.has_value());
    ASSERT_EQ(stored->Distances.size(), 5u);
    EXPECT_NEAR(stored->Distances[4], 109.361f, 1e-3f);
    EXPECT_EQ(stored->Clubs.size(), 5u);
}

TEST_F(SkillsAssessmentSetupViewTest, TheRandomizerDrawsEveryRowInUseWithinTheBounds)
{
    std::vector<std::pair<int, int>> asked;
    // Returning the maximum makes each draw predictable, and asked notes the bounds passed in. The
    // lambda holds asked by reference, so it must not be called once this test has ended.
    SkillsAssessmentSetupView::SetRandomSource(
        [&](int minimum, int maximum)
        {
            asked.emplace_back(minimum, maximum);
            return maximum;
        });
    Open(std::nullopt);
    Choose(view->_numberOfTargets, "3");
    Club(0).OnClubSelected(simulation::Club::GetClubInfoByName("PW"));

    view->OnGenerate(100, 100);
    // Only the first three rows are drawn; from row 3 on, the default 90, 100, 120 and so on
    // remain.
    EXPECT_EQ(ShownDistances(), (std::vector<float>{100, 100, 100, 90, 100, 120, 140, 160, 180, 250}));
    view->OnGenerate(10, 350);
    EXPECT_EQ(Distance(2).Value(), 350.0f) << "the maximum itself can be drawn";
    view->OnGenerate(200, 150);
    EXPECT_EQ(asked.back(), (std::pair<int, int>{150, 200})) << "reversed bounds are read as the same range";
    // Three calls with three rows in use make nine draws, one per row.
    EXPECT_EQ(asked.size(), 9u);
    EXPECT_EQ(Club(0).ClubInfo().ClubName, std::optional<std::string>("PW")) << "clubs are not touched";
    EXPECT_EQ(Shown(view->_shotsPerTarget), "5");

    // The default source draws uniformly within the bounds.
    SkillsAssessmentSetupView::SetRandomSource(nullptr);
    // Real draws cannot be predicted, so only the bounds are checked, over a range narrow enough
    // for repeated draws to reach its ends.
    for (int draw = 0; draw < 20; ++draw)
    {
        view->OnGenerate(10, 12);
        EXPECT_GE(Distance(0).Value(), 10.0f);
        EXPECT_LE(Distance(0).Value(), 12.0f);
    }
}

TEST_F(SkillsAssessmentSetupViewTest, ARepeatedGameKeepsTheListsLocked)
{
    Open(std::nullopt);
    Choose(view->_numberOfTargets, "3");
    Apply();
    ASSERT_EQ(completed.size(), 1u);
    // The game holds its three targets, as a game does until a new one is chosen.
    model.SkillsAssessmentGameData = std::make_shared<games::SAGameData>();
    // Gives the model as many targets as were applied, since the lock tested below guards that
    // number.
    for (float distance : completed[0].distances)
        model.SkillsAssessmentGameData->Targets.emplace_back(distance, simulation::ClubInfo{});

    view->Deinit();
    EXPECT_TRUE(RowEnabled(0));
    EXPECT_FALSE(RowEnabled(1)) << "the first entry, 1 target";
    EXPECT_FALSE(view->IsInited());
    SkillsAssessmentSetupPreset last("LastGame");
    // The number of clubs has to match the number of distances, or the view would refuse the
    // preset and show the default.
    last.Distances = {60, 70, 80};
    last.Clubs.assign(3, simulation::Club::UndefinedClubInfo().UniqueId());
    navigator->Back();
    Open(last);
    EXPECT_EQ(Shown(view->_numberOfTargets), "3");
    EXPECT_FALSE(view->_numberOfTargets->Interactable()) << "no Apply with fewer targets than the game has";
    EXPECT_FALSE(view->_resetButton->Interactable());
    EXPECT_FALSE(view->_setupPresetsView->_presetDropdown->Interactable());
    // With a game in the model even the first Apply after reopening goes out as an update.
    Distance(2).SetValue(85.0f);
    Apply();
    EXPECT_EQ(completed.size(), 1u);
    ASSERT_EQ(updated.size(), 1u);
    EXPECT_EQ(updated[0].distances, (std::vector<float>{60, 70, 85}));

    // A new game frees everything again.
    model.SkillsAssessmentGameData.reset();
    view->Reinit();
    EXPECT_TRUE(view->_numberOfTargets->Interactable());
    EXPECT_TRUE(view->_setupPresetsView->_presetDropdown->Interactable());
    EXPECT_TRUE(RowEnabled(2));
    EXPECT_FALSE(RowEnabled(3));
    Open(last);
    Apply();
    EXPECT_EQ(completed.size(), 2u) << "after Reinit an Apply configures a new game";
}

TEST_F(SkillsAssessmentSetupViewTest, AGuestsPresetsSurviveARestart)
{
    Open(std::nullopt);
    Choose(view->_numberOfTargets, "4");
    Club(3).OnClubSelected(simulation::Club::GetClubInfoByName("7 IRON"));
    SaveAs("Four");
    EXPECT_FALSE(view->_setupPresetsView->_editContent->ActiveSelf());
    // The official name is passed in its translated form, as a player would type it.
    SaveAs(Localized("SkillsAssessment_PresetLong"));
    EXPECT_TRUE(view->_setupPresetsView->_editContent->ActiveSelf()) << "an official name is refused";
    Click(view->_setupPresetsView->_cancelButton.Get());

    // The new view has no link to the old one, so the preset can reach it through the store only.
    Rebuild();
    Open(std::nullopt);
    // Seven standard entries plus "Four"; the refused name added none.
    ASSERT_EQ(view->_setupPresetsView->OptionTexts().size(), 8u);
    ASSERT_TRUE(view->_setupPresetsView->SetPreset("Four"));
    EXPECT_EQ(Shown(view->_numberOfTargets), "4");
    EXPECT_EQ(Club(3).ClubInfo().ClubName, std::optional<std::string>("7 IRON"));
    EXPECT_FALSE(RowEnabled(4));
    EXPECT_TRUE(view->_setupPresetsView->_deletePresetButton->Interactable());
}

TEST_F(SkillsAssessmentSetupViewTest, ASignedInChoiceBecomesTheLastSetup)
{
    std::shared_ptr<data::User> user = SignIn();
    user->Settings().IsLefty = true;
    SkillsAssessmentSetupPreset gone("Deleted"); // the last preset, deleted since: no bar entry
    gone.Distances = {33, 44};
    gone.Clubs.assign(2, simulation::Club::UndefinedClubInfo().UniqueId());
    user->Settings().SASettings().LastGameSettings = gone;

    // The rows take their values from the saved preset although the bar has no entry for it and
    // shows the default name instead.
    Open(user->Settings().SASettings().LastGameSettings);
    EXPECT_TRUE(target.written.empty()) << "opening the screen stores nothing";
    EXPECT_EQ(view->_setupPresetsView->SelectedText(), Localized("SkillsAssessment_PresetDefault"));
    EXPECT_EQ(Shown(view->_numberOfTargets), "2");
    EXPECT_EQ(Distance(1).Value(), 44.0f);

    ASSERT_TRUE(view->_setupPresetsView->SetPreset(Localized("SkillsAssessment_PresetShort")));
    ASSERT_EQ(target.written.size(), 1u);
    // The settings keep the localization key as the name, not the translated text that was chosen
    // in the bar.
    EXPECT_EQ(user->Settings().SASettings().LastGameSettings->PresetName(), "SkillsAssessment_PresetShort");
    // The default preset itself is right-handed, so the 0 on the slider can only come from the
    // IsLefty set on the user above.
    view->_setupPresetsView->SetDefaultOption();
    EXPECT_FLOAT_EQ(view->_handednessSlider->Value(), 0.0f) << "the first official preset takes the player's hand";
    // A signed-in player's choice goes to the user's settings and leaves the guest presets alone.
    EXPECT_TRUE(engine::KeyValueStore::Instance().GetString(SkillsAssessmentSetupView::kGuestPresetsKey).empty());
}

// Three distances with one club cannot be paired up. The preset is refused as a whole, so its 9
// shots per target are not taken over either.
TEST_F(SkillsAssessmentSetupViewTest, APresetThatCannotBeShownIsLoggedAndTheOfficialOneTakesItsPlace)
{
    SkillsAssessmentSetupPreset fewClubs("Few");
    fewClubs.Distances = {100, 110, 120};
    fewClubs.Clubs = {"7 IRON"};
    fewClubs.ShotsPerTarget = 9;
    Open(fewClubs);
    EXPECT_TRUE(Logged("1 clubs for 3 targets"));
    EXPECT_EQ(Shown(view->_shotsPerTarget), "5");
    EXPECT_EQ(Shown(view->_numberOfTargets), "10");
    EXPECT_EQ(Distance(0).Value(), 60.0f);
}

// Edits that were never applied are dropped when the player goes back, down to the contents of the
// lists and the state of the rows.
TEST_F(SkillsAssessmentSetupViewTest, LeavingByBackRestoresTheLastSnapshot)
{
    Open(std::nullopt);
    Choose(view->_shotsPerTarget, "8");
    Choose(view->_numberOfTargets, "4");
    Distance(0).SetValue(200.0f);
    Click(canvas->FindChild("SkillsAssessmentSetupView/BackButton")->GetComponent<engine::Button>());
    Step();
    EXPECT_FALSE(view->Owner().ActiveSelf());
    EXPECT_EQ(Shown(view->_shotsPerTarget), "5");
    // Back at 5 shots the list offers 3, 4 and 5 again; with 8 shots it had six entries.
    EXPECT_EQ(Entries(view->_bestShotsSelected).size(), 3u);
    EXPECT_EQ(Shown(view->_numberOfTargets), "10");
    EXPECT_EQ(Distance(0).Value(), 60.0f);
    EXPECT_TRUE(RowEnabled(9));
}

// ---- The stored preset -------------------------------------------------------------------------

TEST(SkillsAssessmentSetupPresetTest, IsStoredInItsOrderAndReadBack)
{
    SkillsAssessmentSetupPreset preset("Mine");
    preset.ShotsPerTarget = 7;
    preset.BestShotsSelected = 4;
    preset.IsLefty = true;
    // Both numbers are exact in binary, so the float values print as short decimals and the text
    // can be compared literally.
    preset.Distances = {25.5f, 100.0f};
    preset.Clubs = {"a", "b"};
    // The ordered JSON type keeps the keys as they were inserted, while the plain one sorts them,
    // so the dump also pins the order of the fields.
    const nlohmann::ordered_json json = preset;
    EXPECT_EQ(json.dump(), R"({"PresetName":"Mine","ShotsPerTarget":7,"BestShotsSelected":4,"IsLefty":true,)"
                           R"("Distances":[25.5,100.0],"Clubs":["a","b"]})");
    const auto read = json.get<SkillsAssessmentSetupPreset>();
    EXPECT_EQ(read.PresetName(), "Mine");
    // Equality ignores the preset name, which is why the name is checked separately above.
    EXPECT_TRUE(read == preset);
    // A text where a list of numbers belongs must throw instead of giving a half-filled preset.
    EXPECT_THROW((void)nlohmann::ordered_json::parse(R"({"Distances":"far"})").get<SkillsAssessmentSetupPreset>(),
                 nlohmann::json::exception);
}

// One change to a copy of the default preset and its two expected results. They are independent:
// an empty name keeps the presets equal but makes the copy incorrect.
struct PresetCase
{
    // Becomes part of the test's name, so it must be unique and use only letters, digits and
    // underscores.
    const char* name;
    void (*change)(SkillsAssessmentSetupPreset&);
    bool equal;
    bool correct;
};

class SkillsAssessmentPresetCases : public ::testing::TestWithParam<PresetCase>
{
};

TEST_P(SkillsAssessmentPresetCases, EqualityAndCorrectness)
{
    const SkillsAssessmentSetupPreset base = SkillsAssessmentSetupPreset::GetDefault();
    SkillsAssessmentSetupPreset other = base;
    GetParam().change(other);
    EXPECT_EQ(other == base, GetParam().equal);
    EXPECT_EQ(other.IsCorrect(), GetParam().correct);
}

// The two distance cases lie on either side of the tolerance of 0.0001: 0.00005 still counts as
// equal, 0.001 does not. Two_best_shots keeps 5 shots per target, so it is the 2 itself that is
// refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, SkillsAssessmentPresetCases,
    ::testing::Values(
        PresetCase{"Another_name", [](SkillsAssessmentSetupPreset& p) { p.SetPresetName("Other"); }, true, true},
        PresetCase{"Distance_within_0_0001", [](SkillsAssessmentSetupPreset& p) { p.Distances[3] += 0.00005f; }, true,
                   true},
        PresetCase{"Distance_off_by_0_001", [](SkillsAssessmentSetupPreset& p) { p.Distances[3] += 0.001f; }, false,
                   true},
        PresetCase{"Another_club", [](SkillsAssessmentSetupPreset& p) { p.Clubs[0] = "x"; }, false, true},
        PresetCase{"Fewer_targets",
                   [](SkillsAssessmentSetupPreset& p)
                   {
                       // Both lists shrink together to nine entries, because a preset whose counts
                       // differ is incorrect.
                       p.Distances.pop_back();
                       p.Clubs.pop_back();
                   },
                   false, true},
        PresetCase{"Left_handed", [](SkillsAssessmentSetupPreset& p) { p.IsLefty = true; }, false, true},
        PresetCase{"Two_shots", [](SkillsAssessmentSetupPreset& p) { p.ShotsPerTarget = 2; }, false, false},
        PresetCase{"Two_best_shots", [](SkillsAssessmentSetupPreset& p) { p.BestShotsSelected = 2; }, false, false},
        PresetCase{"No_name", [](SkillsAssessmentSetupPreset& p) { p.SetPresetName(""); }, true, false},
        PresetCase{"No_clubs", [](SkillsAssessmentSetupPreset& p) { p.Clubs.clear(); }, false, false},
        PresetCase{"No_targets",
                   [](SkillsAssessmentSetupPreset& p)
                   {
                       // Here the counts agree at 0, so the case shows that a preset also needs at
                       // least one target.
                       p.Distances.clear();
                       p.Clubs.clear();
                   },
                   false, false}),
    [](const ::testing::TestParamInfo<PresetCase>& info) { return std::string(info.param.name); });

} // namespace
