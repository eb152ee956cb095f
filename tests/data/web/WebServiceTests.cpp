#include "accounts/LoginManager.h"
#include "app/log/LogCapture.h"
#include "app/core/ArgumentNullException.h"
#include "app/network/NetworkInternetVerification.h"
#include "app/threading/ThreadingUtilities.h"
#include "data/web/WebService.h"
#include "data/web/WebServiceLogText.h"
#include "data/web/WebServiceRequestTypesExtentions.h"
#include "support/TestCertificateAuthority.h"
#include "support/WebServiceTestFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <latch>
#include <mutex>
#include <optional>
#include <thread>

namespace
{

using data::ServerRequest;
using data::WebService;
using data::WebServiceResponse;
using test::AccountServiceTestServer;

using WebServiceQueue = test::WebServiceTest;

/// Answers collected from callbacks; callbacks may run on workers.
struct Answers
{
    std::mutex mutex;
    std::vector<WebServiceResponse> responses;

    WebService::Callback Collect()
    {
        return [this](const WebServiceResponse& response)
        {
            const std::lock_guard lock(mutex);
            responses.push_back(response);
        };
    }
    std::size_t Count()
    {
        const std::lock_guard lock(mutex);
        return responses.size();
    }
    WebServiceResponse At(std::size_t index)
    {
        const std::lock_guard lock(mutex);
        return responses.at(index);
    }
};

TEST(WebServiceAddresses, FollowTheRequestTable)
{
    engine::Config::Instance().Set("web.host_production", "https://account.test");
    const auto mode = data::MVSWServerUrlMode::MVSW_SERVER_URL_PRODUCTION;
    EXPECT_EQ(WebService::GetServerRequestUrl(ServerRequest::AddShots, mode),
              "https://account.test/api4/morvane/session/add_shots.php");
    EXPECT_EQ(WebService::GetServerRequestUrl(ServerRequest::GetUserInfo, mode),
              "https://account.test/api4/account/get_user_info.php");
    EXPECT_EQ(WebService::GetServerRequestUrl(ServerRequest::GetAppVersion, mode),
              "https://account.test/api4/morvane/get_app_version.php");
    EXPECT_EQ(WebService::GetServerRequestUrl(ServerRequest::ListBags, mode),
              "https://account.test/api4/equipment/list_bags.php");
    EXPECT_EQ(WebService::GetServerRequestUrl(ServerRequest::ResetPassword, mode),
              "https://account.test/api4/account/email_resetPassword.php");
    EXPECT_THROW((void)WebService::GetBaseUrl(static_cast<data::MVSWServerUrlMode>(7)), data::NotSupportedException);
    EXPECT_THROW((void)data::WebServiceRequestTypesExtentions::GetUrlPart(static_cast<ServerRequest>(32)),
                 data::NotSupportedException);
    EXPECT_EQ(WebService::ServerUrl(), mode) << "without a component the production mode is reported";
    engine::Config::Instance().Unset("web.host_production");
}

TEST_F(WebServiceQueue, SendsOneRequestAtATimeInQueueOrderFromAnyThread)
{
    std::vector<std::string> order;
    std::vector<std::size_t> arrivedWhenAnswered;
    auto note = [&](std::string name)
    {
        return [&, name](const WebServiceResponse& response)
        {
            EXPECT_TRUE(response.Success()) << response.ToString();
            order.push_back(name);
            arrivedWhenAnswered.push_back(server.RequestCount());
        };
    };
    AccountServiceTestServer::Account account;
    account.username = "a";
    server.AddAccount(account);
    WebService::CallWebService(ServerRequest::ResetPassword, {{"username", "a"}, {"dev", kDevKey}}, note("first"));
    std::thread worker([&] { WebService::CallWebService(ServerRequest::GetAppVersion, DevFields(), note("second")); });
    worker.join();
    WebService::CallWebService(ServerRequest::ListBags, DevFields(), note("third"));
    EXPECT_EQ(WebService::QueuedCount(), 3u);

    ASSERT_TRUE(RunUntil([&] { return order.size() == 3; }));
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "third"}));
    // Each request reached the server only after the callback before it had returned.
    EXPECT_EQ(arrivedWhenAnswered, (std::vector<std::size_t>{1, 2, 3}));
    EXPECT_EQ(server.MaxConcurrentRequests(), 1);
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].path, "/api4/account/email_resetPassword.php");
    EXPECT_EQ(requests[1].path, "/api4/morvane/get_app_version.php");
    EXPECT_EQ(requests[2].path, "/api4/equipment/list_bags.php");
}

TEST_F(WebServiceQueue, AHeldSynchronisationRequestDoesNotHoldASignIn)
{
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    server.On("/api4/morvane/session/add_shots.php",
              [&](const AccountServiceTestServer::RecordedRequest&)
              {
                  std::unique_lock lock(mutex);
                  released.wait_for(lock, std::chrono::seconds(10), [&] { return release; });
                  return AccountServiceTestServer::Success();
              });
    Answers sync;
    Answers signIn;
    WebService::CallWebService(ServerRequest::AddShots, DevFields(), sync.Collect(), true);
    WebService::CallWebService(ServerRequest::UpdateSession, DevFields(), sync.Collect(), true);
    ASSERT_TRUE(RunUntil([&] { return server.RequestCount() == 1; }));
    WebService::CallWebService(ServerRequest::GetSessionGuid, DevFields(), signIn.Collect());
    ASSERT_TRUE(RunUntil([&] { return signIn.Count() == 1; }));
    EXPECT_EQ(sync.Count(), 0u) << "the synchronisation is still held";
    EXPECT_EQ(server.RequestsTo("/api4/morvane/session/update_session.php").size(), 0u)
        << "within its lane the synchronisation still goes one request at a time";

    {
        const std::lock_guard lock(mutex);
        release = true;
    }
    released.notify_all();
    ASSERT_TRUE(RunUntil([&] { return sync.Count() == 2; }));
    EXPECT_EQ(server.MaxConcurrentRequests(), 2);
}

TEST_F(WebServiceQueue, ATenMegabyteAnswerAddsOnlyAFewKilobytesOfLog)
{
    const std::string answer =
        R"({"status":"success","code":"0","data":{"blob":")" + std::string(10 * 1024 * 1024, 'x') + R"("}})";
    server.On("/api4/morvane/get_app_version.php",
              [&](const AccountServiceTestServer::RecordedRequest&) { return AccountServiceTestServer::Reply{200, answer}; });
    const app::test::LogCapture log;
    Answers answers;
    WebService::CallWebService(ServerRequest::GetAppVersion, DevFields(), answers.Collect());
    ASSERT_TRUE(RunUntil([&] { return answers.Count() == 1; }));
    EXPECT_EQ(answers.At(0).RawResponse().value_or("").size(), answer.size()) << "the caller gets all of it";
    std::size_t logged = 0;
    for (const std::string& line : log.Lines())
        logged += line.size();
    EXPECT_LT(logged, 8u * 1024u);
    EXPECT_TRUE(log.Contains("more bytes)"));
}

TEST_F(WebServiceQueue, FormRules)
{
    Answers answers;
    WebService::CallWebService(ServerRequest::UpdateNickname,
                               {{"dev", kDevKey}, {"empty", ""}, {"missing", std::nullopt}, {"name", "Ann"}},
                               answers.Collect());
    WebService::CallWebService(ServerRequest::CheckTermOfUse, {}, answers.Collect());
    ASSERT_TRUE(RunUntil([&] { return answers.Count() == 2; }));

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    const auto& post = requests[0];
    EXPECT_EQ(post.method, "POST");
    EXPECT_EQ(post.FieldNames(), (std::vector<std::string>{"dev", "empty", "name"})) << "the missing field is left out";
    EXPECT_EQ(post.Field("empty"), " ") << "an empty value goes out as one blank";
    EXPECT_FALSE(post.Header("Content-Encoding").has_value()) << "the body is not compressed";
    EXPECT_NE(post.Header("Content-Type").value_or("").find("multipart/form-data"), std::string::npos);
    EXPECT_TRUE(Logged("Post field value for key 'missing' is null."));
    EXPECT_EQ(requests[1].method, "GET") << "nothing to post: a GET";
}

TEST_F(WebServiceQueue, BinaryPartsGoOutAsFiles)
{
    Answers answers;
    const std::vector<std::uint8_t> bytes = {0, 1, 2, 255, 'P', 'K'};
    WebService::CallWebService(ServerRequest::SendLogReport, DevFields(), answers.Collect(), false,
                               WebService::PostData{{"logzip", bytes}, {"nothing", std::nullopt}});
    ASSERT_TRUE(RunUntil([&] { return answers.Count() == 1; }));
    const auto request = server.Requests().at(0);
    EXPECT_EQ(request.FieldNames(), (std::vector<std::string>{"dev", "logzip"}));
    EXPECT_EQ(request.parts.at(1).value, std::string(bytes.begin(), bytes.end()));
    EXPECT_TRUE(request.parts.at(1).isFile);
    EXPECT_TRUE(Logged("Post field value for key 'nothing' is null."));
}

TEST_F(WebServiceQueue, ASecondComponentLeavesTheQueueToTheFirst)
{
    server.Fail(AccountServiceTestServer::Failure::TimeOut); // hold the first one on the wire
    Set("web.request_timeout_seconds", "0.5");
    Answers answers;
    WebService::CallWebService(ServerRequest::GetAppVersion, DevFields(), answers.Collect());
    WebService::CallWebService(ServerRequest::ListBags, DevFields(), answers.Collect());
    ASSERT_TRUE(RunUntil([&] { return server.RequestCount() == 1; }));

    // A scene that brings its own component: it destroys itself and takes nothing from the queue.
    (void)engine::SceneObject::Create("WebService 2")->AddComponent<WebService>();
    EXPECT_EQ(WebService::Instance(), webService);
    Step();
    EXPECT_EQ(WebService::QueuedCount(), 1u);
    EXPECT_EQ(engine::SceneObject::Find("WebService 2"), nullptr);
    server.StopFailing();
    ASSERT_TRUE(RunUntil([&] { return answers.Count() == 2; }));
    EXPECT_TRUE(answers.At(1).Success()) << "the second request was sent by the first component";
}

TEST_F(WebServiceQueue, MissingCallbackQueuesNothing)
{
    try
    {
        WebService::CallWebService(ServerRequest::GetAppVersion, DevFields(), nullptr);
        FAIL() << "expected ArgumentNullException";
    }
    catch (const app::ArgumentNullException& error)
    {
        EXPECT_EQ(error.ParamName(), "callback");
    }
    EXPECT_EQ(WebService::QueuedCount(), 0u);
}

TEST_F(WebServiceQueue, ResetDropsQueuedRequestsButTheOneOnTheWireIsAnswered)
{
    server.Fail(AccountServiceTestServer::Failure::TimeOut); // hold the first one on the wire
    Set("web.request_timeout_seconds", "0.5");
    Answers answers;
    WebService::CallWebService(ServerRequest::GetAppVersion, DevFields(), answers.Collect());
    WebService::CallWebService(ServerRequest::ListBags, DevFields(), answers.Collect());
    WebService::CallWebService(ServerRequest::GetBag, DevFields(), answers.Collect());
    ASSERT_TRUE(RunUntil([&] { return server.RequestCount() == 1; }));
    WebService::Reset();
    EXPECT_EQ(WebService::QueuedCount(), 0u);
    ASSERT_TRUE(RunUntil([&] { return answers.Count() == 1; }));
    Settle();
    EXPECT_EQ(answers.Count(), 1u);
    EXPECT_EQ(server.RequestCount(), 1u);
}

TEST_F(WebServiceQueue, FailingCallbackDoesNotBlockTheQueue)
{
    Answers answers;
    WebService::CallWebService(ServerRequest::GetAppVersion, DevFields(),
                               [](const WebServiceResponse&) { throw std::runtime_error("caller broke"); });
    WebService::CallWebService(ServerRequest::ListBags, DevFields(), answers.Collect());
    ASSERT_TRUE(RunUntil([&] { return answers.Count() == 1; }));
    EXPECT_TRUE(Logged("caller broke"));
}

TEST_F(WebServiceQueue, ParallelCallbacksRunOnWorkersAndFreeTheSlotAtOnce)
{
    std::latch secondArrived(1);
    std::atomic<bool> firstDone = false;
    std::thread::id callbackThread;
    Answers answers;
    WebService::CallWebService(
        ServerRequest::GetAppVersion, DevFields(),
        [&](const WebServiceResponse& response)
        {
            callbackThread = std::this_thread::get_id();
            EXPECT_TRUE(response.Success());
            // The next request goes out while this callback still runs.
            secondArrived.wait();
            firstDone = true;
        },
        true);
    WebService::CallWebService(ServerRequest::UpdateSession, DevFields(), answers.Collect(), true);
    ASSERT_TRUE(RunUntil([&] { return server.RequestCount() == 2; }));
    secondArrived.count_down();
    ASSERT_TRUE(RunUntil([&] { return firstDone && answers.Count() == 1; }));
    EXPECT_NE(callbackThread, std::this_thread::get_id());
    app::ThreadingUtilities::JoinAll();
}

TEST_F(WebServiceQueue, HttpErrorReachesTheCallerOnceWithoutTouchingTheLoginFlags)
{
    accounts::LoginManager::SetIsWebRequestFailed(true);
    server.Fail(AccountServiceTestServer::Failure::Http500);
    Answers answers;
    WebService::CallWebService(ServerRequest::GetAppVersion, DevFields(), answers.Collect());
    ASSERT_TRUE(RunUntil([&] { return answers.Count() == 1; }));
    Settle();
    ASSERT_EQ(answers.Count(), 1u);
    const WebServiceResponse response = answers.At(0);
    EXPECT_EQ(response.RawResponse(), "HTTP Error: HTTP/1.1 500 Internal Server Error, code: 500");
    EXPECT_FALSE(response.Success());
    EXPECT_EQ(response.Code(), -1);
    EXPECT_FALSE(response.Status().has_value());
    EXPECT_TRUE(response.Message().has_value()) << "the reader's description of the failure text";
    EXPECT_TRUE(accounts::LoginManager::IsWebRequestFailed()) << "HTTP errors leave the flag alone";
    EXPECT_TRUE(Logged("Error parsing status: "));
    accounts::LoginManager::SetIsWebRequestFailed(false);
}

TEST_F(WebServiceQueue, ConnectionFailureReachesTheCallerOnceAndSetsTheLoginFlagsAfterwards)
{
    int port = 0;
    {
        AccountServiceTestServer closed;
        port = closed.Port();
    }
    Set("web.host_qa", "http://127.0.0.1:" + std::to_string(port));
    accounts::LoginManager::SetIsWebRequestFailed(false);
    std::optional<bool> flagSeenByCallback;
    Answers answers;
    WebService::CallWebService(ServerRequest::GetAppVersion, DevFields(),
                               [&](const WebServiceResponse& response)
                               {
                                   flagSeenByCallback = accounts::LoginManager::IsWebRequestFailed();
                                   answers.Collect()(response);
                               });
    ASSERT_TRUE(RunUntil([&] { return answers.Count() == 1; }));
    Settle();
    ASSERT_EQ(answers.Count(), 1u);
    const std::string raw = answers.At(0).RawResponse().value_or("");
    EXPECT_TRUE(raw.starts_with("Network Error: ")) << raw;
    EXPECT_TRUE(raw.ends_with(", code: 0")) << raw;
    EXPECT_FALSE(answers.At(0).Success());
    EXPECT_EQ(flagSeenByCallback, false) << "the callback still sees the previous value";
    EXPECT_TRUE(accounts::LoginManager::IsWebRequestFailed());
    EXPECT_FALSE(accounts::LoginManager::FailedWebRequestMessage().empty());
    accounts::LoginManager::SetIsWebRequestFailed(false);
}

TEST_F(WebServiceQueue, TimeOutTakesTheNetworkErrorPath)
{
    Set("web.request_timeout_seconds", "0.3");
    server.Fail(AccountServiceTestServer::Failure::TimeOut);
    Answers answers;
    WebService::CallWebService(ServerRequest::GetAppVersion, DevFields(), answers.Collect());
    ASSERT_TRUE(RunUntil([&] { return answers.Count() == 1; }));
    EXPECT_TRUE(answers.At(0).RawResponse().value_or("").starts_with("Network Error: "));
    Settle();
    EXPECT_EQ(answers.Count(), 1u);
}

TEST_F(WebServiceQueue, EmptyBodyResetsTheInternetCheck)
{
    server.Fail(AccountServiceTestServer::Failure::EmptyBody);
    app::ReachabilityVerifier* verifier = app::NetworkInternetVerification::instance().Verifier();
    ASSERT_NE(verifier, nullptr);
    const int checksBefore = verifier->VerificationCount();
    Answers answers;
    WebService::CallWebService(ServerRequest::GetAppVersion, DevFields(), answers.Collect());
    ASSERT_TRUE(RunUntil([&] { return answers.Count() == 1; }));
    const WebServiceResponse response = answers.At(0);
    EXPECT_EQ(response.RawResponse().value_or("x"), "");
    EXPECT_EQ(response.Code(), -1);
    EXPECT_FALSE(response.Status().has_value());
    EXPECT_FALSE(response.Message().has_value());
    EXPECT_TRUE(Logged("response is empty, resetting network verification"));
    EXPECT_TRUE(Logged("*** RESET IVR ***"));
    EXPECT_EQ(verifier->VerificationCount(), checksBefore + 1);
}

TEST_F(WebServiceQueue, ServiceErrorCodesReachTheCaller)
{
    server.Fail(AccountServiceTestServer::Failure::ErrorCode, "/api4/account/update_nickname.php", "1136");
    Answers answers;
    WebService::CallWebService(ServerRequest::UpdateNickname, DevFields(), answers.Collect());
    ASSERT_TRUE(RunUntil([&] { return answers.Count() == 1; }));
    server.Fail(AccountServiceTestServer::Failure::NonJson);
    EXPECT_EQ(answers.At(0).Code(), 1136);
    EXPECT_EQ(answers.At(0).Message(), "Failure 1136");

    WebService::CallWebService(ServerRequest::GetAppVersion, DevFields(), answers.Collect());
    ASSERT_TRUE(RunUntil([&] { return answers.Count() == 2; }));
    EXPECT_FALSE(answers.At(1).Success());
    EXPECT_EQ(answers.At(1).RawResponse(), "<html>Service unavailable</html>");
}

TEST_F(WebServiceQueue, CredentialsNeverReachTheLog)
{
    const std::string token = "tok-SECRET-7c1f";
    const std::string hash = "HASH-SECRET-0a9b";
    server.On("/api4/authorization/get_session_guid.php",
              [&](const AccountServiceTestServer::RecordedRequest&)
              {
                  return AccountServiceTestServer::Reply{
                      200, R"({"status":"success","code":"0","data":{"session-guid":")" + token + R"(","token" : ")" +
                               token + R"(","link":"https://portal.test/x?key=1"}})"};
              });
    Answers answers;
    WebService::CallWebService(ServerRequest::GetSessionGuid,
                               {{"dev", kDevKey},
                                {"username", "ann"},
                                {"hashedpw", hash},
                                {"hashed_pw", hash},
                                {"hashPassword", hash},
                                {"hashedEsn", hash},
                                {"session", token},
                                {"friendsessionid", token},
                                {"missing", std::nullopt}},
                               answers.Collect());
    ASSERT_TRUE(RunUntil([&] { return answers.Count() == 1; }));
    EXPECT_EQ(answers.At(0).Data().at("session-guid"), token) << "the caller gets the real answer";
    EXPECT_TRUE(Logged("{ username, ann }"));
    EXPECT_FALSE(Logged(token));
    EXPECT_FALSE(Logged(hash));
    EXPECT_FALSE(Logged(kDevKey));
}

TEST_F(WebServiceQueue, AnswerBreakingOffInsideATokenDoesNotLogIt)
{
    // The reader's description of a broken answer quotes the token it read last.
    const std::string token = "tok-SECRET-broken-4d2e";
    server.On("/api4/authorization/get_session_guid.php",
              [&](const AccountServiceTestServer::RecordedRequest&) {
                  return AccountServiceTestServer::Reply{200, R"({"status":"success","code":"0","data":{"token":")" +
                                                                  token};
              });
    Answers answers;
    WebService::CallWebService(ServerRequest::GetSessionGuid, DevFields(), answers.Collect());
    ASSERT_TRUE(RunUntil([&] { return answers.Count() == 1; }));
    const std::string message = answers.At(0).Message().value_or("");
    EXPECT_NE(message.find("missing closing quote"), std::string::npos) << message;
    EXPECT_EQ(message.find(token), std::string::npos) << message;
    EXPECT_TRUE(Logged("Error parsing status: "));
    EXPECT_FALSE(Logged(token));
}

TEST_F(WebServiceQueue, AddressesAreHiddenOrShownWithoutQueryValues)
{
    Set("web.show_addresses_in_log", "false");
    server.On("/api4/morvane/get_app_version.php",
              [](const AccountServiceTestServer::RecordedRequest&)
              {
                  return AccountServiceTestServer::Reply{
                      200, R"({"status":"success","code":"0","data":{"url":"https://store.test/app"}})"};
              });
    Answers answers;
    WebService::CallWebService(ServerRequest::GetAppVersion, DevFields(), answers.Collect());
    ASSERT_TRUE(RunUntil([&] { return answers.Count() == 1; }));
    EXPECT_TRUE(Logged("\nURL Hide\n"));
    EXPECT_TRUE(Logged(R"("url":"Hide"})"));
    EXPECT_FALSE(Logged(server.Host()));
    EXPECT_EQ(data::WebServiceLogText::ShowURL("https://x.test/api/1.2.3.4?key=abc&v=2", true),
              "https://x.test/api/1.2.3.4?key=Hide&v=Hide");
}

TEST_F(WebServiceQueue, GetEscapesQueryValuesAndSendsHeaders)
{
    server.On("/api4/morvane/translation",
              [](const AccountServiceTestServer::RecordedRequest&) {
                  return AccountServiceTestServer::Reply{200, R"({"data":{"a":"b"}})"};
              });
    auto get = WebService::Get("morvane/translation", WebService::TextMap{{"language", "zh"}, {"q", "a b&c=d/é"}},
                               {{"x-api-key", "K"}}, 5);
    ASSERT_TRUE(RunUntil([&] { return get->IsDone(); }));
    EXPECT_EQ(get->Result().at("data").at("a"), "b");
    const auto request = server.Requests().at(0);
    EXPECT_EQ(request.target, "/api4/morvane/translation?language=zh&q=a%20b%26c%3Dd%2F%C3%A9");
    EXPECT_EQ(request.QueryValue("q"), "a b&c=d/é");
    EXPECT_EQ(request.Header("x-api-key"), "K");
}

TEST_F(WebServiceQueue, GetFailsOnTransportErrorsAndOnBodiesThatAreNotObjects)
{
    server.On("/api4/list", [](const auto&) { return AccountServiceTestServer::Reply{200, "[1,2]"}; });
    auto notObject = WebService::Get("list", std::nullopt, {}, 5);
    server.Fail(AccountServiceTestServer::Failure::Http500, "/api4/broken");
    auto broken = WebService::Get("broken", std::nullopt, {}, 5);
    ASSERT_TRUE(RunUntil([&] { return notObject->IsDone() && broken->IsDone(); }));
    EXPECT_THROW((void)notObject->Result(), data::WebRequestException);
    EXPECT_THROW((void)broken->Result(), data::WebRequestException);
    EXPECT_TRUE(broken->Error().has_value());
}

TEST_F(WebServiceQueue, TlsIsVerifiedAgainstTheConfiguredAuthorities)
{
    const auto ca = test::TestCertificateAuthority::Create(TempPath() / "ca");
    AccountServiceTestServer secure(ca.serverCertificate, ca.serverKey);
    secure.SetDevKey(kDevKey);
    Set("web.host_qa", secure.Host());
    Answers answers;
    WebService::CallWebService(ServerRequest::GetAppVersion, DevFields(), answers.Collect());
    ASSERT_TRUE(RunUntil([&] { return answers.Count() == 1; }));
    EXPECT_TRUE(answers.At(0).RawResponse().value_or("").starts_with("Network Error: "))
        << "an authority nobody trusts is refused";

    Set("web.ca_file", ca.caCertificate.string());
    WebService::CallWebService(ServerRequest::GetAppVersion, DevFields(), answers.Collect());
    ASSERT_TRUE(RunUntil([&] { return answers.Count() == 2; }));
    EXPECT_TRUE(answers.At(1).Success()) << answers.At(1).ToString();
    EXPECT_EQ(secure.RequestCount(), 1u);
}

} // namespace
