#include "engine/render/PngFile.h"
#include "support/ExecutableRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{

namespace fs = std::filesystem;

using OffscreenChallengePlayPicture = test::ExecutableRun;

struct Rgb
{
    int r, g, b;
};

/// Pixels passing `test` in a box given from the picture's top-left.
template <typename Test> int Count(const engine::RgbaImage& image, int x0, int y0, int x1, int y1, Test test)
{
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
        {
            const auto* p = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
            count += test(Rgb{p[0], p[1], p[2]}) ? 1 : 0;
        }
    return count;
}

bool Light(Rgb c) { return c.r > 180 && c.g > 180 && c.b > 180; }
bool Accent(Rgb c) { return c.g > 150 && c.r < 120 && c.b < 160; }

TEST_F(OffscreenChallengePlayPicture, MiniBoardAndRoundsStripAtTheSecondTee)
{
    const fs::path pictures = fs::path(MORVANE_BINARY_DIR) / "test-artefacts" / "challenges";
    fs::create_directories(pictures);
    const fs::path file = pictures / "long-drive-in-play.png";
    // Two players in turn order: after the first player's first drive it is that player's turn
    // again, with one scored round on the strip and one leader on the board.
    const auto run = RunScript("wait-scene MainNew 10\nexpect-device connected\nseconds 0.5\n"
                               "click MainMenuCanvas/LoginScreenView/Form/Card/ContinueAsGuestButton\n"
                               "range long-drive\nwait-state OPTIONS 10\n"
                               "challenge-start multi rounds=3 order=consecutive width=100 players=guest,guest\n"
                               "wait-state TAKE_SHOT 10\nseconds 0.2\nshot 100 14 0 4000 20\n"
                               "wait-state WATCH_SHOT 5\nwait-state TAKE_SHOT 30\nseconds 0.2\n"
                               "expect-mini-board 1 Guest 1|147 YD\nexpect-rounds-strip Guest 1 147_YD|-|-\nscreenshot " +
                                   file.string() + "\nquit\n",
                               "--offscreen");
    if (run.output.find("cannot draw") != std::string::npos)
        GTEST_SKIP() << "no offscreen drawing on this machine: " << run.output;
    ASSERT_EQ(run.exitStatus, 0) << run.output;

    const auto picture = engine::PngFile::Read(file);
    ASSERT_TRUE(picture && picture->width == 1280 && picture->height == 720);
    // The board at the top right: its accent title, the leader's row written, the other rows empty.
    EXPECT_GT(Count(*picture, 964, 100, 1100, 122, Accent), 80);
    EXPECT_GT(Count(*picture, 964, 156, 1250, 178, Light), 60);
    EXPECT_EQ(Count(*picture, 964, 184, 1250, 234, Light), 0);
    // The strip at the bottom: the player's name, the first round's score, nothing in the others.
    EXPECT_GT(Count(*picture, 326, 540, 480, 570, Light), 30);
    EXPECT_GT(Count(*picture, 490, 526, 560, 556, Light), 30);
    EXPECT_EQ(Count(*picture, 566, 526, 712, 556, Light), 0);
}

} // namespace
