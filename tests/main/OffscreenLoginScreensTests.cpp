#include "engine/render/PngFile.h"
#include "support/AccountServiceRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{

namespace fs = std::filesystem;

constexpr const char* kForm = "MainMenuCanvas/LoginScreenView/Form/Card/";

struct Rgb
{
    int r, g, b;
};

Rgb At(const engine::RgbaImage& image, int x, int y)
{
    const auto* p = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
    return {p[0], p[1], p[2]};
}

template <typename Test> int CountBox(const engine::RgbaImage& image, int x0, int y0, int x1, int y1, Test test)
{
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            count += test(At(image, x, y)) ? 1 : 0;
    return count;
}

/// The login screen after a refused sign-in and the profile panel after the right one, drawn
/// offscreen against the loopback account service.
class OffscreenLoginPictures : public test::AccountServiceRun
{
  protected:
    void SetUp() override
    {
        test::AccountServiceRun::SetUp();
        if (IsSkipped())
            return;
        server.AddAccount(MakeAccount("ann", "e2e-session-SECRET"));
    }
};

TEST_F(OffscreenLoginPictures, LoginScreenWithAnErrorAndTheProfilePanel)
{
    const fs::path pictures = fs::path(MORVANE_BINARY_DIR) / "test-artefacts" / "accounts";
    fs::create_directories(pictures);
    const fs::path login = pictures / "login-error.png";
    const fs::path profile = pictures / "profile.png";
    const std::string script = std::string("wait-scene MainNew 10\nwait-database\nwait-online\nseconds 1\n") +
                               "type " + kForm + "UserNameInput ann\ntype " + kForm + "PasswordInput wrong\n" +
                               "key enter\nwait-text Incorrect user name or password.\nseconds 0.7\n" +
                               "screenshot " + login.string() + "\ntype " + kForm + "PasswordInput " + kPassword +
                               "\nkey enter\nexpect-user ann\nwait-text Show this screen after signing in\n" +
                               "click MainMenuCanvas/ProfileSelectionView/CloseButton\nseconds 1\n" +
                               "click MainMenuCanvas/Header/ProfileButton\nseconds 0.7\nscreenshot " +
                               profile.string() + "\nquit\n";
    const auto run = RunScript(script, "--offscreen");
    if (run.output.find("cannot draw") != std::string::npos)
        GTEST_SKIP() << "no offscreen drawing on this machine: " << run.output;
    ASSERT_EQ(run.exitStatus, 0) << run.output;

    const auto error = engine::PngFile::Read(login);
    ASSERT_TRUE(error && error->width == 1280 && error->height == 720);
    const auto reddish = [](Rgb c) { return c.r > c.g + 40 && c.r > c.b + 40; };
    const auto warning = [](Rgb c) { return c.r > 200 && c.g > 130 && c.g < 200 && c.b < 110; };
    // Both inputs (392..888 across, 176..232 and 244..300 down) turn red; the message below them
    // is drawn in the warning colour.
    EXPECT_GT(CountBox(*error, 400, 180, 880, 228, reddish), 15000);
    EXPECT_GT(CountBox(*error, 400, 248, 880, 296, reddish), 15000);
    EXPECT_GT(CountBox(*error, 392, 364, 888, 412, warning), 200);
    // The card covers the menu: its left neighbour is the dimmed background, not the card.
    EXPECT_EQ(CountBox(*error, 392, 100, 888, 170, reddish), 0) << "only the inputs are red";

    const auto panel = engine::PngFile::Read(profile);
    ASSERT_TRUE(panel && panel->width == 1280 && panel->height == 720);
    const auto accent = [](Rgb c) { return c.g > 160 && c.r < 90 && c.b > 90 && c.b < 160; };
    const auto light = [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; };
    const auto coloured = [](Rgb c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 60; };
    // The profile picture (752..840, 84..172) carries a palette colour; the name beside it is
    // written in light letters; the log-out button at the bottom, under the statistics button,
    // carries the accent colour.
    EXPECT_GT(CountBox(*panel, 756, 88, 836, 168, coloured), 5000);
    EXPECT_GT(CountBox(*panel, 860, 90, 1100, 126, light), 100);
    EXPECT_GT(CountBox(*panel, 760, 652, 1240, 692, accent), 15000);
    // The menu on the left lies under the dimmed background.
    EXPECT_EQ(CountBox(*panel, 40, 200, 600, 600, accent), 0);
}

} // namespace
