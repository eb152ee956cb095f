/*
 * Checks the VPN detection from the first request to the notice on screen. The detector waits,
 * asks one service for the public address, asks a second one about that address and raises a
 * status event. The fixture runs Detect as a routine on a scene object, collects the events in
 * `statuses` and shows the notice when one reports a VPN. The last test works on a notice built
 * separately and needs no detector.
 */
#include "app/localization/LocalizationManager.h"
#include "app/network/VpnDetector.h"
#include "app/threading/RoutineHost.h"
#include "device/VpnDetectedView.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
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
        // Hidden first, so that a shown notice can only come from the event handler below.
        notice->Hide();
        detector.AddStatusChanged(
            [this](bool isVpn, VPNType type)
            {
                statuses.emplace_back(isVpn, type);
                if (isVpn)
                    notice->Show(type);
            });
    }

    // Each call creates its own host object, so a test can run several checks. One large step gets
    // past the detector's wait; after that the loopback replies need real time, hence the
    // RunUntil.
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
    // The key travels in the query string of the lookup address, so logging that address would
    // expose it; the last check covers this.
    EXPECT_EQ(lookup[0].QueryValue("key"), kVpnApiKey);
    EXPECT_TRUE(Logged("[VPN Detector] Request result: Success"));
    EXPECT_FALSE(Logged(kPublicIp)) << "the public address is not logged";
    EXPECT_FALSE(Logged(kVpnApiKey));
}

TEST_F(VpnDetectorTest, FlagAsTextInAnyLetterCase)
{
    // The flag may be a JSON boolean or a text. Only the text "true", in any letter case, counts
    // as yes; "yes" does not, but it still raises an event with false.
    for (const auto& [body, expected] :
         std::vector<std::pair<std::string, bool>>{{R"({"security":{"vpn":false}})", false},
                                                   {R"({"security":{"vpn":"TRUE"}})", true},
                                                   {R"({"security":{"vpn":"yes"}})", false}})
    {
        // The handler keeps appending, so the list is emptied before each reply.
        statuses.clear();
        AnswerVpnLookup(body);
        RunCheck();
        ASSERT_EQ(statuses.size(), 1u) << body;
        EXPECT_EQ(statuses[0].first, expected) << body;
    }
}

TEST_F(VpnDetectorTest, FailedIpRequestIsLoggedAndReportsNoVpn)
{
    int closedPort = 0;
    {
        // A server is started only to obtain a port number. Once it leaves this scope nothing
        // listens there, and the echo request is refused.
        AccountServiceTestServer closed;
        closedPort = closed.Port();
    }
    Set("vpn.ip_echo_url", "http://127.0.0.1:" + std::to_string(closedPort) + "/ip");
    RunCheck();
    ASSERT_EQ(statuses.size(), 1u) << "a check that could not ask reports no VPN";
    EXPECT_EQ(statuses[0], std::make_pair(false, VPNType::Default));
    EXPECT_TRUE(Logged("[VPN Detector] Error. The VPN check failed"));
    // The echo address points at the closed port, so a request counted here could only be the
    // lookup, which needs the answer of the first step.
    EXPECT_EQ(server.RequestCount(), 0u) << "no lookup without an address";
    EXPECT_FALSE(notice->IsShown());
}

TEST_F(VpnDetectorTest, FailedOrUnreadableLookupIsLoggedAsAFailure)
{
    // An HTTP error still raises an event, with false, while the log says that the state is
    // unknown.
    AnswerVpnLookup("unavailable", 503);
    RunCheck();
    EXPECT_EQ(statuses, (std::vector<std::pair<bool, VPNType>>{{false, VPNType::Default}}));
    EXPECT_TRUE(Logged("[VPN Detector] Request result: ProtocolError"));
    EXPECT_TRUE(Logged("[VPN Detector] Error. The VPN check failed, the VPN state is unknown: HTTP/1.1 503"));

    statuses.clear();
    // Valid JSON without the expected object is treated differently from an HTTP error: it is
    // logged, but no event is raised.
    AnswerVpnLookup(R"({"ip":"x"})");
    RunCheck();
    EXPECT_TRUE(statuses.empty()) << "an unreadable reply raises nothing";
    EXPECT_TRUE(Logged("has no \"security\" object"));
}

TEST_F(VpnDetectorTest, NoticeShowsTheTextsOfTheReportedKindAndCloses)
{
    engine::SceneObject* canvas = engine::SceneObject::Create("Canvas");
    device::VpnDetectedView& view = device::VpnDetectedView::Build(*canvas);
    EXPECT_FALSE(view.Owner().ActiveSelf()) << "built hidden";
    for (const auto& [type, title] : std::vector<std::pair<VPNType, std::string>>{
             {VPNType::Default, "VpnNotice_Title"}, {VPNType::VPNAdapter, "VpnNotice_AdapterTitle"}})
    {
        // The second pass calls Show on a notice that is already visible; the texts must change
        // without a Hide in between.
        view.Show(type);
        EXPECT_TRUE(view.Owner().ActiveSelf());
        EXPECT_EQ(view._titleText->text, app::LocalizationManager::GetLocalizedString(title));
        EXPECT_FALSE(view._mainText->text.empty());
    }
    // A kind without a description shows the notice with empty texts.
    view._vpnDescriptions.erase(view._vpnDescriptions.begin());
    // The entry removed was the one for Default, so Show finds no texts for this kind and must
    // clear those left from the loop.
    view.Show(VPNType::Default);
    EXPECT_TRUE(view.IsShown());
    EXPECT_TRUE(view._titleText->text.empty());
    EXPECT_TRUE(view._mainText->text.empty());
    // Invoking the click event runs the handler that Build attached to the close button.
    view._close->onClick.Invoke();
    EXPECT_FALSE(view.Owner().ActiveSelf());
}

} // namespace
