/*
 * Scripts the application through losing and regaining its device and through the club sensor
 * screens, keeping pictures along the way. A test passes its script to RunPictures, which runs it
 * offscreen and notes in a flag whether drawing was possible; the test must look at that flag
 * before it judges the exit status. Most expectations are script commands, so a failed one shows
 * up in the exit status, and only the connection dot is also measured in the pictures, by
 * LightPixels.
 */
#include "engine/render/PngFile.h"
#include "support/ExecutableRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{

namespace fs = std::filesystem;

/// The launch monitor's indicators and the second-device screens, driven by presses and drawn
/// offscreen; the pictures go to test-artefacts/link.
class LinkIndicatorsEndToEndTest : public test::ExecutableRun
{
  protected:
    // Creates the folder on every call, so it exists before a script that writes into it is
    // started, whichever helper asks first.
    static fs::path Pictures()
    {
        const fs::path pictures = fs::path(MORVANE_BINARY_DIR) / "test-artefacts" / "link";
        fs::create_directories(pictures);
        return pictures;
    }
    static std::string Screenshot(const std::string& name)
    {
        return "screenshot " + (Pictures() / name).string() + "\n";
    }
    test::RunResult RunPictures(const std::string& script)
    {
        auto run = RunScript(script, "--offscreen");
        // Only recorded here, because GTEST_SKIP would leave just the function it stands in; the
        // test body has to do the skipping itself.
        if (run.output.find("cannot draw") != std::string::npos)
            skipped = true;
        return run;
    }
    /// Counts the light pixels of a box (the dot's chip is light on the dark header).
    static int LightPixels(const engine::RgbaImage& image, int x0, int y0, int x1, int y1)
    {
        // The box is half open: x1 and y1 lie outside it, so 530, 82, 840, 106 covers 310 by 24,
        // or 7440 pixels. It must lie within the picture.
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
            {
                const auto* p = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
                // All three channels must exceed 200, so a bright but coloured pixel such as (90,
                // 220, 60) is not counted.
                count += p[0] > 200 && p[1] > 200 && p[2] > 200 ? 1 : 0;
            }
        return count;
    }

    // GoogleTest builds a new fixture object for each test, so the flag starts false every time.
    bool skipped = false;
};

// Takes the device off and on twice, first in the menu and then in the range, and expects the
// texts to follow each change.
TEST_F(LinkIndicatorsEndToEndTest, DotPillAndNoticeFollowTheUnitOffAndOnInTheMenuAndTheRange)
{
    // The two half-second waits put the first picture about a second after the connection is seen,
    // while the label still shows; the further 5.5 seconds outlast its five.
    const auto run = RunPictures(
        "expect-device connected\nseconds 0.5\n"
        "click MainMenuCanvas/LoginScreenView/Form/Card/ContinueAsGuestButton\nseconds 0.5\n"
        "expect-text Direct Mode\nexpect-text Connected\n" +
        Screenshot("menu-connected.png") +
        // The dot's label clears itself five seconds after the link came up.
        "seconds 5.5\nexpect-no-text Connected\n" + Screenshot("menu-connected-later.png") +
        "device off\nexpect-device disconnected 10\nseconds 0.5\n"
        "expect-text Searching…\nexpect-text Looking for launch monitor…\n"
        "expect-text Searching for launch monitor…\n" +
        Screenshot("menu-unit-off.png") +
        "click MainMenuCanvas/UnitDisconectedPopup/Card/CloseButton\nseconds 0.2\n"
        "device on\nexpect-device connected 40\nseconds 0.5\nexpect-text Direct Mode\nexpect-text Connected\n" +
        "range practice\nwait-state TAKE_SHOT 15\nseconds 2\n"
        "click RangeHudCanvas/HUDView/PauseButton\nframes 40\n" +
        Screenshot("range-pause-connected.png") +
        "device off\nexpect-device disconnected 10\nseconds 0.5\n"
        "expect-text Looking for launch monitor…\nexpect-text Searching for launch monitor…\n" +
        Screenshot("range-unit-off.png") +
        "device on\nexpect-device connected 40\nseconds 0.5\nexpect-no-text Searching for launch monitor…\n"
        "expect-text Direct Mode\nquit\n");
    // Comes before the exit status check, so a machine that cannot draw skips the test whatever
    // status the run ended with.
    if (skipped)
        GTEST_SKIP() << "no offscreen drawing on this machine";
    ASSERT_EQ(run.exitStatus, 0) << run.output;

    // Read only once the run has succeeded: the folder is not emptied beforehand and may hold
    // pictures of an earlier run.
    const auto connected = engine::PngFile::Read(Pictures() / "menu-connected.png");
    const auto later = engine::PngFile::Read(Pictures() / "menu-connected-later.png");
    ASSERT_TRUE(connected && later);
    // The dot's chip under the pill is there while it speaks and gone once it cleared.
    EXPECT_GT(LightPixels(*connected, 530, 82, 840, 106), 3000);
    // The limits stand far apart: of 7440 pixels, more than 3000 is over 40 percent, fewer than 50
    // is under 1 percent.
    EXPECT_LT(LightPixels(*later, 530, 82, 840, 106), 50);
}

// Reaches the sensor's instructions by two routes, through the source selection and by the direct
// button, and checks that the earlier screen has closed before taking the second.
TEST_F(LinkIndicatorsEndToEndTest, SecondDeviceScreensOpenFromTheClubDataScreen)
{
    const std::string sheet = "RangeHudCanvas/ClubDataView/Background/";
    const auto run = RunPictures(
        "wait-scene MainNew 10\n" + test::kContinueAsGuest + "range practice\nwait-state TAKE_SHOT 10\nseconds 2\n"
        "click RangeHudCanvas/HUDView/PauseButton\nframes 40\n"
        "click RangeHudCanvas/PauseMenuPanelNew/Sheet/ShotOptimizerButton\nframes 60\n"
        "click " + sheet + "SettingsButton\nframes 20\n"
        "expect-text Club data source\nexpect-text Sensor not connected\n" +
        Screenshot("dervix-selection.png") +
        "click RangeHudCanvas/DervixSelectionScreen/Card/DervixSensorButton\nframes 20\n"
        "expect-text Dervix club sensor\nexpect-no-text Sensor connected and ready\n" +
        Screenshot("dervix-instructions.png") +
        // The switch moves under a press; nothing runs the link on this platform.
        "click RangeHudCanvas/DervixInstructionsView/Card/Switch\nframes 5\n"
        "click RangeHudCanvas/DervixInstructionsView/Card/CloseButton\nframes 20\n"
        "click RangeHudCanvas/DervixSelectionScreen/Card/CloseButton\nframes 20\n"
        "expect-no-text Club data source\n"
        "click " + sheet + "DervixButton\nframes 20\nexpect-text Dervix club sensor\n"
        "click RangeHudCanvas/DervixInstructionsView/Card/CloseButton\nframes 20\n"
        "expect-no-text Dervix club sensor\nquit\n");
    if (skipped)
        GTEST_SKIP() << "no offscreen drawing on this machine";
    ASSERT_EQ(run.exitStatus, 0) << run.output;
}

} // namespace
