/*
 * Follows a shot from the broadcast that announces it to its row in the database. The fixture
 * signs a user in over a fresh database; a test then starts a session, opens an activity through
 * the controller or directly through the manager, broadcasts shots, runs a save and reads the
 * tables back with plain SQL. Between broadcast and save the shots wait in the manager's queue, so
 * the order session, activity, shot, save matters, and some tests break that order on purpose.
 * Login state, manager, record instances and controllers are shared by the whole process, so the
 * fixture sets them up anew for each test.
 */
#include "accounts/LoginManager.h"
#include "app/core/Messenger.h"
#include "app/log/LogCapture.h"
#include "data/Activity.h"
#include "data/ApplicationDataManager.h"
#include "data/DatabaseManager.h"
#include "data/SessionAndActivityManager.h"
#include "data/Session.h"
#include "data/Shot.h"
#include "data/User.h"
#include "data/db/DbTestFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/ManualClock.h"
#include "engine/scene/SceneManager.h"
#include "simulation/flight/TFlightData.h"
#include "simulation/game/Controllers.h"
#include "simulation/game/controllers/ActivityContoller.h"
#include "simulation/game/models/ActivityModel.h"
#include "simulation/game/models/GameTypeModel.h"

#include <gtest/gtest.h>

namespace data
{
namespace
{

using simulation::GAME_RULES_TYPE;

// Reads the column named v from the result rows, so a statement has to alias its value AS v. An
// aggregate such as count(*) gives one row even for an empty table, which is why "nothing written"
// is compared with {0} and not with an empty list.
std::vector<std::int64_t> Ints(const std::string& sql)
{
    return DatabaseManager::TryExecuteQuery<std::int64_t>(sql, {}, [](const DbRow& row) { return row.GetInt64("v"); })
        .Rows;
}

/// A signed-in user (the login state's first form) over a fresh database file.
class SavePathTests : public test::DbTestFolder
{
  protected:
    // The order matters: the controllers must exist before DataManager() is used, and the user
    // must be signed in before the serial number is set, because serial numbers are kept per
    // account.
    void SetUp() override
    {
        DbTestFolder::SetUp();
        // A fatal failure here ends SetUp, and gtest then skips the test body, so no test runs
        // without its database.
        ASSERT_TRUE(DatabaseManager::InitNow());
        DataEntry::ClearInstances();
        Manager().Reset();
        simulation::Controllers::Init(nullptr, nullptr, nullptr, nullptr);
        SignIn(1, "account-1");
        // Without a serial number no activity can be created, so the first account gets one from
        // the start.
        DataManager().SetPreviousUsedESNList({"ESN-1"});
    }

    // Login, queue and record instances are cleared while the test folder still stands, and the
    // base class goes last, so that nothing of this test reaches the next one.
    void TearDown() override
    {
        accounts::LoginManager::ClearLoginState();
        Manager().Reset();
        DataEntry::ClearInstances();
        DbTestFolder::TearDown();
    }

    // Makes one record both master and current user. A second call with another id switches the
    // account in the middle of a test, without clearing the login first.
    static void SignIn(std::int32_t id, const std::string& accountId)
    {
        std::shared_ptr<User> user = DataEntry::GetInstance<User>(id);
        user->MorvaneId = accountId;
        accounts::LoginManager::SetMasterUser(user);
        accounts::LoginManager::SetCurrentUser(user);
        accounts::LoginManager::SetUserLoggedIn(true);
    }

    static SessionAndActivityManager& Manager() { return SessionAndActivityManager::Instance(); }
    // Dereferences the pointer without a check, so it may be used only after Controllers::Init,
    // which SetUp calls.
    static ApplicationDataManager& DataManager() { return *simulation::Controllers::ApplicationDataManager(); }

    /// The simulation's broadcast of a finished shot.
    static std::int32_t CompleteShot(float carryYards)
    {
        auto flight = std::make_shared<simulation::TFlightData>();
        // This id becomes the id of the stored row. It is returned so that a test can find the
        // shot again with FindInstance or in SQL.
        flight->esnShotId = DataManager().GenerateLocalEsnID();
        flight->carry = carryYards;
        // Tests look at the queue and the model straight after this call, without a frame or a
        // wait, so they rely on the handlers having run when Broadcast returns.
        app::Messenger<std::shared_ptr<simulation::TFlightData>>::Broadcast(app::MESSAGE_EVENTS::SHOT_COMPLETE, flight);
        return flight->esnShotId;
    }

    // Has to be given its game type before an activity is created. As a member of the fixture it
    // outlives the controllers that the tests build on the stack.
    simulation::GameTypeModel _gameType;
};

TEST_F(SavePathTests, ThreeShotsBecomeThreeRowsOfOneActivityAndSessionAfterTheControllersPass)
{
    ApplicationDataManager::StartSession();
    _gameType.SetCurrentGameType(GAME_RULES_TYPE::Practice);
    simulation::ActivityModel model;
    simulation::ActivityContoller controller(model, _gameType);
    controller.StartActivity();
    ASSERT_NE(model.Activity, nullptr);

    const std::int32_t first = CompleteShot(100.0f);
    CompleteShot(110.0f);
    CompleteShot(120.0f);
    EXPECT_TRUE(Ints("SELECT count(*) AS v FROM Shot;") == std::vector<std::int64_t>{0}) << "nothing written yet";

    // This one call marks the shots as ready and writes shots, activity and session; until then
    // the Shot table is empty.
    controller.SetActivitiesAndShotsReadyToBeSynchronized();
    // Shot numbers count from 1 within the activity in the order of the broadcasts. Later shots
    // get higher ids, so sorting by id shows the same order.
    EXPECT_EQ(Ints("SELECT shotNumber AS v FROM Shot ORDER BY id;"), (std::vector<std::int64_t>{1, 2, 3}));
    // DISTINCT has to collapse the three rows to one value, which shows that all of them point to
    // the same activity.
    EXPECT_EQ(Ints("SELECT DISTINCT activityId AS v FROM Shot;"), std::vector<std::int64_t>{model.Activity->Id});
    EXPECT_EQ(Ints("SELECT min(id) AS v FROM Shot;"), std::vector<std::int64_t>{first});
    EXPECT_EQ(Ints("SELECT DISTINCT isReadyToBeSynchronized AS v FROM Shot;"), std::vector<std::int64_t>{1});
    EXPECT_EQ(Ints("SELECT count(*) AS v FROM Activity;"), std::vector<std::int64_t>{1});
    // The test has no session id of its own to compare with, so it reads the single stored one and
    // expects the activity to refer to it.
    const std::vector<std::int64_t> sessions = Ints("SELECT id AS v FROM Session;");
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(Ints("SELECT sessionId AS v FROM Activity;"), sessions);
    EXPECT_EQ(Manager().QueuedShotCount(), 0u);

    // The rows survive the clean-up of the next main-menu load: they are ready to be synchronised.
    DatabaseManager::CleanUp();
    EXPECT_EQ(Ints("SELECT count(*) AS v FROM Shot;"), std::vector<std::int64_t>{3});
}

// Each pass writes the new shots and those queued again after a change, never the whole
// activity: a row changed in memory without being queued keeps its stored values.
TEST_F(SavePathTests, EachPassWritesOnlyTheNewAndTheChangedShots)
{
    ApplicationDataManager::StartSession();
    _gameType.SetCurrentGameType(GAME_RULES_TYPE::Practice);
    simulation::ActivityModel model;
    simulation::ActivityContoller controller(model, _gameType);
    controller.StartActivity();
    ASSERT_NE(model.Activity, nullptr);
    const std::int32_t first = CompleteShot(100.0f);
    CompleteShot(110.0f);
    controller.SetActivitiesAndShotsReadyToBeSynchronized();

    const std::shared_ptr<Shot> stored = DataEntry::FindInstance<Shot>(first);
    ASSERT_NE(stored, nullptr);
    // Only the record in memory changes here and the shot is not queued, so the next pass must
    // leave the stored 100 as it is.
    stored->CarryDistance = 999.0f;
    CompleteShot(120.0f);
    controller.SetActivitiesAndShotsReadyToBeSynchronized();
    const std::string firstCarry = "SELECT CAST(carryDistance AS INTEGER) AS v FROM Shot WHERE id = " +
                                   std::to_string(first) + ";";
    EXPECT_EQ(Ints(firstCarry), std::vector<std::int64_t>{100}) << "a shot written before is left alone";
    // The third shot is written by a later pass but still gets number 3: numbering goes on across
    // the passes of one activity.
    EXPECT_EQ(Ints("SELECT shotNumber AS v FROM Shot ORDER BY id;"), (std::vector<std::int64_t>{1, 2, 3}));

    // A changed shot marked for synchronisation again goes with the next pass.
    stored->IsDirty = true;
    // ResyncShot does not write a shot whose IsDirty is false, so the flag has to be set before
    // this call.
    controller.ResyncShot(*stored);
    controller.SetActivitiesAndShotsReadyToBeSynchronized();
    EXPECT_EQ(Ints(firstCarry), std::vector<std::int64_t>{999});
    EXPECT_EQ(Manager().QueuedShotCount(), 0u);
}

// Works on the manager without a controller. Shots taken under a sub-activity become ready for
// SaveAllFlightData only when that sub-activity is closed.
TEST_F(SavePathTests, ClosingASubActivityThenSavingWritesEachShotOnceInOrder)
{
    ApplicationDataManager::StartSession();
    _gameType.SetCurrentGameType(GAME_RULES_TYPE::SkillsAssessment);
    const std::shared_ptr<Activity> main = Manager().CreateActivity(_gameType);
    ASSERT_NE(main, nullptr);
    const std::shared_ptr<Activity> target = Manager().CreateSubActivity(_gameType);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->Parent(), main);
    const std::int32_t a = CompleteShot(50.0f);
    const std::int32_t b = CompleteShot(60.0f);
    Manager().SaveAllFlightData(); // before any sub-activity was closed: nothing
    EXPECT_EQ(Ints("SELECT count(*) AS v FROM Shot;"), std::vector<std::int64_t>{0});

    // Closing is what releases the shots: the same save that wrote nothing a moment ago now writes
    // both.
    Manager().CloseSubActivity();
    Manager().SaveAllFlightData();
    EXPECT_EQ(Ints("SELECT shotNumber AS v FROM Shot ORDER BY id;"), (std::vector<std::int64_t>{1, 2}));
    EXPECT_EQ(Manager().QueuedShotCount(), 0u);

    // A second pass writes nothing again: a row changed meanwhile keeps the change.
    ASSERT_TRUE(DatabaseManager::TryExecuteQuery("UPDATE Shot SET carryDistance = -1 WHERE id = ?;", {std::int64_t{a}}));
    // The record in memory still holds a carry of 50, so writing shot a again would replace the -1
    // that SQL has just put into its row.
    Manager().SaveAllFlightData();
    const std::shared_ptr<Activity> next = Manager().CreateSubActivity(_gameType);
    const std::int32_t c = CompleteShot(70.0f);
    Manager().CloseSubActivity();
    Manager().SaveAllFlightData();
    EXPECT_EQ(Ints("SELECT carryDistance AS v FROM Shot WHERE id = " + std::to_string(a) + ";"),
              std::vector<std::int64_t>{-1});
    // Each sub-activity numbers its own shots: the first one held numbers 1 and 2, and the first
    // shot of the next one is 1 again.
    EXPECT_EQ(Ints("SELECT shotNumber AS v FROM Shot WHERE id = " + std::to_string(c) + ";"),
              std::vector<std::int64_t>{1});
    EXPECT_EQ(Ints("SELECT activityId AS v FROM Shot WHERE id = " + std::to_string(c) + ";"),
              std::vector<std::int64_t>{next->Id});
    EXPECT_NE(a, b);
}

TEST_F(SavePathTests, AGuestWritesNothing)
{
    // Undoes the sign-in of SetUp. Without a user there is no session, and without a session no
    // activity, so the calls below run with nothing open.
    accounts::LoginManager::ClearLoginState();
    ApplicationDataManager::StartSession();
    EXPECT_EQ(Manager().CurrentSessionData(), nullptr);
    _gameType.SetCurrentGameType(GAME_RULES_TYPE::Practice);
    EXPECT_EQ(Manager().CreateActivity(_gameType), nullptr);
    CompleteShot(100.0f);
    Manager().SaveAllFlightData();
    // For a signed-in user a finish with the wrong number of open activities throws; for a guest
    // it has to return quietly, since an exception would fail the test.
    Manager().FinishMainActivity();
    EXPECT_EQ(Manager().QueuedShotCount(), 0u);
    for (const char* table : {"Shot", "Activity", "Session"})
        EXPECT_EQ(Ints(std::string("SELECT count(*) AS v FROM ") + table + ";"), std::vector<std::int64_t>{0})
            << table;
}

TEST_F(SavePathTests, AShotWithoutAnOpenActivityIsDroppedWithItsReason)
{
    // No game asked for an activity: the session is made for the shot, the shot still has no home.
    const app::test::LogCapture log;
    // The log capture is created before this broadcast because the reason is logged while the shot
    // is being handled.
    const std::int32_t id = CompleteShot(100.0f);
    EXPECT_TRUE(log.Contains("Shot " + std::to_string(id) + " was not added to the session: the session holds no activity"));
    // StartSession was not called in this test, so the session can only come from handling the
    // shot. The shot itself is dropped, not kept in the queue for a later activity.
    EXPECT_NE(Manager().CurrentSessionData(), nullptr);
    EXPECT_EQ(Manager().QueuedShotCount(), 0u);
}

// When StartActivity cannot create an activity yet, the request stays open and the next shot
// fulfils it. Two causes are tried in turn: no session, then no serial number.
TEST_F(SavePathTests, AGameOpenedBeforeTheSessionOrTheUnitGetsItsActivityWithTheFirstShot)
{
    _gameType.SetCurrentGameType(GAME_RULES_TYPE::Practice);
    simulation::ActivityModel model;
    simulation::ActivityContoller controller(model, _gameType);

    // Before the login's session exists.
    controller.StartActivity();
    // SetUp signs the user in but starts no session, so there is nothing the activity could belong
    // to yet.
    ASSERT_EQ(model.Activity, nullptr);
    CompleteShot(100.0f);
    ASSERT_NE(model.Activity, nullptr);
    CompleteShot(110.0f);
    controller.SetActivitiesAndShotsReadyToBeSynchronized();
    // Two rows mean that the shot which brought the activity into being was stored as well, not
    // used up as a mere trigger.
    EXPECT_EQ(Ints("SELECT count(*) AS v FROM Shot;"), std::vector<std::int64_t>{2});
    EXPECT_EQ(Ints("SELECT count(*) AS v FROM Session;"), std::vector<std::int64_t>{1});
    // The first account's activity is finished before the switch, so that the checks below speak
    // of the second account alone.
    controller.FinishActivity();

    // Another account whose unit is not known yet: no serial number, so no activity, until the
    // serial arrives with the unit.
    SignIn(2, "account-2");
    // This time the session exists, which leaves the unknown serial number as the only reason for
    // the missing activity.
    ApplicationDataManager::StartSession();
    controller.StartActivity();
    ASSERT_EQ(model.Activity, nullptr);
    DataManager().SetPreviousUsedESNList({"ESN-2"});
    // StartActivity is not called again after the serial arrives; the shot alone completes the
    // earlier request.
    CompleteShot(120.0f);
    ASSERT_NE(model.Activity, nullptr);
    EXPECT_EQ(model.Activity->Esn, "ESN-2");
    controller.SetActivitiesAndShotsReadyToBeSynchronized();
    EXPECT_EQ(Ints("SELECT count(*) AS v FROM Shot WHERE activityId = " + std::to_string(model.Activity->Id) + ";"),
              std::vector<std::int64_t>{1});
}

TEST_F(SavePathTests, TheIncludeSwitchAndAResyncWriteTheirRowsOnlyWhenSomethingChanged)
{
    ApplicationDataManager::StartSession();
    _gameType.SetCurrentGameType(GAME_RULES_TYPE::Practice);
    simulation::ActivityModel model;
    simulation::ActivityContoller controller(model, _gameType);
    controller.StartActivity();
    ASSERT_NE(model.Activity, nullptr);
    const std::int32_t id = CompleteShot(100.0f);
    controller.SetActivitiesAndShotsReadyToBeSynchronized();
    const std::string activityRow = "SELECT includedShotScore AS v FROM Activity WHERE id = " +
                                    std::to_string(model.Activity->Id) + ";";

    // The return value tells whether the switch changed. It starts out on, so true changes nothing
    // and false does.
    EXPECT_FALSE(controller.SetIncludeShotScore(true)) << "already on: nothing to write";
    EXPECT_TRUE(controller.SetIncludeShotScore(false));
    // The row is read without a save pass in between, so SetIncludeShotScore itself has to write
    // it.
    EXPECT_EQ(Ints(activityRow), std::vector<std::int64_t>{0});

    const std::shared_ptr<Shot> shot = DataEntry::FindInstance<Shot>(id);
    ASSERT_NE(shot, nullptr);
    shot->IsSynchronized = true;
    // Puts the record into the state of a shot already synchronised and unchanged. The new score
    // below is then a change that nothing has announced.
    shot->IsDirty = false;
    shot->ShotScore = 7.5f;
    controller.ResyncShot(*shot);
    // Multiplying by 10 before the cast keeps the first decimal: 7.5 reads as 75, while a plain
    // cast would give 7.
    EXPECT_NE(Ints("SELECT CAST(shotScore * 10 AS INTEGER) AS v FROM Shot;"), std::vector<std::int64_t>{75})
        << "a shot that did not change is not written";
    shot->IsDirty = true;
    controller.ResyncShot(*shot);
    EXPECT_EQ(Ints("SELECT CAST(shotScore * 10 AS INTEGER) AS v FROM Shot;"), std::vector<std::int64_t>{75});
    EXPECT_EQ(Ints("SELECT isReadyToBeSynchronized AS v FROM Shot;"), std::vector<std::int64_t>{1});
}

TEST_F(SavePathTests, DeletingTheActivitiesTakesTheRootsOwnShotsWithThem)
{
    ApplicationDataManager::StartSession();
    _gameType.SetCurrentGameType(GAME_RULES_TYPE::BagMapping);
    const std::shared_ptr<Activity> main = Manager().CreateActivity(_gameType);
    // Taken while only the root is open, so it belongs to the root; the next shot goes to the
    // sub-activity.
    const std::int32_t own = CompleteShot(80.0f);
    (void)Manager().CreateSubActivity(_gameType);
    const std::int32_t sub = CompleteShot(90.0f);
    // No save has run so far, so the rows read below must come from this call. Deleting marks rows
    // with isDeleted and leaves them in the table.
    Manager().CloseAndDeleteCurrentActivities();
    EXPECT_EQ(Manager().OpenActivityCount(), 0u);
    EXPECT_EQ(Ints("SELECT id AS v FROM Shot WHERE isDeleted = 1 ORDER BY id;"), (std::vector<std::int64_t>{own, sub}));
    EXPECT_EQ(Ints("SELECT count(*) AS v FROM Activity WHERE isDeleted = 1;"), std::vector<std::int64_t>{2});
    EXPECT_TRUE(main->IsDeleted);
}

TEST_F(SavePathTests, FinishingWithASubActivityOpenNamesBothIdsTopFirst)
{
    ApplicationDataManager::StartSession();
    _gameType.SetCurrentGameType(GAME_RULES_TYPE::WedgeMatrix);
    const std::shared_ptr<Activity> main = Manager().CreateActivity(_gameType);
    const std::shared_ptr<Activity> sub = Manager().CreateSubActivity(_gameType);
    // A try block is used instead of EXPECT_THROW because the message is compared too. With main
    // 500 and sub 501 it has to end in "[ 501, 500 ]", the activity opened last coming first.
    try
    {
        Manager().FinishMainActivity();
        FAIL() << "an open sub-activity must stop the finish";
    }
    catch (const std::logic_error& error)
    {
        EXPECT_EQ(std::string(error.what()), "Activities stack contains 0 or more than 1 activities: [ " +
                                                 std::to_string(sub->Id) + ", " + std::to_string(main->Id) + " ]");
    }
    EXPECT_EQ(sub->Id, main->Id + 1) << "two activities in one second get consecutive ids";
}

TEST_F(SavePathTests, AFailedWriteReportsFailureAndKeepsTheShotDirtyAndQueued)
{
    ApplicationDataManager::StartSession();
    _gameType.SetCurrentGameType(GAME_RULES_TYPE::Practice);
    const std::shared_ptr<Activity> activity = Manager().CreateActivity(_gameType);
    const std::int32_t id = CompleteShot(100.0f);
    // Only the Shot table goes, so writing the activity could still succeed; that makes the empty
    // Activity table at the end a proof of the rollback.
    ASSERT_TRUE(DatabaseManager::TryExecuteQuery("DROP TABLE Shot;"));

    EXPECT_FALSE(Manager().SaveActivityTree(activity));
    const std::shared_ptr<Shot> shot = DataEntry::FindInstance<Shot>(id);
    ASSERT_NE(shot, nullptr);
    // Dirty flag and queue entry both have to survive the failure, or a later pass would have no
    // reason to write the shot.
    EXPECT_TRUE(shot->IsDirty);
    EXPECT_EQ(Manager().QueuedShotCount(), 1u);
    // Nothing of the pass is kept: it is one transaction.
    EXPECT_EQ(Ints("SELECT count(*) AS v FROM Activity;"), std::vector<std::int64_t>{0});
}

TEST_F(SavePathTests, CleanUpRunsWhenTheMainMenuLoads)
{
    // Built before the manager is called below, because the hook goes to the engine present at
    // that call; the calls in SetUp came before this engine existed.
    engine::Engine engine(std::make_unique<engine::ManualClock>());
    engine.Scenes().Register("MainNew", 1, [](engine::Scene&) {});
    (void)Manager(); // hooks the engine running now
    ASSERT_TRUE(DatabaseManager::TryExecuteQuery(
        "INSERT INTO Shot (id, isReadyToBeSynchronized) VALUES (1, 0), (2, 1);"));
    ASSERT_TRUE(engine.Scenes().LoadScene("MainNew"));
    engine.Frame();
    // Row 1 was not ready to be synchronised and is removed; row 2 was ready and stays.
    EXPECT_EQ(Ints("SELECT id AS v FROM Shot;"), std::vector<std::int64_t>{2});
}

TEST_F(SavePathTests, SerialNumbersBelongToTheAccountThatReceivedThem)
{
    EXPECT_EQ(DataManager().ESN(), "ESN-1");
    // This serial is read from stored sessions, so it is empty until StartSession has written one,
    // although the account already has a serial in memory.
    EXPECT_EQ(DatabaseManager::GetESNFromLastActiveSessions(), "");
    ApplicationDataManager::StartSession();
    EXPECT_EQ(DatabaseManager::GetESNFromLastActiveSessions(), "ESN-1") << "the start-up's fallback serial";
    SignIn(2, "account-2");
    EXPECT_EQ(DataManager().PreviousESN(), std::nullopt) << "another account's device is not used";
    DataManager().SetPreviousUsedESNList({"ESN-2", "ESN-3"});
    EXPECT_EQ(DataManager().UserUsedESNs(), (std::vector<std::string>{"ESN-2", "ESN-3"}));
    // The list keeps its order, and its first entry is the serial in use.
    EXPECT_EQ(DataManager().ESN(), "ESN-2");
}

TEST_F(SavePathTests, UpdatingTheSignedInUserWritesItsRow)
{
    accounts::LoginManager::CurrentUserData()->NickName = "anna";
    accounts::LoginManager::UpdateUser();
    EXPECT_EQ(Ints("SELECT count(*) AS v FROM User WHERE id = 1;"), std::vector<std::int64_t>{1});
}

TEST_F(SavePathTests, NewIdsSkipTheIdsOfStoredShotsAndActivities)
{
    // With 1000 as the first id, shots take 1000 to 1002 and an activity takes 1003, so the next
    // id has to lie outside 1000 to 1003.
    const std::int32_t now = DataManager().GenerateLocalEsnID();
    for (std::int32_t id = now; id < now + 3; ++id)
        ASSERT_TRUE(DatabaseManager::TryExecuteQuery("INSERT INTO Shot (id) VALUES (?);", {std::int64_t{id}}));
    ASSERT_TRUE(DatabaseManager::TryExecuteQuery("INSERT INTO Activity (id) VALUES (?);", {std::int64_t{now + 3}}));
    // A new run (a restart, or the clock set back) starts from the clock again.
    ApplicationDataManager fresh(nullptr, nullptr);
    // The new manager has not handed out an id itself, so it can avoid the four only by looking at
    // the stored rows of both tables.
    const std::int32_t next = fresh.GenerateLocalEsnID();
    // An id below the block is as free as one above it, so both sides pass.
    EXPECT_TRUE(next < now || next > now + 3) << next;
}

} // namespace
} // namespace data
