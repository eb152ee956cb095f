/*
 * Enters the range twice against a local server that reports a VPN, and checks that each entry
 * makes its own lookup and brings up the notice.
 */
#include "simulation/range/GameSceneUIController.h"
#include "support/WebServiceTestFixture.h"

#include <gtest/gtest.h>

namespace game_scene_ui_controller_tests
{

/// The IP-echo and VPN-lookup services on the loopback server, answering that a VPN is on.
class GameSceneVpnCheckTest : public test::WebServiceTest
{
  protected:
    GameSceneVpnCheckTest()
    {
        ServeVpnServices();
        AnswerVpnLookup(R"({"security":{"vpn":true}})");
    }

    [[nodiscard]] std::size_t Lookups() const { return server.RequestsTo(VpnLookupPath()).size(); }
};

TEST_F(GameSceneVpnCheckTest, EveryEntryIntoTheRangeChecksAgainAndShowsTheNotice)
{
    for (std::size_t entry = 1; entry <= 2; ++entry)
    {
        engine::SceneObject* object = engine::SceneObject::Create("GameSceneUIController");
        auto* controller = object->AddComponent<simulation::GameSceneUIController>();
        ASSERT_NE(controller->VpnDetectedView(), nullptr);
        EXPECT_FALSE(controller->VpnDetectedView()->ActiveSelf()) << "hidden until a check finds a VPN";
        Step(1.6); // the check first waits 1.5 s
        // The answer arrives some frames later, so frames are run until the notice shows, for at
        // most five seconds.
        RunUntil([&] { return controller->VpnDetectedView()->ActiveSelf(); }, std::chrono::seconds(5));
        // The server counts requests over the whole test: one after the first entry, two after the
        // second. A remembered answer would leave it at one.
        EXPECT_EQ(Lookups(), entry);
        EXPECT_TRUE(controller->VpnDetectedView()->ActiveSelf());
        EXPECT_TRUE(Logged("Is VPN detected: True"));
        engine::Destroy(object);
        // Lets the removal take effect before the next entry creates its controller.
        Step();
    }
}

} // namespace game_scene_ui_controller_tests
