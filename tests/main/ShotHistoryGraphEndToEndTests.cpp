#include "support/ExecutableRun.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

/// The shot history's graph tab driven end to end through the script driver, in the range.
class ShotHistoryGraphRun : public test::ExecutableRun
{
};

// Three 7-iron shots of a practice session, opened from the pause menu's history button: two
// selected rows draw two paths and no ellipse; the third adds the group's ellipse when the graph
// tab is shown again; the average row adds its path and the "AVG" button last; pressing a button
// highlights without changing what is drawn.
TEST_F(ShotHistoryGraphRun, PracticeSessionShowsPathsEllipseAndSelectedShots)
{
    std::string script = "wait-scene MainNew 10\n" + test::kContinueAsGuest +
                         "unit-type newer\n"
                         "range practice\n"
                         "wait-state TAKE_SHOT 10\n";
    for (const char* shot : {"shot 120 16 -2 6500 -400\n", "shot 124 17 1 6800 300\n", "shot 118 15 3 7000 600\n"})
        script += std::string(shot) + "wait-state WATCH_SHOT 5\nwait-state TAKE_SHOT 30\nframes 30\n";
    script += "expect-shots 3\n"
              "click RangeHudCanvas/HUDView/PauseButton\n"
              "frames 40\n"
              "click RangeHudCanvas/PauseMenuPanelNew/Sheet/HistoryButton\n"
              "frames 40\n"
              // Rows are selected in the table; the graph shows them on its tab.
              "history-select-row 1 1\n"
              "history-select-row 1 2\n"
              "shot-history-tab graph\n"
              "frames 2\n"
              "expect-graph-paths 2\n"
              "expect-graph-buttons 1,2\n"
              "expect-graph-ellipses 0\n"
              "shot-history-tab table\n"
              "history-select-row 1 3\n"
              "shot-history-tab graph\n"
              "expect-graph-ellipses 1\n"
              "shot-history-tab table\n"
              "history-select-row 1 avg\n"
              "shot-history-tab graph\n"
              "expect-graph-paths 4\n"
              "expect-graph-buttons 1,2,3,AVG\n"
              "frames 2\n"
              "graph-select-button 4\n"
              "frames 30\n"
              "expect-graph-paths 4\n"
              "shot-history-tab table\n"
              "history-select-row 1 2\n"
              "shot-history-tab graph\n"
              "expect-graph-paths 3\n"
              "expect-graph-buttons 1,3,AVG\n"
              "key back\n"
              "frames 40\n";
    const auto run = RunScript(script);
    ASSERT_EQ(run.exitStatus, 0) << run.output;
}

} // namespace
