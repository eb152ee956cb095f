#include "app/network/VpnDetector.h"
#include "app/threading/RoutineHost.h"
#include "device/VpnDetectedView.h"
#include "support/WebServiceTestFixture.h"

#include <gtest/gtest.h>

namespace
{

using app::VPNType;
using test::AccountServiceTestServer;

/// An IP-echo and a VPN-lookup service on the loopback server; a notice that shows when the
/// detector reports a VPN, wired as the screens wire it.
class VpnDetectorTest : public test::WebServiceTest
{
  protected:
    VpnDetectorTest()
    {
        ServeVpnServices();
        engine::SceneObject* noticeObject = engine::SceneObject::Create("VpnNotice");
        notice = noticeObject->AddComponent<device::VpnDetectedView>();
        notice->Hide();
        detector.AddStatusChanged(
            [this](bool isVpn, VPNType type)
            {
                statuses.emplace_back(isVpn, type);
                if (isVpn)
                    notice->Show(type);
            });
    }

    void RunCheck()
    {
        engine::SceneObject* host = engine::SceneObject::Create("VpnCheck");
        auto handle = host->AddComponent<app::RoutineHost>()->StartRoutine(detector.Detect());
        Step(1.6); // the detector first waits 1.5 s of game time
        RunUntil([&] { return !handle.IsRunning(); }, std::chrono::seconds(5));
    }

    app::VpnDetector detector;
    device::VpnDetectedView* notice = nullptr;
    std::vector<std::pair<bool, VPNType>> statuses;
};

TEST_F(VpnDetectorTest, VpnReplyShowsTheNotice)
{
    AnswerVpnLookup(R"({"ip":"203.0.113.77","security":{"vpn":true,"proxy":false}})");
    RunCheck();
    ASSERT_EQ(statuses.size(), 1u);
    EXPECT_EQ(statuses[0], std::make_pair(true, VPNType::Default));
    EXPECT_TRUE(notice->IsShown());
    const auto lookup = server.RequestsTo(VpnLookupPath());
    ASSERT_EQ(lookup.size(), 1u);
    EXPECT_EQ(lookup[0].QueryValue("key"), kVpnApiKey);
    EXPECT_TRUE(Logged("[VPN Detector] Request result: Success"));
    EXPECT_FALSE(Logged(kPublicIp)) << "the public address is not logged";
    EXPECT_FALSE(Logged(kVpnApiKey));
}

TEST_F(VpnDetectorTest, FlagAsTextInAnyLetterCase)
{
    for (const auto& [body, expected] :
         std::vector<std::pair<std::string, bool>>{{R"({"security":{"vpn":false}})", false},
                                                   {R"({"security":{"vpn":"TRUE"}})", true},
                                                   {R"({"security":{"vpn":"yes"}})", false}})
    {
        statuses.clear();
        AnswerVpnLookup(body);
        RunCheck();
        ASSERT_EQ(statuses.size(), 1u) << body;
        EXPECT_EQ(statuses[0].first, expected) << body;
    }
}

TEST_F(VpnDetectorTest, FailedIpRequestIsLoggedAsAFailureAndReportsNoVerdict)
{
    int closedPort = 0;
    {
        AccountServiceTestServer closed;
        closedPort = closed.Port();
    }
    Set("vpn.ip_echo_url", "http://127.0.0.1:" + std::to_string(closedPort) + "/ip");
    RunCheck();
    EXPECT_TRUE(statuses.empty()) << "a check that could not ask says nothing about a VPN";
    EXPECT_TRUE(Logged("[VPN Detector] Error. The VPN check failed"));
    EXPECT_EQ(server.RequestCount(), 0u) << "no lookup without an address";
    EXPECT_FALSE(notice->IsShown());
}

TEST_F(VpnDetectorTest, FailedOrUnreadableLookupIsLoggedAsAFailure)
{
    AnswerVpnLookup("unavailable", 503);
    RunCheck();
    EXPECT_TRUE(statuses.empty());
    EXPECT_TRUE(Logged("[VPN Detector] Request result: ProtocolError"));
    EXPECT_TRUE(Logged("[VPN Detector] Error. The VPN check failed, the VPN state is unknown: HTTP/1.1 503"));

    AnswerVpnLookup(R"({"ip":"x"})");
    RunCheck();
    EXPECT_TRUE(statuses.empty());
    EXPECT_TRUE(Logged("has no \"security\" object"));
}

} // namespace
