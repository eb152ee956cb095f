/*
 * Checks what a challenge writes to the database and what it keeps in memory. The fixture opens a
 * new database, signs in a user and starts an activity; CompleteShot then broadcasts a finished
 * shot, which adds a row that ChallengeStorage can update. Most results are read back with plain
 * SQL, so the tests see the stored rows and not cached objects. The guest case signs out first and
 * expects the score to appear in the top scores without a shot row.
 */
#include "games/challenges/ChallengeStorage.h"

#include "accounts/LoginManager.h"
#include "app/core/Messenger.h"
#include "data/Activity.h"
#include "data/ApplicationDataManager.h"
#include "data/DatabaseManager.h"
#include "data/SessionAndActivityManager.h"
#include "data/Shot.h"
#include "data/User.h"
#include "data/db/DbTestFolder.h"
#include "simulation/flight/TFlightData.h"
#include "simulation/game/Controllers.h"
#include "simulation/game/controllers/ActivityContoller.h"
#include "simulation/game/models/ActivityModel.h"

#include <gtest/gtest.h>

namespace games::challenges
{
namespace
{

using data::DatabaseManager;
using simulation::GAME_RULES_TYPE;

// The query has to name its result column v. A NULL text becomes an empty string, so the two look
// the same to the caller.
std::vector<std::string> Texts(const std::string& sql)
{
    return DatabaseManager::TryExecuteQuery<std::string>(sql, {}, [](const data::DbRow& row)
                                                         { return row.GetText("v").value_or(""); })
        .Rows;
}

std::vector<std::int64_t> Ints(const std::string& sql)
{
    return DatabaseManager::TryExecuteQuery<std::int64_t>(sql, {}, [](const data::DbRow& row)
                                                          { return row.GetInt64("v"); })
        .Rows;
}

TEST(ChallengeStorageTests, AdditionalDataKeepsModeNameThenFlagWithEscapedQuotes)
{
    // Inside the raw string the backslashes are real characters: the stored text contains one
    // before each quote. The mode is written by name, the flag as a number.
    EXPECT_EQ(ChallengeStorage::AdditionalDataText(data::ChallengeScoringModes::Cumulative, GameModeFlags::MPChallenge),
              R"({\"ScoringMode\":\"Cumulative\",\"GameModeFlag\":2})");
    EXPECT_EQ(ChallengeStorage::GameModeFlagFor(simulation::GAME_TYPE::EVENT), GameModeFlags::Event);
    EXPECT_EQ(ChallengeStorage::GameModeFlagFor(simulation::GAME_TYPE::SINGLE_PLAYER), GameModeFlags::Regular);
}

/// A signed-in user over a fresh database file, with a running challenge activity.
class ChallengeStorageDbTests : public data::test::DbTestFolder
{
  protected:
    // The order matters. The database must be open before the user entry is requested, and
    // Controllers::Init comes before the application data manager is used. User and device are in
    // place before the session starts, and the game type is set before the activity is created.
    void SetUp() override
    {
        DbTestFolder::SetUp();
        ASSERT_TRUE(DatabaseManager::InitNow());
        // Entries cached by an earlier test would otherwise be found under the same ids, although
        // their database is gone.
        data::DataEntry::ClearInstances();
        data::SessionAndActivityManager::Instance().Reset();
        simulation::Controllers::Init(nullptr, nullptr, nullptr, nullptr);
        std::shared_ptr<data::User> user = data::DataEntry::GetInstance<data::User>(1);
        user->MorvaneId = "account-1";
        accounts::LoginManager::SetMasterUser(user);
        accounts::LoginManager::SetCurrentUser(user);
        accounts::LoginManager::SetUserLoggedIn(true);
        simulation::Controllers::ApplicationDataManager()->SetPreviousUsedESNList({"ESN-1"});
        data::ApplicationDataManager::StartSession();
        _gameType.SetCurrentGameType(GAME_RULES_TYPE::LongDrive);
        _controller.StartActivity();
        ASSERT_NE(_model.Activity, nullptr);
    }

    // Login, session and entry cache are shared by the whole process, so they are cleared before
    // the base class takes the test folder down.
    void TearDown() override
    {
        accounts::LoginManager::ClearLoginState();
        data::SessionAndActivityManager::Instance().Reset();
        data::DataEntry::ClearInstances();
        DbTestFolder::TearDown();
    }

    // Stands in for the end of a real shot. The returned object is the one that was broadcast, so
    // changes made to it later are visible to the test.
    std::shared_ptr<simulation::TFlightData> CompleteShot()
    {
        auto flight = std::make_shared<simulation::TFlightData>();
        // The id is assigned before the broadcast because the tests use it to find the row in the
        // Shot table.
        flight->esnShotId = simulation::Controllers::ApplicationDataManager()->GenerateLocalEsnID();
        flight->carry = 200.0f;
        app::Messenger<std::shared_ptr<simulation::TFlightData>>::Broadcast(app::MESSAGE_EVENTS::SHOT_COMPLETE, flight);
        return flight;
    }

    simulation::GameTypeModel _gameType;
    simulation::ActivityModel _model;
    // Declared last because it is constructed from the two members above. Members are built in
    // order of declaration and destroyed in reverse, so both outlive it.
    simulation::ActivityContoller _controller{_model, _gameType};
};

TEST_F(ChallengeStorageDbTests, SetupScoreAndPlayerGoIntoTheRows)
{
    ChallengeStorage::ApplySetup(*_model.Activity, {simulation::GAME_TYPE::EVENT,
                                                    data::ChallengeScoringModes::TopScore, 120.6f, "Club night"});
    const std::string id = std::to_string(_model.Activity->Id);
    EXPECT_EQ(Texts("SELECT additionalData AS v FROM Activity WHERE id = " + id),
              std::vector<std::string>{R"({\"ScoringMode\":\"TopScore\",\"GameModeFlag\":1})"});
    // The distance is stored as a whole number, rounded and not cut off: 120.6 becomes 121.
    EXPECT_EQ(Ints("SELECT distanceToTarget AS v FROM Activity WHERE id = " + id), std::vector<std::int64_t>{121});
    EXPECT_EQ(Texts("SELECT eventName AS v FROM Activity WHERE id = " + id), std::vector<std::string>{"Club night"});

    const auto flight = CompleteShot();
    ChallengeStorage::UpdateChallengeScore(219.8f, 0.0f, GAME_RULES_TYPE::LongDrive, flight.get(), true);
    const simulation::PLAYER eve(0, "EVE", "E", false, "eve@example.com", engine::Color::White(), false, nullptr);
    // The player's name goes both into the row and into the flight object, which the last check
    // reads.
    ChallengeStorage::TagShotWithPlayer(eve, flight.get(), true);
    const std::string shot = std::to_string(flight->esnShotId);
    EXPECT_EQ(Texts("SELECT eventPlayer || ' ' || eventPlayerEmail AS v FROM Shot WHERE id = " + shot),
              std::vector<std::string>{"EVE eve@example.com"});
    // Scaling by ten and rounding in SQL gives an integer, so 219.8 can be compared as 2198
    // without floating point error.
    EXPECT_EQ(Ints("SELECT CAST(round(score * 10) AS INTEGER) AS v FROM Shot WHERE id = " + shot),
              std::vector<std::int64_t>{2198});
    EXPECT_EQ(flight->eventPlayer, "EVE");
}

// Leaving clears the model's activity in both cases, so each id is saved first. The flag decides
// the rest: a finished challenge keeps its rows, an unfinished one has its activity and shot
// marked as deleted. The rows themselves stay in the tables.
TEST_F(ChallengeStorageDbTests, ANewChallengeKeepsAFinishedOneAndDiscardsAnUnfinishedOne)
{
    CompleteShot();
    _controller.SetActivitiesAndShotsReadyToBeSynchronized();
    const std::int32_t finished = _model.Activity->Id;
    EXPECT_TRUE(ChallengeStorage::LeaveForNewChallenge(true, _model, _controller));
    EXPECT_EQ(_model.Activity, nullptr);

    // The previous activity was released, so a new one is needed before another shot can be
    // recorded.
    _controller.StartActivity();
    ASSERT_NE(_model.Activity, nullptr);
    CompleteShot();
    _controller.SetActivitiesAndShotsReadyToBeSynchronized();
    const std::int32_t unfinished = _model.Activity->Id;
    EXPECT_FALSE(ChallengeStorage::LeaveForNewChallenge(false, _model, _controller));
    EXPECT_EQ(_model.Activity, nullptr);

    EXPECT_EQ(Ints("SELECT isDeleted AS v FROM Activity WHERE id = " + std::to_string(finished)),
              std::vector<std::int64_t>{0});
    EXPECT_EQ(Ints("SELECT count(*) AS v FROM Shot WHERE isDeleted = 0 AND activityId = " + std::to_string(finished)),
              std::vector<std::int64_t>{1});
    EXPECT_EQ(Ints("SELECT isDeleted AS v FROM Activity WHERE id = " + std::to_string(unfinished)),
              std::vector<std::int64_t>{1});
    EXPECT_EQ(Ints("SELECT count(*) AS v FROM Shot WHERE isDeleted = 0 AND activityId = " + std::to_string(unfinished)),
              std::vector<std::int64_t>{0});
}

// The guest has no shot to attach the score to, so the call passes a null flight and the pin
// distance travels with the score.
TEST_F(ChallengeStorageDbTests, AGuestScoreStaysInMemoryWithThePinDistance)
{
    accounts::LoginManager::ClearLoginState();
    // Scores in memory may come from elsewhere in the same process, so the test compares with a
    // count taken beforehand instead of expecting exactly one.
    const std::size_t before =
        DatabaseManager::GetChallengeTopScores(101, 100, DatabaseManager::QueryAggregateFunc::MIN,
                                               data::ChallengeScoringModes::TopScore, true)
            .size();
    ChallengeStorage::UpdateChallengeScore(3.25f, 140.0f, GAME_RULES_TYPE::ClosestToPin, nullptr, false);
    const auto scores = DatabaseManager::GetChallengeTopScores(101, 100, DatabaseManager::QueryAggregateFunc::MIN,
                                                               data::ChallengeScoringModes::TopScore, true);
    ASSERT_EQ(scores.size(), before + 1);
    // The search does not depend on the position in the list. Both numbers are exact in binary, so
    // comparing with == works here.
    EXPECT_TRUE(std::any_of(scores.begin(), scores.end(), [](const data::ChallengeTopScore& s)
                            { return s.Score == 3.25f && s.DistanceToPin == 140.0f; }));
    EXPECT_EQ(Ints("SELECT count(*) AS v FROM Shot"), std::vector<std::int64_t>{0});
}

} // namespace
} // namespace games::challenges
