/*
 * Plays the practice range through script runs of the executable and checks its HUD in two ways:
 * expect- commands compare tiles, texts and counters while the run goes on, and a saved screenshot
 * is searched for bright pixels afterwards. Both tests take an Edition, whose unit type goes into
 * the script before the range is opened. The commands build on each other, so a shot, click or
 * delete added in the middle changes the numbers that later commands expect.
 */
#include "support/ExecutableRun.h"
#include "support/ScreenshotPixels.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace
{

namespace fs = std::filesystem;

// One test parameter. The unit type also becomes the last part of the test's name, so it has to be
// unique among the values and made of letters and digits only.
struct Edition
{
    std::string unitType;    // the emulated unit's edition
    std::string staticPanel; // the numeric panel the pause menu opens for it
};

/// The range HUD driven end to end through the script driver, once per unit edition.
class RangeHudRun : public test::ExecutableRun, public ::testing::WithParamInterface<Edition>
{
};

// After each shot: tiles at zero while the ball flies, then the fade-in counts them up to the
// shot's values (side angle -3.4 shows 3, side spin -300 shows 300); browsing moves the shot
// number; a replay keeps the selection; one delete is reported to the game once; the numeric
// button opens the edition's panel; the exit panel opened twice runs each action once per click.
TEST_P(RangeHudRun, ShotCycleBrowsingReplayDeletePauseRoutesAndExitPanel)
{
    const Edition& edition = GetParam();
    // Neighbouring literals are joined by the compiler and the edition's values are added between
    // them, so each command has to keep its own line end or the next one runs into it. The numeric
    // panel is expected to show 150, not 140, because the second shot was deleted before the panel
    // is opened and the first is the one left. The shot count stays at 2 over the replay and falls
    // to 1 only with the delete.
    const std::string script = "wait-scene MainNew 10\n" + test::kContinueAsGuest +
                               "unit-type " +
                               edition.unitType +
                               "\n"
                               "range practice\n"
                               "wait-state TAKE_SHOT 10\n"
                               "shot 150 12 -3.4 3000 -300\n"
                               "wait-state WATCH_SHOT 5\n"
                               "expect-tile RangeHudCanvas/HUDView/NumericCard/BallSpeed 0\n"
                               "wait-state TAKE_SHOT 30\n"
                               "frames 60\n"
                               "expect-fade-ins 1\n"
                               "expect-selected 1\n"
                               "expect-tile RangeHudCanvas/HUDView/NumericCard/BallSpeed 150\n"
                               "expect-tile RangeHudCanvas/HUDView/NumericCard/SideAngle 3\n"
                               "expect-tile RangeHudCanvas/HUDView/NumericCard/SideSpin 300\n"
                               "expect-text 1      1\n"
                               "shot 140 15 2 4000 500\n"
                               "wait-state WATCH_SHOT 5\n"
                               "wait-state TAKE_SHOT 30\n"
                               "frames 60\n"
                               "expect-fade-ins 2\n"
                               "expect-selected 2\n"
                               "expect-tile RangeHudCanvas/HUDView/NumericCard/BallSpeed 140\n"
                               "expect-text 2      2\n"
                               "click RangeHudCanvas/HUDView/ShotBrowser/PrevShot\n"
                               "expect-selected 1\n"
                               "expect-text 1      2\n"
                               "click RangeHudCanvas/HUDView/ShotBrowser/NextShot\n"
                               "expect-selected 2\n"
                               "click RangeHudCanvas/HUDView/ShotBrowser/ReplayShot\n"
                               "wait-state WATCH_SHOT 10\n"
                               "wait-state TAKE_SHOT 30\n"
                               "frames 60\n"
                               "expect-shots 2\n"
                               "expect-selected 2\n"
                               "expect-tile RangeHudCanvas/HUDView/NumericCard/BallSpeed 140\n"
                               "click RangeHudCanvas/HUDView/ShotBrowser/DeleteShot\n"
                               "frames 5\n"
                               "expect-shots 1\n"
                               "expect-removed 1\n"
                               "expect-selected 1\n"
                               "expect-text 1      1\n"
                               "click RangeHudCanvas/HUDView/PauseButton\n"
                               "frames 40\n"
                               "click RangeHudCanvas/PauseMenuPanelNew/Sheet/NumericButton\n"
                               "frames 60\n"
                               "expect-tile RangeHudCanvas/" +
                               edition.staticPanel +
                               "/Background/BallSpeed 150\n"
                               "click RangeHudCanvas/" +
                               edition.staticPanel +
                               "/Background/Close\n"
                               "frames 40\n"
                               "click RangeHudCanvas/PauseMenuPanelNew/Sheet/HistoryButton\n"
                               "frames 40\n"
                               "key back\n"
                               "frames 40\n"
                               "click RangeHudCanvas/PauseMenuPanelNew/Sheet/ShotOptimizerButton\n"
                               "click RangeHudCanvas/PauseMenuPanelNew/Sheet/SettingsButton\n"
                               "click RangeHudCanvas/PauseMenuPanelNew/Sheet/ResumeButton\n"
                               "frames 40\n"
                               "exit-panel\n"
                               "frames 5\n"
                               "click RangeHudCanvas/GameExitPanel/Sheet/NewGameButton\n"
                               "click RangeHudCanvas/GameExitPanel/Sheet/Close\n"
                               "exit-panel\n"
                               "frames 5\n"
                               "click RangeHudCanvas/GameExitPanel/Sheet/RepeatButton\n"
                               "expect-exit-actions 1 1 0\n"
                               "click RangeHudCanvas/GameExitPanel/Sheet/Close\n"
                               "click RangeHudCanvas/HUDView/PauseButton\n"
                               "frames 40\n"
                               "click RangeHudCanvas/PauseMenuPanelNew/Sheet/ExitButton\n"
                               "wait-scene MainNew 10\n";
    // This run compares values and takes no picture, so it goes without the offscreen option and
    // has no skip for machines that cannot draw.
    const auto run = RunScript(script);
    ASSERT_EQ(run.exitStatus, 0) << run.output;
}

// Gives the tests names ending in /first and /newer. The prefix can be the same as in the second
// list below because the suite's name follows it.
INSTANTIATE_TEST_SUITE_P(Editions, RangeHudRun,
                         ::testing::Values(Edition{"first", "NumericDisplayStatic"},
                                           Edition{"newer", "NumericDisplayStaticDARudi"}),
                         [](const auto& info) { return info.param.unitType; });

/// Value texts are white: brighter than this in every channel.
constexpr int kWhiteText = 200;

// A suite of its own lets a test filter pick or leave out the runs that need drawing, apart from
// the value checks above.
class OffscreenRangeHudPictures : public test::ExecutableRun, public ::testing::WithParamInterface<Edition>
{
};

// The picture after a shot: each of the twelve tiles of the numeric card shows its number.
// The card sits at the bottom centre of the 1280 x 720 picture, 6 x 2 tiles of 196 x 92.
TEST_P(OffscreenRangeHudPictures, EveryTileShowsItsNumberAfterAShot)
{
    const Edition& edition = GetParam();
    // The folder is a fixed one in the build tree, and the edition is part of each file name, so
    // the two instances do not overwrite each other's pictures.
    const fs::path pictures = fs::path(MORVANE_BINARY_DIR) / "test-artefacts" / "range-hud";
    fs::create_directories(pictures);
    const fs::path hud = pictures / ("hud-" + edition.unitType + ".png");
    const fs::path panel = pictures / ("numeric-panel-" + edition.unitType + ".png");
    // A picture left by an earlier run would pass the pixel check even if this run saved none.
    // Removing a file that does not exist is no error, so the first run passes here too.
    fs::remove(hud);
    // The shot is the same as the first one in the value test, which finds the tiles at their
    // final values after 60 frames; the picture is taken after the same wait.
    const std::string script = "wait-scene MainNew 10\n" + test::kContinueAsGuest +
                               "unit-type " +
                               edition.unitType +
                               "\n"
                               "range practice\n"
                               "wait-state TAKE_SHOT 10\n"
                               "shot 150 12 -3.4 3000 -300\n"
                               "wait-state WATCH_SHOT 5\n"
                               "wait-state TAKE_SHOT 30\n"
                               "frames 60\n"
                               "screenshot " +
                               hud.string() +
                               "\n"
                               "click RangeHudCanvas/HUDView/PauseButton\n"
                               "frames 40\n"
                               "click RangeHudCanvas/PauseMenuPanelNew/Sheet/NumericButton\n"
                               "frames 90\n"
                               "screenshot " +
                               panel.string() +
                               "\n"
                               "frames 2\n";
    const auto run = RunScript(script, "--offscreen");
    // Comes before the exit status check, so that a machine without drawing counts as skipped and
    // not as failed. The skip returns from the test body, and no picture is looked for.
    if (run.output.find("cannot draw") != std::string::npos)
        GTEST_SKIP() << "no offscreen drawing on this machine: " << run.output;
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    int width = 0;
    int height = 0;
    // Fills in width and height and returns an owning pointer, which keeps the pixels alive until
    // the end of the test. It has to be checked for null before the loop reads from it.
    const test::RgbaPixels pixels = test::LoadRgba(hud, width, height);
    ASSERT_NE(pixels, nullptr) << hud;
    // The positions below are fixed pixel coordinates, so a picture of another size has to stop
    // the test before the loop looks in the wrong places.
    ASSERT_EQ(width, 1280);
    ASSERT_EQ(height, 720);
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 6; ++column)
        {
            // Tiles repeat every 198 pixels, two more than their width. The searched area starts
            // 20 pixels inside the tile, which gives 66, 264, 462 and so on up to 1056; with a
            // width of 156 the last one ends at 1212, inside the picture.
            const int x = 38 + 8 + column * 198 + 20;
            // The two rows start at 34 and 126. At 50 pixels high the areas cover 34 to 84 and 126
            // to 176, so a number in one row cannot count for the other.
            const int y = 16 + 8 + row * 92 + 10;
            // Counts bright pixels and does not read the digits; the values themselves are
            // compared in the test above. A failed expectation does not end the loop, so one run
            // names each tile that stays empty.
            EXPECT_GT(test::BrightPixels(pixels.get(), width, height, x, y, 156, 50, kWhiteText), 40)
                << "tile " << column << ", " << row << " shows no number";
        }
    EXPECT_TRUE(fs::exists(panel));
}

// GoogleTest reports a parameterised suite that has no values as a failure, so this suite needs
// its own list. An edition added above has to be added here as well to get its pictures checked.
INSTANTIATE_TEST_SUITE_P(Editions, OffscreenRangeHudPictures,
                         ::testing::Values(Edition{"first", "NumericDisplayStatic"},
                                           Edition{"newer", "NumericDisplayStaticDARudi"}),
                         [](const auto& info) { return info.param.unitType; });

} // namespace
