/*
 * Drives the challenge setup wizard, partly by taps on scene paths and partly by calling its
 * handlers, and checks the pages shown and the values handed to the game. Single player goes from
 * the choice straight to the settings; multi-player passes the player and handedness pages first,
 * and an event passes the name page. Choices are remembered in the static
 * LoginManager::TemporarySettings(), which links one opening to the next within a test. The shared
 * fixture supplies the wizard, the game model and the list of reported starts.
 */
#include "app/settings/TemporarySettings.h"
#include "app/widgets/toggles/CustomDifficultyToggle.h"
#include "app/widgets/toggles/CustomSwitch.h"
#include "app/widgets/toggles/SliderToggle.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "games/challenges/setup/ChallengeSettingsContainer.h"
#include "games/challenges/setup/ChallengeSetupTestSupport.h"
#include "games/challenges/setup/ShotOrderSelectionView.h"
#include "hud/views/DistanceSlider.h"

namespace games::challenges::test
{

namespace
{

using simulation::GAME_RULES_TYPE;
using simulation::GAME_TYPE;

// A missing button counts as hidden, so a false result covers both cases. The first test also
// expects Start and Back to appear later, which proves their paths.
bool ButtonShown(const ChallengeOptions& options, std::string_view name)
{
    const engine::SceneObject* button = options.Owner().FindChild("Anchors/Card/Buttons/" + std::string(name));
    return button != nullptr && button->ActiveInHierarchy();
}

// The button must exist in the scene, because the lookup is dereferenced directly. This reads
// whether Next can be pressed, which is separate from whether it is shown.
bool NextEnabled(const ChallengeOptions& options)
{
    return options.Owner().FindChild("Anchors/Card/Buttons/NextButton")->GetComponent<engine::Button>()->Interactable();
}

} // namespace

TEST_F(ChallengeSetupTest, AGuestSinglePlayerGoesStraightToTheSettingsAndStartsWithTheirChoices)
{
    ChallengeOptions& wizard = Open(GAME_RULES_TYPE::ClosestToPin);
    EXPECT_TRUE(Shown("Anchors/Card/ClosestToPinHeader"));
    EXPECT_FALSE(Shown("Anchors/Card/LongDriveHeader"));
    EXPECT_FALSE(ButtonShown(wizard, "BackButton"));
    EXPECT_FALSE(ButtonShown(wizard, "StartButton"));

    // The settings page is the last one before the game and follows the choice at once, so Start
    // appears here and Next does not.
    Tap("Anchors/Card/PlayerSelectPanel/SinglePlayerButton");
    EXPECT_EQ(wizard.ShownPanel(), &Find("Anchors/Card/ClosestToPinSettings"));
    EXPECT_TRUE(ButtonShown(wizard, "StartButton"));
    EXPECT_TRUE(ButtonShown(wizard, "BackButton"));
    EXPECT_FALSE(ButtonShown(wizard, "NextButton"));
    // ASSERT rather than EXPECT, because the following lines index the first player and must not
    // run on an empty list.
    ASSERT_EQ(wizard.Players().size(), 1u);
    EXPECT_EQ(wizard.Players()[0].PlayerName, "Player 1");
    EXPECT_TRUE(wizard.Players()[0].IsGuest());
    EXPECT_FALSE(wizard.Players()[0].IsLefty) << "a guest without settings plays right-handed";

    // Each tap moves one setting off its starting value: rounds from 3 to 6, handedness from right
    // to left, and the distance up to the 156 yards checked below.
    Tap("Anchors/Card/ClosestToPinSettings/RoundsSwitch");
    Tap("Anchors/Card/ClosestToPinSettings/HandednessSwitch");
    Tap("Anchors/Card/ClosestToPinSettings/Plus");
    Tap("Anchors/Card/Buttons/StartButton");
    EXPECT_EQ(started, std::vector<bool>{true});
    EXPECT_FALSE(Find("Anchors").ActiveSelf()) << "the wizard's panels leave for the game";
    EXPECT_EQ(wizard.GameType(), GAME_TYPE::SINGLE_PLAYER);
    EXPECT_EQ(gameModel.GamePlayersType, GAME_TYPE::SINGLE_PLAYER);
    EXPECT_EQ(wizard.GetNumberOfRounds(), 6);
    EXPECT_EQ(wizard.GetYardsToPin(), 156);
    EXPECT_TRUE(wizard.Players()[0].IsLefty) << "the handedness chosen on the settings page";
    // Neither of these was touched, so they are starting values. The turn order is alternate even
    // though the single-player page has no shot order switch.
    EXPECT_EQ(wizard.GetScoringMode(), data::ChallengeScoringModes::TopScore);
    EXPECT_EQ(wizard.GetTurnOrderType(), TurnOrderTypes::Alternate);
}

TEST_F(ChallengeSetupTest, AMultiPlayerGameNeedsTwoPlayersAndTakesEachPlayersHandedness)
{
    auto ann = MakeUser("ann", "id-ann");
    auto bo = MakeUser("bo", "id-bo");
    // Stored on the profile before sign-in, so that the handedness page has one user who differs
    // from the right-handed default.
    bo->Settings().IsLefty = true;
    SignIn(ann, {bo});
    ChallengeOptions& wizard = Open(GAME_RULES_TYPE::LongDrive);

    Tap("Anchors/Card/PlayerSelectPanel/MultiPlayerButton");
    EXPECT_EQ(wizard.ShownPanel(), &Find("Anchors/Card/PlayersPanel"));
    Choose(0, ChallengePlayersSelectionView::GuestOption);
    EXPECT_FALSE(NextEnabled(wizard)) << "one player is not a multi-player game";
    // Calling the handler goes round the disabled button and shows that the wizard checks the
    // player count itself.
    wizard.NextPage();
    EXPECT_EQ(wizard.PanelIterator(), 1) << "Next does nothing with one player";

    // Users are offered with the signed-in one first, so bo is the second user option. Once he is
    // placed he leaves the other slots, and ann is then the first user option of slot 3.
    Choose(1, ChallengePlayersSelectionView::FirstUserOption + 1); // bo
    Choose(2, ChallengePlayersSelectionView::FirstUserOption);     // ann
    EXPECT_TRUE(NextEnabled(wizard));
    Tap("Anchors/Card/Buttons/NextButton");
    EXPECT_EQ(wizard.ShownPanel(), &Find("Anchors/Card/HandednessPanel"));
    // Rows follow the slot order, not the order of sign-in, and user nicknames are shown in upper
    // case.
    const std::vector<std::string> names{"Guest 1", "BO", "ANN"};
    for (int row = 0; row < ChallengeOptions::MaxPlayersNumber; ++row)
    {
        const engine::SceneObject& rowObject = Find("Anchors/Card/HandednessPanel/Row" + std::to_string(row + 1));
        EXPECT_EQ(rowObject.ActiveSelf(), row < 3) << row;
        if (row < 3)
        {
            EXPECT_EQ(rowObject.FindChild("Name")->GetComponent<engine::Text>()->text, names[row]);
            // The switch stands at 1 for right-handed and 0 for left-handed, so only bo's row
            // starts at 0.
            EXPECT_FLOAT_EQ(wizard.HandednessSwitch(row)->Value(), row == 1 ? 0.0f : 1.0f)
                << "the stored handedness; guests right-handed";
        }
    }
    Tap("Anchors/Card/HandednessPanel/Row3/Switch"); // ann plays left-handed today
    Tap("Anchors/Card/Buttons/NextButton");
    EXPECT_EQ(wizard.ShownPanel(), &Find("Anchors/Card/LongDriveSettingsMulti"));
    Tap("Anchors/Card/LongDriveSettingsMulti/Difficulty/Difficulty3");
    Tap("Anchors/Card/LongDriveSettingsMulti/ShotOrderSwitch");
    Tap("Anchors/Card/Buttons/StartButton");

    ASSERT_EQ(started.size(), 1u);
    ASSERT_EQ(wizard.Players().size(), 3u);
    // A guest's short name is the last character of "Guest 1", while the single word "ANN" gives
    // its first and last letters, AN.
    EXPECT_EQ(wizard.Players()[0].ShortName, "1");
    EXPECT_EQ(wizard.Players()[1].PlayerUser, bo.get());
    EXPECT_EQ(wizard.Players()[2].PlayerUser, ann.get());
    EXPECT_EQ(wizard.Players()[2].ShortName, "AN");
    EXPECT_FALSE(wizard.Players()[0].IsLefty);
    EXPECT_TRUE(wizard.Players()[1].IsLefty);
    EXPECT_TRUE(wizard.Players()[2].IsLefty);
    // The third toggle means a 50-yard fairway. The order is consecutive because the tap moved the
    // switch from its starting value 1, alternate, to 0. Rounds were left at 3.
    EXPECT_EQ(wizard.GetDifficultyLongDrive(), 50);
    EXPECT_EQ(wizard.GetTurnOrderType(), TurnOrderTypes::Consecutive);
    EXPECT_EQ(wizard.GetNumberOfRounds(), 3);

    // The session setup must agree with the getters above, and each player's index must match the
    // place in the list. Long drive has no pin to aim at, so its distance is 0.
    const ChallengeSessionSetup setup = wizard.SessionSetup();
    EXPECT_EQ(setup.rules, GAME_RULES_TYPE::LongDrive);
    EXPECT_EQ(setup.playersType, GAME_TYPE::MULTI_PLAYER);
    EXPECT_EQ(setup.order, TurnOrderTypes::Consecutive);
    EXPECT_FLOAT_EQ(setup.distanceToPinYards, 0.0f);
    ASSERT_EQ(setup.players.size(), 3u);
    EXPECT_EQ(setup.players[2].Index(), 2);
    EXPECT_EQ(setup.players[2].PlayerUser(), ann.get());
    EXPECT_TRUE(setup.players[0].IsGuest());
    EXPECT_TRUE(setup.players[2].IsLHanded());
}

TEST_F(ChallengeSetupTest, AnEventNeedsAValidNameAndAlwaysPlaysConsecutively)
{
    ChallengeOptions& wizard = Open(GAME_RULES_TYPE::Bullseye);
    Tap("Anchors/Card/PlayerSelectPanel/EventButton");
    EXPECT_EQ(wizard.ShownPanel(), &Find("Anchors/Card/EventNamePanel"));
    // An event picks no players during setup. The list stays empty through to the start, which is
    // checked again at the end.
    EXPECT_TRUE(wizard.Players().empty());
    EXPECT_FALSE(NextEnabled(wizard)) << "an empty name";
    EXPECT_FALSE(wizard.EventNameAlert()->ActiveSelf()) << "no alert before anything is typed";

    auto& input = *Find("Anchors/Card/EventNamePanel/EventNameInput").GetComponent<engine::InputField>();
    // A few Cyrillic letters are enough to refuse a name that is otherwise Latin. The alert comes
    // with typed text, so the untouched empty field blocks Next without showing one.
    input.SetText("Клуб Open");
    EXPECT_FALSE(NextEnabled(wizard));
    EXPECT_TRUE(wizard.EventNameAlert()->ActiveSelf());
    input.SetText("Club Open 2026");
    EXPECT_TRUE(NextEnabled(wizard));
    EXPECT_FALSE(wizard.EventNameAlert()->ActiveSelf());
    Tap("Anchors/Card/EventNamePanel/EventEmailToggle");

    Tap("Anchors/Card/Buttons/NextButton");
    EXPECT_EQ(wizard.ShownPanel(), &Find("Anchors/Card/TargetPracticeSettingsMulti"));
    ChallengeSettingsContainer& settings = *wizard.CurrentSettings();
    // For an event the switch is both set to 0, consecutive, and locked. The tap below checks the
    // lock itself, since a switch with the right value could still be moved.
    EXPECT_FLOAT_EQ(settings._shotOrderSwitch->Value(), 0.0f);
    EXPECT_FALSE(settings._shotOrderSelectionView->IsInteractable());
    Tap("Anchors/Card/TargetPracticeSettingsMulti/ShotOrderSwitch");
    EXPECT_FLOAT_EQ(settings._shotOrderSwitch->Value(), 0.0f) << "the locked switch does not move";

    Tap("Anchors/Card/Buttons/StartButton");
    EXPECT_EQ(gameModel.GamePlayersType, GAME_TYPE::EVENT);
    EXPECT_EQ(wizard.GetTurnOrderType(), TurnOrderTypes::Consecutive);
    EXPECT_EQ(wizard.GetEventName(), "Club Open 2026");
    EXPECT_TRUE(wizard.IsEventEmailRequired());
    EXPECT_TRUE(wizard.Players().empty());
    // No scoring mode was chosen: Bullseye opens on cumulative, whereas closest to pin opens on
    // top score.
    EXPECT_EQ(wizard.GetScoringMode(), data::ChallengeScoringModes::Cumulative);
}

TEST_F(ChallengeSetupTest, BackReturnsToTheChoiceAndAnotherKindOfGameUsesItsOwnPages)
{
    ChallengeOptions& wizard = Open(GAME_RULES_TYPE::ClosestToPin);
    Tap("Anchors/Card/PlayerSelectPanel/EventButton");
    Tap("Anchors/Card/Buttons/BackButton");
    EXPECT_EQ(wizard.PanelIterator(), 0);
    EXPECT_TRUE(Shown("Anchors/Card/PlayerSelectPanel"));
    EXPECT_FALSE(Shown("Anchors/Card/EventNamePanel"));
    // The new choice has to replace the event's pages. If they were kept, the step after the
    // choice would show the event name panel again instead of the settings.
    Tap("Anchors/Card/PlayerSelectPanel/SinglePlayerButton");
    EXPECT_EQ(wizard.ShownPanel(), &Find("Anchors/Card/ClosestToPinSettings"));
    EXPECT_TRUE(wizard.CurrentSettings()->_shotOrderSwitch.Get() == nullptr) << "no shot order for one player";
}

TEST_F(ChallengeSetupTest, ExitMarksTheGameShutDownAndTellsTheRange)
{
    ChallengeOptions& wizard = Open(GAME_RULES_TYPE::LongDrive);
    int exits = 0;
    wizard.OnExitSessionCallback = [&exits] { ++exits; };
    Tap("Anchors/Card/Buttons/ExitButton");
    EXPECT_TRUE(gameModel.IsShutDown);
    EXPECT_EQ(exits, 1);
    // A start is reported by adding an entry to this list, so an empty list shows that leaving was
    // not reported as a start of any kind.
    EXPECT_TRUE(started.empty());
}

// One toggle with both values derived from it. A challenge uses just one of them; the other is
// expected to stay at its first-toggle value, 100 yards for Bullseye or EASY for long drive.
struct DifficultyCase
{
    GAME_RULES_TYPE rules;
    int toggle;
    int fairwayYards;
    TARGET_DIFFICULTY target;
};

// WithParamInterface adds the parameter without a second Test base, which TestWithParam would
// bring in beside the one ChallengeSetupTest already has.
class ChallengeDifficultyTest : public ChallengeSetupTest, public ::testing::WithParamInterface<DifficultyCase>
{
};

TEST_P(ChallengeDifficultyTest, TheChosenToggleSetsTheFairwayOrTheTargetSizeAndIsRemembered)
{
    const DifficultyCase& c = GetParam();
    ChallengeOptions& wizard = Open(c.rules);
    wizard.DoSPGameOptions();
    Step();
    const std::string panel = c.rules == GAME_RULES_TYPE::LongDrive ? "LongDriveSettings" : "TargetPracticeSettings";
    Tap("Anchors/Card/" + panel + "/Difficulty/Difficulty" + std::to_string(c.toggle));
    wizard.OnStartGameBtnClick();
    EXPECT_EQ(wizard.GetDifficultyLongDrive(), c.fairwayYards);
    EXPECT_EQ(wizard.GetDifficultyTarget(), c.target);

    // The reference from the first Open is used again after this one, so the test relies on the
    // wizard object being kept across openings. What carries the toggle over is the remembered
    // setting.
    Open(c.rules);
    wizard.DoSPGameOptions();
    Step();
    EXPECT_EQ(wizard.CurrentSettings()->GetDifficulty(), c.toggle) << "the next setup opens on the same toggle";
    // Difficulties count from 1 and the toggle array from 0, hence the minus one.
    EXPECT_TRUE(wizard.CurrentSettings()->_difficultyTogglesArray[static_cast<std::size_t>(c.toggle - 1)]->IsOn());
}

INSTANTIATE_TEST_SUITE_P(Toggles, ChallengeDifficultyTest,
                         ::testing::Values(DifficultyCase{GAME_RULES_TYPE::LongDrive, 1, 100, TARGET_DIFFICULTY::EASY},
                                           DifficultyCase{GAME_RULES_TYPE::LongDrive, 2, 75, TARGET_DIFFICULTY::EASY},
                                           DifficultyCase{GAME_RULES_TYPE::LongDrive, 3, 50, TARGET_DIFFICULTY::EASY},
                                           DifficultyCase{GAME_RULES_TYPE::Bullseye, 1, 100, TARGET_DIFFICULTY::EASY},
                                           DifficultyCase{GAME_RULES_TYPE::Bullseye, 2, 100, TARGET_DIFFICULTY::MEDIUM},
                                           DifficultyCase{GAME_RULES_TYPE::Bullseye, 3, 100, TARGET_DIFFICULTY::HARD}));

TEST_F(ChallengeSetupTest, SettingsAreRememberedForTheRunButTargetPracticeAlwaysOpensCumulative)
{
    ChallengeOptions& wizard = Open(GAME_RULES_TYPE::ClosestToPin);
    wizard.DoSPGameOptions();
    Step();
    // All three differ from the starting values afterwards: 6 rounds instead of 3, cumulative
    // instead of top score, and left-handed instead of right-handed. A later match therefore
    // cannot come from a default.
    Tap("Anchors/Card/ClosestToPinSettings/RoundsSwitch");
    Tap("Anchors/Card/ClosestToPinSettings/ScoringSwitch");
    Tap("Anchors/Card/ClosestToPinSettings/HandednessSwitch");
    wizard.OnStartGameBtnClick();
    EXPECT_EQ(wizard.GetNumberOfRounds(), 6);
    Open(GAME_RULES_TYPE::ClosestToPin);
    wizard.DoSPGameOptions();
    Step();
    EXPECT_TRUE(wizard.CurrentSettings()->IsPlayerLefty()) << "the chosen handedness is kept over the guest's own";
    EXPECT_FLOAT_EQ(wizard.CurrentSettings()->_playerHandednessSwitch->Value(), 0.0f);

    // Multi-player pages of the same challenge share what was remembered.
    Open(GAME_RULES_TYPE::ClosestToPin);
    // The event route reaches a multi-player settings page in the fewest steps: it needs a valid
    // name but no chosen players and no handedness page.
    wizard.DoEventGameOptions();
    wizard.OnChangedInputField("Cup");
    wizard.NextPage();
    Step();
    EXPECT_EQ(wizard.CurrentSettings()->GetRoundsNumber(), 6);
    EXPECT_FALSE(wizard.CurrentSettings()->IsScoringModeTopScore());

    Open(GAME_RULES_TYPE::Bullseye);
    wizard.DoSPGameOptions();
    Step();
    // The switch does work within one opening. Reopening puts it back to cumulative, unlike
    // closest to pin, whose changed scoring mode was kept above.
    Tap("Anchors/Card/TargetPracticeSettings/ScoringSwitch");
    EXPECT_TRUE(wizard.CurrentSettings()->IsScoringModeTopScore());
    Open(GAME_RULES_TYPE::Bullseye);
    wizard.DoSPGameOptions();
    Step();
    EXPECT_FALSE(wizard.CurrentSettings()->IsScoringModeTopScore()) << "target practice opens on cumulative";
    EXPECT_EQ(wizard.CurrentSettings()->GetRoundsNumber(), 3) << "each challenge keeps its own settings";

    // A new run starts from the defaults.
    accounts::LoginManager::TemporarySettings() = app::TemporarySettings{};
    // The settings were replaced before this opening because the page takes its values from them
    // when it is set up.
    Open(GAME_RULES_TYPE::ClosestToPin);
    wizard.DoSPGameOptions();
    Step();
    EXPECT_EQ(wizard.CurrentSettings()->GetRoundsNumber(), 3);
    EXPECT_TRUE(wizard.CurrentSettings()->IsScoringModeTopScore());
}

// Yards as they are remembered and the whole metres the slider must show for them. With 0.9144 m
// to the yard, 155 yards are 141.73 m and show as 142.
struct DistanceCase
{
    int rememberedYards;
    float sliderMetres;
};

class ChallengeMetricDistanceTest : public ChallengeSetupTest, public ::testing::WithParamInterface<DistanceCase>
{
};

// A metric user sees metres; the remembered yards are converted once for the slider and stay as
// they were when the page is opened again and again without a change.
TEST_P(ChallengeMetricDistanceTest, RememberedYardsShowInMetresAndDoNotDrift)
{
    auto user = MakeUser("ann", "id-ann");
    user->Settings().IsMetricDistancesEnabled = true;
    SignIn(user, {});
    // Seeded before the first opening, so that the page has a known number of yards to convert.
    accounts::LoginManager::TemporarySettings().ClosestToPinChallengeSettings.DistanceToPin =
        GetParam().rememberedYards;
    // Starting the game must not write the slider's rounded metres back as yards, so each pass
    // opens the page, starts without a change and compares again.
    for (int opening = 0; opening < 3; ++opening)
    {
        ChallengeOptions& wizard = Open(GAME_RULES_TYPE::ClosestToPin);
        wizard.DoSPGameOptions();
        Step();
        EXPECT_FLOAT_EQ(wizard.CurrentSettings()->_distanceSlider->Value(), GetParam().sliderMetres) << opening;
        wizard.OnStartGameBtnClick();
        EXPECT_EQ(wizard.GetYardsToPin(), GetParam().rememberedYards) << opening;
    }
    EXPECT_EQ(accounts::LoginManager::TemporarySettings().ClosestToPinChallengeSettings.DistanceToPin,
              GetParam().rememberedYards);
}

// 111 yards is the telling case: 101.50 m shows as 101, and 101 m converted back is 110.45 yards,
// or 110. Keeping 111 proves that the untouched slider is not read back. The other values survive
// the round trip even with rounding.
INSTANTIATE_TEST_SUITE_P(Yards, ChallengeMetricDistanceTest,
                         ::testing::Values(DistanceCase{155, 142.0f}, DistanceCase{111, 101.0f},
                                           DistanceCase{109, 100.0f}, DistanceCase{300, 274.0f},
                                           DistanceCase{12, 11.0f}));

TEST_F(ChallengeSetupTest, AMetreDistanceChosenOnTheSliderIsKeptInWholeYards)
{
    auto user = MakeUser("ann", "id-ann");
    user->Settings().IsMetricDistancesEnabled = true;
    SignIn(user, {});
    ChallengeOptions& wizard = Open(GAME_RULES_TYPE::Bullseye);
    wizard.DoSPGameOptions();
    Step();
    wizard.CurrentSettings()->_distanceSlider->SetValue(100.0f);
    EXPECT_EQ(wizard.CurrentSettings()->GetDistance(), 109) << "100 m is 109.36 yards";
    // The change is remembered as soon as the slider moves, before the game is started.
    EXPECT_EQ(accounts::LoginManager::TemporarySettings().TargetPracticeChallengeSettings.DistanceToBullseyeCenter,
              109);
    Open(GAME_RULES_TYPE::Bullseye);
    wizard.DoSPGameOptions();
    Step();
    // 109 yards are 99.67 m, which rounds to the 100 m that was chosen, so the user sees the same
    // figure again.
    EXPECT_FLOAT_EQ(wizard.CurrentSettings()->_distanceSlider->Value(), 100.0f);
    wizard.OnStartGameBtnClick();
    EXPECT_EQ(wizard.GetYardsToPin(), 109);
}

} // namespace games::challenges::test

namespace games::challenges::test
{

class ChallengePlayerCountTest : public ChallengeSetupTest, public ::testing::WithParamInterface<int>
{
};

// A multi-player game leaves the player page only with two to six players.
TEST_P(ChallengePlayerCountTest, ThePlayerPageLetsTwoToSixPlayersThrough)
{
    const int count = GetParam();
    ChallengeOptions& wizard = Open(simulation::GAME_RULES_TYPE::ClosestToPin);
    wizard.DoMPGameOptions();
    Step();
    // Filled from the first slot on, because a slot becomes usable only when the one before it has
    // a player.
    for (int slot = 0; slot < count; ++slot)
        Slot(slot).SetValue(ChallengePlayersSelectionView::GuestOption);
    Step();
    EXPECT_EQ(
        wizard.Owner().FindChild("Anchors/Card/Buttons/NextButton")->GetComponent<engine::Button>()->Interactable(),
        count >= 2);
    // Called for every count, including those with Next disabled, to test the wizard's own check.
    // Page 2 is the handedness page and page 1 the player page.
    wizard.NextPage();
    EXPECT_EQ(wizard.PanelIterator(), count >= 2 ? 2 : 1);
    // The wizard takes over the players when the page is left. With one guest chosen the page
    // stays, so its list is still empty.
    EXPECT_EQ(wizard.Players().size(), count >= 2 ? static_cast<std::size_t>(count) : 0u);
}

// Range leaves out its end value, so the plus one brings in the full six players. Counts 0 and 1
// are the ones that must be held back.
INSTANTIATE_TEST_SUITE_P(Players, ChallengePlayerCountTest,
                         ::testing::Range(0, ChallengeOptions::MaxPlayersNumber + 1));

class ChallengeEventOrderTest : public ChallengeSetupTest,
                                public ::testing::WithParamInterface<simulation::GAME_RULES_TYPE>
{
};

// Whatever a multi-player game chose before, an event of any challenge plays consecutively.
TEST_P(ChallengeEventOrderTest, AnEventIsAlwaysConsecutive)
{
    // One wizard is opened three times, for a multi-player game, an event and a multi-player game
    // again, so that both directions show: the event ignores the earlier order and leaves it
    // unchanged.
    ChallengeOptions& wizard = Open(GetParam());
    wizard.DoMPGameOptions();
    Step();
    Slot(0).SetValue(ChallengePlayersSelectionView::GuestOption);
    Slot(1).SetValue(ChallengePlayersSelectionView::GuestOption);
    // The first call leaves the player page and the second the handedness page, which brings up
    // the settings.
    wizard.NextPage();
    wizard.NextPage();
    Step();
    EXPECT_FLOAT_EQ(wizard.CurrentSettings()->_shotOrderSwitch->Value(), 1.0f) << "multi-player opens on alternate";
    EXPECT_TRUE(wizard.CurrentSettings()->_shotOrderSelectionView->IsInteractable());
    wizard.OnStartGameBtnClick();
    EXPECT_EQ(wizard.GetTurnOrderType(), TurnOrderTypes::Alternate);

    Open(GetParam());
    wizard.DoEventGameOptions();
    wizard.OnChangedInputField("Spring Cup");
    wizard.NextPage();
    Step();
    EXPECT_FLOAT_EQ(wizard.CurrentSettings()->_shotOrderSwitch->Value(), 0.0f);
    EXPECT_FALSE(wizard.CurrentSettings()->_shotOrderSelectionView->IsInteractable());
    wizard.OnStartGameBtnClick();
    EXPECT_EQ(wizard.GetTurnOrderType(), TurnOrderTypes::Consecutive);
    // The session must also learn that this is an event, since consecutive order alone could
    // belong to a multi-player game.
    EXPECT_EQ(wizard.SessionSetup().playersType, simulation::GAME_TYPE::EVENT);

    Open(GetParam());
    wizard.DoMPGameOptions();
    Step();
    // No slot is filled in this third round. The two guests from the first one are still there,
    // and without them the next call would stay on the player page.
    EXPECT_EQ(Slot(1).Value(), ChallengePlayersSelectionView::GuestOption) << "the slots keep their players";
    wizard.NextPage();
    wizard.NextPage();
    Step();
    EXPECT_FLOAT_EQ(wizard.CurrentSettings()->_shotOrderSwitch->Value(), 1.0f) << "the event's order is not kept";
    EXPECT_TRUE(wizard.CurrentSettings()->_shotOrderSelectionView->IsInteractable());
}

// Remembered settings are separate for each challenge, so one challenge passing says nothing about
// the other two.
INSTANTIATE_TEST_SUITE_P(Challenges, ChallengeEventOrderTest,
                         ::testing::Values(simulation::GAME_RULES_TYPE::LongDrive,
                                           simulation::GAME_RULES_TYPE::ClosestToPin,
                                           simulation::GAME_RULES_TYPE::Bullseye));

} // namespace games::challenges::test
