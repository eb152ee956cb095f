#include "data/web/HashValueManager.h"
#include "engine/config/Config.h"
#include "support/AccountServiceTestServer.h"
#include "support/ExecutableRun.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

constexpr const char* kDevKey = "AB12C-DE34F-5678A-BCDEF";
constexpr const char* kSalt = "e2e-salt";
constexpr const char* kPassword = "Pa55-e2e-SECRET";

/// The executable against a loopback account service, its addresses given through the settings.
class AccountRun : public test::ExecutableRun
{
  protected:
    void SetUp() override
    {
        test::ExecutableRun::SetUp();
        if (IsSkipped())
            return;
        server.SetDevKey(kDevKey);
        server.On("/shop", [](const auto&) { return test::AccountServiceTestServer::Reply{200, "shop", "text/plain"}; });
        for (const char* host : {"MORVANE_WEB_HOST_QA", "MORVANE_WEB_HOST_BETA", "MORVANE_WEB_HOST_PRODUCTION"})
            SetRunEnvironment(host, server.Host());
        SetRunEnvironment("MORVANE_WEB_DEV_KEY", kDevKey);
        SetRunEnvironment("MORVANE_ACCOUNT_HASH_SALT", kSalt);
        SetRunEnvironment("MORVANE_INTERNET_SHOP_HOME_URL", server.Host() + "/shop");

        // The account's password hash as the application makes it with the same salt.
        engine::Config::Instance().Set("account.hash_salt", kSalt);
        test::AccountServiceTestServer::Account account;
        account.username = "ann";
        account.nickname = "ann";
        account.email = "ann@example.org";
        account.hashedPassword = data::HashValueManager::CreateHashValue(kPassword);
        account.token = "e2e-session-SECRET";
        server.AddAccount(account);
        engine::Config::Instance().Unset("account.hash_salt");
    }

    test::AccountServiceTestServer server;
};

TEST_F(AccountRun, SignedInWithRememberMeAndAutomaticallyAfterARestartUntilLogOut)
{
    const std::string start = "wait-scene MainNew 10\nwait-database\n";
    auto run = RunScript(start + "expect-user Guest\nlogin ann wrong-password remember\n");
    EXPECT_NE(run.exitStatus, 0) << run.output;
    EXPECT_EQ(run.output.find("wrong-password"), std::string::npos) << "the password is never echoed";

    run = RunScript(start + "login ann " + kPassword + " remember\nexpect-user ann\n");
    ASSERT_EQ(run.exitStatus, 0) << run.output;

    run = RunScript(start + "frames 5\nexpect-user ann\nlogout\nexpect-user Guest\n");
    ASSERT_EQ(run.exitStatus, 0) << run.output;

    run = RunScript(start + "frames 5\nexpect-user Guest\n");
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_EQ(run.output.find(kPassword), std::string::npos);
}

} // namespace
