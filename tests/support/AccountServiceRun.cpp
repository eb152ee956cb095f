/*
 * Sets up the environment that the executable is started with, so that its web requests go to the
 * loopback server, and makes accounts whose password hashes match what it will send.
 */
#include "support/AccountServiceRun.h"

#include "data/web/HashValueManager.h"
#include "engine/config/Config.h"

namespace test
{

void AccountServiceRun::SetUp()
{
    ExecutableRun::SetUp();
    // The base set-up may have skipped the test, and then there is no run to configure.
    if (IsSkipped())
        return;
    server.SetDevKey(kDevKey);
    // This path needs its own handler, as the server's built-in answers would give it a 404. The
    // body has to equal the expected text set below.
    server.On("/online", [](const auto&) { return AccountServiceTestServer::Reply{200, "online", "text/plain"}; });
    for (const char* host : {"MORVANE_WEB_HOST_QA", "MORVANE_WEB_HOST_BETA", "MORVANE_WEB_HOST_PRODUCTION"})
        SetRunEnvironment(host, server.Host());
    SetRunEnvironment("MORVANE_WEB_DEV_KEY", kDevKey);
    SetRunEnvironment("MORVANE_ACCOUNT_HASH_SALT", kSalt);
    SetRunEnvironment("MORVANE_INTERNET_SHOP_HOME_URL", server.Host() + "/online");
    SetRunEnvironment("MORVANE_INTERNET_VERIFY_URL", server.Host() + "/online");
    SetRunEnvironment("MORVANE_INTERNET_VERIFY_EXPECTED_TEXT", "online");
}

// The salt is in this process's configuration only while the hash is made; the executable gets it
// through its environment.
std::string AccountServiceRun::PasswordHash(const std::string& password)
{
    engine::Config::Instance().Set("account.hash_salt", kSalt);
    std::string hash = data::HashValueManager::CreateHashValue(password);
    engine::Config::Instance().Unset("account.hash_salt");
    return hash;
}

AccountServiceTestServer::Account AccountServiceRun::MakeAccount(const std::string& name, const std::string& token)
{
    AccountServiceTestServer::Account account;
    account.username = name;
    account.nickname = name;
    account.email = name + "@example.org";
    account.hashedPassword = PasswordHash(kPassword);
    account.token = token;
    return account;
}

} // namespace test
