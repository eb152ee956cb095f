/*
 * Checks how the result of the internet check becomes an application state, a log name and the
 * number given to the device library, and how the direct page checks decide that the internet is
 * reachable. The tests serve small pages from a loopback server and point the internet settings at
 * them. The state test sets an address, resets the verification and then polls while frames run,
 * whereas the page checks return their answer directly or through a future. The table test needs
 * no server.
 */
#include "app/network/AppInternetVerifier.h"
#include "app/network/NetworkInternetVerification.h"
#include "app/network/NetworkUtilities.h"
#include "app/network/WebResourceChecker.h"
#include "support/WebServiceTestFixture.h"

#include <gtest/gtest.h>

namespace
{

using app::NetworkInternetVerification;
using State = NetworkInternetVerification::NET_STATES;
using test::AccountServiceTestServer;

using InternetChecks = test::WebServiceTest;

TEST_F(InternetChecks, VerifierStatesMapToTheApplicationsStates)
{
    server.On("/check", [](const auto&) { return AccountServiceTestServer::Reply{200, "reachable-ok", "text/plain"}; });
    server.On("/portal",
              [](const auto&) {
                  return AccountServiceTestServer::Reply{200, "<html>log in</html>", "text/html"};
              });
    Set("internet.verify_url", server.Host() + "/check");
    Set("internet.verify_expected_text", "reachable-ok");

    NetworkInternetVerification& verification = NetworkInternetVerification::instance();
    std::vector<State> changes;
    // The verification is a singleton that outlives this test, and the handler refers to the local
    // changes, so it must be unsubscribed before the test ends.
    const auto subscription = verification.OnStateChanged.Subscribe([&](State state) { changes.push_back(state); });
    EXPECT_EQ(verification.VerifyInternetAvailability(), State::WAITING) << "pending at first";
    EXPECT_EQ(app::AppInternetVerifier().GetNetworkState(), -1) << "pending counts as offline";
    EXPECT_EQ(app::AppInternetVerifier().GetLibraryNetworkState(), -1) << "the library hears offline too";
    EXPECT_EQ(app::AppInternetVerifier().GetNetworkStateName(), "UNKNOWN (not checked yet)");
    // Each round asks again, so the same call serves as the poll until the answer has come in.
    ASSERT_TRUE(RunUntil([&] { return verification.VerifyInternetAvailability() == State::VERIFIED_ONLINE; }));
    EXPECT_EQ(app::AppInternetVerifier().GetNetworkState(), 1);
    EXPECT_EQ(app::AppInternetVerifier().GetNetworkStateName(), "MVSW_NETWORK_VERIFIED_ONLINE");
    EXPECT_EQ(changes.back(), State::VERIFIED_ONLINE);
    EXPECT_NE(engine::SceneObject::Find(NetworkInternetVerification::kObjectName), nullptr);

    Set("internet.verify_url", server.Host() + "/portal"); // a captive portal's own page
    // Without the reset, the online result from the first page would still stand when the state is
    // asked for next.
    verification.Reset();
    EXPECT_EQ(verification.VerifyInternetAvailability(), State::WAITING);
    // The portal page answers with status 200 but lacks the expected text. The application's state
    // stays WAITING, so the test has to watch the verifier's own status to know that the check has
    // ended.
    ASSERT_TRUE(
        RunUntil([&] { return verification.Verifier()->GetStatus() == app::ReachabilityVerifier::Status::Mismatch; }));
    EXPECT_EQ(verification.VerifyInternetAvailability(), State::WAITING);

    int closedPort = 0;
    {
        // The server lives only inside this block. Its port was free to use a moment ago and now
        // has no listener, so a connection to it is refused.
        AccountServiceTestServer closed;
        closedPort = closed.Port();
    }
    Set("internet.verify_url", "http://127.0.0.1:" + std::to_string(closedPort) + "/check");
    verification.Reset();
    // A failed connection is reported as offline, unlike the mismatched page above, which leaves
    // the state open.
    ASSERT_TRUE(RunUntil([&] { return verification.VerifyInternetAvailability() == State::VERIFIED_OFFLINE; }));
    EXPECT_EQ(changes.back(), State::VERIFIED_OFFLINE);
    EXPECT_TRUE(Logged("*** RESET IVR ***"));
    verification.OnStateChanged.Unsubscribe(subscription);
}

// What the start logs and hands to the device library: a verified state by its name, anything
// the check has not settled as unknown with the reason; the library hears online only when verified.
TEST(AppInternetVerifierTest, NamesAndLibraryStatesTellOnlyWhatTheCheckFound)
{
    using Status = app::ReachabilityVerifier::Status;
    struct Case
    {
        Status status;
        std::string_view name;
        int libraryState;
    };
    // Only NetVerified gives 1. The other four share -1, so the library cannot tell a failed check
    // from a real offline state, while the names keep them apart.
    const Case cases[] = {
        {Status::PendingVerification, "UNKNOWN (not checked yet)", -1},
        {Status::NetVerified, "MVSW_NETWORK_VERIFIED_ONLINE", 1},
        {Status::Offline, "MVSW_NETWORK_VERIFIED_OFFLINE", -1},
        {Status::Error, "UNKNOWN (the check failed)", -1},
        {Status::Mismatch, "UNKNOWN (the check page did not match)", -1},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(app::AppInternetVerifier::StateName(c.status), c.name);
        EXPECT_EQ(app::AppInternetVerifier::LibraryState(c.status), c.libraryState) << c.name;
    }
}

TEST_F(InternetChecks, BlockingCheckLooksForTheMarkerInTheFirst80Characters)
{
    server.On("/near",
              [](const auto&) {
                  // The marker starts at index 23 and is 18 characters long, so it ends at index
                  // 40, well inside the first 80.
                  return AccountServiceTestServer::Reply{200, R"(<html itemtype="http://schema.org/WebPage">...)",
                                                         "text/html"};
              });
    server.On("/far",
              [](const auto&) {
                  // Eighty spaces fill indexes 0 to 79 and push the marker to index 80, the first
                  // position that is no longer looked at.
                  return AccountServiceTestServer::Reply{200, std::string(80, ' ') + "schema.org/WebPage", "text/html"};
              });
    Set("internet.search_home_url", server.Host() + "/near");
    EXPECT_TRUE(app::NetworkUtilities::IsInternetAvailable());
    // A hit ends the check after one request; only a miss leads to the further attempts counted
    // below.
    EXPECT_EQ(server.RequestsTo("/near").size(), 1u);

    Set("internet.search_home_url", server.Host() + "/far");
    EXPECT_FALSE(app::NetworkUtilities::IsInternetAvailable());
    EXPECT_EQ(server.RequestsTo("/far").size(), 3u) << "three attempts";

    const std::string text = app::NetworkUtilities::GetHtmlFromUri(server.Host() + "/near");
    // The body has 46 characters, so the remaining 34 of the 80 positions hold zero characters.
    EXPECT_EQ(text.size(), 80u);
    EXPECT_EQ(text.back(), '\0') << "positions the body did not fill";
    server.Fail(AccountServiceTestServer::Failure::Http500);
    // An error status gives an empty string, not 80 zero characters, so callers can tell the two
    // apart by size.
    EXPECT_EQ(app::NetworkUtilities::GetHtmlFromUri(server.Host() + "/near"), "");
}

TEST_F(InternetChecks, ResourceCheckWantsASuccessStatus)
{
    server.On("/shop", [](const auto&) { return AccountServiceTestServer::Reply{200, "shop", "text/html"}; });
    server.On("/gone", [](const auto&) { return AccountServiceTestServer::Reply{404, "gone", "text/html"}; });
    Set("internet.shop_home_url", server.Host() + "/shop");
    EXPECT_TRUE(app::NetworkUtilities::IsInternetAvailableAsync().get());
    // The server does deliver a page here, but its 404 status decides the result.
    EXPECT_FALSE(app::WebResourceChecker::CheckResourceAsync(server.Host() + "/gone").get());
    // The same address passed a moment ago as the shop page, so only the changed status can turn
    // the next result to false.
    server.Fail(AccountServiceTestServer::Failure::Http500);
    EXPECT_FALSE(app::WebResourceChecker::CheckResourceAsync(server.Host() + "/shop").get());
    // An empty address counts as not reachable and does not throw.
    EXPECT_FALSE(app::WebResourceChecker::CheckResourceAsync("").get());
}

} // namespace
