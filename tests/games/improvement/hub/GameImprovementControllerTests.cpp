/*
 * Plays whole games through the real hub and simulation loop, with a fake mode that logs the hub's
 * calls. The fixture registers the fake's factory before the range loads, and keeps a plain
 * pointer to the mode built from it. Apply() fills the model and starts the game, Shot() launches
 * a ball and runs frames until the shot is counted, and the tests then compare the model, the shot
 * lock, the flight list and the popup job. Most tests run without a user; the stored fixture signs
 * one in with a database, so that activities exist and their deletion can be checked.
 */
#include "../../../data/db/DbTestFolder.h"
#include "../../../simulation/RangeTestSupport.h"
#include "FakeImprovementMode.h"
#include "accounts/LoginManager.h"
#include "data/Activity.h"
#include "data/ApplicationDataManager.h"
#include "data/DatabaseManager.h"
#include "data/SessionAndActivityManager.h"
#include "data/User.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "games/improvement/GameImprovementModel.h"
#include "games/improvement/GameImprovementResults.h"
#include "games/improvement/hub/GameImprovementModes.h"
#include "hud/GameUIHolder.h"
#include "hud/NumericDisplays.h"
#include "hud/views/GameExitPanelView.h"
#include "simulation/clubs/Club.h"
#include "simulation/game/CSimulationManager.h"
#include "simulation/game/DelayedJobsController.h"
#include "simulation/game/models/GameModel.h"
#include "simulation/game/models/TimerModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace games
{
namespace
{

using SubState = simulation::CGameManager::GAME_SUBSTATE;
using State = simulation::CGameManager::GAMESTATE;
using testing::FakeImprovementMode;

/// A Bag Mapping range run by the hub with a stand-in mode, on the hand-driven clock.
class GameImprovementControllerTest : public simulation::testing::RangeTest
{
  protected:
    // The steps build on each other: the database opens before a user is read from it, the user is
    // signed in before the range loads, and the session starts once the range has reached its
    // options state.
    void SetUp() override
    {
        if (SignedIn())
        {
            ASSERT_TRUE(_db.Enter("morvane-hub"));
            ASSERT_TRUE(data::DatabaseManager::InitNow());
            Sessions().Reset();
        }
        // Has to be registered before LoadRange(), because the hub gets its mode from this
        // factory. Ownership goes to the caller with the returned pointer; the fixture only keeps
        // an address, which is valid as long as that mode lives.
        GameImprovementModes::Register(simulation::GAME_RULES_TYPE::BagMapping,
                                       [this](GameImprovementController& hub)
                                       {
                                           auto mode = std::make_unique<FakeImprovementMode>(hub);
                                           _mode = mode.get();
                                           return mode;
                                       });
        RangeTest::SetUp();
        if (SignedIn())
        {
            std::shared_ptr<data::User> user = data::DataEntry::GetInstance<data::User>(1);
            user->MorvaneId = "account-1";
            accounts::LoginManager::SetMasterUser(user);
            accounts::LoginManager::SetCurrentUser(user);
            accounts::LoginManager::SetUserLoggedIn(true);
        }
        LoadRange();
        ASSERT_TRUE(RunUntil([&] { return Manager().gameState() == State::OPTIONS; }, 1.0));
        // Proves that the factory was called; every later use of Mode() relies on this pointer.
        ASSERT_NE(_mode, nullptr);
        if (SignedIn())
            data::ApplicationDataManager::StartSession();
    }

    void TearDown() override
    {
        // The range is taken down first, while the login and the database it may use are still
        // there. The database folder is left last, after the session manager has been reset.
        RangeTest::TearDown();
        GameImprovementModes::Unregister(simulation::GAME_RULES_TYPE::BagMapping);
        if (SignedIn())
        {
            accounts::LoginManager::ClearLoginState();
            Sessions().Reset();
            _db.Leave();
        }
    }

    [[nodiscard]] simulation::GAME_RULES_TYPE GameType() const override
    {
        return simulation::GAME_RULES_TYPE::BagMapping;
    }
    // Asked from SetUp() and TearDown() and not from a constructor, where a derived fixture's
    // override would not yet take effect.
    [[nodiscard]] virtual bool SignedIn() const { return false; }

    /// What a mode's setup does on Apply: the clubs and counts, then the game starts.
    void Apply(int points, int shotsPerPoint, int bestShots = 1)
    {
        std::vector<BagMappingPointSetup> clubs;
        const char* names[] = {"DRIVER", "3 WOOD", "5 IRON", "7 IRON", "PW"};
        // The five names repeat when more points are asked for: index 5 gives 5 % 5 = 0, the
        // driver again.
        for (int index = 0; index < points; ++index)
            clubs.emplace_back(simulation::Club::GetClubInfoByName(names[index % 5]));
        Model().BagMappingGameData = std::make_shared<BagMappingGameData>(std::move(clubs), 10.0f, 2.0f,
                                                                          engine::DateTime{});
        // The counts and both ready flags are in place before StartGameplay(), so the hub starts
        // from a complete setup.
        Model().MaxShotsPerPoint = shotsPerPoint;
        Model().MaxBestShotsSelected = bestShots;
        Model().SetupCompleted = true;
        Root().Game()->IsReadyForGameStart = true;
        Hub().StartGameplay();
        ASSERT_TRUE(RunUntilSubState(SubState::TAKE_SHOT, 2.0));
    }

    /// One shot from the launch monitor, watched to its end.
    void Shot()
    {
        ASSERT_TRUE(RunUntilSubState(SubState::TAKE_SHOT));
        // Taken before the launch, so the wait below ends on this shot's call and not on an
        // earlier one. A replay does not end it either, as the fake logs that under another name.
        const int added = Mode().Count("AddShot");
        LaunchNext();
        ASSERT_TRUE(RunUntil([&] { return Mode().Count("AddShot") > added; }));
        // Being counted is not the end of the shot. Waiting until the loop has left both shot
        // states lets a test read what follows, be it the next tee, the wait at a locked point or
        // the end of the game.
        ASSERT_TRUE(RunUntil([&] { return Manager().gameSubState() != SubState::WATCH_SHOT &&
                                          Manager().gameSubState() != SubState::POST_SHOT; }));
    }

    /// The device turns away a launch equal to the one before: each shot differs a little.
    void LaunchNext()
    {
        // Counted up before use: the first launch passes 51, the second 52, so two launches in a
        // row are never equal within a test.
        ++_launches;
        Launch(50.0f + static_cast<float>(_launches), 16.0f, 4000.0f, 200.0f);
    }

    static data::SessionAndActivityManager& Sessions() { return data::SessionAndActivityManager::Instance(); }
    GameImprovementController& Hub() { return *Manager().GameImprovement(); }
    GameImprovementModel& Model() { return *Hub().Refs().gameImprovementModel; }
    FakeImprovementMode& Mode() { return *_mode; }
    [[nodiscard]] bool Locked() { return Simulation().IsLocked; }

  private:
    data::test::ScopedDbFolder _db;
    FakeImprovementMode* _mode = nullptr;
    int _launches = 0;
};

// Follows a game of two points with two shots each from the first tee to the game-over state,
// including the locked wait between the points.
TEST_F(GameImprovementControllerTest, ShotsArePointsCountedAndTheLastShotOfAPointLocksAndQueuesThePopup)
{
    Apply(2, 2);
    EXPECT_EQ(Model().CurrentPoint, 0);
    EXPECT_EQ(Model().CurrentShot, 1);
    EXPECT_TRUE(Model().IsReadyForShot);
    EXPECT_EQ(Mode().Count("StartGameplay"), 1);

    Shot();
    EXPECT_EQ(Model().CurrentShot, 2) << "the next shot's number when the shot is added";
    EXPECT_FALSE(Locked());
    EXPECT_EQ(Flights().ShotsCount(), 1);
    ASSERT_TRUE(RunUntilSubState(SubState::TAKE_SHOT));
    // By now the next ball waits and the block is lifted, so only the flag that stays set can show
    // that there was one.
    EXPECT_TRUE(Mode().blockedDuringShot) << "the HUD's settings button is blocked while the ball flies";
    EXPECT_FALSE(Mode().settingsBlocked);

    // The point's last shot: locked, the loop waits at the tee and the popup comes 3.5 s after
    // the hit result, about half a second after the shot was added.
    ASSERT_TRUE(RunUntilSubState(SubState::TAKE_SHOT));
    LaunchNext();
    // Waits for the end of the flight and not for the shot to be added: the lock and the queued
    // popup have to be there already at this moment.
    ASSERT_TRUE(RunUntil([&] { return Mode().Count("ShotDone") == 2; }));
    EXPECT_TRUE(Locked());
    EXPECT_FALSE(Model().IsReadyForShot);
    EXPECT_EQ(Model().CurrentShot, 2) << "stays at the last shot";
    EXPECT_TRUE(Hub().IsNextPointPopupPending());
    // The two waits bracket the delay: nothing may come within 3.4 s, and the popup has to come in
    // the next 0.2 s, so 3.5 s fits and 3 s or 4 s would fail.
    ASSERT_FALSE(RunUntil([&] { return Mode().popups > 0; }, 3.4));
    EXPECT_EQ(Mode().Count("AddShot"), 2);
    ASSERT_TRUE(RunUntil([&] { return Mode().popups > 0; }, 0.2));
    EXPECT_FALSE(Hub().IsNextPointPopupPending());
    ASSERT_TRUE(RunUntilSubState(SubState::MOVE_TEE, 1.0));

    // Shots while locked are ignored; the tee waits.
    LaunchNext();
    for (int frame = 0; frame < 60; ++frame)
        Frame();
    // The point's two flights are still the only ones, so the third launch left no trace.
    EXPECT_EQ(Flights().ShotsCount(), 2);
    EXPECT_EQ(Manager().gameSubState(), SubState::MOVE_TEE);

    // Marks the end of the log, so that the comparison covers just the calls made inside
    // NextPoint(). The old sub-activity has to be finished before the new one starts, as both use
    // the same slot in the model.
    const std::size_t before = Mode().calls.size();
    Hub().NextPoint();
    const std::vector<std::string> order(Mode().calls.begin() + static_cast<long>(before), Mode().calls.end());
    EXPECT_EQ(order, (std::vector<std::string>{"CleanupPrevPoint", "FinishSubActivity", "StartSubActivity",
                                               "UpdateTargetInfoPanel"}));
    EXPECT_EQ(Model().CurrentPoint, 1);
    EXPECT_EQ(Model().CurrentShot, 1);
    EXPECT_EQ(Flights().ShotsCount(), 0) << "the list holds the current point's flights only";
    EXPECT_FALSE(Locked());
    EXPECT_TRUE(Model().IsReadyForShot);
    ASSERT_TRUE(RunUntilSubState(SubState::TAKE_SHOT, 1.0));

    // The last shot of the last point completes the game: no popup, shots stay locked.
    Shot();
    Shot();
    EXPECT_TRUE(Model().IsGameCompleted);
    EXPECT_TRUE(Locked());
    EXPECT_FALSE(Hub().IsNextPointPopupPending());
    EXPECT_TRUE(Root().Game()->IsGameOver);
    EXPECT_EQ(Manager().gameSubState(), SubState::GAME_OVER);
    for (int frame = 0; frame < 300; ++frame)
        Frame();
    // The one popup is that of the first point; running on for 300 frames gives a second one time
    // to show up.
    EXPECT_EQ(Mode().popups, 1);
    EXPECT_EQ(Manager().gameSubState(), SubState::GAME_OVER) << "waits for a new-game request";
}

// With a limit of one, the first shot is also the last: CurrentShot stays at 1 instead of moving
// on to 2, and the lock comes at once.
TEST_F(GameImprovementControllerTest, WithOneShotPerPointTheFirstShotLocksAndQueuesThePopup)
{
    Apply(2, 1);
    Shot();
    EXPECT_EQ(Model().CurrentShot, 1);
    EXPECT_TRUE(Locked());
    EXPECT_TRUE(Hub().IsNextPointPopupPending());
    EXPECT_FALSE(Model().IsGameCompleted);
}

TEST_F(GameImprovementControllerTest, AReplayIsWatchedButNotCounted)
{
    Apply(2, 3);
    Shot();
    ASSERT_EQ(Model().CurrentShot, 2);
    // The replay button is offered while the next ball waits.
    ASSERT_TRUE(RunUntilSubState(SubState::TAKE_SHOT));
    Root().GameUIHolder_->NumericDisplaysView()->SelectShot(1);
    Hub().OnReplayShotButtonClick();
    ASSERT_TRUE(Root().Game()->IsReplay);
    ASSERT_TRUE(RunUntil([&] { return Mode().Count("AddShot(replay)") == 1; }));
    // One call came from the real shot and one from its replay. The fake tells them apart only
    // when the shot is added, which is why pointShots stays at 1 below.
    EXPECT_EQ(Mode().Count("ShotDone"), 2) << "the mode still scores the replayed flight";
    EXPECT_EQ(Model().CurrentShot, 2);
    EXPECT_EQ(Mode().pointShots, 1);
    EXPECT_FALSE(Locked());
    ASSERT_TRUE(RunUntilSubState(SubState::TAKE_SHOT));
    EXPECT_FALSE(Root().Game()->IsReplay) << "the next tee ends the replay";
}

TEST_F(GameImprovementControllerTest, ReturnToThePreviousShotLetsTheLastShotBeHitAgain)
{
    Apply(2, 2);
    Shot();
    Shot();
    // Shot() returns with part of the popup's delay already gone; the rest has to fit into one
    // second.
    ASSERT_TRUE(RunUntil([&] { return Mode().popups == 1; }, 1.0));
    Hub().RedoShot();
    EXPECT_EQ(Flights().ShotsCount(), 1);
    // Two shots were counted. The fake's deletion handler takes that to one and sets CurrentShot
    // to 1 + 1 = 2, which is again the last shot of the point.
    EXPECT_EQ(Model().CurrentShot, 2) << "the deletion handler counts the remaining shot";
    EXPECT_FALSE(Locked());
    EXPECT_TRUE(Model().IsReadyForShot);
    ASSERT_TRUE(RunUntilSubState(SubState::TAKE_SHOT, 1.0));
    Shot();
    EXPECT_TRUE(Locked()) << "the re-hit shot is the point's last again";
    EXPECT_TRUE(Hub().IsNextPointPopupPending());
}

// A restarted point has to look like a fresh one, with no flights, shot number 1 and shots
// unlocked, while the point index stays where it was.
TEST_F(GameImprovementControllerTest, RedoPointDeletesThePointsFlightsAndStartsItAgain)
{
    Apply(2, 2);
    Shot();
    Shot();
    ASSERT_TRUE(RunUntil([&] { return Mode().popups == 1; }, 1.0));
    Hub().RedoPoint();
    EXPECT_EQ(Flights().ShotsCount(), 0);
    EXPECT_EQ(Model().CurrentShot, 1);
    EXPECT_EQ(Model().CurrentPoint, 0);
    EXPECT_FALSE(Locked());
    EXPECT_TRUE(Model().IsReadyForShot);
}

TEST_F(GameImprovementControllerTest, DeletingTheLatestShotRaisesTheEventAndTheModeRecounts)
{
    Apply(1, 3);
    Shot();
    Shot();
    int raised = 0;
    // The handler refers to a local variable and the hub lives on until TearDown(), so it is
    // unsubscribed before the test returns.
    const auto handle = Hub().OnDeleteShot.Subscribe([&] { ++raised; });
    Hub().OnDeleteShotButtonClick();
    Hub().OnDeleteShot.Unsubscribe(handle);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(Flights().ShotsCount(), 1);
    // After two of three shots the next number was 3; with one shot left it goes back to 2.
    EXPECT_EQ(Model().CurrentShot, 2);
}

TEST_F(GameImprovementControllerTest, TheExitPopupOffersTheModesKeysAndExitLeavesTheRange)
{
    Apply(2, 2);
    // Cleared first, so that the value checked at the end can only come from the exit button.
    Root().Game()->IsShutDown = false;
    Hub().RequestExitGame();
    hud::GameExitPanelView& panel = *Root().GameUIHolder_->GameExitPanel.Get();
    EXPECT_FALSE(panel.IsHidden());
    EXPECT_EQ(panel._newGameButton.caption->text,
              app::LocalizationManager::GetLocalizedString("BagMapping_NewBagMapping"));
    EXPECT_EQ(panel._repeatGameButton.caption->text,
              app::LocalizationManager::GetLocalizedString("BagMapping_RepeatBagMapping"));
    panel._exitButton.button->OnSubmit();
    EXPECT_EQ(Mode().Count("ExitGame"), 1);
    EXPECT_TRUE(Root().Game()->IsShutDown);
}

// The button has to reach the mode twice, once as a new game and once to show its settings, and
// shots stay locked while the setup is open.
TEST_F(GameImprovementControllerTest, NewGameFromTheExitPopupLocksShotsAndOpensTheSetup)
{
    Apply(2, 2);
    Hub().ShowExitPopup();
    Root().GameUIHolder_->GameExitPanel->_newGameButton.button->OnSubmit();
    EXPECT_EQ(Mode().Count("NewGame"), 1);
    EXPECT_EQ(Mode().Count("ShowSettings"), 1);
    EXPECT_TRUE(Locked());
}

/// The same range for a signed-in user with a database of its own.
class GameImprovementStoredTest : public GameImprovementControllerTest
{
  protected:
    // Switches on the database, login and session steps of the base fixture.
    [[nodiscard]] bool SignedIn() const override { return true; }
};

TEST_F(GameImprovementStoredTest, LeavingAnUnfinishedGameMarksItsActivitiesDeletedAndCancelsThePopup)
{
    Apply(3, 1);
    // The test holds its own reference, because leaving the game empties the models' pointers and
    // the deleted flag is read after that.
    const std::shared_ptr<data::Activity> main = Hub().Refs().activityModel->Activity;
    ASSERT_NE(main, nullptr);
    Shot();
    ASSERT_TRUE(Hub().IsNextPointPopupPending());
    // One sub-activity for the one point that was started, although three points were set up.
    ASSERT_EQ(Mode().subActivities.size(), 1u);

    Hub().ExitGame();
    EXPECT_TRUE(main->IsDeleted);
    EXPECT_TRUE(Mode().subActivities[0]->IsDeleted);
    EXPECT_EQ(Hub().Refs().activityModel->Activity, nullptr);
    EXPECT_EQ(Model().SubActivity, nullptr);
    EXPECT_FALSE(Hub().IsNextPointPopupPending());
    // The queued popup of the closed game never reaches the mode.
    for (int frame = 0; frame < 5 * 60; ++frame)
        Root().DelayedJobsController_->ProcessFrame(1.0f / 60.0f);
    // The loop above runs the delayed jobs alone for 300 steps of 1/60 s, which is 5 s. That is
    // longer than the popup's 3.5 s, so a job still in the queue would have reached the mode by
    // now.
    EXPECT_EQ(Mode().popups, 0);
}

TEST_F(GameImprovementStoredTest, AFinishedGameKeepsItsActivitiesAndARepeatStartsAgainAtPointZero)
{
    Apply(2, 1);
    const std::shared_ptr<data::Activity> first = Hub().Refs().activityModel->Activity;
    ASSERT_NE(first, nullptr);
    Shot();
    ASSERT_TRUE(RunUntil([&] { return Mode().popups == 1; }, 1.0));
    Hub().NextPoint();
    ASSERT_TRUE(RunUntilSubState(SubState::TAKE_SHOT, 1.0));
    Shot();
    ASSERT_TRUE(Model().IsGameCompleted);
    ASSERT_EQ(Manager().gameSubState(), SubState::GAME_OVER);
    // One sub-activity for each of the two points played.
    ASSERT_EQ(Mode().subActivities.size(), 2u);

    Hub().RepeatGame();
    EXPECT_FALSE(first->IsDeleted);
    EXPECT_FALSE(Mode().subActivities[0]->IsDeleted);
    EXPECT_FALSE(Mode().subActivities[1]->IsDeleted);
    EXPECT_FALSE(Model().IsGameCompleted);
    EXPECT_EQ(Model().CurrentPoint, 0);
    EXPECT_EQ(Model().CurrentShot, 1);
    EXPECT_EQ(Model().MaxShotsPerPoint, 1) << "the same counts";
    EXPECT_EQ(Model().BagMappingGameData->Points.size(), 2u) << "the same clubs";
    const std::shared_ptr<data::Activity> second = Hub().Refs().activityModel->Activity;
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first) << "a new main activity";
    // The third one belongs to the first point of the repeated game; the two before it stay with
    // the finished game.
    EXPECT_EQ(Mode().subActivities.size(), 3u);
    // The new-game request releases the loop from its game-over state.
    ASSERT_TRUE(RunUntilSubState(SubState::TAKE_SHOT, 2.0));
    EXPECT_FALSE(Locked());
    Shot();
    // A shot opens no sub-activity of its own. The next one would come with the move to the second
    // point.
    EXPECT_EQ(Mode().subActivities.size(), 3u);
}

} // namespace
} // namespace games
