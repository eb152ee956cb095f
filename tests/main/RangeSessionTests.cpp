#include "support/ExecutableRun.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

int Occurrences(const std::string& text, const std::string& what)
{
    int count = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++count;
    return count;
}

/// A free-practice session driven through the executable's script driver against the emulated
/// launch monitor, each run in its own data folder.
class RangeSessionTest : public test::ExecutableRun
{
  protected:
    void SetUp() override
    {
        ExecutableRun::SetUp();
        // The checks below read the log entries, so the run echoes them to the terminal.
        SetRunEnvironment("MORVANE_LOG_CONSOLE_ECHO", "true");
    }
};

// Arming: once when the tee is moved (MOVE_TEE -> TAKE_SHOT) and once when the next turn is set
// (SET_NEXT_TURN -> PREP_TEE), so every finished shot adds two: 1, then 3, 5, 7, and 9 after the
// replay. The shot command arms the unit itself when a swing finds it disarmed (during the flight
// and after the repeated swing); those armings are the golfer's, not the loop's.
TEST_F(RangeSessionTest, FreePracticeWithTheEmulatedLaunchMonitor)
{
    // The run starts with the splash, which opens the main menu once by itself.
    const auto run = RunScript("wait-scene MainNew 10\n" + test::kContinueAsGuest +
                               "range practice\n"
                               "wait-state TAKE_SHOT 10\n"
                               "expect-arms 1\n"
                               "# first swing\n"
                               "shot 150 12 0 3000 300\n"
                               "wait-state WATCH_SHOT 5\n"
                               "# a swing while the ball flies is dropped\n"
                               "shot 120 14 0 5000 150 refused\n"
                               "expect-shots 1\n"
                               "wait-state TAKE_SHOT 30\n"
                               "expect-completed 1\n"
                               "expect-arms 3\n"
                               "# the same swing again is a repeat and is dropped\n"
                               "shot 150 12 0 3000 300 refused\n"
                               "frames 30\n"
                               "expect-state TAKE_SHOT\n"
                               "expect-shots 1\n"
                               "# second and third swings\n"
                               "shot 140 15 2 4000 -200\n"
                               "wait-state WATCH_SHOT 5\n"
                               "wait-state TAKE_SHOT 30\n"
                               "expect-shots 2\n"
                               "expect-completed 2\n"
                               "expect-arms 5\n"
                               "shot 100 20 -1 6000 400\n"
                               "wait-state WATCH_SHOT 5\n"
                               "wait-state TAKE_SHOT 30\n"
                               "expect-shots 3\n"
                               "expect-completed 3\n"
                               "expect-arms 7\n"
                               "# a replay flies again without being stored or broadcast\n"
                               "replay 2\n"
                               "wait-state WATCH_SHOT 5\n"
                               "wait-state TAKE_SHOT 30\n"
                               "expect-shots 3\n"
                               "expect-completed 3\n"
                               "expect-arms 9\n"
                               "delete 1\n"
                               "expect-shots 2\n"
                               "# leaving the range returns to the main menu once\n"
                               "exit-range\n"
                               "wait-state SHUTDOWN 2\n"
                               "wait-scene MainNew 10\n"
                               "seconds 2\n"
                               "expect-scene MainNew\n"
                               "expect-menu-loads 2\n");
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_EQ(Occurrences(run.output, "Shot is not valid during Quar checks. All parameters are equals."), 1)
        << run.output;
    EXPECT_EQ(Occurrences(run.output, "GameState SHUTDOWN"), 1) << run.output;
}

TEST_F(RangeSessionTest, DuringAReplayOnlyStoredShotsCanBeNamed)
{
    const auto run = RunScript("wait-scene MainNew 10\n" + test::kContinueAsGuest +
                               "range practice\n"
                               "wait-state TAKE_SHOT 10\n"
                               "shot 150 12 0 3000 300\n"
                               "wait-state WATCH_SHOT 5\n"
                               "wait-state TAKE_SHOT 30\n"
                               "replay 1\n"
                               "wait-state WATCH_SHOT 5\n"
                               "delete 4\n");
    EXPECT_EQ(run.exitStatus, 1) << run.output;
    EXPECT_NE(run.output.find("there is no shot 4 (the session holds 1)"), std::string::npos) << run.output;
}

TEST_F(RangeSessionTest, UnknownModeIsReported)
{
    const auto run = RunScript("range golf\n");
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.output.find("unknown range mode 'golf'"), std::string::npos) << run.output;
}

// The mode buttons are pressed as a golfer presses them: under the login form of the first start
// they cannot be reached, and the range stays closed.
TEST_F(RangeSessionTest, AModeButtonUnderTheLoginFormIsRefused)
{
    const auto run = RunScript("wait-scene MainNew 10\nexpect-device connected 30\nseconds 0.5\nrange wedge-matrix\n");
    EXPECT_EQ(run.exitStatus, 1) << run.output;
    EXPECT_NE(run.output.find("range: the main menu's wedge-matrix button is covered by "
                              "'MainMenuCanvas/LoginScreenView/Form'"),
              std::string::npos)
        << run.output;
}

} // namespace
