/*
 * Drives the application offscreen by script against a loopback server and checks how the main
 * menu and the range respond to its answers. Both fixtures set environment variables and register
 * replies in SetUp, before the test calls RunScript. In the first test the run and the server meet
 * through files: the screenshots the run writes decide what the handler answers next, and the test
 * then reads them back to judge the icon's colour. The second test relies on text checks inside
 * its script, whose outcome reaches it as the exit status.
 */
#include "engine/render/PngFile.h"
#include "support/AccountServiceRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{

namespace fs = std::filesystem;

/// The main menu's internet indicator against the loopback service, whose reachability check
/// answers until the run has taken its "online" picture, fails until it has taken its "cut"
/// picture, and answers again after that.
class InternetIndicatorEndToEndTest : public test::AccountServiceRun
{
  protected:
    void SetUp() override
    {
        AccountServiceRun::SetUp();
        // A skip raised in the base SetUp ends only that function, so without this return the
        // lines below would still run for a skipped test.
        if (IsSkipped())
            return;
        fs::create_directories(Pictures());
        // The handler below takes its state from these files. A leftover online picture alone
        // would make it answer 503 from the first request, and a full leftover set would keep it
        // at 200 throughout.
        for (const char* name : {"internet-online.png", "internet-cut.png", "internet-back.png"})
            fs::remove(Pictures() / name);
        SetRunEnvironment("MORVANE_INTERNET_VERIFY_PERIOD_SECONDS", "1");
        server.On("/online",
                  [](const auto&)
                  {
                      const bool cut = fs::exists(Pictures() / "internet-online.png") &&
                                       !fs::exists(Pictures() / "internet-cut.png");
                      return cut ? test::AccountServiceTestServer::Reply{503, "cut", "text/plain"}
                                 : test::AccountServiceTestServer::Reply{200, "online", "text/plain"};
                  });
    }

    static fs::path Pictures() { return fs::path(MORVANE_BINARY_DIR) / "test-artefacts" / "link"; }

    /// The indicator's round icon, left of its label in the header.
    static bool IconIs(const engine::RgbaImage& image, bool green)
    {
        int matching = 0;
        // Samples a fixed 8 by 8 box, 64 pixels, so a moved icon or another output size needs new
        // coordinates. The picture must be at least 347 wide and 42 high for the index to stay
        // inside it.
        for (int y = 34; y < 42; ++y)
            for (int x = 339; x < 347; ++x)
            {
                const auto* p = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
                // The two colour tests exclude each other through the second byte: (90, 220, 60)
                // counts only as green, (220, 50, 50) only as red.
                matching += green ? (p[1] > 200 && p[0] < 200 && p[2] < 100) : (p[0] > 180 && p[1] < 100);
            }
        // At least 41 of the 64 pixels must match, so up to 23 of another colour are tolerated.
        return matching > 40;
    }

};

TEST_F(InternetIndicatorEndToEndTest, GoesFromConnectedToCutAndBack)
{
    const fs::path pictures = Pictures();
    const auto shot = [&](const char* name) { return "screenshot " + (pictures / name).string() + "\n"; };
    // Writing a picture is what flips the server's answer, so the wait after it gives the icon
    // time to follow before the next one. Both 3 second waits are well above the period of 1 set
    // in SetUp.
    const auto run = RunScript("wait-scene MainNew 10\nseconds 0.5\nclick MainMenuCanvas/LoginScreenView/Form/Card/ContinueAsGuestButton\n"
                               "wall-seconds 2.5\n" +
                                   shot("internet-online.png") + "wall-seconds 3\n" + shot("internet-cut.png") +
                                   "wall-seconds 3\n" + shot("internet-back.png") + "quit\n",
                               "--offscreen");
    if (run.output.find("cannot draw") != std::string::npos)
        GTEST_SKIP() << "no offscreen drawing on this machine";
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    const auto online = engine::PngFile::Read(pictures / "internet-online.png");
    const auto cut = engine::PngFile::Read(pictures / "internet-cut.png");
    const auto back = engine::PngFile::Read(pictures / "internet-back.png");
    // Stops here if a picture could not be read, because the checks below dereference all three.
    ASSERT_TRUE(online && cut && back);
    EXPECT_TRUE(IconIs(*online, true));
    EXPECT_TRUE(IconIs(*cut, false));
    EXPECT_TRUE(IconIs(*back, true));
}

/// The VPN check of the main menu and of the range against the loopback service's IP echo and
/// VPN lookup: the notice shows the title of the reported kind and goes with its close button.
class VpnNoticeEndToEndTest : public test::AccountServiceRun
{
  protected:
    void SetUp() override
    {
        AccountServiceRun::SetUp();
        if (IsSkipped())
            return;
        SetRunEnvironment("MORVANE_VPN_IP_ECHO_URL", server.Host() + "/ip");
        SetRunEnvironment("MORVANE_VPN_LOOKUP_BASE_URL", server.Host() + "/lookup");
        SetRunEnvironment("MORVANE_VPN_API_KEY", "0123456789abcdef0123456789abcdef");
        // This reply ends in a newline, while the lookup path registered next holds the same
        // address without it.
        server.On("/ip", [](const auto&) { return test::AccountServiceTestServer::Reply{200, "203.0.113.9\n", "text/plain"}; });
        server.On("/lookup/api/203.0.113.9", [](const auto&)
                  { return test::AccountServiceTestServer::Reply{200, R"({"security":{"vpn":true}})"}; });
    }
};

TEST_F(VpnNoticeEndToEndTest, TheNoticeShowsInTheMenuAndTheRangeAndClosesByItsButton)
{
    const fs::path pictures = fs::path(MORVANE_BINARY_DIR) / "test-artefacts" / "link";
    fs::create_directories(pictures);
    // The text check after the first close matters for the second half: with the menu's notice
    // gone, the later wait can only be met by a notice raised anew.
    const auto run = RunScript("wait-scene MainNew 10\nwait-text VPN detected\n"
                               "screenshot " + (pictures / "vpn-menu.png").string() + "\n"
                               "click MainMenuCanvas/VpnDetectedView/CloseButton\nseconds 0.2\n"
                               "expect-no-text VPN detected\n" +
                               // The range checks again each time it opens.
                               test::kContinueAsGuest + "range practice\nwait-text VPN detected\n"
                               "screenshot " + (pictures / "vpn-range.png").string() + "\n"
                               "click GameNoticeCanvas/VpnDetectedView/CloseButton\nseconds 0.2\n"
                               "expect-no-text VPN detected\nquit\n",
                               "--offscreen");
    if (run.output.find("cannot draw") != std::string::npos)
        GTEST_SKIP() << "no offscreen drawing on this machine";
    ASSERT_EQ(run.exitStatus, 0) << run.output;
}

} // namespace
