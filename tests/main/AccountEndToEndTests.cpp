/*
 * Starts the built executable with scripts against a loopback account service and checks that
 * sign-in, remember-me and shot uploads hold across restarts. The fixture hands the service's
 * address, key and salt to the executable as environment settings and registers one account whose
 * password hash is made with that same salt. Each RunScript call is one start of the program, and
 * later scripts in a test rely on what earlier ones left in the data folder and on the service.
 * Both tests end by searching the logs for secrets.
 */
#include "data/web/HashValueManager.h"
#include "engine/config/Config.h"
#include "support/AccountServiceTestServer.h"
#include "support/ExecutableRun.h"

#include <gtest/gtest.h>

#include "app/log/LogFileReader.h"

#include <filesystem>
#include <string>
#include <vector>

namespace
{

constexpr const char* kDevKey = "AB12C-DE34F-5678A-BCDEF";
constexpr const char* kSalt = "e2e-salt";
constexpr const char* kPassword = "Pa55-e2e-SECRET";
constexpr const char* kToken = "e2e-session-SECRET";
constexpr const char* kAddShotsPath = "/api4/morvane/session/add_shots.php";

/// The executable against a loopback account service, its addresses given through the settings.
class AccountRun : public test::ExecutableRun
{
  protected:
    void SetUp() override
    {
        test::ExecutableRun::SetUp();
        // A skip in the base SetUp only returns from that function, so this one has to stop by
        // itself.
        if (IsSkipped())
            return;
        server.SetDevKey(kDevKey);
        server.On("/shop", [](const auto&) { return test::AccountServiceTestServer::Reply{200, "shop", "text/plain"}; });
        // All three hosts get the loopback address, so whichever of them the executable picks
        // leads to this server.
        for (const char* host : {"MORVANE_WEB_HOST_QA", "MORVANE_WEB_HOST_BETA", "MORVANE_WEB_HOST_PRODUCTION"})
            SetRunEnvironment(host, server.Host());
        SetRunEnvironment("MORVANE_WEB_DEV_KEY", kDevKey);
        SetRunEnvironment("MORVANE_ACCOUNT_HASH_SALT", kSalt);
        SetRunEnvironment("MORVANE_INTERNET_SHOP_HOME_URL", server.Host() + "/shop");
        SetRunEnvironment("MORVANE_INTERNET_VERIFY_URL", server.Host() + "/shop");

        // The account's password hash as the application makes it with the same salt.
        engine::Config::Instance().Set("account.hash_salt", kSalt);
        test::AccountServiceTestServer::Account account;
        account.username = "ann";
        account.nickname = "ann";
        account.email = "ann@example.org";
        // Hashed in the test's own process, so it has to stand between the Set and the Unset of
        // the salt.
        account.hashedPassword = data::HashValueManager::CreateHashValue(kPassword);
        account.token = kToken;
        server.AddAccount(account);
        passwordHash = account.hashedPassword;
        // Config is one instance for the whole test process; a salt left in it would reach later
        // tests. The executable gets its own through the environment.
        engine::Config::Instance().Unset("account.hash_salt");
    }

    /// Every entry of the application's and the device library's logs in the data folder.
    std::vector<std::string> LogEntries() const
    {
        std::vector<std::string> entries;
        for (const auto& file : std::filesystem::recursive_directory_iterator(Dir() / "data"))
        {
            if (!file.is_regular_file())
                continue;
            const std::string extension = file.path().extension().string();
            // A .txt log is split into its entries, while a .log file is added whole as one entry.
            if (extension == ".txt")
                for (std::string& entry : app::test::ReadLog(file.path()).entries)
                    entries.push_back(std::move(entry));
            else if (extension == ".log")
                entries.push_back(test::ReadFile(file.path()));
        }
        return entries;
    }

    /// No password, session token, password hash or offline verifier in any log line.
    void ExpectNoSecretsInTheLogs() const
    {
        const std::vector<std::string> entries = LogEntries();
        // Without any entry the search below would find nothing and pass.
        ASSERT_FALSE(entries.empty());
        for (const std::string& secret : {std::string(kPassword), std::string("wrong-password"), std::string(kToken),
                                          passwordHash, std::string("pbkdf2")})
            for (const std::string& entry : entries)
                EXPECT_EQ(entry.find(secret), std::string::npos) << entry;
    }

    test::AccountServiceTestServer server;
    std::string passwordHash;
};

TEST_F(AccountRun, SignedInWithRememberMeAndAutomaticallyAfterARestartUntilLogOut)
{
    const std::string start = "wait-scene MainNew 10\nwait-database\n";
    auto run = RunScript(start + "expect-user Guest\nlogin ann wrong-password remember\n");
    EXPECT_NE(run.exitStatus, 0) << run.output;
    EXPECT_EQ(run.output.find("wrong-password"), std::string::npos) << "the password is never echoed";

    run = RunScript(start + "login ann " + kPassword + " remember\nexpect-user ann\n");
    ASSERT_EQ(run.exitStatus, 0) << run.output;

    // No login command here: ann can only come from the sign-in remembered by the run before.
    run = RunScript(start + "frames 5\nexpect-user ann\nlogout\nexpect-user Guest\n");
    ASSERT_EQ(run.exitStatus, 0) << run.output;

    // Still Guest after the same five frames that the run before allowed for ann, so logging out
    // also ended the remembered sign-in.
    run = RunScript(start + "frames 5\nexpect-user Guest\n");
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_EQ(run.output.find(kPassword), std::string::npos);
    ExpectNoSecretsInTheLogs();
}

TEST_F(AccountRun, ShotsPractisedSignedInAreStoredAndPushedAfterTheAutomaticSignInOfTheNextStart)
{
    // The service takes no shots during the first run: they must survive the restart.
    server.Fail(test::AccountServiceTestServer::Failure::ErrorCode, kAddShotsPath, "3001");
    const std::string start = "wait-scene MainNew 10\nwait-database\n";
    std::string practice = start + "login ann " + kPassword + " remember\nexpect-user ann\n" +
                           test::kCloseProfileSelection + "expect-device connected 30\nrange practice\nwait-state TAKE_SHOT 10\n";
    // Each swing waits for TAKE_SHOT again before the next one is sent.
    for (const char* swing : {"150 12 0 3000 300", "140 15 2 4000 -200", "100 20 -1 6000 400"})
        practice += std::string("shot ") + swing + "\nwait-state WATCH_SHOT 5\nwait-state TAKE_SHOT 30\n";
    practice += "expect-shots 3\nframes 30\nexpect-stored-shots 3\nquit\n";
    auto run = RunScript(practice);
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    // Three shots are stored locally and none at the service, so the next run has all of them left
    // to push.
    EXPECT_TRUE(server.SyncState().accounts["ann"].shots.empty());

    server.StopFailing();
    run = RunScript(start + "expect-user ann\nexpect-stored-shots 3\nwait-pushed 60\nquit\n");
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    // Exactly three: a lost shot or one stored twice would both fail.
    EXPECT_EQ(server.SyncState().accounts["ann"].shots.size(), 3u);
    EXPECT_FALSE(server.RequestsTo(kAddShotsPath).empty());
    ExpectNoSecretsInTheLogs();
}

} // namespace
