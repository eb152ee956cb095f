#include "support/ExecutableRun.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

/// The club data screen, the bottom tiles and the heat map driven end to end through the script
/// driver with the emulated unit.
class ClubDataRun : public test::ExecutableRun
{
  protected:
    static std::string Shot(const std::string& values)
    {
        return "shot " + values + "\nwait-state WATCH_SHOT 5\nwait-state TAKE_SHOT 30\nframes 90\n";
    }

    static std::string Start(const std::string& unitType)
    {
        return "wait-scene MainNew 10\nunit-type " + unitType +
               "\n" + test::kContinueAsGuest + "range practice\nwait-state TAKE_SHOT 10\nchoose-club 7 IRON\n";
    }

    static std::string OpenClubData()
    {
        return "click RangeHudCanvas/HUDView/PauseButton\nframes 40\n"
               "click RangeHudCanvas/PauseMenuPanelNew/Sheet/ShotOptimizerButton\nframes 150\n";
    }
};

// First edition: both sections count up to the shot's values (launch 16, back spin 6500 and
// descent inside the 7 iron's ranges at that club speed are green; a steep, spinny second shot is
// red in all three), both graph views are drawn, and the screen's delete removes the newest shot
// and shows the one before it again.
TEST_F(ClubDataRun, FirstEditionCountsUpColoursDrawsAndDeletes)
{
    const std::string script = Start("first") + Shot("120 16 -2.5 6500 -400") + OpenClubData() +
                               "expect-club-colors green green green\n"
                               "expect-club-graphs\n"
                               "expect-text 16°\n"
                               "expect-text 6500\n"
                               "expect-text 168\n"
                               "click RangeHudCanvas/ClubDataView/Background/Close\nframes 40\n"
                               "click RangeHudCanvas/PauseMenuPanelNew/Sheet/ResumeButton\nframes 40\n" +
                               Shot("118 22 4.6 8000 300") + OpenClubData() +
                               "expect-club-colors red red red\n"
                               "expect-text 22°\n"
                               "click RangeHudCanvas/ClubDataView/Background/DeleteShot\n"
                               "frames 150\n"
                               "expect-shots 1\n"
                               "expect-club-colors green green green\n"
                               "expect-text 16°\n";
    const auto run = RunScript(script);
    ASSERT_EQ(run.exitStatus, 0) << run.output;
}

// Newer edition, in its detail view: the bottom tiles show the newest shot with the average up to the selected shot
// and the deviation over all shots (side angles -2.5 and 4.6: average 1, deviation 3.55 -> 4;
// selecting the first shot: average 2 over that shot alone, deviation still 4); the heat map takes
// a point per shot; the screen's delete redraws the map with the shot left.
TEST_F(ClubDataRun, NewerEditionBottomTilesHeatMapAndDelete)
{
    const std::string script = Start("newer") + "seconds 3\nclick RangeHudCanvas/HUDView/DetailViewButton\nframes 5\n" +
                               Shot("120 16 -2.5 6500 -400") +
                               "expect-heat-map 1 1\n"
                               "expect-bottom-tile SideAngle 2 2 0\n" +
                               Shot("118 22 4.6 8000 300") +
                               "expect-heat-map 2 2\n"
                               "expect-bottom-tile SideAngle 5 1 4\n"
                               "click RangeHudCanvas/HUDView/ShotBrowser/PrevShot\nframes 5\n"
                               "expect-bottom-tile SideAngle 2 2 4\n"
                               "click RangeHudCanvas/HUDView/BottomNumDetailPanel/Tile7/Help\nframes 2\n"
                               "expect-help-video HelpPopupPanel/SideAngleHelp\n"
                               "click RangeHudCanvas/HelpPopupPanel/Popup/Close\nframes 2\n" +
                               OpenClubData() +
                               "expect-club-colors red red red\n"
                               "expect-club-graphs\n"
                               "click RangeHudCanvas/ClubDataViewDARudi/Background/DeleteShot\n"
                               "frames 150\n"
                               "expect-shots 1\n"
                               "expect-club-colors green green green\n"
                               "expect-heat-map 1 1\n";
    const auto run = RunScript(script);
    ASSERT_EQ(run.exitStatus, 0) << run.output;
}

// The screen's club button shows the club picked before the shot and opens the club picker above
// the screen; a pick there reaches every club button, this one included. The spin header follows
// the in-game settings' ball-spin switch.
TEST_F(ClubDataRun, ClubButtonShowsThePickAndTheSpinHeaderFollowsTheSetting)
{
    const std::string script = Start("first") + Shot("120 16 -2.5 6500 -400") + OpenClubData() +
                               "expect-club-buttons 7 IRON\n"
                               "expect-text Side Spin\n"
                               "click RangeHudCanvas/ClubDataView/Background/ClubButton\nframes 5\n"
                               "click RangeHudCanvas/ClubSelectionPopup/Sheet/ClubMatrix/Club_DR\nframes 40\n"
                               "expect-club-buttons DRIVER\n"
                               "click RangeHudCanvas/ClubDataView/Background/Close\nframes 40\n"
                               "key back\nframes 40\n"
                               "open-settings\nframes 40\n"
                               "set-setting ball-spin 0\n"
                               // Back from the settings to the pause menu, and from there to the range.
                               "key back\nframes 40\nkey back\nframes 40\n" +
                               OpenClubData() + "expect-text Spin Axis\nexpect-no-text Side Spin\n";
    const auto run = RunScript(script);
    ASSERT_EQ(run.exitStatus, 0) << run.output;
}

// The 101st shot overwrites the heat map's first point: 100 points, slot 1 next.
TEST_F(ClubDataRun, HeatMapKeepsARingOfTheLastHundredPoints)
{
    std::string script = Start("newer");
    for (int i = 0; i < 101; ++i)
        script += "shot 120 16 " + std::to_string(i % 9 - 4) +
                  " 6500 -400\nwait-state WATCH_SHOT 5\nwait-state TAKE_SHOT 30\nframes 70\n";
    script += "expect-shots 101\nexpect-heat-map 100 1\n";
    const auto run = RunScript(script);
    ASSERT_EQ(run.exitStatus, 0) << run.output;
}

} // namespace
