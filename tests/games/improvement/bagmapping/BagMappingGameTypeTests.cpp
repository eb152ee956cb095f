/*
 * Plays Bag Mapping games with emulated launches and checks the mode's views, its model and what
 * it stores. SetUp registers the mode, loads the range and waits for the options state; Apply then
 * hands over a setup, and Shot launches a ball and waits until it is counted. After a club's last
 * shot a popup leads on to the next club, or the results open after the last club. The signed-in
 * fixture adds a database, an account and a session around the same steps, so that a game can be
 * read back and compared with the live one.
 */
#include "../../../data/db/DbTestFolder.h"
#include "../../../simulation/RangeTestSupport.h"
#include "accounts/LoginManager.h"
#include "data/Activity.h"
#include "data/ApplicationDataManager.h"
#include "data/DatabaseManager.h"
#include "data/SessionAndActivityManager.h"
#include "data/User.h"
#include "simulation/game/models/ActivityModel.h"
#include "app/screens/ScreenController.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "games/improvement/GameImprovementModel.h"
#include "games/improvement/bagmapping/BagMappingGameData.h"
#include "games/improvement/bagmapping/BagMappingGameType.h"
#include "games/improvement/bagmapping/BagMappingHudView.h"
#include "games/improvement/bagmapping/BagMappingNextPointPopupView.h"
#include "games/improvement/bagmapping/BagMappingPointInfoView.h"
#include "games/improvement/bagmapping/BagMappingResultsView.h"
#include "games/improvement/hub/GameImprovementController.h"
#include "games/improvement/hub/GameImprovementModes.h"
#include "hud/ClubPopUpManager.h"
#include "hud/GameUIHolder.h"
#include "simulation/clubs/Club.h"
#include "simulation/flight/TFlightData.h"
#include "simulation/game/CSimulationManager.h"
#include "simulation/game/models/GameModel.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace games
{
namespace
{

using SubState = simulation::CGameManager::GAME_SUBSTATE;
using State = simulation::CGameManager::GAMESTATE;

/// A guest's Bag Mapping game in the range, played by the mode with the emulated launches.
class BagMappingGameTypeTest : public simulation::testing::RangeTest
{
  protected:
    // The order matters: the database is ready before the user is fetched, the mode is registered
    // before the range loads, and the account is signed in before that load as well. The session
    // starts last. SignedIn is asked here and not in a constructor, where the override of the
    // derived fixture would not yet apply.
    void SetUp() override
    {
        if (SignedIn())
        {
            ASSERT_TRUE(_db.Enter("morvane-bag-mapping"));
            ASSERT_TRUE(data::DatabaseManager::InitNow());
            data::SessionAndActivityManager::Instance().Reset();
        }
        BagMappingGameType::Register();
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
        // The cast gives null if another mode is active, which the next line catches. The range
        // keeps the mode; this pointer only refers to it.
        _mode = dynamic_cast<BagMappingGameType*>(Manager().ImprovementMode());
        ASSERT_NE(_mode, nullptr);
        if (SignedIn())
            data::ApplicationDataManager::StartSession();
    }

    // The range goes down first, while the mode, the login and the database are still there. The
    // mode is then unregistered so that later tests do not find it, and the database folder is
    // left only after login and session have been reset.
    void TearDown() override
    {
        RangeTest::TearDown();
        GameImprovementModes::Unregister(simulation::GAME_RULES_TYPE::BagMapping);
        if (SignedIn())
        {
            accounts::LoginManager::ClearLoginState();
            data::SessionAndActivityManager::Instance().Reset();
            _db.Leave();
        }
    }

    // Switches the database, account and session parts of SetUp and TearDown on together, so that
    // what one sets up the other takes down.
    [[nodiscard]] virtual bool SignedIn() const { return false; }

    [[nodiscard]] simulation::GAME_RULES_TYPE GameType() const override
    {
        return simulation::GAME_RULES_TYPE::BagMapping;
    }

    /// What the setup screen's Apply hands over for a new game.
    void Apply(int clubs, int shots, int best)
    {
        std::vector<BagMappingPointSetup> points;
        // The names repeat after three: four clubs would be 7 IRON, PW, 5 IRON and 7 IRON again.
        const char* names[] = {"7 IRON", "PW", "5 IRON"};
        for (int i = 0; i < clubs; ++i)
            points.emplace_back(simulation::Club::GetClubInfoByName(names[i % 3]));
        // The fixed 10 and 2 are the intended gap and the tolerance in yards; the repeat and
        // stored-game tests expect these numbers back.
        _mode->SetupCompleted(shots, best, 10.0f, 2.0f, false, points);
        ASSERT_TRUE(RunUntilSubState(SubState::TAKE_SHOT, 2.0));
    }

    /// One launch; `side` spreads the shots sideways.
    void Shot(float side)
    {
        // The flight before may still be running, so the launch waits until the game asks for a
        // shot.
        ASSERT_TRUE(RunUntilSubState(SubState::TAKE_SHOT));
        ++_launches;
        // Taken before the launch, so that the wait below can recognise a new shot by a larger
        // count.
        const std::size_t before = Point() != nullptr ? Point()->Shots().size() : 0;
        // Each launch adds 0.1 to the first value, giving 45.1, 45.2 and 45.3 for the first three.
        // No two flights are thus equal, even with the same side, and their carry distances can be
        // told apart.
        Launch(45.0f + static_cast<float>(_launches) * 0.1f, 18.0f, 6000.0f, side);
        // The game's last shot opens the results, which drop the worst shots at once.
        ASSERT_TRUE(RunUntil([&] {
            // The count alone is not enough. When 2 of 3 shots are kept, the count is 2 before the
            // last launch and 2 again after the worst is dropped, so it may never be seen to grow;
            // the results view ends the wait instead.
            return Point() == nullptr || Point()->Shots().size() > before || _mode->ResultsView() != nullptr;
        }));
    }

    GameImprovementController& Hub() { return *Manager().GameImprovement(); }
    GameImprovementModel& Model() { return *Hub().Refs().gameImprovementModel; }
    BagMappingPointSetup* Point() { return Model().BagMappingActivePoint(); }
    // Reads through the view pointer, so a test first waits until NextPointView is not null.
    BagMappingNextPointPopupView& Popup() { return *_mode->NextPointView(); }
    std::string PickedClub()
    {
        // A club without a name gives an empty string, so a comparison fails in the normal way
        // instead of throwing.
        return Hub().Refs().gameUiHolder->ClubPopUpManager_->SelectedClub().ClubName.value_or("");
    }

    BagMappingGameType* _mode = nullptr;
    // Counts over the whole test and does not start again with a new club.
    int _launches = 0;
    // Entered in SetUp and left in TearDown only when SignedIn is true.
    data::test::ScopedDbFolder _db;
};

TEST_F(BagMappingGameTypeTest, AGameKeepsEachClubsBestShotsAndEndsOnItsResults)
{
    ASSERT_NE(_mode->HudView(), nullptr);
    EXPECT_FALSE(_mode->HudView()->IsExtended()) << "short strip until a game is set up";
    // Two clubs with three shots each, of which the best two are kept, so each club has to lose
    // one shot.
    Apply(2, 3, 2);
    EXPECT_EQ(PickedClub(), "7 IRON") << "each point puts its club into the picker";
    EXPECT_TRUE(_mode->HudView()->IsExtended());
    EXPECT_TRUE(Root().Game()->IsReadyForGameStart);
    ASSERT_NE(_mode->PointInfoView(), nullptr);
    EXPECT_TRUE(_mode->PointInfoView()->Owner().ActiveSelf());

    // The third shot flies far to the side: it is the one dropped.
    Shot(0.0f);
    Shot(200.0f);
    EXPECT_TRUE(_mode->PointInfoView()->AreButtonsShown()) << "replay and delete while the point is open";
    Shot(1200.0f);
    BagMappingPointSetup* first = Point();
    ASSERT_EQ(first->Shots().size(), 3u);
    for (const auto& shot : first->Shots())
    {
        // Rest and first-bounce positions in range yards: downrange, the bounce short of the rest.
        EXPECT_GT(shot->TotalBallPosition().y, 50.0f);
        EXPECT_LT(shot->CarryBallPosition().y, shot->TotalBallPosition().y);
        EXPECT_FLOAT_EQ(shot->TotalBallPosition().y, shot->ShotFlightData().totalPosY);
    }
    EXPECT_NE(first->Shots()[0]->CarryBallPosition().y, first->Shots()[1]->CarryBallPosition().y)
        << "each flight records its own first bounce";
    // A copy of the list's entry and not a reference into the list, because the list has shrunk to
    // two entries by the time of the comparison.
    const auto dropped = first->Shots()[2];

    // The popup comes, counts down from 10 and moves on by itself.
    ASSERT_TRUE(RunUntil([&] { return _mode->NextPointView() != nullptr && Popup().Owner().ActiveSelf(); }, 5.0));
    EXPECT_FALSE(Popup().OnClose()) << "back cannot close the popup";
    // Only the first character is compared, since the seconds behind it change while the countdown
    // runs.
    EXPECT_EQ(Popup()._timerLabel.Get()->text.substr(0, 1), ":");
    // Allows half a second more than the countdown of 10.
    ASSERT_TRUE(RunUntil([&] { return Model().CurrentPoint == 1; }, 10.5));
    EXPECT_FALSE(Popup().Owner().ActiveSelf());
    EXPECT_EQ(PickedClub(), "PW");
    ASSERT_EQ(Model().BagMappingGameData->Points[0].Shots().size(), 2u);
    for (const auto& kept : Model().BagMappingGameData->Points[0].Shots())
        EXPECT_NE(kept, dropped);
    EXPECT_EQ(Flights().ShotsCount(), 0) << "the flights list holds the new point's flights only";

    for (float side : {0.0f, 100.0f, -1200.0f})
        Shot(side);
    EXPECT_TRUE(RunUntil([&] { return _mode->ResultsView() != nullptr; }, 5.0));
    BagMappingResultsView& results = *_mode->ResultsView();
    EXPECT_TRUE(results.Owner().ActiveSelf());
    EXPECT_EQ(results.ShownGameData(), Model().BagMappingGameData);
    EXPECT_EQ(results.PageCount(), 4);
    EXPECT_EQ(Model().BagMappingGameData->Points[1].Shots().size(), 2u) << "the last club keeps its best too";
}

TEST_F(BagMappingGameTypeTest, ReturningToThePreviousShotTakesTheLastShotBack)
{
    Apply(2, 3, 3);
    for (float side : {0.0f, 50.0f, -50.0f})
        Shot(side);
    ASSERT_TRUE(RunUntil([&] { return _mode->NextPointView() != nullptr && Popup().Owner().ActiveSelf(); }, 5.0));
    // Invokes the handler directly, so the checks that follow need no further step of the engine.
    Popup()._returnToPrevShotButton.Get()->onClick.Invoke();
    EXPECT_EQ(Point()->Shots().size(), 2u);
    // CurrentShot counts from 1: three shots less the one taken back leave two, so the third is
    // due.
    EXPECT_EQ(Model().CurrentShot, 3) << "the next shot is again the point's last";
    EXPECT_FALSE(Simulation().IsLocked);
    EXPECT_EQ(Model().CurrentPoint, 0);
    Shot(10.0f);
    EXPECT_EQ(Point()->Shots().size(), 3u);
    // The replaced shot completes the club a second time, so the popup has to come up again before
    // redo can be pressed.
    EXPECT_TRUE(RunUntil([&] { return Popup().Owner().ActiveSelf(); }, 5.0));

    // Redo: the club starts again with no shots.
    Popup()._redoPrevPointButton.Get()->onClick.Invoke();
    EXPECT_TRUE(Point()->Shots().empty());
    EXPECT_EQ(Model().CurrentShot, 1);
    EXPECT_EQ(Flights().ShotsCount(), 0);
}

TEST_F(BagMappingGameTypeTest, ARepeatKeepsTheSetupAndStartsAgainAtTheFirstClub)
{
    // With a single club the third shot ends the game, and no popup comes in between.
    Apply(1, 3, 3);
    for (float side : {0.0f, 50.0f, -50.0f})
        Shot(side);
    ASSERT_TRUE(RunUntil([&] { return _mode->ResultsView() != nullptr; }, 5.0));
    const BagMappingSetupPreset setup = _mode->CurrentSetupPreset();
    EXPECT_EQ(setup.PresetName(), "CurrentSetup");
    EXPECT_EQ(setup.ShotsPerPoint, 3);
    EXPECT_EQ(setup.BestShotsSelected, 3);
    EXPECT_FLOAT_EQ(setup.IntendedGap, 10.0f) << "yards, as presets hold them";
    ASSERT_EQ(setup.Clubs.size(), 1u);
    // Presets hold clubs by their ids, so the expected value goes through the club's UniqueId and
    // not its name.
    EXPECT_EQ(setup.Clubs[0], simulation::Club::GetClubInfoByName("7 IRON").UniqueId());

    // Leads back to the first shot without another Apply. The settings have to survive, while the
    // shots, the counters and the completed flag start afresh.
    Hub().RepeatGame();
    ASSERT_TRUE(RunUntilSubState(SubState::TAKE_SHOT, 5.0));
    EXPECT_EQ(Model().CurrentPoint, 0);
    EXPECT_EQ(Model().CurrentShot, 1);
    ASSERT_TRUE(Model().BagMappingGameData);
    EXPECT_TRUE(Model().BagMappingGameData->Points[0].Shots().empty());
    EXPECT_FLOAT_EQ(Model().BagMappingGameData->IntendedGap, 10.0f);
    EXPECT_FALSE(Model().IsGameCompleted);
}

// Plays the same kind of game with an account signed in, so that it is written to the test's
// database.
class BagMappingStoredGameTest : public BagMappingGameTypeTest
{
  protected:
    [[nodiscard]] bool SignedIn() const override { return true; }
};

// Sorted, so that two points compare equal whatever the order in which their shots were kept or
// read back.
std::vector<float> RestDistances(const BagMappingPointSetup& point)
{
    std::vector<float> distances;
    for (const auto& shot : point.Shots())
        distances.push_back(shot->TotalBallPosition().y);
    std::sort(distances.begin(), distances.end());
    return distances;
}

// A signed-in game stores its clubs as sub-activities, the kept shots with their positions and the
// gap settings on the main activity; read back, it shows the same pages as at the end of the game.
TEST_F(BagMappingStoredGameTest, TheStoredGameReadsBackAsPlayed)
{
    Apply(2, 3, 2);
    const std::shared_ptr<data::Activity> main = Hub().Refs().activityModel->Activity;
    ASSERT_NE(main, nullptr);
    // In a raw string the backslashes belong to the value: the text is stored with its quotes
    // escaped and its numbers as strings.
    EXPECT_EQ(main->AdditionalData, R"({\"IntendedGap\":\"10\",\"GapTolerance\":\"2\"})");
    ASSERT_NE(Model().SubActivity, nullptr);
    EXPECT_EQ(Model().SubActivity->TypeId, 103);
    EXPECT_EQ(Model().SubActivity->SubTypeId, 202);
    // Each club gets one shot far to the side, so the stored game has to hold two of three shots
    // for each.
    for (float side : {0.0f, 200.0f, 1200.0f})
        Shot(side);
    ASSERT_TRUE(RunUntil([&] { return _mode->NextPointView() != nullptr && Popup().Owner().ActiveSelf(); }, 5.0));
    // Pressing the button replaces the wait for the countdown. The next check follows without a
    // step, so the handler itself has to move on to the second club.
    Popup()._proceedButton.Get()->onClick.Invoke();
    ASSERT_EQ(Model().CurrentPoint, 1);
    for (float side : {-100.0f, 50.0f, -1200.0f})
        Shot(side);
    ASSERT_TRUE(RunUntil([&] { return _mode->ResultsView() != nullptr; }, 5.0));
    const std::shared_ptr<BagMappingGameData> live = Model().BagMappingGameData;

    // Reads the game back through the id of its main activity, with the start time taken from the
    // live data.
    const BagMappingGameData stored = data::DatabaseManager::GetHistoryBagMapping(main->Id, live->GameStartTime);
    EXPECT_FLOAT_EQ(stored.IntendedGap, 10.0f);
    EXPECT_FLOAT_EQ(stored.GapTolerance, 2.0f);
    ASSERT_EQ(stored.Points.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i)
    {
        EXPECT_EQ(stored.Points[i].ClubInfo.ClubName, live->Points[i].ClubInfo.ClubName) << i;
        // The vectors are compared with exact equality, so the rest positions have to come back
        // from the database without any loss.
        EXPECT_EQ(RestDistances(stored.Points[i]), RestDistances(live->Points[i])) << "the kept shots of club " << i;
    }

    // The same pages, in the same order.
    auto reopened = std::make_shared<BagMappingGameData>(stored);
    // Both sides are calculated before their sorted points and averages are read. The stored game
    // thus has to reach the same order and averages from its own shots.
    reopened->CheckCalculated();
    live->CheckCalculated();
    // Stops the test on unequal sizes, because the loop indexes both lists by the length of the
    // live one.
    ASSERT_EQ(reopened->SortedPoints().size(), live->SortedPoints().size());
    for (std::size_t i = 0; i < live->SortedPoints().size(); ++i)
    {
        EXPECT_EQ(reopened->SortedPoints()[i]->ClubInfo.ClubName, live->SortedPoints()[i]->ClubInfo.ClubName);
        EXPECT_EQ(reopened->SortedPoints()[i]->AvgCarry(), live->SortedPoints()[i]->AvgCarry());
    }
    EXPECT_EQ(reopened->AvgCarryGAP(), live->AvgCarryGAP());
}

TEST(BagMappingActivityData, GapsAreWholeYardsWithEscapedQuotes)
{
    EXPECT_EQ(BagMappingGameType::MainActivityAdditionalData(10.0f, 2.0f),
              R"({\"IntendedGap\":\"10\",\"GapTolerance\":\"2\"})");
    // 10.9361 yards (10 m) is stored as 11.
    const std::string stored = BagMappingGameType::MainActivityAdditionalData(10.9361f, 2.18722f);
    std::string unescaped;
    // Drops a backslash only if a quote follows, so {\"A\" becomes {"A" and other backslashes
    // stay. The bounds check keeps the look ahead inside the string. Without this step the parser
    // would refuse the text.
    for (std::size_t i = 0; i < stored.size(); ++i)
        if (!(stored[i] == '\\' && i + 1 < stored.size() && stored[i + 1] == '"'))
            unescaped += stored[i];
    const nlohmann::json json = nlohmann::json::parse(unescaped);
    // The values are JSON strings, so they are compared with "11" and not with the number 11.
    EXPECT_EQ(json["IntendedGap"], "11");
    // 2.18722 goes down to 2 while 10.9361 goes up to 11, so the gaps are rounded to the nearest
    // yard and not cut off.
    EXPECT_EQ(json["GapTolerance"], "2");
}

} // namespace
} // namespace games
