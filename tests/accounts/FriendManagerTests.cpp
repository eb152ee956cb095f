/*
 * Tests the friend list of a signed-in master against a loopback service and a database in a
 * temporary folder: synchronising, adding, removing and error reports. The list in memory, the
 * link rows in the database and the service's answers are separate states, and the tests check
 * that an operation leaves them in agreement. The fixture stores users 1 to 4, so the ids that new
 * friends should get are known. FriendManager, LoginManager and the key-value store are shared by
 * the process, which is why the destructor clears what the constructor set.
 */
#include "accounts/FriendManager.h"
#include "accounts/LoginManager.h"
#include "app/log/AppLog.h"
#include "app/log/LogFileReader.h"
#include "app/threading/ThreadingUtilities.h"
#include "data/DatabaseManager.h"
#include "data/Friend.h"
#include "data/User.h"
#include "data/db/DbTestFolder.h"
#include "data/mapper/TableAccess.h"
#include "data/web/AuthenticateCallback.h"
#include "data/web/HashValueManager.h"
#include "engine/storage/KeyValueStore.h"
#include "support/WebServiceTestFixture.h"

#include <gtest/gtest.h>

namespace accounts
{
namespace
{

using data::DataEntry;
using data::Friend;
using data::TableAccess;
using data::User;
using nlohmann::json;
using ::test::AccountServiceTestServer;

constexpr const char* kToken = "token-SECRET-master-2024";
constexpr const char* kFriendsPath = "/api4/account/get_friends.php";
constexpr const char* kRemovePath = "/api4/social/remove_friend.php";

/// A master "ann" (user 1) with friends bob (2), cat (3, the last active user) and a removed
/// one, dan (4); the shop page answers, so the internet check says online.
class FriendManagerTest : public ::test::WebServiceTest
{
  protected:
    // The old database is closed before the folder changes, and the users are stored before Link
    // refers to them; the manager is reset last, so it starts without state from an earlier test.
    FriendManagerTest()
    {
        _previousData = engine::Paths::DataFolder();
        data::DatabaseManager::Shutdown();
        engine::Paths::SetDataFolder(TempPath() / "data");
        Set("db.key", data::test::kTestDbKey);
        DataEntry::ClearInstances();
        _dbReady = data::DatabaseManager::InitNow();
        Set("internet.shop_home_url", server.Host() + "/shop");
        server.On("/shop",
                  [](const auto&) {
                      return AccountServiceTestServer::Reply{200, "<html></html>", "text/html"};
                  });

        master = StoredUser(1, "ann", "acc-ann");
        bob = StoredUser(2, "bob", "acc-bob");
        cat = StoredUser(3, "cat", "acc-cat");
        dan = StoredUser(4, "dan", "acc-dan");
        Link(bob, false);
        Link(cat, false);
        Link(dan, true);
        LoginManager::SetMasterUser(master);
        LoginManager::SetCurrentUser(master);
        LoginManager::SetUserLoggedIn(true);
        LoginManager::SetUserToken("ann", kToken);
        engine::KeyValueStore::Instance().SetString("lastActiveUserann", "cat");
        FriendManager::ResetFriendManager();
    }

    ~FriendManagerTest() override
    {
        // Threads are joined before anything they may use is closed or cleared.
        app::ThreadingUtilities::JoinAll();
        FriendManager::ResetFriendManager();
        engine::KeyValueStore::Instance().DeleteKey("lastActiveUserann");
        LoginManager::ClearLoginState();
        data::DatabaseManager::Shutdown();
        DataEntry::ClearInstances();
        engine::Paths::SetDataFolder(_previousData);
    }

    void SetUp() override { ASSERT_TRUE(_dbReady); }

    std::shared_ptr<User> StoredUser(std::int32_t id, const char* nick, const char* morvaneId)
    {
        // GetInstance gives the object for that id, which lets tests compare users by pointer.
        auto user = DataEntry::GetInstance<User>(id);
        user->NickName = nick;
        user->MorvaneId = morvaneId;
        EXPECT_TRUE(TableAccess::InsertOrUpdate(*user).Ok);
        return user;
    }

    void Link(const std::shared_ptr<User>& user, bool deleted)
    {
        auto row = DataEntry::Create<Friend>(DataEntry::GetAvailableId<Friend>());
        row->MasterUser = master;
        row->User = user;
        row->IsDeleted = deleted;
        EXPECT_TRUE(TableAccess::InsertOrUpdate(*row).Ok);
    }

    void AnswerFriends(json friends)
    {
        // The list is captured by value, because the handler is called after this function has
        // returned.
        server.On(kFriendsPath,
                  [friends](const auto&)
                  {
                      const json body = {{"status", "success"}, {"code", 0}, {"data", {{"friends", friends}}}};
                      return AccountServiceTestServer::Reply{200, body.dump()};
                  });
    }

    static json Partner(const char* morvaneId, const char* nick)
    {
        return {{"partner-keys", {{"morvane-id", morvaneId}}}, {"nickname", nick}, {"username", nick}};
    }

    bool Synchronise()
    {
        int finished = 0;
        FriendManager::StartFriendSynchronization([&finished] { ++finished; });
        const bool ended = RunUntil([&] { return finished > 0; });
        // Gives a second, unwanted finish call time to arrive before the count is checked.
        Settle();
        EXPECT_EQ(finished, ended ? 1 : 0) << "the finish step runs exactly once";
        return ended;
    }

    static std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (const auto& user : FriendManager::FriendList())
            names.push_back(user->NickName);
        return names;
    }

    std::shared_ptr<User> master, bob, cat, dan;

  private:
    bool _dbReady = false;
    std::filesystem::path _previousData;
};

TEST_F(FriendManagerTest, OfflineTheListIsTheDatabasesWithTheLastActiveUserFirst)
{
    // The internet check reads the shop page, so pointing it at a page that answers 503 makes the
    // device count as offline.
    Set("internet.shop_home_url", server.Host() + "/no-shop");
    server.On("/no-shop", [](const auto&) { return AccountServiceTestServer::Reply{503, "down", "text/plain"}; });
    ASSERT_TRUE(Synchronise());
    // cat leads as the last active user although bob was linked first; dan is missing because his
    // link row is marked deleted.
    EXPECT_EQ(Names(), (std::vector<std::string>{"cat", "bob"}));
    EXPECT_TRUE(server.RequestsTo(kFriendsPath).empty());
}

TEST_F(FriendManagerTest, OneAddedOnTheServerAndOneRemovedReconcile)
{
    // A user that lives only in memory holds the id a "highest stored + 1" rule would give.
    auto inMemory = DataEntry::GetInstance<User>(5);
    inMemory->NickName = "unsaved";
    // The entry without partner keys must be skipped, so four entries give three friends; cat is
    // left out to stand for a friend removed on the server.
    AnswerFriends(json::array({Partner("acc-bob", "bob"), json{{"nickname", "no keys"}}, Partner("acc-eve", "eve"),
                               Partner("acc-fay", "fay")}));

    ASSERT_TRUE(Synchronise());

    EXPECT_EQ(Names(), (std::vector<std::string>{"bob", "eve", "fay"}));
    EXPECT_EQ(inMemory->NickName, "unsaved");
    const auto& list = FriendManager::FriendList();
    EXPECT_EQ(list[0], bob) << "a known account keeps its local user";
    // Users 1 to 4 are stored and 5 exists in memory, so the first free id is 6.
    EXPECT_EQ(list[1]->Id, 6);
    EXPECT_EQ(list[2]->Id, 7) << "new friends take consecutive free ids";
    EXPECT_EQ(list[1]->MorvaneId, "acc-eve");
    EXPECT_EQ(list[1]->UserName(), "eve");

    const auto eveRow = data::DatabaseManager::GetFriend(1, 6);
    ASSERT_TRUE(eveRow);
    EXPECT_FALSE(eveRow->IsDeleted);
    EXPECT_TRUE(TableAccess::Exists<User>(6));
    const auto catRow = data::DatabaseManager::GetFriend(1, 3);
    ASSERT_TRUE(catRow);
    EXPECT_TRUE(catRow->IsDeleted) << "a friend the service no longer has keeps a deleted row";
    EXPECT_FALSE(data::DatabaseManager::GetFriend(1, 2)->IsDeleted);

    // Flushed so that the entries of this run are in the file; none may contain kToken or kDevKey.
    app::AppLog::Flush();
    for (const std::string& entry : app::test::ReadLog(app::AppLog::CurrentLogPath()).entries)
    {
        EXPECT_EQ(entry.find(kToken), std::string::npos) << entry;
        EXPECT_EQ(entry.find(kDevKey), std::string::npos) << entry;
    }
}

TEST_F(FriendManagerTest, AFailedFetchKeepsTheDatabaseList)
{
    // The service answers with an error code here, so the list loaded from the database has to
    // stand.
    server.Fail(AccountServiceTestServer::Failure::ErrorCode, kFriendsPath, "3002");
    ASSERT_TRUE(Synchronise());
    EXPECT_EQ(Names(), (std::vector<std::string>{"cat", "bob"}));
    LoginManager::SetUserToken("ann", "");
    std::string error;
    // The message is read straight after the call, so a missing token must be reported before the
    // function returns; the success handler is not expected to run and is null.
    FriendManager::GetFriendsOnline(nullptr, [&error](const std::string& message) { error = message; });
    EXPECT_EQ(error, "no session token available");
}

TEST_F(FriendManagerTest, RemovingAFriendWithoutALinkRowCreatesOneMarkedDeleted)
{
    auto gus = StoredUser(8, "gus", "acc-gus"); // stored under the next free id
    // FriendList returns a reference, so the list is replaced in place: gus is a friend in memory
    // but has no link row.
    FriendManager::FriendList() = {bob, gus};
    server.On(kRemovePath,
              [](const auto&) {
                  return AccountServiceTestServer::Reply{200, R"({"status":"success","code":0,"data":{}})"};
              });
    int finished = 0;
    FriendManager::DeleteFriend(
        gus, [&finished] { ++finished; }, [](const std::string& e) { FAIL() << e; });
    ASSERT_TRUE(RunUntil([&] { return finished == 1; }));

    EXPECT_EQ(server.RequestsTo(kRemovePath).at(0).Field("morvane-id"), "acc-gus");
    EXPECT_EQ(Names(), (std::vector<std::string>{"bob"}));
    // Removal writes the row that was missing, marked deleted, just as a friend dropped by the
    // service keeps one.
    const auto row = data::DatabaseManager::GetFriend(1, gus->Id);
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->IsDeleted);
    EXPECT_FALSE(data::DatabaseManager::GetFriend(1, 2)->IsDeleted) << "other rows are untouched";
}

TEST_F(FriendManagerTest, AFailedQuietLoginReportsItsMessageOrItsCodeName)
{
    std::vector<std::string> errors;
    // The event outlives the test, so the handler, which refers to a local vector, is removed
    // again below.
    const auto id = FriendManager::OnErrorAddFriend().Subscribe([&](std::string e) { errors.push_back(e); });
    // An empty message falls back to the name of the code; a given message is passed on unchanged.
    FriendManager::LoginManager_OnQuietUserNotReady({data::AuthErrorCode::AuthError, ""});
    FriendManager::LoginManager_OnQuietUserNotReady({data::AuthErrorCode::AuthError, "Wrong password"});
    FriendManager::OnErrorAddFriend().Unsubscribe(id);
    EXPECT_EQ(errors, (std::vector<std::string>{"AuthError", "Wrong password"}));
}

TEST_F(FriendManagerTest, AddingFriendsLinksThemOnceWithFreshIdsOrTheirOldRow)
{
    constexpr const char* kAddPath = "/api4/social/add_friend.php";
    server.On(kAddPath, [](const auto&) {
        return AccountServiceTestServer::Reply{200, R"({"status":"success","code":0,"data":{}})"};
    });
    // fay is left out because her account is created later in the test.
    for (const char* name : {"dan", "eve"})
    {
        AccountServiceTestServer::Account account;
        account.username = account.nickname = name;
        // The service holds the hash while AddFriend is given the plain password, so the hashing
        // on the way is part of the test.
        account.hashedPassword = data::HashValueManager::CreateHashValue("Pw-SECRET");
        account.token = std::string("session-SECRET-") + name;
        server.AddAccount(account);
    }
    LoginManager::SetInternetAvailable(true);
    auto inMemory = DataEntry::GetInstance<User>(5); // held only in memory
    std::vector<std::string> added, errors;
    const auto addId = FriendManager::OnAddFriend().Subscribe([&](User* user) { added.push_back(user->NickName); });
    const auto errorId = FriendManager::OnErrorAddFriend().Subscribe([&](std::string e) { errors.push_back(e); });

    // A failed sign-in leaves the handlers attached; starting again attaches them only once.
    FriendManager::AddFriend("dan", "wrong", false);
    // Each step waits for its own event before the next begins, since the sign-ins run in the
    // background and the order of the friends is checked.
    ASSERT_TRUE(RunUntil([&] { return errors.size() == 1; }));
    FriendManager::AddFriend("dan", "Pw-SECRET", false);
    // Handlers attached twice would show up as dan being reported twice.
    ASSERT_TRUE(RunUntil([&] { return added.size() == 1; }));
    // A new account: created, signed in quietly and linked.
    FriendManager::CreateFriendAccount({{"username", "fay"}, {"password", "Pw-SECRET"}, {"email", "fay@example.org"},
                                        {"gender", "F"}, {"firstname", "F"}, {"lastname", "L"},
                                        {"dexterity", "R"}, {"nickname", "fay"}});
    ASSERT_TRUE(RunUntil([&] { return added.size() == 2; }));
    // eve is added with true as the last argument, and IsUserRemembered is checked for her below.
    FriendManager::AddFriend("eve", "Pw-SECRET", true);
    ASSERT_TRUE(RunUntil([&] { return added.size() == 3; }));
    // Lets late duplicates arrive before the exact counts are compared.
    Settle();

    EXPECT_EQ(added, (std::vector<std::string>{"dan", "fay", "eve"}));
    EXPECT_EQ(errors.size(), 1u);
    const auto requests = server.RequestsTo(kAddPath);
    // One link request for each friend; the failed sign-in sent none.
    ASSERT_EQ(requests.size(), 3u);
    // The request carries two sessions, the friend's and the master's, and they must not be
    // swapped.
    EXPECT_EQ(requests[0].Field("friendsessionid"), "session-SECRET-dan");
    EXPECT_EQ(requests[0].Field("session"), kToken);
    EXPECT_EQ(Names(), (std::vector<std::string>{"dan", "fay", "eve"}));

    // The removed friend gets its old row back; the new ones skip the id held in memory.
    const auto danRow = data::DatabaseManager::GetFriend(1, 4);
    ASSERT_TRUE(danRow);
    EXPECT_FALSE(danRow->IsDeleted);
    EXPECT_EQ(FriendManager::FriendList()[0], dan);
    const std::int32_t fayId = FriendManager::FriendList()[1]->Id;
    const std::int32_t eveId = FriendManager::FriendList()[2]->Id;
    EXPECT_EQ(fayId, 6);
    EXPECT_EQ(eveId, 7);
    // Giving id 5 to fay would have renamed this object.
    EXPECT_EQ(inMemory->NickName, "");
    for (const std::int32_t id : {fayId, eveId})
    {
        const auto row = data::DatabaseManager::GetFriend(1, id);
        ASSERT_TRUE(row) << id;
        EXPECT_FALSE(row->IsDeleted);
    }
    EXPECT_TRUE(LoginManager::IsUserRemembered("eve"));
    // Signing a friend in quietly must not replace the master.
    EXPECT_EQ(LoginManager::MasterUser(), master.get());

    // Without a master nothing is signed in.
    LoginManager::SetMasterUser(nullptr);
    FriendManager::AddFriend("eve", "Pw-SECRET", false);
    // Read without waiting: the refusal is raised during the call.
    EXPECT_EQ(errors.back(), "No master account is logged in.");
    FriendManager::OnAddFriend().Unsubscribe(addId);
    FriendManager::OnErrorAddFriend().Unsubscribe(errorId);
}

} // namespace
} // namespace accounts
