#include "accounts/LoginManager.h"
#include "app/log/AppLog.h"
#include "app/log/LogFileReader.h"
#include "data/User.h"
#include "data/UserBag.h"
#include "data/UserClub.h"
#include "data/web/AccountApi.h"
#include "data/web/EquipmentApi.h"
#include "data/web/HashValueManager.h"
#include "support/WebServiceTestFixture.h"

#include <gtest/gtest.h>

namespace
{

using data::AccountApi;
using data::EquipmentApi;
using test::AccountServiceTestServer;

/// Runs every account and equipment request, failing ones included, then reads the log file of
/// this start: no session token, developer key, password or hash is in it.
class AccountRequestsLog : public test::WebServiceTest
{
};

TEST_F(AccountRequestsLog, NoTokenKeyPasswordOrHashIsWritten)
{
    const std::string password = "Pa55-word-SECRET";
    const std::string newPassword = "New-Pa55-SECRET";
    const std::string salt = "SaltSECRET12345";
    const std::string token = "token-SECRET-4b3a2c";
    Set("account.hash_salt", salt);
    const std::string hash = data::HashValueManager::CreateHashValue(password);
    const std::string newHash = data::HashValueManager::CreateHashValue(newPassword);

    AccountServiceTestServer::Account account;
    account.username = "ann";
    account.hashedPassword = hash;
    account.token = token;
    server.AddAccount(account);
    auto user = std::make_shared<data::User>(3);
    user->NickName = "Ann";
    user->SetSessionToken(token);
    accounts::LoginManager::SetCurrentUser(user);
    accounts::LoginManager::SetUserToken("Ann", token);

    int answered = 0;
    auto done = [&] { ++answered; };
    auto failed = [&](const std::string&) { ++answered; };
    AccountApi::Parameters parameters = {{"username", "bob"},  {"password", newPassword}, {"email", "b@mail.test"},
                                         {"gender", "M"},      {"firstname", "Bob"},      {"lastname", "Stone"},
                                         {"dexterity", "R"},   {"nickname", "Bobby"}};
    AccountApi::CreateAccount(parameters, [&](const auto&) { ++answered; }, failed);
    AccountApi::CreateAccount(parameters, [&](const auto&) { ++answered; }, failed); // already exists
    AccountApi::ResetPassword("ann", done, failed);
    AccountApi::UpdateNickName("Annie", token, hash, done, failed);
    AccountApi::UpdateNickName("Annie", token, newHash, done, failed); // wrong password
    EquipmentApi::GetBag(token, [&](const auto&) { ++answered; }, failed);
    auto club = std::make_shared<data::UserClub>(5);
    club->ClubName = "DRIVER";
    data::UserBag bag(1);
    bag.Clubs = {{1, club}};
    EquipmentApi::UpdateBag(token, bag, [&](const auto&) { ++answered; }, failed);
    ASSERT_TRUE(RunUntil([&] { return answered == 7; }));

    // A profile upload the service keeps bouncing, then a bag answer for a session gone.
    server.AnswerUpdateUserWith("1007", "User already exist", 2);
    AccountApi::UpdateUser(user, "add", token);
    ASSERT_TRUE(RunUntil([&] { return server.RequestsTo("/api4/morvane/user/update_user.php").size() == 3; },
                         std::chrono::seconds(30)));
    EquipmentApi::GetBag(token, [&](const auto&) { ++answered; }, failed);
    accounts::LoginManager::ClearLoginState();
    ASSERT_TRUE(RunUntil([&] { return answered == 8 && !webService->IsRequestInFlight(); }));
    server.Fail(AccountServiceTestServer::Failure::Http500);
    AccountApi::UpdateNickName("Annie", token, hash, done, failed);
    ASSERT_TRUE(RunUntil([&] { return answered == 9; }));

    app::AppLog::Flush();
    const app::test::DecodedLog log = app::test::ReadLog(app::AppLog::CurrentLogPath());
    ASSERT_GT(log.entries.size(), 10u) << "the requests above wrote their entries";
    EXPECT_EQ(log.brokenLines, 0);
    const std::string createdToken = server.FindAccount("bob").value().token;
    for (const std::string& secret :
         {token, createdToken, std::string(kDevKey), password, newPassword, salt, hash, newHash})
    {
        for (const std::string& entry : log.entries)
            EXPECT_EQ(entry.find(secret), std::string::npos) << "\"" << secret << "\" in " << entry;
        EXPECT_FALSE(Logged(secret)) << secret << " reached the console";
    }
}

} // namespace
