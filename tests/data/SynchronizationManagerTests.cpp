/*
 * Runs the synchronisation against an account service on the loopback and checks the requests
 * sent, the rows stored and the state it comes to rest in. Tests put local rows in the database
 * and remote rows in the server's state, call Sync and then look at both sides. A run pushes
 * waiting rows in batches; once none are left it lists the remote sessions and fetches the unknown
 * ones, for as long as the pull budget lasts. Reset refills that budget. Login, database, paths
 * and synchronisation state are static, so the fixture sets them up in its constructor and undoes
 * them in its destructor.
 */
#include "accounts/LoginManager.h"
#include "app/log/AppLog.h"
#include "app/log/LogFileReader.h"
#include "app/threading/Scheduler.h"
#include "app/threading/ThreadingUtilities.h"
#include "data/Activity.h"
#include "data/ApplicationDataManager.h"
#include "data/DatabaseManager.h"
#include "data/Session.h"
#include "data/Shot.h"
#include "data/SynchronizationManager.h"
#include "data/User.h"
#include "data/db/DbTestFolder.h"
#include "data/mapper/TableAccess.h"
#include "simulation/game/Controllers.h"
#include "support/WebServiceTestFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <stdexcept>

namespace data
{
namespace
{

using ::test::AccountServiceTestServer;
using Failure = AccountServiceTestServer::Failure;

// The server's account and LoginManager both get this value, and the log test searches for it; its
// unusual text rules out a chance match.
constexpr const char* kToken = "token-SECRET-ann-4711";
// The paths serve as keys: RequestsTo, Fail and On pick out one endpoint by them.
constexpr const char* kAddShots = "/api4/morvane/session/add_shots.php";
constexpr const char* kUpdateActivity = "/api4/morvane/session/update_activity.php";
constexpr const char* kSessionsList = "/api4/morvane/session/get_remote_session_data.php";
constexpr const char* kFetch = "/api4/morvane/session/get_remote_session_obj.php";

// The query must name its result column n. Some tests also use this to read a single value, such
// as a flag or an id; a query without a row throws.
std::int64_t Count(const std::string& sql)
{
    return DatabaseManager::TryExecuteQuery<std::int64_t>(sql, {}, [](const DbRow& row) { return row.GetInt64("n"); })
        .Rows.at(0);
}

/// A signed-in user "ann" with a session token, a database in the test's folder and the loopback
/// account service; the synchronisation starts from a new process's state after a reset.
class SynchronizationTests : public ::test::WebServiceTest
{
  protected:
    SynchronizationTests()
    {
        _previousData = engine::Paths::DataFolder();
        _previousConfig = engine::Paths::ConfigFolder();
        // A database that is still open has to be closed before the folders change, so that
        // InitNow opens a new one under TempPath().
        DatabaseManager::Shutdown();
        engine::Paths::SetDataFolder(TempPath() / "data");
        engine::Paths::SetConfigFolder(TempPath() / "config");
        // Must be set before InitNow opens the database.
        Set("db.key", data::test::kTestDbKey);
        DataEntry::ClearInstances();
        // ASSERT macros cannot be used in a constructor, so the result is kept for SetUp to check.
        _dbReady = DatabaseManager::InitNow();
        // Has to come before ApplicationDataManager() is asked of Controllers further down.
        simulation::Controllers::Init(nullptr, nullptr, nullptr, nullptr);

        AccountServiceTestServer::Account account;
        account.username = "ann";
        account.token = kToken;
        server.AddAccount(account);

        user = DataEntry::GetInstance<User>(1);
        user->MorvaneId = "account-1";
        user->NickName = "ann";
        accounts::LoginManager::SetMasterUser(user);
        accounts::LoginManager::SetCurrentUser(user);
        accounts::LoginManager::SetUserLoggedIn(true);
        accounts::LoginManager::SetUserToken("ann", kToken);
        // The same serial that the local rows and the remote sessions of these tests carry.
        simulation::Controllers::ApplicationDataManager()->SetPreviousUsedESNList({"ESN-1"});

        SynchronizationManager::ResetProcessState();
        // Replaces the connection check, so the outcome does not depend on the network of the
        // machine that runs the tests.
        SynchronizationManager::SetInternetCheck([] { return true; });
        SynchronizationManager::Reset();
    }

    // Work under way must end first, as it may still use the database and the login. After that
    // the threads are joined, the static state is cleared, the database is closed, and the old
    // folders come back last.
    ~SynchronizationTests() override
    {
        (void)RunUntil([] { return Idle(); });
        app::ThreadingUtilities::JoinAll();
        SynchronizationManager::SetInternetCheck({});
        SynchronizationManager::ResetProcessState();
        accounts::LoginManager::ClearLoginState();
        DatabaseManager::Shutdown();
        DataEntry::ClearInstances();
        engine::Paths::SetDataFolder(_previousData);
        engine::Paths::SetConfigFolder(_previousConfig);
    }

    // A failed assertion here keeps the test body from running without a database.
    void SetUp() override { ASSERT_TRUE(_dbReady); }

    /// No run, no reply under way: the state rests.
    static bool Idle()
    {
        const SynchronizationState state = SynchronizationManager::State();
        // The flag alone is not enough, since a thread or a reply may still be at work. Done,
        // Error, Waiting and NotPossible all count as rest, so a test has to check which of them
        // was reached.
        return !SynchronizationManager::IsSyncInProgress() && app::ThreadingUtilities::RunningCount() == 0 &&
               state != SynchronizationState::InProgress && state != SynchronizationState::Pushing &&
               state != SynchronizationState::Pulling;
    }

    /// One run from this thread, and whatever it chains, until the state rests.
    bool Sync()
    {
        // PushOrPull returns while the requests are still under way, hence the wait. The result is
        // false if the state does not rest within 20 seconds, so callers assert on it.
        SynchronizationManager::PushOrPull();
        return RunUntil([] { return Idle(); }, std::chrono::seconds(20));
    }

    // The session is released for upload and so waits until a push takes it. EXPECT is used
    // because ASSERT cannot appear in a function that returns a value.
    std::shared_ptr<Session> LocalSession(std::int32_t id, const std::string& uuid)
    {
        auto session = DataEntry::GetInstance<Session>(id);
        session->SetUuid(uuid);
        session->Esn = "ESN-1";
        session->IsReadyToBeSynchronized = true;
        EXPECT_TRUE(TableAccess::InsertOrUpdate(*session).Ok);
        return session;
    }

    // The activity is tied to the given session and waits for upload like it. Tests choose the id
    // so that they can find the row again on the server.
    std::shared_ptr<Activity> LocalActivity(std::int32_t id, const std::shared_ptr<Session>& session)
    {
        auto activity = DataEntry::GetInstance<Activity>(id);
        activity->SetSession(session);
        activity->Esn = "ESN-1";
        activity->TypeId = 101;
        activity->SubTypeId = 101;
        activity->IsReadyToBeSynchronized = true;
        EXPECT_TRUE(TableAccess::InsertOrUpdate(*activity).Ok);
        return activity;
    }

    // Uses the ids from firstId to firstId + count - 1, so calls within one test need separate
    // ranges.
    void WaitingShots(const std::shared_ptr<Activity>& activity, std::int32_t firstId, int count)
    {
        for (std::int32_t id = firstId; id < firstId + count; ++id)
        {
            auto shot = DataEntry::GetInstance<Shot>(id);
            shot->SetActivity(activity);
            shot->SetUser(user);
            // Varies the distance with the id between 100 and 149; shot 1001 gets 101.
            shot->CarryDistance = 100.0f + static_cast<float>(id % 50);
            shot->IsReadyToBeSynchronized = true;
            EXPECT_TRUE(TableAccess::InsertOrUpdate(*shot).Ok);
        }
    }

    /// Shots, an activity and a session all waiting: 14 rows.
    void TwelveWaitingShots()
    {
        // Twelve shots are more than the ten rows of one batch, so a complete upload takes two
        // pushes.
        auto session = LocalSession(1, "local-session-1");
        WaitingShots(LocalActivity(500, session), 1001, 12);
    }

    // The answer is capped at 100, well above the 14 rows that TwelveWaitingShots creates.
    [[nodiscard]] static std::size_t Waiting() { return DatabaseManager::GetDirtyDataEntries("account-1", 100).size(); }

    /// The rows of the "data" table of a shots push.
    [[nodiscard]] static std::size_t PushedShotRows(const AccountServiceTestServer::RecordedRequest& request)
    {
        // The form field holds JSON text whose inner "data" is a table with COLUMNS and DATA. If
        // the field is missing, "{}" is parsed and at() throws, so a malformed push cannot pass as
        // one with zero rows.
        const nlohmann::json data = nlohmann::json::parse(request.Field("data").value_or("{}"));
        return data.at("data").at("DATA").size();
    }

    // Gives the inner "data" object, in which the action and the ids of a request are found.
    [[nodiscard]] static nlohmann::json SentData(const AccountServiceTestServer::RecordedRequest& request)
    {
        return nlohmann::json::parse(request.Field("data").value_or("{}")).at("data");
    }

    /// Remote sessions "remote-000".. on the server, each with one activity and one shot.
    void RemoteSessions(int count, int firstActivityId = 90000, int firstShotId = 80000)
    {
        server.EditSyncState(
            [&](::test::SyncEndpointsState& state)
            {
                auto& rows = state.accounts["ann"];
                for (int i = 0; i < count; ++i)
                {
                    char uuid[32];
                    // The index runs through all three ids: for i = 42 the session is remote-042,
                    // its activity 90042 and its shot 80042. The activity points to its session by
                    // sessionUuid, the shot to its activity by esnActivityId.
                    std::snprintf(uuid, sizeof uuid, "remote-%03d", i);
                    rows.sessions[uuid] = {{"device_SessionUuid", uuid}, {"ESN", "ESN-1"}, {"device_TimeStamp", "0"}};
                    const std::string activityId = std::to_string(firstActivityId + i);
                    rows.activities[activityId] = {
                        {"esnActivityId", activityId}, {"sessionUuid", uuid},        {"ESN", "ESN-1"},
                        {"activityTypeId", "101"},     {"activitySubTypeId", "101"}, {"groupId", "0"}};
                    const std::string shotId = std::to_string(firstShotId + i);
                    rows.shots[shotId] = {{"shotId", shotId}, {"esnActivityId", activityId}, {"carryDistance", "150"}};
                }
            });
    }

    // The same object is master user, current user and owner of the shots that WaitingShots
    // creates.
    std::shared_ptr<User> user;

  private:
    bool _dbReady = false;
    std::filesystem::path _previousData;
    std::filesystem::path _previousConfig;
};

TEST_F(SynchronizationTests, TwelveWaitingShotsGoUpAsTenThenTwoAndThePullBudgetEndsTheChain)
{
    // The first batch is ten shots. The second holds the two remaining shots, the activity and the
    // session, which is why the activity goes up once.
    TwelveWaitingShots();
    ASSERT_TRUE(Sync());

    const auto pushes = server.RequestsTo(kAddShots);
    ASSERT_EQ(pushes.size(), 2u);
    EXPECT_EQ(PushedShotRows(pushes[0]), 10u);
    EXPECT_EQ(PushedShotRows(pushes[1]), 2u);
    EXPECT_EQ(pushes[0].FieldNames(), (std::vector<std::string>{"session", "dev", "useVersion", "data"}));
    EXPECT_EQ(pushes[0].Field("useVersion"), "0");
    const nlohmann::json outer = nlohmann::json::parse(*pushes[0].Field("data"));
    EXPECT_EQ(outer.at("ESN"), "ESN-1");
    EXPECT_EQ(outer.at("useVersion"), "1");
    EXPECT_EQ(outer.at("data").at("COLUMNS").back(), "isDeleted");

    EXPECT_EQ(server.RequestsTo(kUpdateActivity).size(), 1u);
    EXPECT_EQ(server.SyncState().accounts.at("ann").shots.size(), 12u);
    EXPECT_EQ(Waiting(), 0u);
    // An acknowledged push sets both server flags and clears isDirty; all three have to change for
    // a shot to stop waiting.
    EXPECT_EQ(Count("SELECT count(*) AS n FROM Shot WHERE isSynchronized = 1 AND isOnServer = 1 AND isDirty = 0;"), 12);
    // Two sessions lists after the pushes spend the budget; then the state rests.
    EXPECT_EQ(server.RequestsTo(kSessionsList).size(), 2u);
    EXPECT_EQ(SynchronizationManager::State(), SynchronizationState::Done);
    // PullCount is what is left of the budget: it starts at PullsCount, and 0 means no further
    // sessions list is asked for.
    EXPECT_EQ(SynchronizationManager::PullCount(), 0);

    // With the budget spent, new rows wait for the next run instead of chaining into a pull.
    WaitingShots(DataEntry::GetInstance<Activity>(500), 2001, 2);
    ASSERT_TRUE(Sync());
    // The two new shots still go up in a third push, while the number of sessions lists stays at
    // 2.
    EXPECT_EQ(server.RequestsTo(kAddShots).size(), 3u);
    EXPECT_EQ(server.RequestsTo(kSessionsList).size(), 2u);
}

TEST_F(SynchronizationTests, FailedSessionsListsSpendNoPullBudgetSoTheNextRunPullsOnceTheServiceAnswers)
{
    RemoteSessions(1);
    server.Fail(AccountServiceTestServer::Failure::Http500, kSessionsList);
    // Three failures are one more than the budget of 2. If a failed list were charged, nothing
    // would be left for the run after the service recovers.
    for (int run = 0; run < 3; ++run)
        ASSERT_TRUE(Sync());
    EXPECT_EQ(server.RequestsTo(kSessionsList).size(), 3u);
    // The budget is still full after the failures.
    EXPECT_EQ(SynchronizationManager::PullCount(), SynchronizationManager::PullsCount);

    server.StopFailing();
    ASSERT_TRUE(Sync());
    EXPECT_EQ(Count("SELECT count(*) AS n FROM Shot;"), 1)
        << "the remote session's shot came down";
}

TEST_F(SynchronizationTests, AnActivityTheServerHoldsIsMarkedOnServerAndSentAgainAsAnUpdate)
{
    auto session = LocalSession(1, "local-session-1");
    auto activity = LocalActivity(500, session);
    WaitingShots(activity, 1001, 1);
    // The server knows activity 500 while the local row is not marked as being there, so the first
    // push tries to add it.
    server.EditSyncState(
        [](::test::SyncEndpointsState& state) {
            state.accounts["ann"].activities["500"] = {{"esnActivityId", "500"}};
        });
    ASSERT_TRUE(Sync());

    const auto sent = server.RequestsTo(kUpdateActivity);
    // The answer to the "add" marks the row as on the server but leaves it waiting. The chained
    // run then sends it as "update", and that one succeeds.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(SentData(sent[0]).at("action"), "add");
    EXPECT_EQ(SentData(sent[1]).at("action"), "update");
    EXPECT_EQ(Count("SELECT isOnServer AS n FROM Activity WHERE id = 500;"), 1);
    EXPECT_EQ(Count("SELECT isSynchronized AS n FROM Activity WHERE id = 500;"), 1);
    EXPECT_EQ(SynchronizationManager::State(), SynchronizationState::Done);
}

TEST_F(SynchronizationTests, AShotChangedWhileItsPushIsUnderWayGoesUpAgain)
{
    auto session = LocalSession(1, "local-session-1");
    WaitingShots(LocalActivity(500, session), 1001, 1);
    // Finds the object that is already in use, so the change made in the handler below is made to
    // the very shot being pushed.
    std::shared_ptr<Shot> shot = DataEntry::FindInstance<Shot>(1001);
    std::atomic<int> answered = 0;
    server.On(kAddShots,
              [&](const auto&)
              {
                  // The handler runs after the shot was sent and before its reply is handled. The
                  // change is made for the first answer alone; making it each time would leave the
                  // shot dirty after every push.
                  if (answered++ == 0)
                      shot->IsDirty = true; // the game changed the shot meanwhile
                  return AccountServiceTestServer::Success();
              });
    ASSERT_TRUE(Sync());
    // The first reply must not clear a change it did not carry, so a second push follows, and
    // after it nothing waits.
    EXPECT_EQ(server.RequestsTo(kAddShots).size(), 2u);
    EXPECT_EQ(Waiting(), 0u);
}

/// A push that fails midway loses nothing: the state is Error, every row still waits, and a later
/// run brings them all up.
struct FailureCase
{
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    std::function<void(SynchronizationTests&, AccountServiceTestServer&)> fail;
    // Has to undo what fail did, because the same test then expects a complete upload.
    std::function<void(SynchronizationTests&, AccountServiceTestServer&)> heal;

    // GoogleTest finds this overload and prints the name in its messages instead of the raw bytes
    // of the struct.
    friend void PrintTo(const FailureCase& failure, std::ostream* out) { *out << failure.name; }
};

// Makes Set public, since the lambdas of the failure cases stand outside the class and could not
// call it otherwise.
class SynchronizationFailureTests : public SynchronizationTests, public ::testing::WithParamInterface<FailureCase>
{
  public:
    using SynchronizationTests::Set;
};

TEST_P(SynchronizationFailureTests, AFailedPushLeavesEveryRowWaitingForALaterRun)
{
    TwelveWaitingShots();
    // Taken before the failure is switched on, so the count afterwards can be compared with the
    // full 14 rows.
    const std::size_t waiting = Waiting();
    GetParam().fail(*this, server);
    ASSERT_TRUE(Sync());
    EXPECT_EQ(SynchronizationManager::State(), SynchronizationState::Error);
    EXPECT_EQ(Waiting(), waiting);
    EXPECT_EQ(server.RequestsTo(kSessionsList).size(), 0u) << "a failed push chains nothing";

    GetParam().heal(*this, server);
    // No Reset comes in between: a run that ended in Error must not keep the next one from
    // starting.
    ASSERT_TRUE(Sync());
    EXPECT_EQ(Waiting(), 0u);
    EXPECT_EQ(server.SyncState().accounts.at("ann").shots.size(), 12u);
    EXPECT_EQ(SynchronizationManager::State(), SynchronizationState::Done);
}

// The cases cover a server that cannot be reached, an HTTP error, no answer in time and an error
// code in the reply. ServerDown fails by changing the host setting and heals by putting the test
// server's own host back. The casts to SynchronizationFailureTests are valid because
// GetParam().fail and heal are always called with an object of that class.
INSTANTIATE_TEST_SUITE_P(
    Failures, SynchronizationFailureTests,
    ::testing::Values(
        FailureCase{"ServerDown",
                    [](SynchronizationTests& t, AccountServiceTestServer&)
                    { static_cast<SynchronizationFailureTests&>(t).Set("web.host_qa", "http://127.0.0.1:1"); },
                    [](SynchronizationTests& t, AccountServiceTestServer& s)
                    { static_cast<SynchronizationFailureTests&>(t).Set("web.host_qa", s.Host()); }},
        FailureCase{"Http500",
                    [](SynchronizationTests&, AccountServiceTestServer& s) { s.Fail(Failure::Http500, kAddShots); },
                    [](SynchronizationTests&, AccountServiceTestServer& s) { s.StopFailing(); }},
        FailureCase{"TimeOut",
                    [](SynchronizationTests& t, AccountServiceTestServer& s)
                    {
                        // One second makes the request give up long before Sync stops waiting at
                        // 20 seconds.
                        static_cast<SynchronizationFailureTests&>(t).Set("web.request_timeout_seconds", "1");
                        s.Fail(Failure::TimeOut, kAddShots);
                    },
                    [](SynchronizationTests&, AccountServiceTestServer& s) { s.StopFailing(); }},
        FailureCase{"InvalidSession",
                    [](SynchronizationTests&, AccountServiceTestServer& s)
                    { s.Fail(Failure::ErrorCode, kAddShots, "3001"); },
                    [](SynchronizationTests&, AccountServiceTestServer& s) { s.StopFailing(); }}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(SynchronizationTests, APullOf150RemoteSessionsTakes100FirstAndStoresTheirActivitiesAndShots)
{
    RemoteSessions(150);
    ASSERT_TRUE(Sync());

    const auto fetches = server.RequestsTo(kFetch);
    ASSERT_EQ(fetches.size(), 2u);
    // The uuids travel as one comma-separated text, so their number is the number of commas plus
    // one.
    const auto uuids = [](const AccountServiceTestServer::RecordedRequest& request)
    {
        const std::string joined = SentData(request).at("device_SessionUuid");
        return std::count(joined.begin(), joined.end(), ',') + 1;
    };
    // A fetch takes at most 100 sessions, so 150 need two pulls, which is the whole budget.
    EXPECT_EQ(uuids(fetches[0]), 100);
    EXPECT_EQ(uuids(fetches[1]), 50);
    EXPECT_EQ(SentData(fetches[0]).at("ESN"), "ESN-1");

    EXPECT_EQ(Count("SELECT count(*) AS n FROM Session WHERE isPulled = 1;"), 150);
    EXPECT_EQ(Count("SELECT count(*) AS n FROM Activity WHERE isSynchronized = 1 AND isDirty = 0;"), 150);
    // Pulled shots are assigned to the signed-in user. Their activities keep the server's ids
    // because no local row uses them here.
    EXPECT_EQ(Count("SELECT count(*) AS n FROM Shot WHERE userId = 1 AND activityId >= 90000;"), 150);
    // Follows one activity to its session, since the counts above would also hold if the links
    // were mixed up.
    EXPECT_EQ(Count("SELECT count(*) AS n FROM Activity a JOIN Session s ON a.sessionId = s.id "
                    "WHERE s.uuid = 'remote-042' AND a.id = 90042;"),
              1);
    EXPECT_EQ(Waiting(), 0u) << "pulled rows are not pushed back";
    EXPECT_EQ(SynchronizationManager::State(), SynchronizationState::Done);
}

TEST_F(SynchronizationTests, SessionsListEdgeCases)
{
    // A local pulled session differing only in case is the same one; a remote session without a
    // serial is stored and never fetched.
    auto known = LocalSession(1, "remote-000");
    // Makes the session look uploaded and unchanged, so it is not pushed and the remote list alone
    // decides what happens.
    known->IsReadyToBeSynchronized = true;
    known->IsSynchronized = true;
    known->IsDirty = false;
    ASSERT_TRUE(TableAccess::Update(*known).Ok);
    RemoteSessions(2);
    server.EditSyncState(
        [](::test::SyncEndpointsState& state)
        {
            auto& sessions = state.accounts["ann"].sessions;
            // The uuid is both the key and a field of the entry, so the entry is copied, changed
            // and stored anew under the upper-case key.
            nlohmann::json upper = sessions.at("remote-000");
            upper["device_SessionUuid"] = "REMOTE-000";
            sessions.erase("remote-000");
            sessions["REMOTE-000"] = upper;
            sessions["remote-zzz"] = {{"device_SessionUuid", "remote-zzz"}, {"ESN", ""}, {"device_TimeStamp", "0"}};
        });
    ASSERT_TRUE(Sync());

    const auto fetches = server.RequestsTo(kFetch);
    ASSERT_EQ(fetches.size(), 1u);
    // Of the three remote sessions just remote-001 is fetched: REMOTE-000 is already known and
    // remote-zzz has no serial.
    EXPECT_EQ(SentData(fetches[0]).at("device_SessionUuid"), "remote-001");
    // The known session, remote-001 and remote-zzz; a fourth row would mean that the upper-case
    // uuid was taken for a new session.
    EXPECT_EQ(Count("SELECT count(*) AS n FROM Session;"), 3);
    EXPECT_EQ(Count("SELECT isPulled AS n FROM Session WHERE uuid = 'remote-zzz';"), 0);
}

TEST_F(SynchronizationTests, PulledRowsNeverOverwriteALocalRowOfAnotherSession)
{
    // Here activity 90000 and shot 80000 belong to a local session; the server's rows with the
    // same ids belong to a remote session.
    auto local = LocalSession(1, "local-session-1");
    auto activity = LocalActivity(90000, local);
    WaitingShots(activity, 80000, 1);
    ASSERT_TRUE(Sync()); // pushes the local rows; the remote ones are not there yet
    RemoteSessions(1);
    // The first Sync has used up pull budget, and the second one has to pull.
    SynchronizationManager::Reset();
    ASSERT_TRUE(Sync());

    EXPECT_EQ(Count("SELECT count(*) AS n FROM Activity a JOIN Session s ON a.sessionId = s.id "
                    "WHERE a.id = 90000 AND s.uuid = 'local-session-1';"),
              1);
    EXPECT_EQ(Count("SELECT activityId AS n FROM Shot WHERE id = 80000;"), 90000);
    // The pulled activity cannot keep id 90000, so it is looked up through the uuid of its
    // session.
    const std::int64_t pulledActivity = Count("SELECT a.id AS n FROM Activity a JOIN Session s ON a.sessionId = s.id "
                                              "WHERE s.uuid = 'remote-000';");
    EXPECT_NE(pulledActivity, 90000);
    EXPECT_EQ(Count("SELECT count(*) AS n FROM Shot WHERE activityId = " + std::to_string(pulledActivity) + ";"), 1);
    // The server's id is remembered for the row that was stored under another local id.
    EXPECT_EQ(SynchronizationManager::ServerIdOf("Activity", static_cast<std::int32_t>(pulledActivity)), 90000);

    // Changed here later, the pulled row goes up under the server's id.
    auto pulled = DataEntry::GetInstance<Activity>(static_cast<std::int32_t>(pulledActivity));
    pulled->EventName = "changed";
    pulled->IsDirty = true;
    ASSERT_TRUE(TableAccess::Update(*pulled).Ok);
    // Earlier runs have sent activities too, so just the increase from here on counts.
    const auto before = server.RequestsTo(kUpdateActivity).size();
    // The pulled shot has a new local id as well, because 80000 is taken, and is found through its
    // activity.
    auto shot = DataEntry::GetInstance<Shot>(static_cast<std::int32_t>(
        Count("SELECT id AS n FROM Shot WHERE activityId = " + std::to_string(pulledActivity))));
    shot->IsDirty = true;
    ASSERT_TRUE(TableAccess::Update(*shot).Ok);
    SynchronizationManager::Reset();
    ASSERT_TRUE(Sync());
    const auto sent = server.RequestsTo(kUpdateActivity);
    // The changed activity goes up once, already as an "update", because a pulled row is known to
    // be on the server.
    ASSERT_EQ(sent.size(), before + 1);
    EXPECT_EQ(SentData(sent.back()).at("esnActivityId"), "90000");
    EXPECT_EQ(SentData(sent.back()).at("action"), "update");
    const nlohmann::json shots = nlohmann::json::parse(*server.RequestsTo(kAddShots).back().Field("data")).at("data");
    const auto& columns = shots.at("COLUMNS");
    // The rows in DATA are plain arrays, so a value is found by the position of its name in
    // COLUMNS.
    const auto at = [&](const char* name) { return std::find(columns.begin(), columns.end(), name) - columns.begin(); };
    // Both ids are translated back to the server's before sending; with the local ids the server
    // would not recognise the rows.
    EXPECT_EQ(shots.at("DATA")[0][at("shotId")], "80000");
    EXPECT_EQ(shots.at("DATA")[0][at("esnActivityId")], "90000");
}

TEST_F(SynchronizationTests, AResetDuringAPushEndsItWaitingAndTheNextRunHasTheFullBudget)
{
    TwelveWaitingShots();
    // Called directly instead of through Sync, because the test has to act while the push is still
    // under way.
    SynchronizationManager::PushOrPull();
    EXPECT_EQ(SynchronizationManager::State(), SynchronizationState::Pushing);
    SynchronizationManager::Reset();
    ASSERT_TRUE(RunUntil([] { return Idle(); }));
    // The reset leaves Waiting behind instead of Done, and the end of the push does not overwrite
    // it.
    EXPECT_EQ(SynchronizationManager::State(), SynchronizationState::Waiting);
    EXPECT_EQ(server.RequestsTo(kAddShots).size(), 1u) << "no chained run";

    ASSERT_TRUE(Sync());
    // One more push is enough for the two shots left over, so the ten of the interrupted push did
    // count as sent. Had they been lost, twelve shots would need two more pushes and the total
    // would be 3.
    EXPECT_EQ(server.RequestsTo(kAddShots).size(), 2u);
    EXPECT_EQ(server.RequestsTo(kSessionsList).size(), 2u) << "the budget is back to 2";
    EXPECT_EQ(SynchronizationManager::State(), SynchronizationState::Done);
}

TEST_F(SynchronizationTests, TheSyncRestartsAfterAnExceptionInsideARun)
{
    TwelveWaitingShots();
    std::atomic<int> checks = 0;
    SynchronizationManager::SetInternetCheck(
        [&]
        {
            // Throws on the first check alone, so the next run gets past it.
            if (checks++ == 0)
                throw std::runtime_error("check failed");
            return true;
        });
    ASSERT_TRUE(Sync());
    EXPECT_EQ(SynchronizationManager::State(), SynchronizationState::Error);
    // The flag must be cleared on the way out of the exception, otherwise no later run could
    // start.
    EXPECT_FALSE(SynchronizationManager::IsSyncInProgress());

    // An unreadable sessions list inside a reply ends that run too.
    server.On(kSessionsList, [](const auto&) { return AccountServiceTestServer::Success({{"data", "garbage"}}); });
    ASSERT_TRUE(Sync());
    // This run pushes all rows in two batches and fails afterwards on the sessions list. Nothing
    // waits at the end, so an error while pulling does not undo the pushes before it.
    EXPECT_EQ(server.RequestsTo(kAddShots).size(), 2u);
    EXPECT_EQ(SynchronizationManager::State(), SynchronizationState::Error);
    EXPECT_FALSE(SynchronizationManager::IsSyncInProgress());
    EXPECT_EQ(Waiting(), 0u);
}

TEST_F(SynchronizationTests, NoRowsGoUpWithoutInternetOrWithoutASessionToken)
{
    TwelveWaitingShots();
    SynchronizationManager::SetInternetCheck([] { return false; });
    ASSERT_TRUE(Sync());
    EXPECT_EQ(SynchronizationManager::State(), SynchronizationState::NotPossible);

    SynchronizationManager::SetInternetCheck([] { return true; });
    // An empty token stands for a user without a session; the internet check passes again, so the
    // token alone holds the run back.
    accounts::LoginManager::SetUserToken("ann", "");
    ASSERT_TRUE(Sync());
    // Counts requests to any path over both runs, so not even a sessions list was asked for.
    EXPECT_EQ(server.RequestCount(), 0u);
    EXPECT_FALSE(SynchronizationManager::IsSyncInProgress());
}

TEST_F(SynchronizationTests, TheTimerStartsARunEveryTenSecondsOfFrameTime)
{
    // Entries are static and may be left from an earlier test; they are cleared again at the end
    // so this timer does not run on into the next one.
    app::Scheduler::ClearEntries();
    engine::SceneObject::Create("Scheduler")->AddComponent<app::Scheduler>();
    SynchronizationManager::StartSynchronizationTimer();
    TwelveWaitingShots();
    // Nine seconds are short of the interval, and Settle gives a run that started too early the
    // chance to show up in the request count.
    Step(9.0);
    Settle(3);
    EXPECT_EQ(server.RequestCount(), 0u);
    // Brings the total to 10.5 seconds, just past the interval.
    Step(1.5);
    // The first request has to be awaited before Idle, which would already hold if the run had not
    // begun yet.
    ASSERT_TRUE(RunUntil([&] { return server.RequestsTo(kAddShots).size() >= 1; }));
    ASSERT_TRUE(RunUntil([] { return Idle(); }));
    app::Scheduler::ClearEntries();
}

TEST_F(SynchronizationTests, NoTokenKeyOrHashReachesTheLog)
{
    TwelveWaitingShots();
    RemoteSessions(3);
    ASSERT_TRUE(Sync());
    // A refused push is included because error paths write log entries of their own.
    server.Fail(Failure::ErrorCode, kAddShots, "3001");
    WaitingShots(DataEntry::GetInstance<Activity>(500), 3001, 1);
    SynchronizationManager::Reset();
    ASSERT_TRUE(Sync());
    // The last run has no token at all, so the log also covers that case.
    accounts::LoginManager::SetUserToken("ann", "");
    SynchronizationManager::PushOrPull();

    // Entries may still be buffered, and the file is read right after.
    app::AppLog::Flush();
    const app::test::DecodedLog log = app::test::ReadLog(app::AppLog::CurrentLogPath());
    ASSERT_FALSE(log.entries.empty());
    // Guards against an empty success: the searches below would also pass on a log in which the
    // synchronisation had written nothing.
    bool sawPush = false;
    for (const std::string& entry : log.entries)
    {
        sawPush = sawPush || entry.find("Push-synchronization is starting") != std::string::npos;
        EXPECT_EQ(entry.find(kToken), std::string::npos) << entry;
        EXPECT_EQ(entry.find(kDevKey), std::string::npos) << entry;
    }
    EXPECT_TRUE(sawPush) << "the runs wrote their entries";
}

} // namespace
} // namespace data
