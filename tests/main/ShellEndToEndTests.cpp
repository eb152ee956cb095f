/*
 * Drives the built executable with text scripts that click through splash, menu, loading view and
 * range, and checks scenes and texts at chosen moments. Each test builds one script string, hands
 * it to RunScript and judges the returned exit status and output. The expectations sit mostly
 * inside the script, so their timing depends on the seconds and wait-state steps before them. One
 * test adds a drawing run whose screenshots are then checked as files on disk.
 */
#include "support/ExecutableRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{

namespace fs = std::filesystem;

/// Runs the built executable through the application's own flow: splash, main menu, the range
/// and back, on the emulated launch monitor.
class ShellRun : public test::ExecutableRun
{
};

// The splash fills its bar over about 1 s after 1 s of start-up work, then the menu appears; the
// practice button with a connected unit shows the loading view for 3 s before the range.
constexpr const char* kToTheMenu = "expect-scene SplashSceneNew\n"
                                   "seconds 1.5\n"
                                   "expect-scene SplashSceneNew\n"
                                   "seconds 1\n"
                                   "expect-scene MainNew\n"
                                   "expect-text Guest\n";

TEST_F(ShellRun, PracticeOnTheRangeAndBackToTheMenu)
{
    const std::string script = std::string(kToTheMenu) + "expect-device connected\n"
                                                         "seconds 0.5\nclick MainMenuCanvas/LoginScreenView/Form/Card/ContinueAsGuestButton\n"
                                                         "click MainMenuCanvas/Modes/PracticeCard/PracticeButton\n"
                                                         "seconds 0.5\n"
                                                         "expect-scene MainNew\n"
                                                         "expect-text Driving Range\n"
                                                         "seconds 2\n"
                                                         "expect-scene MainNew\n"
                                                         "seconds 2\n"
                                                         "expect-scene RidadazAzedeZeravi\n"
                                                         "shot\n"
                                                         "wait-state WATCH_SHOT 5\nwait-state TAKE_SHOT 30\n"
                                                         "shot\n"
                                                         "wait-state WATCH_SHOT 5\nwait-state TAKE_SHOT 30\n"
                                                         "shot\n"
                                                         "seconds 8\n"
                                                         "# the pause menu's exit rests while a ball flies\n"
                                                         "wait-state TAKE_SHOT 30\n"
                                                         "click RangeHudCanvas/HUDView/PauseButton\n"
                                                         "click RangeHudCanvas/PauseMenuPanelNew/Sheet/ExitButton\n"
                                                         "seconds 5\n"
                                                         "expect-scene MainNew\n";
    const auto run = RunScript(script);
    // A failed script step shows up as a non-zero exit status, so this one check covers every
    // expectation in the script; the output is attached to show which step stopped it.
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    // Finding the text once is enough here, so this proves at least one launch, not three.
    EXPECT_NE(run.output.find("Shot launched at"), std::string::npos) << run.output;
}

// The device line has to come before the menu steps. The final 4 s wait outlasts the 3 s loading
// view, so still being in MainNew shows that no load was started.
TEST_F(ShellRun, PracticeIsRefusedWhileTheLaunchMonitorIsOff)
{
    // Switched off before the menu could link to it: the modes stay refused.
    const std::string script = std::string("device off\n") + kToTheMenu +
                               "seconds 3\n"
                               "expect-device disconnected 0\n"
                               "click MainMenuCanvas/LoginScreenView/Form/Card/ContinueAsGuestButton\n"
                               "click MainMenuCanvas/Modes/PracticeCard/PracticeButton\n"
                               "expect-text Please Verify Device Connectivity\n"
                               "seconds 4\n"
                               "expect-scene MainNew\n";
    const auto run = RunScript(script);
    ASSERT_EQ(run.exitStatus, 0) << run.output;
}

/// Pictures of the four stages, kept under the build folder for a look.
class OffscreenShellPictures : public ShellRun
{
};

TEST_F(OffscreenShellPictures, SplashMenuLoadingAndRange)
{
    const fs::path pictures = fs::path(MORVANE_BINARY_DIR) / "test-artefacts" / "shell";
    fs::create_directories(pictures);
    // Returns a std::string ending in a line break, which lets the neighbouring literals be joined
    // with + and keeps each screenshot command on its own line.
    const auto shot = [&](const char* name) { return "screenshot " + (pictures / name).string() + "\n"; };
    // The first picture falls at 1.6 s, while the splash bar is still filling between about 1 s
    // and 2 s; the menu is expected at 2.6 s. Loading is caught 1.5 s into its 3 s, and the range
    // is expected at 4.5 s.
    const std::string script = "seconds 1.6\n" + shot("splash.png") +
                               "seconds 1\n"
                               "expect-scene MainNew\n"
                               "expect-device connected\n"
                               "click MainMenuCanvas/LoginScreenView/Form/Card/ContinueAsGuestButton\n" +
                               shot("main-menu.png") +
                               "click MainMenuCanvas/Modes/PracticeCard/PracticeButton\n"
                               "seconds 1.5\n" +
                               shot("loading.png") +
                               "seconds 3\n"
                               "expect-scene RidadazAzedeZeravi\n"
                               "shot\n"
                               "seconds 3\n" +
                               shot("range-after-shot.png");
    const auto run = RunScript(script, "--offscreen");
    // Tested before the exit status, because a failing status would otherwise end the test before
    // it could be skipped.
    if (run.output.find("cannot draw") != std::string::npos)
        GTEST_SKIP() << "no offscreen drawing on this machine: " << run.output;
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    // These names must match the ones passed to the shot lambda above.
    for (const char* name : {"splash.png", "main-menu.png", "loading.png", "range-after-shot.png"})
    {
        // Stops the test on a missing file, since file_size below would throw for it.
        ASSERT_TRUE(fs::exists(pictures / name)) << name;
        EXPECT_GT(fs::file_size(pictures / name), 10000u) << name << " is nearly empty";
    }
}

} // namespace
