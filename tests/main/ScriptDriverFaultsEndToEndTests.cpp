#include "support/ExecutableRun.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace
{

/// Faults of the script driver itself, each shown by the run that met it.
class ScriptDriverFaults : public test::ExecutableRun
{
  protected:
    static std::string Swing() { return "shot 150 12 -3.4 3000 -300\n"; }
    /// A swing and the wait until its ball has come to rest.
    static std::string Played() { return Swing() + "wait-state WATCH_SHOT 5\nwait-state TAKE_SHOT 30\n"; }

    void ExpectRefused(const test::RunResult& run, const std::string& message)
    {
        EXPECT_EQ(run.exitStatus, 1) << run.output;
        EXPECT_NE(run.output.find(message), std::string::npos) << run.output;
    }
};

// Two back presses on the main menu end the application; a picture asked for afterwards is
// refused and the run ends cleanly instead of crashing when the drawer answers at shutdown.
TEST_F(ScriptDriverFaults, AScreenshotAfterTheBackKeyQuitIsRefusedWithoutACrash)
{
    const auto run = RunScript("wait-scene MainNew 10\n" + test::kContinueAsGuest +
                                   "seconds 1\nkey back\nframes 2\nkey back\nframes 2\nscreenshot " +
                                   (Dir() / "late.png").string() + "\n",
                               "--offscreen");
    if (run.output.find("cannot draw") != std::string::npos)
        GTEST_SKIP() << "no offscreen drawing on this machine: " << run.output;
    ExpectRefused(run, "no frame was drawn (the run has ended)");
}

// A range opened from the main menu's button counts its completed shots as one opened with
// `range`; a swing the range turns away as a repeat of the previous one fails `shot`.
TEST_F(ScriptDriverFaults, ShotsOfAMenuOpenedRangeCountAndARepeatIsRefused)
{
    const std::string start = "wait-scene MainNew 10\nexpect-device connected\n" + test::kContinueAsGuest +
                              "click MainMenuCanvas/Modes/PracticeCard/PracticeButton\n"
                              "wait-scene RidadazAzedeZeravi 20\nwait-state TAKE_SHOT 20\n";
    const auto counted = RunScript(start + "expect-completed 0\n" + Played() + "expect-completed 1\n");
    EXPECT_EQ(counted.exitStatus, 0) << counted.output;

    const auto repeated = RunScript(start + Played() + Swing());
    ExpectRefused(repeated, "line 11: shot: the range did not take the shot: it repeats the previous shot");
}

// The history list and a stored shot history open for ids as the application makes them (from
// the clock, near two thousand million) and however long the list takes to read.
TEST_F(ScriptDriverFaults, AStoredSessionOpensByItsOwnActivityId)
{
    const auto seed = RunScript("wait-scene MainNew 10\n" + test::kContinueAsGuest + "sign-in 7 acct7\nrange practice\nwait-state TAKE_SHOT 10\n" +
                                Played() + "frames 30\nexpect-stored-shots 1\nexit-range\n"
                                          "wait-scene MainNew 10\nopen-shot-history\n");
    ASSERT_EQ(seed.exitStatus, 0) << seed.output;
    std::smatch found;
    ASSERT_TRUE(std::regex_search(seed.output, found, std::regex("shot history of activity (\\d+)"))) << seed.output;
    const std::string id = found[1];
    ASSERT_GT(id.size(), 6u) << "ids are made from the clock";

    const auto run = RunScript("wait-scene MainNew 10\n" + test::kContinueAsGuest + "sign-in 7 acct7\nopen-history\nopen-shot-history " + id + "\n");
    EXPECT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_NE(run.output.find("shot history of activity " + id), std::string::npos) << run.output;
}

TEST_F(ScriptDriverFaults, HelpNamesEveryRangeMode)
{
    const auto help = Run({"--help"});
    ASSERT_EQ(help.exitStatus, 0) << help.output;
    const auto line = help.output.find("range MODE");
    ASSERT_NE(line, std::string::npos) << help.output;
    const std::string usage = help.output.substr(line, help.output.find("wait-state", line) - line);
    for (const char* mode : {"practice", "long-drive", "closest-to-pin", "target-practice", "skills-assessment",
                             "bag-mapping", "wedge-matrix"})
        EXPECT_NE(usage.find(mode), std::string::npos) << mode << " missing from: " << usage;
}

} // namespace
