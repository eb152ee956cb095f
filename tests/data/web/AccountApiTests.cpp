/*
 * Runs the account calls against a local test server and checks both the form fields sent and the
 * callbacks that follow. Requests are queued and move on as frames are stepped, so a test starts a
 * call, steps until a condition holds and then looks at the server's record. The server counting a
 * request doesn't mean that the client has handled the answer, so many tests drain the client
 * before they check results. Retries depend on the engine's clock, which the tests advance by
 * hand.
 */
#include "app/core/SoftwareVersion.h"
#include "data/User.h"
#include "data/web/AccountApi.h"
#include "data/web/HashValueManager.h"
#include "engine/core/Time.h"
#include "support/WebServiceTestFixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{

using data::AccountApi;
using test::AccountServiceTestServer;

constexpr const char* kUpdateUserPath = "/api4/morvane/user/update_user.php";

class AccountApiTest : public test::WebServiceTest
{
  protected:
    AccountApiTest()
    {
        // Set before the hash below is made, so that the account on the server and later calls
        // hash with the same salt.
        Set("account.hash_salt", "Ab3dE6gH9jK2mN5");
        AccountServiceTestServer::Account account;
        account.username = "ann";
        account.nickname = "Ann";
        account.hashedPassword = data::HashValueManager::CreateHashValue("ann-password");
        account.token = kToken;
        server.AddAccount(account);
    }

    // Holds exactly the eight required parameters, so a test can erase one to make the call
    // invalid or add optional ones.
    static AccountApi::Parameters NewAccount()
    {
        return {{"username", "bob"},  {"password", "bob-password"}, {"email", "bob@mail.test"},
                {"gender", "M"},      {"firstname", "Bob"},         {"lastname", "Stone"},
                {"dexterity", "R"},   {"nickname", "Bobby"}};
    }

    /// Frames without moving the clock until the client has nothing queued or on the wire.
    bool Drain()
    {
        // The limit uses the real clock, since the engine's clock stands still here and could
        // never end the loop.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Both conditions are needed: a request leaves the queue before its answer arrives, so an
        // empty queue alone doesn't mean that the client is idle.
        while (webService->IsRequestInFlight() || data::WebService::QueuedCount() != 0)
        {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            // A step of zero lets the client handle answers without bringing a waiting retry
            // closer. The short sleep gives the answer time to arrive.
            Step(0.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    static std::shared_ptr<data::User> Ann()
    {
        auto user = std::make_shared<data::User>(7);
        user->NickName = "Ann";
        user->SetUserName("ann");
        // Comes back as the "status" field of the upload.
        user->Status = 8;
        return user;
    }

    [[nodiscard]] std::vector<std::string> UpdateUserActions() const
    {
        std::vector<std::string> actions;
        for (const auto& request : server.RequestsTo(kUpdateUserPath))
        {
            // The form field "data" is itself JSON text with an inner "data" object that holds the
            // action. A request without it makes at() throw, which fails the test.
            const nlohmann::json data = nlohmann::json::parse(request.Field("data").value_or("{}"));
            actions.push_back(data.at("data").at("action").get<std::string>());
        }
        return actions;
    }

    static constexpr const char* kToken = "token-ann-1";
};

TEST_F(AccountApiTest, CreateAccountSendsTheFormAndGivesTheNewSession)
{
    AccountApi::Parameters parameters = NewAccount();
    parameters["shipping_city"] = "Springfield";
    parameters["country"] = "US";
    std::optional<AccountApi::CreateAccountResponse> created;
    AccountApi::CreateAccount(parameters, [&](const auto& response) { created = response; },
                              [](const std::string& error) { FAIL() << error; });
    ASSERT_TRUE(RunUntil([&] { return created.has_value(); }));
    EXPECT_EQ(created->Username, "bob");
    // Compared with the server's own account, because the token is made there during the call.
    EXPECT_EQ(created->Token, server.FindAccount("bob")->token);

    const auto request = server.RequestsTo("/api4/account/create_account.php").at(0);
    // The order is part of the check. The password leaves as a hash under another name, and the
    // address fields are present even when the caller gave just the city.
    EXPECT_EQ(request.FieldNames(),
              (std::vector<std::string>{"username", "hashed_pw", "email", "gender", "firstname", "lastname", "dev",
                                        "dexterity", "nickname", "country", "shipping_address1", "shipping_address2",
                                        "shipping_city", "shipping_state", "shipping_postal_code"}));
    EXPECT_EQ(request.Field("hashed_pw"), data::HashValueManager::CreateHashValue("bob-password"));
    EXPECT_EQ(request.Field("shipping_city"), "Springfield");
    // An address field without a value is sent as a single space, not as empty text.
    EXPECT_EQ(request.Field("shipping_address1"), " ");
    EXPECT_EQ(request.Field("shipping_postal_code"), " ");
}

TEST_F(AccountApiTest, CreateAccountFailures)
{
    // A missing required parameter is the caller's error: nothing goes out.
    for (const char* required : {"password", "username", "email", "gender", "firstname", "lastname", "dexterity",
                                 "nickname"})
    {
        AccountApi::Parameters parameters = NewAccount();
        parameters.erase(required);
        // Thrown directly by the call and not through the error callback, which is empty here.
        EXPECT_THROW(AccountApi::CreateAccount(parameters, {}, {}), data::MissingParameterException) << required;
    }
    EXPECT_EQ(data::WebService::QueuedCount(), 0u);

    std::vector<std::string> errors;
    auto collect = [&](const std::string& error) { errors.push_back(error); };
    AccountApi::Parameters taken = NewAccount();
    taken["username"] = "ann";
    AccountApi::CreateAccount(taken, {}, collect);
    ASSERT_TRUE(RunUntil([&] { return errors.size() == 1; }));
    EXPECT_EQ(errors[0], "User already exist");

    // Replaces the server's answer with a success that has an empty session. The client must treat
    // this as a failure, since the caller would have no session to go on with.
    server.On("/api4/account/create_account.php",
              [](const auto&) { return AccountServiceTestServer::Success({{"session-guid", ""}}); });
    AccountApi::CreateAccount(NewAccount(), [](const auto&) { FAIL() << "no session was given"; }, collect);
    ASSERT_TRUE(RunUntil([&] { return errors.size() == 2; }));
    EXPECT_EQ(errors[1], AccountApi::AccountNotCreatedMessage);
    EXPECT_TRUE(Logged("Account was not created"));
}

TEST_F(AccountApiTest, ResetPasswordReportsTheOutcome)
{
    int finished = 0;
    std::vector<std::string> errors;
    AccountApi::ResetPassword("ann", [&] { ++finished; }, [&](const std::string& e) { errors.push_back(e); });
    AccountApi::ResetPassword("nobody", [&] { ++finished; }, [&](const std::string& e) { errors.push_back(e); });
    // Missing callbacks are simply not called.
    AccountApi::ResetPassword("ann", {}, {});
    // The third call has no callbacks, so the server's count is the sign that it went out.
    // Draining then makes sure that its answer is handled too.
    ASSERT_TRUE(RunUntil([&] { return server.RequestCount() == 3; }));
    ASSERT_TRUE(Drain());
    // One success and one error from three calls; the third succeeds silently.
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(errors, std::vector<std::string>{"User does not exist"});
    EXPECT_EQ(server.Requests()[0].FieldNames(), (std::vector<std::string>{"username", "dev"}));
}

TEST_F(AccountApiTest, NicknameChangeAndItsErrors)
{
    // This second account owns the nickname that the second request below asks for.
    AccountServiceTestServer::Account other;
    other.username = "cy";
    other.nickname = "Taken";
    server.AddAccount(other);
    const std::string hash = data::HashValueManager::CreateHashValue("ann-password");

    int finished = 0;
    std::vector<std::string> errors;
    auto onError = [&](const std::string& e) { errors.push_back(e); };
    AccountApi::UpdateNickName("Annie", kToken, hash, [&] { ++finished; }, onError);
    AccountApi::UpdateNickName("Taken", kToken, hash, [&] { ++finished; }, onError);
    AccountApi::UpdateNickName("Other", "token-unknown", hash, [&] { ++finished; }, onError);
    // Counts successes and errors together, so the wait ends after three answers whatever their
    // outcome.
    ASSERT_TRUE(RunUntil([&] { return finished + errors.size() == 3; }));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(server.FindAccount("ann")->nickname, "Annie");
    // Code 1136 shows the localised text, any other code the service's message.
    EXPECT_EQ(errors, (std::vector<std::string>{"This name is already taken.", "Invalid session"}));

    const auto request = server.RequestsTo("/api4/account/update_nickname.php").at(0);
    EXPECT_EQ(request.FieldNames(),
              (std::vector<std::string>{"session", "dev", "new_nickname", "platform", "v", "hashedpw"}));
    EXPECT_EQ(request.Field("platform"), std::string(AccountApi::PlatformName));
    EXPECT_EQ(request.Field("v"), app::SoftwareVersion::ShortVersion());
    // The caller passes a hash, and it is sent unchanged, not hashed again.
    EXPECT_EQ(request.Field("hashedpw"), hash);
}

TEST_F(AccountApiTest, UpdateUserUploadsTheProfileAndSwitchesActionWhenAskedTo)
{
    auto user = Ann();
    AccountApi::UpdateUser(user, "update", kToken);
    ASSERT_TRUE(RunUntil([&] { return server.RequestCount() == 1; }));
    ASSERT_TRUE(Drain());
    const auto request = server.RequestsTo(kUpdateUserPath).at(0);
    EXPECT_EQ(request.FieldNames(), (std::vector<std::string>{"session", "dev", "data", "status"}));
    EXPECT_EQ(request.Field("status"), "8");
    EXPECT_EQ(server.FindAccount("ann")->user.at("nickname"), "Ann");

    // The service lacks the profile: "update" is answered "does not exist" and the profile goes
    // again as "add", later on the engine's clock.
    server.RemoveProfile("ann");
    AccountApi::UpdateUser(user, "update", kToken);
    ASSERT_TRUE(RunUntil([&] { return server.RequestCount() == 2; }));
    ASSERT_TRUE(Drain());
    // More frames without a third request show that the repetition isn't sent at once. RunUntil
    // below then steps on until it goes out.
    Settle(5);
    EXPECT_EQ(server.RequestCount(), 2u) << "the repetition waits";
    ASSERT_TRUE(RunUntil([&] { return server.RequestCount() == 3; }));
    ASSERT_TRUE(Drain());
    EXPECT_EQ(UpdateUserActions(), (std::vector<std::string>{"update", "update", "add"}));
    // The switch is written back to the user object, so its action is now "add" and not the one
    // first passed in.
    EXPECT_EQ(user->Action, "add");

    // Code 3001 ends it whatever the message says.
    server.AnswerUpdateUserWith("3001", "User already exist");
    AccountApi::UpdateUser(user, "add", kToken);
    ASSERT_TRUE(RunUntil([&] { return server.RequestCount() == 4; }));
    ASSERT_TRUE(Drain());
    // Forty seconds of engine time is far more than the first delay of two seconds, so a scheduled
    // retry would have gone out by now.
    Steps(40, 1.0);
    ASSERT_TRUE(Drain());
    EXPECT_EQ(server.RequestCount(), 4u);
}

TEST_F(AccountApiTest, UpdateUserGivesUpAfterFiveSpacedTries)
{
    server.AnswerUpdateUserWith("1007", "User already exist");
    AccountApi::UpdateUser(Ann(), "add", kToken);
    std::vector<double> sentAt;
    std::size_t seen = 0;
    // 400 frames of a quarter second cover 100 seconds, well above the 30 seconds that the four
    // delays add up to. The limit keeps a missing retry from looping forever.
    for (int frame = 0; frame < 400 && seen < AccountApi::MaxUpdateUserTries; ++frame)
    {
        // Draining first means that the answer is handled before the clock moves, so the next
        // delay starts at the time noted here.
        ASSERT_TRUE(Drain());
        if (server.RequestCount() > seen)
        {
            seen = server.RequestCount();
            sentAt.push_back(engine::Time::RealtimeSinceStartupSeconds());
        }
        Step(0.25);
    }
    ASSERT_EQ(sentAt.size(), static_cast<std::size_t>(AccountApi::MaxUpdateUserTries));
    // 2, 4, 8 and 16 seconds apart, to the quarter second the test steps by.
    for (std::size_t i = 1; i < sentAt.size(); ++i)
    {
        // The delay doubles with each try: the shift gives 1, 2, 4 and 8, which times the first
        // delay of 2 makes 2, 4, 8 and 16 seconds.
        const double expected = AccountApi::UpdateUserFirstRetryDelaySeconds * static_cast<double>(1 << (i - 1));
        EXPECT_GE(sentAt[i] - sentAt[i - 1], expected - 1e-6) << i;
        // The upper margin allows for two steps of a quarter second, because a retry can go out
        // only on a frame.
        EXPECT_LE(sentAt[i] - sentAt[i - 1], expected + 0.6) << i;
    }
    // Another 100 seconds must not bring a sixth request.
    Steps(20, 5.0);
    ASSERT_TRUE(Drain());
    EXPECT_EQ(server.RequestCount(), static_cast<std::size_t>(AccountApi::MaxUpdateUserTries));
    // The first answer turns "add" into "update". The same answer to "update" doesn't turn it
    // back, so the action stays the same for the remaining tries.
    EXPECT_EQ(UpdateUserActions(), (std::vector<std::string>{"add", "update", "update", "update", "update"}));
    EXPECT_TRUE(Logged("was not updated: the account service still answers \"User already exist\" after 5 tries"));
}

} // namespace
