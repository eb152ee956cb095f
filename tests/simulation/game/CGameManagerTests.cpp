/*
 * Drives the range's game loop through its states and checks what each step does to the game model
 * and the launch device. A practice game goes from INITIALIZE through SETUP to RUNNING, whose
 * sub-states run PREP_TEE, MOVE_TEE, TAKE_SHOT, WATCH_SHOT, POST_SHOT, SET_NEXT_TURN and back to
 * PREP_TEE. Challenges stop in OPTIONS, and ranges that cannot run end in SHUTDOWN. Most tests
 * step the loop by hand, so they can name the exact step on which something happens; the last one
 * lets the engine run it with a launched ball.
 */
#include "app/overlays/AsyncSceneLoadingView.h"
#include "games/challenges/range/ChallengesGameController.h"
#include "hud/GameUIHolder.h"
#include "hud/NumericDisplays.h"
#include "shell/menu/MainMenuScene.h"
#include "simulation/RangeTestSupport.h"
#include "simulation/game/models/GameModel.h"
#include "simulation/game/models/GameTypeModel.h"

#include <stdexcept>
#include <string>

namespace simulation::testing
{

namespace
{

using State = CGameManager::GAMESTATE;
using SubState = CGameManager::GAME_SUBSTATE;

/// The loop stepped by hand (no frames, so no fixed steps run behind the test's back).
class GameManagerTest : public RangeTest
{
  protected:
    void SetUp() override
    {
        // The base set-up comes first, since loading the range builds on what it prepares.
        RangeTest::SetUp();
        LoadRange();
    }

    void Step(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            Manager().Step();
    }

    /// Steps from the start to the take-shot sub-state of a practice game.
    void StepToTakeShot()
    {
        // The four steps lead to SETUP, RUNNING with PREP_TEE, MOVE_TEE and TAKE_SHOT. A failed
        // ASSERT leaves only this helper, not the test that called it.
        Step(4);
        ASSERT_EQ(Manager().gameState(), State::RUNNING);
        ASSERT_EQ(Manager().gameSubState(), SubState::TAKE_SHOT);
    }

    // Looked up on each call, so a test that loads the range again does not keep a reference to
    // the earlier model.
    GameModel& Game() { return *Root().Game(); }
};

TEST_F(GameManagerTest, PracticeWithAConnectedDeviceReachesTheShotAndArmsWhenTheTeeIsMoved)
{
    EXPECT_EQ(Manager().gameState(), State::INITIALIZE);
    Step();
    EXPECT_EQ(Manager().gameState(), State::SETUP);
    EXPECT_EQ(Root().GameType()->CurrentGameType(), GAME_RULES_TYPE::Practice);
    Step();
    EXPECT_EQ(Manager().gameState(), State::RUNNING);
    EXPECT_EQ(Manager().gameSubState(), SubState::PREP_TEE);
    ASSERT_EQ(Game().Players.size(), 1u);
    EXPECT_TRUE(Game().Players[0].IsGuest());
    Step();
    EXPECT_EQ(Manager().gameSubState(), SubState::MOVE_TEE);
    // Entering MOVE_TEE does not arm the device; the step that completes it does.
    EXPECT_EQ(device.armCount, 0);
    Step();
    EXPECT_EQ(Manager().gameSubState(), SubState::TAKE_SHOT);
    EXPECT_EQ(device.armCount, 1);
    EXPECT_EQ(device.disarmCount, 0);
    // Without a launched ball the take-shot step waits.
    Step(5);
    EXPECT_EQ(Manager().gameSubState(), SubState::TAKE_SHOT);
    // Waiting must not arm again, however many steps pass.
    EXPECT_EQ(device.armCount, 1);
}

TEST_F(GameManagerTest, WithoutAConnectedDeviceTheRangeShutsDownAndLoadsTheMenuOnce)
{
    // A fresh range in which the device is missing from the start.
    device.connected = false;
    // SetUp has already loaded a range with a connected device, so the scene is loaded again after
    // the flag is cleared.
    Engine().Scenes().LoadScene(RangeScene::kName);
    // A frame of zero seconds brings the new scene up without adding time for fixed steps, so the
    // first Step below is the loop's first.
    Frame(0.0);
    // The counter also includes earlier loads, so only the difference is checked.
    const int loadsBefore = app::AsyncSceneLoadingView::LoadsStarted();
    Step();
    // The first step only raises the flag and still moves on to SETUP; the next step acts on it.
    EXPECT_TRUE(Game().IsShutDown);
    EXPECT_EQ(Manager().gameState(), State::SETUP);
    Step();
    EXPECT_EQ(Manager().gameState(), State::SHUTDOWN);
    // Many extra steps show that the menu load and the clean-up happen once and are not repeated
    // while the loop stays in SHUTDOWN.
    Step(20);
    EXPECT_TRUE(Manager().shutdownComplete());
    EXPECT_EQ(app::AsyncSceneLoadingView::LoadsStarted() - loadsBefore, 1);
    auto* holder = engine::SceneObject::FindObjectOfType<hud::GameUIHolder>();
    EXPECT_EQ(holder->CleanAllCount(), 1);
    // A handler left behind would let the device call into a range that has ended.
    EXPECT_EQ(device.ConnectedHandlers(), 0u);
}

TEST_F(GameManagerTest, PlayAgainEndsTheGameResetsItAndArmsForTheNextTurn)
{
    StepToTakeShot();
    Game().IsPlayAgain(true);
    // One step uses up the request: it clears the flag and ends the turn. The device is armed on
    // the following step, when SET_NEXT_TURN is handled.
    Step();
    EXPECT_EQ(Manager().gameSubState(), SubState::SET_NEXT_TURN);
    EXPECT_FALSE(Game().IsPlayAgain());
    EXPECT_EQ(device.armCount, 1);
    Step();
    EXPECT_EQ(device.armCount, 2);
    EXPECT_EQ(Manager().gameSubState(), SubState::PREP_TEE);
}

TEST_F(GameManagerTest, PostShotOfAFinishedGameGoesToGameOverWithoutShotEnded)
{
    StepToTakeShot();
    int shotEnded = 0;
    Manager().OnShotEnded.Subscribe([&] { ++shotEnded; });
    // Jumps straight to the post-shot step without flying a ball. The game-over flag only has to
    // be set before the next Step, which reads it.
    Manager().ChangeGameSubState(SubState::POST_SHOT);
    Game().IsGameOver = true;
    Step();
    EXPECT_EQ(Manager().gameSubState(), SubState::GAME_OVER);
    EXPECT_EQ(shotEnded, 0);
}

TEST_F(GameManagerTest, NewSessionDuringTheShotPassesOnceThroughThePostShotStep)
{
    StepToTakeShot();
    int newSession = 0;
    int shotEnded = 0;
    Manager().OnNewSession.Subscribe([&] { ++newSession; });
    Manager().OnShotEnded.Subscribe([&] { ++shotEnded; });
    // The event and the change to POST_SHOT happen inside this call, while OnShotEnded waits for
    // the next step.
    Manager().NewSession();
    EXPECT_EQ(Manager().gameSubState(), SubState::POST_SHOT);
    EXPECT_EQ(newSession, 1);
    Step();
    EXPECT_EQ(Manager().gameSubState(), SubState::SET_NEXT_TURN);
    EXPECT_EQ(shotEnded, 1);
    EXPECT_TRUE(Game().IsReplayAvailable);
    Step();
    EXPECT_EQ(Manager().gameSubState(), SubState::PREP_TEE);
    EXPECT_EQ(device.armCount, 2);
}

TEST_F(GameManagerTest, AReplayRequestWithoutASelectedShotIsDropped)
{
    StepToTakeShot();
    Manager().RequestShotReplay();
    Step();
    // The request is cleared even though it could not be met; otherwise it would still be pending
    // when a shot is selected later.
    EXPECT_FALSE(Manager().replayShotRequested());
    EXPECT_FALSE(Game().IsReplay);
    EXPECT_EQ(Manager().gameSubState(), SubState::TAKE_SHOT);
}

TEST_F(GameManagerTest, AModeWithoutRulesEndsTheRangeAfterDisarming)
{
    // A range entered in a mode whose rules are not part of this range.
    games::CGameSelectManager::GameSelected = GAME_RULES_TYPE::SkillsAssessment;
    Engine().Scenes().LoadScene(RangeScene::kName);
    Frame(0.0);
    Step();
    // Reaches OPTIONS in one step with the shutdown flag already set, so the following step goes
    // on to SHUTDOWN.
    EXPECT_EQ(Manager().gameState(), State::OPTIONS);
    EXPECT_EQ(device.disarmCount, 1);
    EXPECT_TRUE(Game().IsShutDown);
    Step();
    EXPECT_EQ(Manager().gameState(), State::SHUTDOWN);
}

TEST_F(GameManagerTest, AChallengeWaitsForItsSetupWithTheUnitDisarmed)
{
    games::CGameSelectManager::GameSelected = GAME_RULES_TYPE::LongDrive;
    Engine().Scenes().LoadScene(RangeScene::kName);
    Frame(0.0);
    Step();
    Step();
    // Two steps but a single disarm: the loop holds here until the challenge is set up, whereas a
    // mode without rules would have left OPTIONS by now.
    EXPECT_EQ(Manager().gameState(), State::OPTIONS);
    EXPECT_EQ(device.disarmCount, 1);
    EXPECT_FALSE(Game().IsShutDown);
    ASSERT_NE(Manager().Challenge(), nullptr);
}

TEST_F(GameManagerTest, AnUnknownGameTypeEndsTheRangeInsteadOfStayingInInitialize)
{
    games::CGameSelectManager::GameSelected = static_cast<GAME_RULES_TYPE>(42);
    Engine().Scenes().LoadScene(RangeScene::kName);
    Frame(0.0);
    Step();
    EXPECT_TRUE(Game().IsShutDown);
    // Goes to SHUTDOWN within the first step, passing through neither SETUP nor OPTIONS.
    EXPECT_EQ(Manager().gameState(), State::SHUTDOWN);
    Step();
    EXPECT_TRUE(Manager().shutdownComplete());
}

// LongDrive ranks by the largest value, ClosestToPin by the smallest and Bullseye by a sum. Other
// types throw instead of falling back to one of these, which would rank scores wrongly without
// notice.
TEST(GameManagerAggregateTest, EachChallengeHasItsTopScoreAggregateAndOtherTypesAreRefused)
{
    using Func = data::DatabaseManager::QueryAggregateFunc;
    EXPECT_EQ(CGameManager::ConvertGameTypeToQueryAggregateFunc(GAME_RULES_TYPE::LongDrive), Func::MAX);
    EXPECT_EQ(CGameManager::ConvertGameTypeToQueryAggregateFunc(GAME_RULES_TYPE::ClosestToPin), Func::MIN);
    EXPECT_EQ(CGameManager::ConvertGameTypeToQueryAggregateFunc(GAME_RULES_TYPE::Bullseye), Func::SUM);
    for (const GAME_RULES_TYPE other : {GAME_RULES_TYPE::None, GAME_RULES_TYPE::Practice, GAME_RULES_TYPE::BagMapping})
    {
        // Written as try and catch, so that the message can be checked along with the exception
        // type.
        try
        {
            (void)CGameManager::ConvertGameTypeToQueryAggregateFunc(other);
            ADD_FAILURE() << "no exception for " << ToString(other);
        }
        catch (const std::invalid_argument& error)
        {
            EXPECT_STREQ(error.what(), "Unknown challenge type in ConvertGameTypeToQueryAggregateFunc");
        }
    }
}

/// The loop run by the engine's fixed steps with shots from the stand-in device.
class GameLoopTest : public RangeTest
{
};

TEST_F(GameLoopTest, AShotRunsThroughEverySubStateAndArmsOnlyAtTheTwoTransitions)
{
    std::vector<std::string> armedAt;
    LoadRange();
    // Each arming is noted with the sub-state the loop is in at that moment.
    device.onArm = [&] { armedAt.emplace_back(CGameManager::ToString(Manager().gameSubState())); };
    ASSERT_TRUE(RunUntilSubState(SubState::TAKE_SHOT, 2.0));
    int shotStarted = 0;
    int shotEnded = 0;
    Manager().OnShotStarted.Subscribe([&] { ++shotStarted; });
    Manager().OnShotEnded.Subscribe([&] { ++shotEnded; });
    Launch(60.0f, 14.0f, 3500.0f, 250.0f);
    ASSERT_TRUE(RunUntilSubState(SubState::WATCH_SHOT, 1.0));
    EXPECT_EQ(shotStarted, 1);
    ASSERT_TRUE(RunUntilSubState(SubState::TAKE_SHOT));
    EXPECT_EQ(shotEnded, 1);
    // After MOVE_TEE the sub-state has already changed when the device is armed, so TAKE_SHOT is
    // noted. SET_NEXT_TURN arms before it moves on. The first entry belongs to the opening tee,
    // the other two to the turn after the shot.
    EXPECT_EQ(armedAt, (std::vector<std::string>{"TAKE_SHOT", "SET_NEXT_TURN", "TAKE_SHOT"}));
    ASSERT_EQ(completed.size(), 1u);
    // The broadcast passes on the stored record itself, not a second one with equal values.
    EXPECT_EQ(completed[0], Flights().GetMostRecentFlight());
    EXPECT_TRUE(completed[0]->IsFlightDataComplete);
    EXPECT_GT(completed[0]->carry, 100.0f);
}

} // namespace

} // namespace simulation::testing
