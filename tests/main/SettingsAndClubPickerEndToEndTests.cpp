#include "support/ExecutableRun.h"
#include "support/ScreenshotPixels.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace
{

namespace fs = std::filesystem;

const std::string kPopup = "RangeHudCanvas/ClubSelectionPopup/Sheet/";
const std::string kOffset = "RangeHudCanvas/CameraOffsetView/Sheet/";

/// The start of every run: the range of the edition's emulated unit, ready for a shot.
std::string StartRange(const std::string& edition, const std::string& signIn = "")
{
    return "wait-scene MainNew 10\n"
           "wait-database\n" + test::kContinueAsGuest +
           signIn + "unit-type " + edition +
           "\n"
           "range practice\n"
           "wait-state TAKE_SHOT 10\n"
           "frames 90\n";
}

std::string Shot(const std::string& values)
{
    return "shot " + values +
           "\n"
           "wait-state WATCH_SHOT 5\n"
           "wait-state TAKE_SHOT 30\n"
           "frames 60\n";
}

std::string PickClub(const std::string& slot)
{
    return "click RangeHudCanvas/HUDView/ClubButton\n"
           "frames 5\n"
           "click " +
           kPopup + slot + "\nframes 5\n";
}

class SettingsAndClubPickerRun : public test::ExecutableRun, public ::testing::WithParamInterface<std::string>
{
};

// A catalogue pick reaches the HUD's and both numeric panels' club buttons. Comparing the 7 iron
// twice and the driver once gives 7 IRON#2, 7 IRON#3 and DRIVER#2, and picking a comparison makes
// it the current club. The camera offset follows the slider live; Reset and Cancel, and the back
// key, leave the camera where it was, only Apply keeps the new offset.
TEST_P(SettingsAndClubPickerRun, ComparisonsAndCameraOffset)
{
    const std::string script =
        StartRange(GetParam()) + "expect-club-buttons NO CLUB\n" + PickClub("ClubMatrix/Club_7I") +
        "expect-club-buttons 7 IRON\n" + Shot("120 18 1 6000 200") +
        "click RangeHudCanvas/HUDView/ClubButton\n"
        "frames 5\n"
        "click " +
        kPopup + "Compare/CompareButton\nclick " + kPopup +
        "Compare/CompareButton\n"
        "expect-comparisons 7 IRON#2,7 IRON#3\n"
        "click " +
        kPopup + "ClubMatrix/Club_DR\nframes 5\nexpect-club-buttons DRIVER\n" + Shot("160 12 -2 2500 -300") +
        "click RangeHudCanvas/HUDView/ClubButton\n"
        "frames 5\n"
        "click " +
        kPopup +
        "Compare/CompareButton\n"
        "expect-comparisons 7 IRON#2,7 IRON#3,DRIVER#2\n"
        "click " +
        kPopup +
        "Compare/Compare2\n"
        "frames 5\n"
        "expect-club-buttons 7 IRON#3\n"
        "click RangeHudCanvas/HUDView/PauseButton\n"
        "frames 40\n"
        "click RangeHudCanvas/PauseMenuPanelNew/Sheet/SettingsButton\n"
        "frames 40\n"
        "camera-offset open\n"
        "frames 5\n"
        "camera-offset drag 0.2\n"
        "expect-camera-offset 0.2\n"
        "click " +
        kOffset +
        "ResetButton\n"
        "expect-camera-offset 0.5\n"
        "camera-offset drag 0.9\n"
        "click " +
        kOffset +
        "CancelButton\n"
        "frames 5\n"
        "expect-camera-offset 0.5\n"
        // The offset popup hides every screen: the settings are opened again for it.
        "open-settings\n"
        "camera-offset open\n"
        "frames 5\n"
        "camera-offset drag 0.1\n"
        "key back\n"
        "frames 5\n"
        "expect-camera-offset 0.5\n"
        // The offset popup hides every screen: the settings are opened again for it.
        "open-settings\n"
        "camera-offset open\n"
        "frames 5\n"
        "camera-offset drag 0.7\n"
        "click " +
        kOffset +
        "ApplyButton\n"
        "frames 5\n"
        "expect-camera-offset 0.7\n";
    const auto run = RunScript(script);
    ASSERT_EQ(run.exitStatus, 0) << run.output;
}

// A signed-in user's changes are stored in the user's record at once and come back after a
// restart: wind, a decimal temperature (1.5 °F is kept as 1), altitude, camera view and offset.
// The bag's club, stored in the first run, is picked from the bag tab in the second.
TEST_P(SettingsAndClubPickerRun, SettingsOfASignedInUserSurviveARestart)
{
    const std::string first = StartRange(GetParam(), "sign-in 1\nstore-bag-club 7I ACME BLADE\n") +
                              "open-settings\n"
                              "frames 40\n"
                              "set-setting wind-direction 3\n"
                              "set-setting temperature 1.5\n"
                              "expect-setting temperature 2\n"
                              "set-setting altitude 1200\n"
                              "camera-view Dynamic\n"
                              "expect-camera-view Dynamic\n"
                              "expect-stored-setting wind-direction NORTH_EAST\n"
                              "expect-stored-setting temperature 1\n"
                              "expect-stored-setting altitude 1200\n"
                              "expect-stored-setting camera Dynamic\n"
                              "camera-offset open\n"
                              "frames 5\n"
                              "camera-offset drag 0.8\n"
                              "expect-camera-offset 0.8 0.5\n"
                              "click " +
                              kOffset +
                              "ApplyButton\n"
                              "frames 5\n"
                              "expect-camera-offset 0.8 0.8\n";
    const auto stored = RunScript(first);
    ASSERT_EQ(stored.exitStatus, 0) << stored.output;

    const std::string second = StartRange(GetParam(), "sign-in 1\nexpect-stored-setting wind-direction NORTH_EAST\n") +
                               "expect-setting wind-direction 3\n"
                               "expect-setting temperature 1\n"
                               "expect-setting altitude 1200\n"
                               "expect-camera-view Dynamic\n"
                               "expect-camera-offset 0.8 0.8\n"
                               "click RangeHudCanvas/HUDView/ClubButton\n"
                               "frames 5\n"
                               "click " +
                               kPopup +
                               "Tabs/CustomBagTab\n"
                               "frames 5\n"
                               "click " +
                               kPopup +
                               "CustomBag/BagList/BagItem1\n"
                               "frames 5\n"
                               "expect-club-buttons 7 IRON\n";
    const auto restored = RunScript(second);
    ASSERT_EQ(restored.exitStatus, 0) << restored.output;
}

INSTANTIATE_TEST_SUITE_P(Editions, SettingsAndClubPickerRun, ::testing::Values("first", "newer"),
                         [](const auto& info) { return info.param; });

/// Texts and controls stand well above the panel's dark surface: brighter than this in every
/// channel.
constexpr int kAboveSurface = 110;

/// Pixels of the range's grass (green above red and blue) in a rectangle given from the bottom-left.
int GrassPixels(const unsigned char* rgba, int width, int height, int x0, int y0, int w, int h)
{
    return test::CountPixels(rgba, width, height, x0, y0, w, h,
                             [](const unsigned char* p) { return p[1] > p[0] + 20 && p[1] > p[2] + 20; });
}

class OffscreenSettingsPicture : public test::ExecutableRun, public ::testing::WithParamInterface<std::string>
{
};

// The settings panel (820 x 700 at the right edge of the 1280 x 720 picture) after the pause
// menu's settings button: its title beside the close button and the caption of every row of both
// columns are drawn, and the range stays visible left of the panel.
TEST_P(OffscreenSettingsPicture, EveryRowShowsItsCaption)
{
    const fs::path pictures = fs::path(MORVANE_BINARY_DIR) / "test-artefacts" / "settings";
    fs::create_directories(pictures);
    const fs::path picture = pictures / ("settings-" + GetParam() + ".png");
    fs::remove(picture);
    const std::string script = StartRange(GetParam()) +
                               "click RangeHudCanvas/HUDView/PauseButton\n"
                               "frames 40\n"
                               "click RangeHudCanvas/PauseMenuPanelNew/Sheet/SettingsButton\n"
                               "frames 60\n"
                               "screenshot " +
                               picture.string() + "\nframes 2\n";
    const auto run = RunScript(script, "--offscreen");
    if (run.output.find("cannot draw") != std::string::npos)
        GTEST_SKIP() << "no offscreen drawing on this machine: " << run.output;
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    int width = 0;
    int height = 0;
    const test::RgbaPixels pixels = test::LoadRgba(picture, width, height);
    ASSERT_NE(pixels, nullptr) << picture;
    ASSERT_EQ(width, 1280);
    ASSERT_EQ(height, 720);
    // The panel's left edge, its top, and the rows' layout: 58 pixels apart from 84 below the top.
    const int left = 1280 - 820;
    const int top = 720 - 10;
    EXPECT_GT(test::BrightPixels(pixels.get(), width, height, 1280 - 84 - 300, top - 64, 300, 44, kAboveSurface), 60)
        << "no title";
    EXPECT_GT(GrassPixels(pixels.get(), width, height, 0, 240, 400, 80), 16000) << "the range is not drawn";
    for (int column = 0; column < 2; ++column)
    {
        const int rows = column == 0 ? 9 : 7;
        for (int row = 0; row < rows; ++row)
        {
            const int x = left + 20 + column * 410;
            const int y = top - 84 - row * 58 - 50;
            EXPECT_GT(test::BrightPixels(pixels.get(), width, height, x, y + 5, 180, 40, kAboveSurface), 15)
                << "row " << row << " of column " << column << " shows no caption";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, OffscreenSettingsPicture, ::testing::Values("first", "newer"),
                         [](const auto& info) { return info.param; });

class SettingsListRun : public test::ExecutableRun
{
};

// The back key closes an open list and only the list: its blocker goes with it, so the next press
// reaches the row beneath, and a later back leaves the settings screen.
TEST_F(SettingsListRun, TheBackKeyClosesAnOpenListAndNothingElse)
{
    const std::string rows = "RangeHudCanvas/GameSettings/Panel/";
    const auto run = RunScript(StartRange("newer") +
                               "click RangeHudCanvas/HUDView/PauseButton\nseconds 0.6\n"
                               "click RangeHudCanvas/PauseMenuPanelNew/Sheet/SettingsButton\nseconds 0.6\n"
                               "click " +
                               rows + "Tracers/Dropdown\nseconds 0.3\nkey back\nseconds 0.5\nclick " + rows +
                               "Humidity/Dropdown\nseconds 0.3\n"
                               // Back presses further apart than a double press.
                               "wall-seconds 0.6\nkey back\nseconds 0.5\nwall-seconds 0.6\nkey back\nseconds 0.6\n"
                               "expect-scene RidadazAzedeZeravi\n");
    EXPECT_EQ(run.exitStatus, 0) << run.output;
}

} // namespace
