#include "engine/render/PngFile.h"
#include "support/AccountServiceRun.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

namespace
{

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

/// The main menu's internet indicator against the loopback service, whose reachability check
/// answers for three seconds, fails for the next three and answers again after that.
class InternetIndicatorEndToEndTest : public test::AccountServiceRun
{
  protected:
    void SetUp() override
    {
        AccountServiceRun::SetUp();
        if (IsSkipped())
            return;
        SetRunEnvironment("MORVANE_INTERNET_VERIFY_PERIOD_SECONDS", "1");
        server.On("/online",
                  [this](const auto&)
                  {
                      const std::lock_guard lock(_mutex);
                      if (!_first)
                          _first = Clock::now();
                      const auto since = Clock::now() - *_first;
                      const bool cut = since > std::chrono::seconds(3) && since < std::chrono::seconds(6);
                      return cut ? test::AccountServiceTestServer::Reply{503, "cut", "text/plain"}
                                 : test::AccountServiceTestServer::Reply{200, "online", "text/plain"};
                  });
    }

    /// The indicator's round icon, left of its label in the header.
    static bool IconIs(const engine::RgbaImage& image, bool green)
    {
        int matching = 0;
        for (int y = 34; y < 42; ++y)
            for (int x = 339; x < 347; ++x)
            {
                const auto* p = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
                matching += green ? (p[1] > 200 && p[0] < 200 && p[2] < 100) : (p[0] > 180 && p[1] < 100);
            }
        return matching > 40;
    }

    std::mutex _mutex;
    std::optional<Clock::time_point> _first;
};

TEST_F(InternetIndicatorEndToEndTest, GoesFromConnectedToCutAndBack)
{
    const fs::path pictures = fs::path(MORVANE_BINARY_DIR) / "test-artefacts" / "link";
    fs::create_directories(pictures);
    const auto shot = [&](const char* name) { return "screenshot " + (pictures / name).string() + "\n"; };
    const auto run = RunScript("wait-scene MainNew 10\nseconds 0.5\nclick MainMenuCanvas/LoginScreenView/Form/Card/ContinueAsGuestButton\n"
                               "wall-seconds 2.5\n" +
                                   shot("internet-online.png") + "wall-seconds 3\n" + shot("internet-cut.png") +
                                   "wall-seconds 3.5\n" + shot("internet-back.png") + "quit\n",
                               "--offscreen");
    if (run.output.find("cannot draw") != std::string::npos)
        GTEST_SKIP() << "no offscreen drawing on this machine";
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    const auto online = engine::PngFile::Read(pictures / "internet-online.png");
    const auto cut = engine::PngFile::Read(pictures / "internet-cut.png");
    const auto back = engine::PngFile::Read(pictures / "internet-back.png");
    ASSERT_TRUE(online && cut && back);
    EXPECT_TRUE(IconIs(*online, true));
    EXPECT_TRUE(IconIs(*cut, false));
    EXPECT_TRUE(IconIs(*back, true));
}

} // namespace
