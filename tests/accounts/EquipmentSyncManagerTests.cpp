/*
 * Runs the equipment synchronisation against a loopback web service and a database in a temporary
 * folder, then checks the rows, the bag's slots and the requests sent. A test stores local clubs
 * and a bag, sets the service's default bag with OnlineBag, and calls Sync, which waits until no
 * run and no worker thread is left. The manager, the login state, the database and the key-value
 * store are shared by the process, so the fixture prepares them in its constructor and clears them
 * in its destructor. Times are given relative to kNoon, since they decide which side wins.
 */
#include "accounts/LoginManager.h"
#include "accounts/bag/EquipmentSyncManager.h"
#include "app/core/SoftwareVersion.h"
#include "app/log/AppLog.h"
#include "app/log/LogFileReader.h"
#include "app/threading/ThreadingUtilities.h"
#include "data/DatabaseManager.h"
#include "data/User.h"
#include "data/UserBag.h"
#include "data/UserClub.h"
#include "data/db/DbTestFolder.h"
#include "data/mapper/TableAccess.h"
#include "data/web/EquipmentApi.h"
#include "engine/storage/KeyValueStore.h"
#include "simulation/clubs/Club.h"
#include "support/WebServiceTestFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>

namespace accounts
{
namespace
{

using data::DataEntry;
using data::TableAccess;
using data::UserBag;
using data::UserClub;
using data::UserClubInBag;
using nlohmann::json;
using ::test::AccountServiceTestServer;

constexpr const char* kToken = "token-SECRET-bag-0815";
constexpr const char* kUpdateBag = "/api4/equipment/update_bag.php";
/// 2026-01-01 12:00:00 UTC.
constexpr std::int64_t kNoon = 1767268800;

/// The local time of an instant in seconds since 1970, as the service's times are read.
engine::DateTime Local(std::int64_t seconds)
{
    // Borrowing the API model's own conversion makes a stored time and a served time built from
    // the same seconds agree, whatever the machine's time zone.
    data::OldApiClubModel model;
    model.last_modified = seconds;
    return model.LastModified();
}

// The model defaults to the same "X1" as in LocalClub, so a test that needs to tell the sides
// apart passes "X2"; an absent slot is sent as null, not left out.
json ServerClub(int id, const char* type, std::optional<int> slot, std::int64_t lastModified, const char* model = "X1")
{
    json club = {
        {"id", id}, {"type", type}, {"alt_brand", "Acme"}, {"alt_model", model}, {"last_modified", lastModified},
        {"loft", 0}};
    club["slot"] = slot ? json(*slot) : json(nullptr);
    return club;
}

/// A signed-in user "ann" with a database in the test's folder, the loopback service, and the
/// version of the last good run set to this one (so no run is forced unless a test asks).
class EquipmentSyncTest : public ::test::WebServiceTest
{
  protected:
    EquipmentSyncTest()
    {
        _previousData = engine::Paths::DataFolder();
        _previousConfig = engine::Paths::ConfigFolder();
        // The database is closed before the folders move, and InitNow comes after the key is set
        // and the cached entries are dropped, so that objects from an earlier test cannot stand in
        // for this database's rows.
        data::DatabaseManager::Shutdown();
        engine::Paths::SetDataFolder(TempPath() / "data");
        engine::Paths::SetConfigFolder(TempPath() / "config");
        Set("db.key", data::test::kTestDbKey);
        DataEntry::ClearInstances();
        _dbReady = data::DatabaseManager::InitNow();

        AccountServiceTestServer::Account account;
        account.username = "ann";
        account.token = kToken;
        server.AddAccount(account);

        user = DataEntry::GetInstance<data::User>(1);
        user->MorvaneId = "account-bag-1";
        user->NickName = "ann";
        (void)TableAccess::InsertOrUpdate(*user);
        LoginManager::SetMasterUser(user);
        LoginManager::SetCurrentUser(user);
        LoginManager::SetUserLoggedIn(true);
        LoginManager::SetInternetAvailable(true);
        LoginManager::SetUserToken("ann", kToken);
        SetStoredVersion(app::SoftwareVersion::ShortVersion());
        EquipmentSyncManager::ResetProcessState();
    }

    // Waits for runs before closing the database, since a worker still busy would otherwise meet a
    // closed database or the next test's.
    ~EquipmentSyncTest() override
    {
        (void)RunUntil([] { return Idle(); });
        app::ThreadingUtilities::JoinAll();
        EquipmentSyncManager::ResetProcessState();
        engine::KeyValueStore::Instance().DeleteKey(VersionKey());
        LoginManager::ClearLoginState();
        data::DatabaseManager::Shutdown();
        DataEntry::ClearInstances();
        engine::Paths::SetDataFolder(_previousData);
        engine::Paths::SetConfigFolder(_previousConfig);
    }

    // The constructor can only record the database result, because a fatal assertion needs a void
    // function.
    void SetUp() override { ASSERT_TRUE(_dbReady); }

    // Both parts are needed: the flag tells of a run, the count of threads that have not finished
    // yet.
    static bool Idle()
    {
        return !EquipmentSyncManager::IsSyncInProgress() && app::ThreadingUtilities::RunningCount() == 0;
    }

    /// One run started as the login flow starts it, until it has ended.
    bool Sync()
    {
        // A refused start leaves things idle and also returns true, so callers must check requests
        // or flags to know that a run took place.
        EquipmentSyncManager::StartSyncEquipment();
        return RunUntil([] { return Idle(); });
    }

    [[nodiscard]] std::string VersionKey() const
    {
        return "account-bag-1" + std::string(EquipmentSyncManager::LastBagSyncUpdateVersionKey);
    }
    void SetStoredVersion(const std::string& version)
    {
        engine::KeyValueStore::Instance().SetString(VersionKey(), version);
    }

    /// A stored club of the user, synchronised (nothing waits).
    std::shared_ptr<UserClub> LocalClub(const char* typeId, std::int32_t serverId, const engine::DateTime& modified,
                                        const char* model = "X1")
    {
        const simulation::ClubInfo info = simulation::Club::GetClubInfoById(typeId);
        auto club = DataEntry::Create<UserClub>(DataEntry::GetAvailableId<UserClub>());
        club->User = user;
        club->ClubName = info.ClubName.value_or("");
        club->ClubType = info.ClubType;
        club->ClubTypeId = info.ClubId;
        club->Brand = "Acme";
        club->Model = model;
        club->ServerId = serverId;
        club->LastModified = modified;
        // Set before the row is written, so the stored row and the object carry the same flags.
        Synchronised(*club);
        EXPECT_TRUE(TableAccess::InsertOrUpdate(*club).Ok);
        return club;
    }

    std::shared_ptr<UserBag> LocalBag(std::vector<UserClubInBag> clubs, const engine::DateTime& modified)
    {
        auto bag = DataEntry::Create<UserBag>(DataEntry::GetAvailableId<UserBag>());
        bag->User = user;
        bag->BagId = 1;
        bag->BagName = "Main";
        bag->Clubs = std::move(clubs);
        bag->LastModified = modified;
        Synchronised(*bag);
        EXPECT_TRUE(TableAccess::InsertOrUpdate(*bag).Ok);
        return bag;
    }

    static void Synchronised(DataEntry& entry)
    {
        entry.IsDirty = false;
        entry.IsSynchronized = true;
        entry.IsOnServer = true;
        entry.IsReadyToBeSynchronized = true;
    }

    // Replaces ann's bags with a single default one; without a default bag a run pulls nothing, as
    // the missing-bag test shows.
    void OnlineBag(json clubs)
    {
        server.SetBags(
            "ann",
            json::array({{{"id", 1}, {"name", "Online"}, {"is_morvane_default", 1}, {"clubs", std::move(clubs)}}}));
    }

    // Counts from the start of the test, so after a second run an expected 1 means that run sent
    // nothing.
    [[nodiscard]] std::size_t Uploads() const { return server.RequestsTo(kUpdateBag).size(); }

    /// The slot of the club in the stored bag (0 when it is not there).
    static std::int32_t SlotOf(const UserBag& bag, const UserClub& club)
    {
        // Compares objects, not ids: a match also shows that the run kept the very club object the
        // test holds.
        for (const UserClubInBag& entry : bag.Clubs)
            if (entry.Club.get() == &club)
                return entry.cellNum;
        return 0;
    }

    static std::int64_t Count(const std::string& sql)
    {
        return data::DatabaseManager::TryExecuteQuery<std::int64_t>(
                   sql, {}, [](const data::DbRow& row) { return row.GetInt64("n"); })
            .Rows.at(0);
    }

    std::shared_ptr<data::User> user;

  private:
    bool _dbReady = false;
    std::filesystem::path _previousData;
    std::filesystem::path _previousConfig;
};

struct TimeCase
{
    const char* name;
    /// The local club's time against the online club's 12:00:00, in milliseconds.
    int localOffsetMs;
    bool pushes;
    /// The model the local club ends with (the online one is "X2").
    const char* model;
};

class EquipmentSyncTimeTest : public EquipmentSyncTest, public ::testing::WithParamInterface<TimeCase>
{
};

// The three cases sit on both sides of one second: 900 ms later counts as equal and nothing moves,
// 1200 ms later uploads the local club, and 1200 ms earlier takes the online "X2".
TEST_P(EquipmentSyncTimeTest, TheNewerSideWinsAndTimesWithinASecondAreEqual)
{
    const TimeCase& c = GetParam();
    auto club = LocalClub("7I", 50, Local(kNoon).AddMilliseconds(c.localOffsetMs));
    // The bag's time is an hour old in each case, so the cases differ in the club's time alone.
    auto bag = LocalBag({{3, club}}, Local(kNoon - 3600));
    OnlineBag(json::array({ServerClub(50, "7I", 3, kNoon, "X2")}));

    ASSERT_TRUE(Sync());

    EXPECT_EQ(Uploads(), c.pushes ? 1u : 0u);
    EXPECT_EQ(club->Model, c.model);
    EXPECT_EQ(SlotOf(*bag, *club), 3);
    // Expected for the upload and for the equal case too, so the flag reports a run that
    // succeeded, not the direction it took.
    EXPECT_TRUE(EquipmentSyncManager::BagWasPulled());
    EXPECT_FALSE(club->IsDeleted);
}

INSTANTIATE_TEST_SUITE_P(Times, EquipmentSyncTimeTest,
                         ::testing::Values(TimeCase{"EqualToTheSecond", 900, false, "X1"},
                                           TimeCase{"LocalLater", 1200, true, "X1"},
                                           TimeCase{"OnlineLater", -1200, false, "X2"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EquipmentSyncTest, ASlotClashMovesTheOlderClubAndTheCollectionIsRenumberedFrom15)
{
    // Local: a 10:00 club in slot 3 and a collection holding 18 and 40; online: an 11:00 club in
    // slot 3 the device has not seen. The online side is newer, so the run pulls.
    auto older = LocalClub("5I", 0, Local(kNoon - 7200));
    // These clubs have ServerId 0 and the online bag does not list them; the run must still keep
    // them, which gives the four entries checked below.
    auto wedge = LocalClub("PW", 0, Local(kNoon - 9000));
    auto driver = LocalClub("DR", 0, Local(kNoon - 9500));
    auto bag = LocalBag({{3, older}, {18, wedge}, {40, driver}}, Local(kNoon - 7200));
    OnlineBag(json::array({ServerClub(60, "7I", 3, kNoon - 3600)}));

    ASSERT_TRUE(Sync());

    EXPECT_EQ(Uploads(), 0u);
    ASSERT_EQ(bag->Clubs.size(), 4u);
    std::shared_ptr<UserClub> newer = data::DatabaseManager::GetUserClubByServerId(user->Id, 60);
    ASSERT_TRUE(newer);
    EXPECT_EQ(SlotOf(*bag, *newer), 3) << "the newer club keeps the slot";
    // The collection closes up from 15 in its old order: 18 becomes 15 and 40 becomes 16, which
    // leaves 17 as the next place for the club pushed out of slot 3.
    EXPECT_EQ(SlotOf(*bag, *wedge), 15);
    EXPECT_EQ(SlotOf(*bag, *driver), 16);
    EXPECT_EQ(SlotOf(*bag, *older), 17) << "the older club went after the collection";
    std::vector<std::int32_t> slots;
    for (const UserClubInBag& entry : bag->Clubs)
        slots.push_back(entry.cellNum);
    // SlotOf ignores order, so this also checks that the entries are stored by rising slot.
    EXPECT_EQ(slots, (std::vector<std::int32_t>{3, 15, 16, 17}));
    // Renumbering during a pull does not count as an edit, so the bag ends with nothing waiting.
    EXPECT_TRUE(bag->IsSynchronized);
    EXPECT_FALSE(bag->IsDirty);
}

TEST_F(EquipmentSyncTest, AnEmptyOnlineBagDeletesNothingAndGetsTheLocalClubs)
{
    // Both clubs carry server ids but the service's bag lists neither; that must lead to an upload
    // of both, not to deletion.
    auto iron = LocalClub("7I", 70, Local(kNoon));
    auto driver = LocalClub("DR", 71, Local(kNoon));
    iron->IsDirty = true; // an edit waits
    ASSERT_TRUE(TableAccess::InsertOrUpdate(*iron).Ok);
    auto bag = LocalBag({{1, driver}, {5, iron}}, Local(kNoon));
    OnlineBag(json::array());

    ASSERT_TRUE(Sync());

    ASSERT_EQ(Uploads(), 1u);
    EXPECT_EQ(server.Bags("ann").at(0).at("clubs").size(), 2u);
    EXPECT_FALSE(iron->IsDeleted);
    EXPECT_FALSE(driver->IsDeleted);
    EXPECT_EQ(bag->Clubs.size(), 2u);
    EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM UserClub WHERE isDeleted = 1"), 0);
    EXPECT_TRUE(iron->IsSynchronized);
    EXPECT_TRUE(bag->IsOnServer);
}

TEST_F(EquipmentSyncTest, ANewVersionForcesOnePushAndTheNextRunChangesNothing)
{
    // A version that differs from the running one asks for a push; the club and bag times are
    // equal, so they give no reason for the upload.
    SetStoredVersion("0.1");
    auto club = LocalClub("7I", 80, Local(kNoon));
    auto bag = LocalBag({{7, club}}, Local(kNoon));
    OnlineBag(json::array({ServerClub(80, "7I", 7, kNoon)}));

    ASSERT_TRUE(Sync());
    EXPECT_EQ(Uploads(), 1u) << "pushed though the times are equal";
    // A good run stores the running version, which is what stops the push from repeating.
    EXPECT_EQ(engine::KeyValueStore::Instance().GetString(VersionKey()), app::SoftwareVersion::ShortVersion());

    ASSERT_TRUE(Sync());
    EXPECT_EQ(server.RequestsTo("/api4/equipment/list_bags.php").size(), 1u)
        << "after a good run a run with nothing waiting sends nothing";
    // Forgets the good run, so the third run asks the service again; the version now matches and
    // the upload count stays 1.
    EquipmentSyncManager::Reset();
    ASSERT_TRUE(Sync());
    EXPECT_EQ(server.RequestsTo("/api4/equipment/list_bags.php").size(), 2u);
    EXPECT_EQ(Uploads(), 1u) << "equal times and the same version change nothing";
    EXPECT_EQ(club->ServerId, 80);
    EXPECT_EQ(SlotOf(*bag, *club), 7);
}

TEST_F(EquipmentSyncTest, AStoredClubMissingFromTheBagReturnsAsItsOwnRow)
{
    auto inBag = LocalClub("DR", 90, Local(kNoon - 7200));
    auto outside = LocalClub("7I", 91, Local(kNoon - 7200));
    auto bag = LocalBag({{1, inBag}}, Local(kNoon - 7200));
    OnlineBag(json::array({ServerClub(90, "DR", 1, kNoon - 7200), ServerClub(91, "7I", 4, kNoon, "X2")}));

    ASSERT_TRUE(Sync());

    // The run has to find the stored row by server id 91; adding the online club as new would give
    // 2.
    EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM UserClub WHERE serverId = 91"), 1);
    EXPECT_EQ(SlotOf(*bag, *outside), 4);
    EXPECT_EQ(outside->Model, "X2");
}

TEST_F(EquipmentSyncTest, AFailedOrMissingBagLeavesTheRowsAndClearsTheFlag)
{
    auto club = LocalClub("7I", 100, Local(kNoon));
    auto bag = LocalBag({{2, club}}, Local(kNoon));
    club->IsDirty = true;
    ASSERT_TRUE(TableAccess::InsertOrUpdate(*club).Ok);

    server.SetBags("ann", json::array()); // no default bag on the service
    ASSERT_TRUE(Sync());
    EXPECT_FALSE(EquipmentSyncManager::BagWasPulled());
    EXPECT_EQ(Uploads(), 0u);

    // An empty default bag makes the run upload the local clubs, and that upload is the request
    // that fails.
    OnlineBag(json::array());
    server.Fail(AccountServiceTestServer::Failure::ErrorCode, kUpdateBag, "1009");
    ASSERT_TRUE(Sync());
    EXPECT_FALSE(EquipmentSyncManager::BagWasPulled());
    EXPECT_FALSE(club->IsSynchronized) << "a failed upload leaves the club waiting";
    EXPECT_EQ(data::DatabaseManager::GetDirtyEquipment(user->Id).size(), 2u);

    server.StopFailing();
    // No Reset is needed: a failed run is not remembered as a good one, so the next start tries
    // again.
    ASSERT_TRUE(Sync());
    EXPECT_TRUE(EquipmentSyncManager::BagWasPulled());
    EXPECT_TRUE(club->IsSynchronized);
    EXPECT_EQ(SlotOf(*bag, *club), 2);

    app::AppLog::Flush();
    const app::test::DecodedLog log = app::test::ReadLog(app::AppLog::CurrentLogPath());
    bool sawFailure = false;
    for (const std::string& entry : log.entries)
    {
        sawFailure = sawFailure || entry.find("Sync bag was failed with error: ") != std::string::npos;
        // Checked for every entry, so neither kToken nor kDevKey may reach the log in any message.
        EXPECT_EQ(entry.find(kToken), std::string::npos) << entry;
        EXPECT_EQ(entry.find(kDevKey), std::string::npos) << entry;
    }
    EXPECT_TRUE(sawFailure);
}

TEST_F(EquipmentSyncTest, NoTokenNoUserOrNoInternetStartsNothing)
{
    // Both refusals run against one server, offline first and then with an empty token, so the
    // empty request list at the end covers the two.
    LocalBag({}, Local(kNoon));
    OnlineBag(json::array());
    LoginManager::SetInternetAvailable(false);
    ASSERT_TRUE(Sync());
    LoginManager::SetInternetAvailable(true);
    LoginManager::SetUserToken("ann", "");
    ASSERT_TRUE(Sync());
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_FALSE(EquipmentSyncManager::BagWasPulled());
}

TEST_F(EquipmentSyncTest, AnAnswerArrivingAfterLogOutWritesNoRowAndTheNextUserGetsARunOfItsOwn)
{
    auto club = LocalClub("7I", 50, Local(kNoon - 3600));
    LocalBag({{3, club}}, Local(kNoon - 3600));
    // The service's club is newer: an answer taken for ann would pull "X2" into her row.
    OnlineBag(json::array({ServerClub(50, "7I", 3, kNoon, "X2")}));

    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    // The service holds back ann's answer until the test sets release, so her log-out and bob's
    // sign-in fall between her request and its reply.
    server.On("/api4/equipment/list_bags.php",
              [&](const AccountServiceTestServer::RecordedRequest& request)
              {
                  if (request.Field("session") == std::optional<std::string>(kToken))
                  {
                      std::unique_lock lock(mutex);
                      // The limit of five seconds keeps the server from waiting for ever if
                      // release is not set.
                      released.wait_for(lock, std::chrono::seconds(5), [&] { return release; });
                      return AccountServiceTestServer::Success(json::array(
                          {{{"id", 1}, {"name", "Online"}, {"is_morvane_default", 1},
                            {"clubs", json::array({ServerClub(50, "7I", 3, kNoon, "X2")})}}}));
                  }
                  return AccountServiceTestServer::Success(json::array());
              });
    EquipmentSyncManager::StartSyncEquipment();
    ASSERT_TRUE(RunUntil([&] { return server.RequestCount() >= 1; }));

    // Ann logs out and bob signs in while her answer is still on its way.
    EquipmentSyncManager::Reset();
    auto bob = DataEntry::GetInstance<data::User>(2);
    bob->MorvaneId = "account-bag-2";
    bob->NickName = "bob";
    ASSERT_TRUE(TableAccess::InsertOrUpdate(*bob).Ok);
    LoginManager::SetMasterUser(bob);
    LoginManager::SetCurrentUser(bob);
    LoginManager::SetUserToken("bob", "token-bob");
    EquipmentSyncManager::StartSyncEquipment(); // refused: ann's run still holds the flag
    {
        // Set under the mutex, so the waiting thread cannot test the flag and then miss the
        // notification.
        const std::lock_guard lock(mutex);
        release = true;
    }
    released.notify_all();
    // The test makes no further start, so the second request shows that bob's run begins by itself
    // once ann's has ended.
    ASSERT_TRUE(RunUntil([&] { return server.RequestsTo("/api4/equipment/list_bags.php").size() == 2 && Idle(); }));

    EXPECT_EQ(server.RequestsTo("/api4/equipment/list_bags.php").back().Field("session"), "token-bob");
    const auto models = data::DatabaseManager::TryExecuteQuery<std::string>(
        "SELECT clubModel FROM UserClub WHERE userId = 1;", {},
        [](const data::DbRow& row) { return row.GetText("clubModel").value_or(""); });
    EXPECT_EQ(models.Rows, std::vector<std::string>{"X1"}) << "ann's rows keep what she had";
    EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM UserClub WHERE userId = 2;"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM UserBag WHERE userId = 2;"), 0);
    EXPECT_FALSE(EquipmentSyncManager::BagWasPulled()) << "bob's service holds no default bag";
    EXPECT_EQ(Uploads(), 0u);
}

} // namespace
} // namespace accounts
