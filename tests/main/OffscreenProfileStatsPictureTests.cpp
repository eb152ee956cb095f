#include "engine/render/PngFile.h"
#include "support/ExecutableRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{

namespace fs = std::filesystem;

using OffscreenProfileStatsPicture = test::ExecutableRun;

/// Accent-green pixels in a box given from the picture's top-left.
int GreenPixels(const engine::RgbaImage& image, int x0, int y0, int x1, int y1)
{
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
        {
            const auto* p = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
            count += p[1] > 150 && p[0] < 120 && p[2] < 160 ? 1 : 0;
        }
    return count;
}

TEST_F(OffscreenProfileStatsPicture, MonthlyPracticeLineAndTheChosenCategorysAccent)
{
    const fs::path pictures = fs::path(MORVANE_BINARY_DIR) / "test-artefacts" / "history";
    fs::create_directories(pictures);
    const fs::path file = pictures / "profile-stats-months.png";
    // Two practice activities a second apart, both in the current month.
    const auto run = RunScript("wait-scene MainNew 10\nwait-database\n" +
                               test::kContinueAsGuest + "sign-in 1 account-1\nsave-shots 1\nwall-seconds 1.2\n"
                               "save-shots 1\nopen-profile-stats months practice\nseconds 1\nscreenshot " +
                                   file.string() + "\nquit\n",
                               "--offscreen");
    if (run.output.find("cannot draw") != std::string::npos)
        GTEST_SKIP() << "no offscreen drawing on this machine: " << run.output;
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    ASSERT_NE(run.output.find("months practice 2,0,0,0,0,0,0,0"), std::string::npos) << run.output;

    const auto picture = engine::PngFile::Read(file);
    ASSERT_TRUE(picture && picture->width == 1280 && picture->height == 720);
    // The practice block's accent bar has faded in; the overall block's has faded out.
    EXPECT_GT(GreenPixels(*picture, 64, 130, 70, 260), 500);
    EXPECT_EQ(GreenPixels(*picture, 64, 470, 70, 600), 0);
    // The line: the current month's point stands above the zero rule at the left, the oldest month
    // lies on it at the right, and nothing is drawn above the first point's height.
    EXPECT_GT(GreenPixels(*picture, 548, 518, 568, 538), 100);
    EXPECT_GT(GreenPixels(*picture, 1124, 532, 1144, 552), 100);
    EXPECT_EQ(GreenPixels(*picture, 520, 190, 1170, 510), 0);
}

} // namespace
