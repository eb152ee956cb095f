#include "support/ExecutableRun.h"

#include <gtest/gtest.h>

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
        std::string script = "wait-scene MainNew 10\n"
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
                               "expect-shot-table-rows 2\n"
                               "expect-shot-average ball-speed 148\n"
                               "shot-history-tab graph\n"
                               "shot-history-tab table\n"
                               "expect-shot-cell 1 ball-speed 150\n";
    const auto run = RunScript(script);
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_NE(run.output.find("shot history of activity"), std::string::npos) << run.output;
}

} // namespace
