/*
 * Runs the login flow against a loopback web service and a real local database: password and
 * stored-session sign-ins, online and offline, then account creation, nickname change, password
 * reset, deletion and log-out. The fixture starts with an empty database and key-value store, and
 * Restart drops just the in-memory part to imitate a new start of the application. Sign-ins run
 * asynchronously, so a test starts one, pumps with RunUntil or WaitForAttempt, and then reads what
 * LoginManager's events and getters report. The last test checks the password verifier on its own.
 */
#include "accounts/AccountSynchronizations.h"
#include "accounts/FriendManager.h"
#include "accounts/LoginManager.h"
#include "accounts/LoginProcess.h"
#include "accounts/PasswordVerifier.h"
#include "app/log/AppLog.h"
#include "app/log/LogFileReader.h"
#include "accounts/bag/EquipmentSyncManager.h"
#include "app/network/SoftwareVersionUpdateController.h"
#include "data/ApplicationDataManager.h"
#include "data/DatabaseManager.h"
#include "data/SessionAndActivityManager.h"
#include "simulation/game/Controllers.h"
#include "data/SynchronizationManager.h"
#include "data/User.h"
#include "data/mapper/DataEntry.h"
#include "data/mapper/TableAccess.h"
#include "data/web/HashValueManager.h"
#include "engine/storage/KeyValueStore.h"
#include "platform/crash/CrashReporter.h"
#include "support/WebServiceTestFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace accounts::test
{
namespace
{

using ::test::AccountServiceTestServer;
using data::AuthErrorCode;
using Reply = AccountServiceTestServer::Reply;

// Request path of the password sign-in. The tests count requests to it to tell whether a password
// was sent, and replace its reply to bring up the policy step.
constexpr const char* kSessionPath = "/api4/authorization/get_session_guid.php";

/// Signs users in against the loopback service with a database in the test's own folder; the
/// internet test asks the loopback "shop", which `CutNetwork` turns off.
class LoginProcessTest : public ::test::WebServiceTest
{
  protected:
    // The log test searches for these values literally, so they must stay distinctive enough not
    // to turn up in a log entry by chance.
    static constexpr const char* kPassword = "Right-Pa55-SECRET";
    static constexpr const char* kToken = "session-SECRET-4711";

    LoginProcessTest()
    {
        Set("db.key", "0x00112233445566778899aabbccddeeff");
        Set("internet.shop_home_url", server.Host() + "/shop");
        // The handler reads `online` anew at each request, so a test cuts the network midway
        // simply by setting the flag to false: the next internet test then gets 503 instead of
        // 200.
        server.On("/shop", [this](const auto&) { return Reply{online ? 200 : 503, "shop", "text/plain"}; });
        // A fresh database and store, also when several tests share one process.
        data::DatabaseManager::Shutdown();
        data::DataEntry::ClearInstances();
        // The file is removed only after Shutdown has closed the database, and before InitNow sets
        // up a new one.
        std::filesystem::remove(data::DatabaseManager::DatabasePath());
        engine::KeyValueStore::Instance().DeleteAll();
        EXPECT_TRUE(data::DatabaseManager::InitNow());
        // The account exists at the service only. The local database gets a row for ann with her
        // first successful sign-in, so an offline attempt before that finds no user.
        AddAccount("ann", kPassword, kToken);
        LoginManager::ClearLoginState();
        complete = LoginManager::OnUserLogInComplete.Subscribe([this] { ++completed; });
        fail = LoginManager::OnUserLogInFail.Subscribe(
            [this](AuthErrorCode code, const std::string&) { failures.push_back(code); });
    }

    ~LoginProcessTest() override
    {
        // The handlers capture `this`, while LoginManager's events outlast the fixture, so both
        // must be gone before the members they write to are destroyed.
        LoginManager::OnUserLogInComplete.Unsubscribe(complete);
        LoginManager::OnUserLogInFail.Unsubscribe(fail);
        LoginManager::ClearLoginState();
        data::DatabaseManager::Shutdown();
        data::DataEntry::ClearInstances();
    }

    // Registers an account at the loopback service, with the password as its hash value. Username
    // and nickname are the same, so a test can use one name for both, and `token` is the session a
    // sign-in of this account yields.
    void AddAccount(const std::string& name, const std::string& password, const std::string& token)
    {
        AccountServiceTestServer::Account account;
        account.username = name;
        account.nickname = name;
        account.email = name + "@example.org";
        account.hashedPassword = data::HashValueManager::CreateHashValue(password);
        account.token = token;
        server.AddAccount(account);
    }

    /// The application stops and starts again: nothing of the login state is left in memory.
    void Restart()
    {
        // The key-value store and the database file stay as they are, because the automatic login
        // reads the remembered name and the session from there. The fixture's subscriptions stay
        // too, so `completed` and `failures` run on across restarts.
        LoginManager::ClearLoginState();
        data::DatabaseManager::Shutdown();
        data::DataEntry::ClearInstances();
        ASSERT_TRUE(data::DatabaseManager::InitNow());
    }

    // Pumps until no login is in progress, then settles so that late callbacks have run. The comma
    // expression drops the result of Settle and yields true; if RunUntil gives up, Settle is
    // skipped and the result is false.
    bool WaitForAttempt()
    {
        return RunUntil([] { return !LoginManager::IsLoggingIn(); }) && (Settle(), true);
    }

    // Runs one password attempt to its end, be it success or failure; the caller checks which. The
    // attempt has to be open right after the call, so a name that is already signed in can't go
    // through here. A failed ASSERT leaves only this helper, not the calling test.
    void SignIn(const std::string& name, const std::string& password, bool remember)
    {
        LoginManager::AuthenticateUser(name, password, remember);
        ASSERT_TRUE(LoginManager::IsLoggingIn());
        ASSERT_TRUE(WaitForAttempt());
    }

    // Returns the name of the remembered master from the key-value store, or an empty string if
    // there is none.
    [[nodiscard]] static std::string Remembered()
    {
        return engine::KeyValueStore::Instance().GetString(LoginManager::sES2_REMEMBER_ME);
    }

    bool online = true;
    // Counts the completed sign-ins of the whole test; neither Restart nor a log-out sets it back.
    int completed = 0;
    // Holds failures reported through OnUserLogInFail. Those of sub users arrive through
    // OnQuietUserNotReady and don't show up here.
    std::vector<AuthErrorCode> failures;

  private:
    engine::SubscriptionId complete{};
    engine::SubscriptionId fail{};
};

TEST_F(LoginProcessTest, RememberedMasterIsSignedInAutomaticallyAfterARestartOnlineAndOffline)
{
    SignIn("ann", kPassword, true);
    ASSERT_EQ(completed, 1);
    ASSERT_TRUE(LoginManager::IsUserLoggedIn());
    EXPECT_EQ(LoginManager::CurrentUserData()->NickName, "ann");
    EXPECT_EQ(LoginManager::GetUserToken("ANN"), kToken) << "nicknames are keyed ignoring case";
    EXPECT_EQ(Remembered(), "ann");

    // Online: the stored session asks for the user info, no password is sent.
    Restart();
    // Taken after the password sign-in, so an unchanged count later shows that the automatic login
    // did not use this path again.
    const std::size_t passwordRounds = server.RequestsTo(kSessionPath).size();
    // The connection check itself starts the automatic login of the remembered master, and the
    // attempt is already open when the call returns.
    LoginManager::CheckInternetConnection();
    ASSERT_TRUE(LoginManager::IsLoggingIn());
    ASSERT_TRUE(WaitForAttempt());
    EXPECT_TRUE(LoginManager::IsUserLoggedIn());
    EXPECT_EQ(server.RequestsTo(kSessionPath).size(), passwordRounds);
    EXPECT_EQ(LoginManager::GetUserToken("ann"), kToken);

    // Network cut: signed in from the database, and the session stays for the next start.
    Restart();
    online = false;
    LoginManager::CheckInternetConnection();
    ASSERT_TRUE(WaitForAttempt());
    ASSERT_TRUE(LoginManager::IsUserLoggedIn());
    EXPECT_EQ(LoginManager::CurrentUserData()->NickName, "ann");
    EXPECT_EQ(LoginManager::CurrentUserData()->SessionToken(), kToken);
    // One password sign-in and two automatic ones make three; the offline login counts as a full
    // completion.
    EXPECT_EQ(completed, 3);
    EXPECT_TRUE(failures.empty());
}

TEST_F(LoginProcessTest, OfflinePasswordSignInNeedsTheRightPassword)
{
    SignIn("ann", kPassword, true);
    ASSERT_TRUE(LoginManager::IsUserLoggedIn());

    Restart();
    online = false;
    // Typed with a capital letter, the name still finds the row stored for "ann", so the attempt
    // ends with AuthError and not with UserNotInDBError.
    SignIn("Ann", "wrong-password", true);
    EXPECT_FALSE(LoginManager::IsUserLoggedIn());
    ASSERT_EQ(failures, std::vector<AuthErrorCode>{AuthErrorCode::AuthError});
    EXPECT_EQ(Remembered(), "") << "a failed master sign-in forgets the remembered master";

    // The failed attempt cost the remembered name, but the row and its password verifier are still
    // there, so the right password works without a network.
    SignIn("Ann", kPassword, true);
    EXPECT_TRUE(LoginManager::IsUserLoggedIn());
    // The user takes over the spelling typed this time, not the "ann" of the first sign-in.
    EXPECT_EQ(LoginManager::CurrentUserData()->NickName, "Ann");
    EXPECT_EQ(failures.size(), 1u);
}

TEST_F(LoginProcessTest, OfflinePasswordWithoutAKeptVerifierFails)
{
    // A remembered row from before the verifier existed: only the automatic login may use it.
    data::User row;
    row.NickName = "bob";
    row.SetSessionToken("old-session");
    ASSERT_TRUE(data::DatabaseManager::InsertOrUpdate(row));
    online = false;

    // The row exists but there is nothing to compare the password with, so the result is the
    // AuthError of a wrong password rather than UserNotInDBError.
    SignIn("bob", "anything", false);
    EXPECT_EQ(failures, std::vector<AuthErrorCode>{AuthErrorCode::AuthError});

    // The same row with the network still cut: this path relies on the stored session and needs no
    // password check.
    LoginManager::AuthenticateUserUsingSession("bob", true);
    ASSERT_TRUE(WaitForAttempt());
    EXPECT_TRUE(LoginManager::IsUserLoggedIn());
}

TEST_F(LoginProcessTest, AFailedUserInfoReplyDuringTheAutomaticSignInKeepsTheUserSignedInAndRemembered)
{
    SignIn("ann", kPassword, true);
    ASSERT_EQ(Remembered(), "ann");

    // Neither a status 500 nor a body that isn't JSON says anything about the session, so the
    // login falls back on what is stored locally.
    for (const auto failure : {AccountServiceTestServer::Failure::Http500, AccountServiceTestServer::Failure::NonJson})
    {
        Restart();
        // Only the user info request fails. The internet test still answers 200, so the login
        // takes its online route and meets the failure there.
        server.Fail(failure, "/api4/account/get_user_info.php");
        LoginManager::CheckInternetConnection();
        ASSERT_TRUE(WaitForAttempt());
        EXPECT_TRUE(LoginManager::IsUserLoggedIn()) << "signed in from the stored session";
        ASSERT_NE(LoginManager::CurrentUserData(), nullptr);
        EXPECT_EQ(LoginManager::CurrentUserData()->SessionToken(), kToken);
        EXPECT_EQ(Remembered(), "ann");
        EXPECT_TRUE(failures.empty());
        // Restart doesn't touch the server, so the failure has to be lifted here before the next
        // round sets its own.
        server.StopFailing();
    }

    // The service is back: the next start signs in online as before.
    Restart();
    const std::size_t infoRequests = server.RequestsTo("/api4/account/get_user_info.php").size();
    LoginManager::CheckInternetConnection();
    ASSERT_TRUE(WaitForAttempt());
    EXPECT_TRUE(LoginManager::IsUserLoggedIn());
    // Exactly one more request shows that the login went back to the service instead of staying
    // with the stored data.
    EXPECT_EQ(server.RequestsTo("/api4/account/get_user_info.php").size(), infoRequests + 1);

    // A refusal by the service is no outage: the automatic sign-in fails.
    Restart();
    server.Fail(AccountServiceTestServer::Failure::ErrorCode, "/api4/account/get_user_info.php", "2001");
    LoginManager::CheckInternetConnection();
    ASSERT_TRUE(WaitForAttempt());
    EXPECT_FALSE(LoginManager::IsUserLoggedIn());
    // This is the only entry in the list, so none of the outages above was reported as a failure.
    EXPECT_EQ(failures, std::vector<AuthErrorCode>{AuthErrorCode::GetUserInfoError});
}

TEST_F(LoginProcessTest, OfflinePasswordSignInWorksAfterAnOnlineSignInWithoutRememberMe)
{
    // Without remember-me no name is kept, yet the online sign-in leaves a row and a password
    // verifier behind, which the offline attempts below depend on.
    SignIn("ann", kPassword, false);
    ASSERT_TRUE(LoginManager::IsUserLoggedIn());
    EXPECT_EQ(Remembered(), "");
    // The crash reports' trail names the login by the local row id, no personal data.
    const std::vector<std::string> trail = platform::CrashReporter::Instance().Breadcrumbs();
    const std::string login = "User login MasterAccount : " + std::to_string(LoginManager::CurrentUserData()->Id);
    EXPECT_NE(std::find_if(trail.begin(), trail.end(),
                           [&](const std::string& crumb) { return crumb.find(login) != std::string::npos; }),
              trail.end());
    // Log-out clears the session but not the verifier, so the password can still be checked after
    // the restart.
    LoginManager::LogOut();

    Restart();
    online = false;
    SignIn("ann", "wrong-password", false);
    EXPECT_FALSE(LoginManager::IsUserLoggedIn());
    EXPECT_EQ(failures, std::vector<AuthErrorCode>{AuthErrorCode::AuthError});

    SignIn("ann", kPassword, false);
    EXPECT_TRUE(LoginManager::IsUserLoggedIn());
    EXPECT_EQ(failures.size(), 1u);

    // Nothing typed: the automatic login still needs a remembered session.
    Restart();
    // The network is still cut, and the offline password sign-in before this restart brought back
    // no session token, so this path has nothing to sign in with.
    LoginManager::AuthenticateUserUsingSession("ann", true);
    ASSERT_TRUE(WaitForAttempt());
    EXPECT_FALSE(LoginManager::IsUserLoggedIn());
}

TEST_F(LoginProcessTest, FailuresEndTheAttemptWithTheirCode)
{
    struct Case
    {
        const char* name;
        std::optional<std::string> password; // none: the stored session
        bool online;
        AuthErrorCode expected;
    };
    // The order matters for the last row: none of the earlier attempts succeeds, so ann has no
    // local row yet, and offline even her right password ends in UserNotInDBError. For "nobody"
    // the code depends on the network alone: AuthError from the service, UserNotInDBError from the
    // database.
    const Case cases[] = {
        {"ann", std::string("wrong"), true, AuthErrorCode::AuthError},
        {"nobody", std::nullopt, true, AuthErrorCode::AuthError},
        {"nobody", std::nullopt, false, AuthErrorCode::UserNotInDBError},
        {"ann", std::string(kPassword), false, AuthErrorCode::UserNotInDBError},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The fixture keeps appending to this list, so each round must start empty for the
        // comparison with a single code to hold.
        failures.clear();
        online = c.online;
        if (c.password)
            LoginManager::AuthenticateUser(c.name, *c.password, true);
        else
            LoginManager::AuthenticateUserUsingSession(c.name, true);
        ASSERT_TRUE(WaitForAttempt());
        EXPECT_EQ(failures, std::vector<AuthErrorCode>{c.expected});
        EXPECT_FALSE(LoginManager::IsUserLoggedIn());
    }
}

TEST_F(LoginProcessTest, PolicyStepParksTheLoginUntilItContinuesOrIsCancelled)
{
    int policyShown = 0;
    const auto shown = LoginManager::OnPolicyStepRequested.Subscribe([&] { ++policyShown; });
    // Makes the service answer the password sign-in with the two policy flags. Either one parks
    // the login: the first round sets read-term-of-use, the last one force-change-password. With
    // both false the login runs through.
    auto answerWithPolicy = [this](bool force, bool terms)
    {
        server.On(kSessionPath,
                  [force, terms](const auto&)
                  {
                      nlohmann::json body = {{"status", "success"},
                                             {"code", "0"},
                                             {"message", ""},
                                             {"data",
                                              {{"session-guid", kToken},
                                               {"force-change-password", force},
                                               {"read-term-of-use", terms}}}};
                      return Reply{200, body.dump()};
                  });
    };

    answerWithPolicy(false, true);
    LoginManager::AuthenticateUser("ann", kPassword, false);
    ASSERT_TRUE(RunUntil([&] { return policyShown == 1; }));
    // Gives a login that wrongly went on the time to finish. WaitForAttempt is no use here,
    // because a parked attempt keeps IsLoggingIn true.
    Settle();
    EXPECT_TRUE(LoginManager::IsLoggingIn()) << "the attempt stays open while the policy screen is up";
    EXPECT_NE(LoginManager::InProgressLoginProcess(), nullptr);
    EXPECT_TRUE(LoginManager::IsUserChangingPasswordWithESN());

    // The flags are taken back before the login goes on with the password, so that a new session
    // request isn't parked a second time.
    answerWithPolicy(false, false);
    LoginManager::ContinueAuthUserAfterAgreeingToNewPolicy(kPassword);
    ASSERT_TRUE(WaitForAttempt());
    EXPECT_TRUE(LoginManager::IsUserLoggedIn());
    EXPECT_EQ(LoginManager::InProgressLoginProcess(), nullptr);
    EXPECT_EQ(completed, 1);

    // A second name parked and cancelled: the attempt ends with UnknownError.
    LoginManager::LogOut();
    answerWithPolicy(true, false);
    LoginManager::AuthenticateUser("ann", kPassword, false);
    ASSERT_TRUE(RunUntil([&] { return policyShown == 2; }));
    // Cancelling closes the attempt and reports the failure during the call, so the checks follow
    // without pumping.
    LoginManager::CancelAuthProcess();
    EXPECT_FALSE(LoginManager::IsLoggingIn());
    EXPECT_EQ(failures, std::vector<AuthErrorCode>{AuthErrorCode::UnknownError});
    // The handler refers to the local `policyShown` and must not outlive it.
    LoginManager::OnPolicyStepRequested.Unsubscribe(shown);
}

TEST_F(LoginProcessTest, SecondSignInOfTheSameNameStartsNothing)
{
    SignIn("ann", kPassword, false);
    std::vector<std::string> notReady;
    const auto id = LoginManager::OnQuietUserNotReady.Subscribe(
        [&](const data::AuthenticateCallbackError& error) { notReady.push_back(error.ErrorMessage); });
    // The name is matched ignoring case, so "ANN" is the user already signed in. The refusal comes
    // during the call, through OnQuietUserNotReady, and quotes the name as it was typed.
    LoginManager::AuthenticateUser("ANN", kPassword, false);
    EXPECT_FALSE(LoginManager::IsLoggingIn());
    EXPECT_EQ(notReady, std::vector<std::string>{"ANN already authenticated"});
    LoginManager::OnQuietUserNotReady.Unsubscribe(id);
}

TEST_F(LoginProcessTest, LogOutClearsTheStoredSessionOfEveryUserItSignsOut)
{
    AddAccount("kid", "Kid-Pa55-SECRET", "session-kid-SECRET");
    SignIn("ann", kPassword, true);
    // With a master signed in, this sign-in adds kid as a sub user, and ann stays the master.
    SignIn("kid", "Kid-Pa55-SECRET", true);
    ASSERT_EQ(LoginManager::GetUserToken("kid"), "session-kid-SECRET");
    ASSERT_TRUE(LoginManager::IsUserRemembered("kid"));
    int loggedOut = 0;
    const auto id = LoginManager::OnUserLoggedOut.Subscribe([&] { ++loggedOut; });

    LoginManager::LogOut();

    // The event reports the log-out as a whole: two users are signed out, but it fires once.
    EXPECT_EQ(loggedOut, 1);
    EXPECT_FALSE(LoginManager::IsUserLoggedIn());
    EXPECT_EQ(LoginManager::CurrentUserData(), nullptr);
    EXPECT_EQ(LoginManager::GetUserToken("ann"), "");
    EXPECT_EQ(LoginManager::GetUserToken("kid"), "");
    EXPECT_EQ(Remembered(), "");
    for (const char* name : {"ann", "kid"})
    {
        // Looks at the database rows, because a token cleared only in memory would come back with
        // the next start. The rows themselves stay; only their session is empty.
        const auto row = data::DatabaseManager::GetUserLoginDataByNickName(name);
        ASSERT_TRUE(row.has_value()) << name;
        EXPECT_EQ(row->SessionToken, "") << name;
    }
    LoginManager::OnUserLoggedOut.Unsubscribe(id);
}

TEST_F(LoginProcessTest, NoPasswordTokenHashOrVerifierReachesTheLog)
{
    SignIn("ann", kPassword, true);
    Restart();
    online = false;
    // The verifier was created by the online sign-in above. The two offline attempts now run the
    // comparison with a wrong and with the right password, so both outcomes have had their chance
    // to log something.
    SignIn("ann", "wrong-SECRET-pw", true);
    SignIn("ann", kPassword, true);
    ASSERT_TRUE(LoginManager::IsUserLoggedIn());

    const data::User* user = LoginManager::CurrentUserData();
    // The verifier is kept under a key ending in the local row id, for example "PasswordVerifier7"
    // for row 7, in a form that the user object has to unprotect.
    const std::string stored = engine::KeyValueStore::Instance().GetString("PasswordVerifier" + std::to_string(user->Id));
    const std::string verifier = user->UnprotectText(stored);
    // Proves that the entry found really is the verifier; with an empty or unrelated text the
    // search through the log would tell nothing.
    ASSERT_TRUE(PasswordVerifier::Matches(kPassword, verifier));
    EXPECT_EQ(stored.find("pbkdf2"), std::string::npos) << "the verifier is kept protected";

    // Entries may still be buffered, so they are flushed before the file is read. The check for an
    // empty log below keeps the search from passing on no entries at all.
    app::AppLog::Flush();
    const app::test::DecodedLog log = app::test::ReadLog(app::AppLog::CurrentLogPath());
    ASSERT_FALSE(log.entries.empty());
    // Covers the typed passwords, right and wrong, the session token, the hash sent to the
    // service, and the verifier both readable and protected.
    const std::vector<std::string> secrets = {kPassword, "wrong-SECRET-pw", kToken,
                                              data::HashValueManager::CreateHashValue(kPassword), verifier, stored};
    for (const std::string& secret : secrets)
        for (const std::string& entry : log.entries)
            EXPECT_EQ(entry.find(secret), std::string::npos) << entry;
}

TEST_F(LoginProcessTest, RememberedFriendsSignInQuietlyAndTheLastActiveOneBecomesCurrent)
{
    AddAccount("kid", "Kid-Pa55-SECRET", "session-kid-SECRET");
    data::User kidRow;
    // Sets kid up as a friend known from an earlier run: a row with a session, auto login switched
    // on, and an entry as the last active user under ann.
    kidRow.NickName = "kid";
    kidRow.SetSessionToken("session-kid-SECRET");
    ASSERT_TRUE(data::TableAccess::Insert(kidRow).Ok);
    LoginManager::EnableAutoLogin("kid", "kid");
    engine::KeyValueStore::Instance().SetString(std::string(LoginManager::_lastActiveUserPref) + "ann", "kid");
    // The friend synchronisation gives the master its friends, then lets the quiet logins run.
    const std::shared_ptr<data::User> kid = data::DataEntry::GetInstance<data::User>(kidRow.Id);
    // The login waits for `finished`, so the replacement has to call it, and only after the friend
    // list is filled, since the quiet logins take their users from that list.
    LoginManager::SetFriendSynchronization(
        [kid](std::function<void()> finished)
        {
            FriendManager::FriendList() = {kid};
            finished();
        });
    std::vector<std::string> ready;
    const auto quiet =
        LoginManager::OnQuietUserReady.Subscribe([&](data::User* user) { ready.push_back(user->NickName); });

    LoginManager::AuthenticateUser("ann", kPassword, true);
    ASSERT_TRUE(RunUntil([&] { return completed == 1; }));
    EXPECT_EQ(ready, std::vector<std::string>{"kid"}) << "the master completes after the friend's report";
    // The current user and the master differ here: kid was the last active user, while ann, who
    // typed the password, remains the master.
    EXPECT_EQ(LoginManager::CurrentUserData()->NickName, "kid");
    EXPECT_EQ(LoginManager::MasterUser()->NickName, "ann");
    EXPECT_EQ(LoginManager::GetUserToken("kid"), "session-kid-SECRET");

    LoginManager::OnQuietUserReady.Unsubscribe(quiet);
    // The callback is held by LoginManager, not by the fixture, and would otherwise stay in place
    // for the tests that follow.
    LoginManager::SetFriendSynchronization(nullptr);
}

data::AccountApi::Parameters Registration(const std::string& name)
{
    return {{"username", name},       {"password", "New-Pa55-SECRET"}, {"email", name + "@example.org"},
            {"gender", "M"},          {"firstname", "First"},          {"lastname", "Last"},
            {"dexterity", "R"},       {"nickname", name}};
}

TEST_F(LoginProcessTest, CreatedAccountsSignInAsMasterThenAsSubUsers)
{
    // CreateAccount goes by this flag, and no connection check has run in this test to set it.
    LoginManager::SetInternetAvailable(true);
    std::vector<std::string> ready;
    std::vector<data::AuthenticateCallbackError> notReady;
    const auto readyId =
        LoginManager::OnQuietUserReady.Subscribe([&](data::User* user) { ready.push_back(user->NickName); });
    const auto notReadyId = LoginManager::OnQuietUserNotReady.Subscribe(
        [&](const data::AuthenticateCallbackError& error) { notReady.push_back(error); });

    LoginManager::CreateAccount(Registration("max"));
    ASSERT_TRUE(RunUntil([&] { return completed == 1; }));
    EXPECT_EQ(LoginManager::MasterUser()->NickName, "max");
    EXPECT_EQ(Remembered(), "max");
    EXPECT_FALSE(LoginManager::GetUserToken("max").empty());

    // The same call as for max, but with a master signed in it creates a sub user: the report
    // comes through OnQuietUserReady, and max stays the master.
    LoginManager::CreateAccount(Registration("sue"));
    ASSERT_TRUE(RunUntil([&] { return !ready.empty(); }));
    EXPECT_EQ(ready, std::vector<std::string>{"sue"});
    EXPECT_EQ(LoginManager::MasterUser()->NickName, "max");
    EXPECT_FALSE(LoginManager::GetUserToken("sue").empty());

    // A failed creation under a master is a sub user's failure: the remembered master stays.
    LoginManager::CreateAccount(Registration("sue"));
    ASSERT_TRUE(RunUntil([&] { return notReady.size() == 1; }));
    EXPECT_EQ(notReady[0].ErrorCode, AuthErrorCode::AuthError);
    EXPECT_EQ(notReady[0].ErrorMessage, "User already exist");
    LoginManager::SetInternetAvailable(false);
    // Without internet the refusal is reported during the call, which is why the next line checks
    // it without pumping.
    LoginManager::CreateAccount(Registration("zed"));
    ASSERT_EQ(notReady.size(), 2u);
    EXPECT_EQ(notReady[1].ErrorMessage, "Internet is not available.");
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(Remembered(), "max");

    // Nobody signed in: the failure is the master's.
    LoginManager::LogOut();
    // The internet is still off, but with no master the failure now goes to OnUserLogInFail, as
    // UnknownError, and is the first entry in `failures`.
    LoginManager::CreateAccount(Registration("zed"));
    EXPECT_EQ(failures, std::vector<AuthErrorCode>{AuthErrorCode::UnknownError});
    LoginManager::OnQuietUserReady.Unsubscribe(readyId);
    LoginManager::OnQuietUserNotReady.Unsubscribe(notReadyId);
}

TEST_F(LoginProcessTest, NicknameChangeMovesTheSessionTheRememberedKeysAndTheLastActiveEntry)
{
    SignIn("ann", kPassword, true);
    LoginManager::SetInternetAvailable(true);
    std::vector<std::string> errors;
    int updated = 0;
    const auto errorId = LoginManager::OnErrorUpdateNickName.Subscribe([&](std::string e) { errors.push_back(e); });
    const auto updatedId = LoginManager::OnUpdateNickName.Subscribe([&] { ++updated; });
    // Keeps the very object LoginManager works with, so the new nickname can be read from it
    // below. The cast is needed because shared_from_this returns a pointer to a base type.
    const auto master = std::static_pointer_cast<data::User>(LoginManager::MasterUser()->shared_from_this());

    LoginManager::UpdateNickName(master, "anna", "wrong-password");
    ASSERT_TRUE(RunUntil([&] { return errors.size() == 1; }));
    EXPECT_EQ(errors[0], "Invalid password");
    // The new name is taken over only after the password was accepted; until then the user keeps
    // the old one.
    EXPECT_EQ(master->NickName, "ann");

    LoginManager::UpdateNickName(master, "anna", kPassword);
    ASSERT_TRUE(RunUntil([&] { return updated == 1; }));
    Settle();
    EXPECT_EQ(master->NickName, "anna");
    // The session itself is the same; the token has moved from the old name to the new one, and
    // asking for the old name gives an empty string.
    EXPECT_EQ(LoginManager::GetUserToken("anna"), kToken);
    EXPECT_EQ(LoginManager::GetUserToken("ann"), "");
    EXPECT_TRUE(LoginManager::IsUserRememberedForAutoSwitch("anna"));
    EXPECT_EQ(Remembered(), "anna");
    EXPECT_EQ(LoginManager::GetLastActiveUser(), "anna");
    EXPECT_TRUE(data::DatabaseManager::GetUserLoginDataByNickName("anna").has_value());

    auto stranger = std::make_shared<data::User>();
    stranger->NickName = "bob";
    // Asked while the internet is still on, so that the refusal is about the missing login. With
    // the flag off first, the two causes could not be told apart. Both refusals arrive during the
    // call.
    LoginManager::UpdateNickName(stranger, "bobby", kPassword);
    LoginManager::SetInternetAvailable(false);
    LoginManager::UpdateNickName(master, "annie", kPassword);
    EXPECT_EQ(errors, (std::vector<std::string>{"Invalid password", "bob is not logged in. Try to log in first.",
                                                "Internet is not available."}));
    LoginManager::OnErrorUpdateNickName.Unsubscribe(errorId);
    LoginManager::OnUpdateNickName.Unsubscribe(updatedId);
}

TEST_F(LoginProcessTest, PasswordResetReportsItsOutcome)
{
    struct Case
    {
        const char* name;
        bool online;
        std::optional<AuthErrorCode> expected; // none: finished
        const char* message;
    };
    // The offline row uses a name the service knows, so its error can only come from the missing
    // connection.
    const Case cases[] = {
        {"ann", true, std::nullopt, ""},
        {"nobody", true, AuthErrorCode::ResetPasswordError, "User does not exist"},
        {"ann", false, AuthErrorCode::UnknownError, "Internet is not available."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LoginManager::SetInternetAvailable(c.online);
        bool finished = false;
        std::optional<std::pair<AuthErrorCode, std::string>> error;
        LoginManager::ResetPassword(
            c.name, [&] { finished = true; },
            [&](AuthErrorCode code, const std::string& message) { error.emplace(code, message); });
        // Either callback ends the wait, so an unexpected outcome shows up in the checks below and
        // not as a timeout.
        ASSERT_TRUE(RunUntil([&] { return finished || error.has_value(); }));
        if (c.expected)
        {
            ASSERT_TRUE(error.has_value());
            EXPECT_EQ(error->first, *c.expected);
            EXPECT_EQ(error->second, c.message);
        }
        else
            EXPECT_TRUE(finished);
    }
}

TEST_F(LoginProcessTest, DeletedUserIsForgottenOnThisDevice)
{
    AddAccount("kid", "Kid-Pa55-SECRET", "session-kid-SECRET");
    SignIn("ann", kPassword, true);
    SignIn("kid", "Kid-Pa55-SECRET", true);
    // Together with the sign-in this gives kid a token, a remembered entry and an auto-switch
    // entry, and the deletion has to remove all three.
    LoginManager::RememberUserForAutoSwitch("kid", true);
    ASSERT_TRUE(LoginManager::IsUserRemembered("kid"));

    // DeleteUser takes the user object, so the name is first resolved to its row id and the id to
    // the instance. The row is there because kid's sign-in wrote it.
    LoginManager::DeleteUser(*data::DataEntry::GetInstance<data::User>(
        data::DatabaseManager::GetUserLoginDataByNickName("kid")->Id));

    EXPECT_EQ(LoginManager::GetUserToken("kid"), "");
    EXPECT_FALSE(LoginManager::IsUserRemembered("kid"));
    EXPECT_FALSE(LoginManager::IsUserRememberedForAutoSwitch("kid"));
    EXPECT_FALSE(LoginManager::ActivateUser("kid", false));
    // Deleting a sub user leaves the remembered master alone.
    EXPECT_EQ(Remembered(), "ann");
}

TEST_F(LoginProcessTest, SignInStartsBothSynchronisationsAndLogOutStopsThem)
{
    ConnectAccountSynchronizations();
    // Both managers keep state for the whole process, so it is reset before the sign-in to keep
    // earlier runs out of the checks below.
    data::SynchronizationManager::ResetProcessState();
    data::SynchronizationManager::SetInternetCheck([] { return true; });
    EquipmentSyncManager::ResetProcessState();
    LoginManager::SetInternetAvailable(true);

    SignIn("ann", kPassword, true);
    ASSERT_TRUE(RunUntil([&] { return completed == 1; })) << "the friends' reconciliation finishes the login";
    ASSERT_TRUE(RunUntil([&] { return !server.RequestsTo("/api4/equipment/list_bags.php").empty(); }));
    // Lets the equipment run end first, so that its requests don't fall into the count taken after
    // the log-out.
    ASSERT_TRUE(RunUntil([] { return !EquipmentSyncManager::IsSyncInProgress(); }));
    EXPECT_EQ(server.RequestsTo("/api4/account/get_friends.php").size(), 1u);
    // Signed in, a shot synchronisation run goes past the login check.
    const auto refusedRuns = []
    {
        // A refused run sends no request, so it is counted by its line in the log, flushed first
        // to include the latest entries.
        app::AppLog::Flush();
        int count = 0;
        for (const std::string& entry : app::test::ReadLog(app::AppLog::CurrentLogPath()).entries)
            count += entry.find("no user is logged in") != std::string::npos ? 1 : 0;
        return count;
    };
    // The log may already hold such lines, so only the difference counts: a run while signed in
    // adds none.
    const int refusedBefore = refusedRuns();
    data::SynchronizationManager::PushOrPull();
    ASSERT_EQ(refusedRuns(), refusedBefore);

    LoginManager::LogOut();

    EXPECT_EQ(LoginManager::GetUserToken("ann"), "");
    EXPECT_FALSE(LoginManager::TokenPennatel().has_value());
    EXPECT_TRUE(FriendManager::FriendList().empty());
    EXPECT_FALSE(EquipmentSyncManager::BagWasPulled());
    // Requests of either synchronisation (an answer of the sign-in may still be on its way).
    const auto syncRequests = [this]
    {
        // Paths with "/session/" belong to the shot synchronisation, the two bag paths to the
        // equipment. The sign-in's own get_session_guid.php does not contain "/session/" and is
        // left out.
        std::size_t count = 0;
        for (const auto& request : server.Requests())
            count += request.path.find("/session/") != std::string::npos ||
                             request.path.ends_with("/list_bags.php") || request.path.ends_with("/update_bag.php")
                         ? 1
                         : 0;
        return count;
    };
    const std::size_t before = syncRequests();
    data::SynchronizationManager::PushOrPull();
    EquipmentSyncManager::SyncEquipment();
    Settle();
    EXPECT_EQ(syncRequests(), before) << "neither synchronisation sends anything after log-out";
    // PushOrPull was refused once at the login check. SyncEquipment adds no such line, so the
    // count rises by exactly one.
    EXPECT_EQ(refusedRuns(), refusedBefore + 1);
    EXPECT_FALSE(data::SynchronizationManager::IsSyncInProgress());
    EXPECT_FALSE(EquipmentSyncManager::IsSyncInProgress());

    // The connections and the internet check are not tied to the fixture, so they are taken back
    // here.
    DisconnectAccountSynchronizations();
    data::SynchronizationManager::SetInternetCheck(nullptr);
}

TEST_F(LoginProcessTest, ASignInChecksTheVersionKeepsTheSerialsAndStartsASession)
{
    constexpr const char* kEsnsPath = "/api4/morvane/user/get_customer_esns.php";
    constexpr const char* kVersionPath = "/api4/morvane/get_app_version.php";
    // The data manager that receives the serials is reached through Controllers, so they have to
    // exist before the sign-in and are reset at the end.
    simulation::Controllers::Init(nullptr, nullptr, nullptr, nullptr);
    // Forgets a version learned earlier in the process; a known version isn't asked for again, and
    // the count of one below would fail.
    app::SoftwareVersionUpdateController::ResetState();
    server.On(kEsnsPath,
              [](const auto&)
              {
                  // Each row pairs a number with a serial. The first serial arrives wrapped in
                  // quotation marks and must be kept without them, as ESN-0001.
                  const nlohmann::json rows = nlohmann::json::array({{1, "\"ESN-0001\""}, {2, "ESN-0002"}});
                  return Reply{200, AccountServiceTestServer::Envelope("success", "0", "", {{"data", {{"DATA", rows}}}})};
              });
    const data::ApplicationDataManager& manager = *simulation::Controllers::ApplicationDataManager();

    SignIn("ann", kPassword, true);
    ASSERT_TRUE(RunUntil([&] { return manager.UserUsedESNs().size() == 2; }));
    EXPECT_EQ(manager.UserUsedESNs(), (std::vector<std::string>{"ESN-0001", "ESN-0002"}));
    EXPECT_EQ(server.RequestsTo(kVersionPath).size(), 1u);
    const auto session = data::SessionAndActivityManager::Instance().CurrentSessionData();
    ASSERT_NE(session, nullptr) << "a completed sign-in starts a stored session";

    // The version is not asked again once known; a failed serial request keeps the sign-in.
    LoginManager::LogOut();
    server.Fail(AccountServiceTestServer::Failure::ErrorCode, kEsnsPath, "3002");
    SignIn("ann", kPassword, true);
    // Requests are counted over the whole test, so two means that the second sign-in has asked as
    // well, this time getting the error.
    ASSERT_TRUE(RunUntil([&] { return server.RequestsTo(kEsnsPath).size() == 2; }));
    Settle();
    EXPECT_EQ(server.RequestsTo(kVersionPath).size(), 1u);
    EXPECT_TRUE(LoginManager::IsUserLoggedIn());
    EXPECT_EQ(Remembered(), "ann");
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(completed, 2);
    // The second sign-in starts a session of its own instead of carrying on the one from before
    // the log-out.
    EXPECT_NE(data::SessionAndActivityManager::Instance().CurrentSessionData(), session);
    simulation::Controllers::Reset();
}

TEST_F(LoginProcessTest, UniquenessChecksAnswerWhetherTheNameIsFree)
{
    server.On("/api4/authorization/check_email_exists.php",
              [](const auto& request)
              {
                  // The service says whether the address exists, the callback whether it is free,
                  // so the value is turned round: `exists` true for ann's address becomes "taken".
                  const bool taken = request.Field("email").value_or("") == "ann@example.org";
                  return Reply{200, AccountServiceTestServer::Envelope("success", "0", "", {{"exists", taken}})};
              });
    // A refusal says nothing about the name, so neither "free" nor "taken" may be reported; the
    // message "Refused" goes to the error callback.
    server.On("/api4/authorization/check_user_exists.php",
              [](const auto&) { return Reply{200, AccountServiceTestServer::Envelope("error", "1001", "Refused", {})}; });
    LoginManager::SetInternetAvailable(true);
    std::vector<std::string> outcomes;
    const auto onFree = [&](bool free) { outcomes.push_back(free ? "free" : "taken"); };
    const auto onError = [&](const std::string& message) { outcomes.push_back("error: " + message); };

    LoginManager::CheckEmailUniqueness("ann@example.org", onFree, onError);
    LoginManager::CheckEmailUniqueness("new@example.org", onFree, onError);
    LoginManager::CheckUserUniqueness("anyone", onFree, onError);
    // The outcomes are compared as a list further down, so the three answers are expected in the
    // order of the calls.
    ASSERT_TRUE(RunUntil([&] { return outcomes.size() == 3; }));
    LoginManager::SetInternetAvailable(false);
    // Without internet the error callback runs during the call, so the fourth outcome is there
    // without another wait.
    LoginManager::CheckUserUniqueness("anyone", onFree, onError);

    EXPECT_EQ(outcomes, (std::vector<std::string>{"taken", "free", "error: Refused",
                                                  "error: You don't have internet access"}));
}

TEST(PasswordVerifierTests, MatchesOnlyTheRightPasswordAndRejectsDamagedVerifiers)
{
    const std::string verifier = PasswordVerifier::Create("secret");
    // A verifier is a text of parts separated by `$`: the scheme, the number of rounds, the salt
    // and the hash. Matches finds what it needs to repeat the computation in the text itself.
    EXPECT_TRUE(verifier.starts_with("pbkdf2-sha256$100000$"));
    EXPECT_NE(PasswordVerifier::Create("secret"), verifier) << "every verifier has its own salt";
    EXPECT_TRUE(PasswordVerifier::Matches("secret", verifier));
    EXPECT_FALSE(PasswordVerifier::Matches("Secret", verifier));
    EXPECT_FALSE(PasswordVerifier::Matches("", verifier));

    std::string tampered = verifier;
    // An 'A' becomes 'B' and any other character becomes 'A', so the copy differs from the
    // verifier in exactly one place whatever the random salt produced.
    tampered[tampered.size() - 3] = tampered[tampered.size() - 3] == 'A' ? 'B' : 'A';
    // In turn: an empty text, one round with empty salt and hash, the changed character, another
    // scheme, a cut-off end, and zero rounds with the genuine hash taken from behind the last `$`.
    // Each has to give false for the right password, without throwing.
    for (const std::string& damaged : {std::string(), std::string("pbkdf2-sha256$1$$"), tampered,
                                       std::string("md5$100000$c2FsdA==$aGFzaA=="),
                                       verifier.substr(0, verifier.size() - 4),
                                       std::string("pbkdf2-sha256$0$c2FsdA==$") + verifier.substr(verifier.rfind('$') + 1)})
        EXPECT_FALSE(PasswordVerifier::Matches("secret", damaged)) << damaged;
}

} // namespace
} // namespace accounts::test
