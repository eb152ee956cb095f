#include "support/ExecutableRun.h"
#include "support/ScreenshotPixels.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{

/// The shot history driven end to end through the script driver.
class ShotHistoryRun : public test::ExecutableRun
{
  protected:
    /// A signed-in practice session of three 7-iron shots in the newer edition.
    static std::string PracticeSession()
    {
        std::string script = "wait-scene MainNew 10\n" + test::kContinueAsGuest +
                             "unit-type newer\n"
                             "sign-in 7 acct7\n"
                             "range practice\n"
                             "wait-state TAKE_SHOT 10\n";
        for (const char* shot : {"shot 150 12 -3.4 3000 -300\n", "shot 140 15 2 4000 500\n", "shot 145 14 1 3500 200\n"})
            script += std::string(shot) + "wait-state WATCH_SHOT 5\nwait-state TAKE_SHOT 30\n";
        return script + "frames 30\nexpect-stored-shots 3\n";
    }
};

// In the range the pause menu's history shows the running session with its averages; a per-shot
// switch and the master switch are stored and marked for synchronisation; a deleted shot leaves
// the table, the averages, the flights and the stored rows. Back in the main menu the stored
// session shows the two shots left.
TEST_F(ShotHistoryRun, PracticeHistoryIncludeSwitchesAndDeleteInTheRangeAndTheMenu)
{
    const std::string script = PracticeSession() +
                               "click RangeHudCanvas/HUDView/PauseButton\n"
                               "frames 40\n"
                               "click RangeHudCanvas/PauseMenuPanelNew/Sheet/HistoryButton\n"
                               "frames 40\n"
                               "expect-shot-blocks 1\n"
                               "expect-new-session-button shown\n"
                               "expect-shot-table-rows 3\n"
                               "expect-shot-average ball-speed 145\n"
                               "expect-shot-cell 2 ball-speed 140\n"
                               "shot-history-include 2 off\n"
                               "expect-stored-include 2 off\n"
                               "expect-shot-score-shown 2 no\n"
                               "shot-history-include-all off\n"
                               "expect-stored-activity-include off\n"
                               "expect-shot-score-shown avg 1 no\n"
                               "shot-history-include-all on\n"
                               "expect-stored-activity-include on\n"
                               "shot-history-delete 2\n"
                               "expect-shot-table-rows 2\n"
                               "expect-shot-average ball-speed 148\n"
                               "expect-shots 2\n"
                               "expect-stored-shots 2\n"
                               "shot-history-close\n"
                               "exit-range\n"
                               "wait-scene MainNew 10\n"
                               "open-shot-history\n"
                               "expect-new-session-button hidden\n"
                               "expect-shot-table-rows 2\n"
                               "expect-shot-average ball-speed 148\n"
                               "shot-history-tab graph\n"
                               "shot-history-tab table\n"
                               "expect-shot-cell 1 ball-speed 150\n";
    const auto run = RunScript(script);
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_NE(run.output.find("shot history of activity"), std::string::npos) << run.output;
}

class OffscreenShotHistoryPicture : public ShotHistoryRun
{
};

// The stored session's table drawn: each of the three rows and the average row shows its carry
// in white, the average row is labelled in the accent colour, and nothing is drawn below it.
TEST_F(OffscreenShotHistoryPicture, TheTableShowsEveryRowAndTheAverage)
{
    const auto seed = RunScript(PracticeSession() + "exit-range\nwait-scene MainNew 10\n");
    ASSERT_EQ(seed.exitStatus, 0) << seed.output;
    const std::filesystem::path pictures = std::filesystem::path(MORVANE_BINARY_DIR) / "test-artefacts" / "history";
    std::filesystem::create_directories(pictures);
    const std::filesystem::path picture = pictures / "shot-table.png";
    std::filesystem::remove(picture);
    const auto run = RunScript("wait-scene MainNew 10\n" +
                               test::kContinueAsGuest + "sign-in 7 acct7\nopen-shot-history\nframes 40\nscreenshot " +
                                   picture.string() + "\nframes 2\n",
                               "--offscreen");
    if (run.output.find("cannot draw") != std::string::npos)
        GTEST_SKIP() << "no offscreen drawing on this machine: " << run.output;
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    int width = 0;
    int height = 0;
    const test::RgbaPixels pixels = test::LoadRgba(picture, width, height);
    ASSERT_NE(pixels, nullptr) << picture;
    ASSERT_EQ(width, 1280);
    ASSERT_EQ(height, 720);
    // Rows of 40 from 294 px below the top: three shots, then the average. The carry column
    // stands at 210..322 px.
    constexpr int kWhite = 200;
    for (int row = 0; row < 4; ++row)
    {
        const int top = 294 + row * 40;
        EXPECT_GT(test::BrightPixels(pixels.get(), width, height, 230, 720 - top - 32, 70, 24, kWhite), 15)
            << "row " << row << " shows no carry";
    }
    const int accent = test::CountPixels(pixels.get(), width, height, 10, 720 - 454, 80, 40,
                                         [](const unsigned char* p) { return p[1] > 150 && p[0] < 120; });
    EXPECT_GT(accent, 15) << "the average row is not labelled";
    EXPECT_EQ(test::BrightPixels(pixels.get(), width, height, 210, 20, 890, 230, kWhite), 0)
        << "something is drawn below the table";
}

} // namespace
