#include "support/ExecutableRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{

const std::string kPopup = "RangeHudCanvas/ClubSelectionPopup/Sheet/";
const std::string kSettings = "RangeHudCanvas/GameSettings/Panel/";

std::string Shot(const std::string& swing = "", const std::string& next = "TAKE_SHOT")
{
    return "shot" + (swing.empty() ? std::string() : " " + swing) + "\nwait-state WATCH_SHOT 5\nwait-state " + next +
           " 30\nseconds 0.2\n";
}

/// The club picker opened from the HUD's club button and a club pressed in its catalogue.
std::string PickClub(const std::string& slot)
{
    return "click RangeHudCanvas/HUDView/ClubButton\nframes 5\nclick " + kPopup + "ClubMatrix/" + slot + "\nframes 5\n";
}

std::string OpenPauseMenu() { return "click RangeHudCanvas/HUDView/PauseButton\nframes 40\n"; }

std::string OpenSettings()
{
    return OpenPauseMenu() + "click RangeHudCanvas/PauseMenuPanelNew/Sheet/SettingsButton\nframes 40\n";
}

/// A dropdown of the in-game settings screen opened and one of its options pressed.
std::string Choose(const std::string& row, const std::string& item)
{
    return "click " + kSettings + row + "/Dropdown\nframes 5\nclick " + kSettings + row +
           "/Dropdown/Dropdown List/Viewport/Content/" + item + "\nframes 30\n";
}

class RangeViewsRun : public test::ExecutableRun
{
  protected:
    static std::string Practice(const std::string& edition)
    {
        return "wait-scene MainNew 10\n" + test::kContinueAsGuest + "unit-type " + edition + "\nrange practice\nwait-state TAKE_SHOT 10\nframes 60\n";
    }

    static std::string Challenge(const std::string& mode, const std::string& setup)
    {
        // The loading screen lifts about 3 s after the range opened.
        return "wait-scene MainNew 10\n" + test::kContinueAsGuest + "range " + mode + "\nwait-state OPTIONS 10\nchallenge-start " + setup +
               "\nwait-state TAKE_SHOT 10\nseconds 3\n";
    }

    /// Where the pictures of these runs go (looked at by hand).
    static std::string Picture(const std::string& name)
    {
        const std::filesystem::path folder = std::filesystem::path(MORVANE_BINARY_DIR) / "test-artefacts" / "range";
        std::filesystem::create_directories(folder);
        return "screenshot " + (folder / name).string() + "\n";
    }

    /// Drawn offscreen, so that the pictures can be taken; skipped where nothing can be drawn.
    void ExpectPasses(const std::string& script)
    {
        const auto run = RunScript(script, "--offscreen");
        if (run.output.find("cannot draw") != std::string::npos)
            GTEST_SKIP() << "no offscreen drawing on this machine: " << run.output;
        EXPECT_EQ(run.exitStatus, 0) << run.output;
    }
};

// Wind from the left (west) at 10 to 15 mph, set by presses on the settings screen, reads the same
// on the range's indicator and on both numeric panels, whose arrows point right (270 degrees). The
// emulated swing follows the club picker: a 7 iron leaves at 7-iron speed, not a driver's 166 mph.
// The static numeric panel carries a club button that opens the picker above it.
TEST_F(RangeViewsRun, WindIndicatorsSwingTheChosenClubAndTheNumericPanelsClubButton)
{
    ExpectPasses(Practice("first") + OpenSettings() + Choose("WindDirection", "Item 8: West") +
                 Choose("WindSpeed", "Item 3: 10-15") +
                 "key back\nframes 40\n"
                 "click RangeHudCanvas/PauseMenuPanelNew/Sheet/ResumeButton\nframes 40\n"
                 "expect-wind 10 14 270\n" +
                 Picture("range-wind-indicator.png") + PickClub("Club_7I") + "expect-club-buttons 7 IRON\n" + Shot() +
                 "expect-last-ball-speed 105 135\n" + OpenPauseMenu() + Picture("range-pause-battery.png") +
                 "click RangeHudCanvas/PauseMenuPanelNew/Sheet/NumericButton\nframes 60\n"
                 "expect-wind 10 14 270\n" +
                 Picture("numeric-panel-club-button.png") +
                 "click RangeHudCanvas/NumericDisplayStatic/Background/ClubButton\nframes 5\n"
                 "click " +
                 kPopup + "ClubMatrix/Club_DR\nframes 5\nexpect-club-buttons DRIVER\n");
}

// Two players alternate three long drives; each keeps the club they chose (the 7 iron and the
// driver), each player's best ball carries that player's marker, and a repeat starts the first
// player again with the club they chose.
TEST_F(RangeViewsRun, TwoPlayerLongDriveKeepsEachPlayersClubAndMarksTheBestBalls)
{
    std::string script = Challenge("long-drive", "multi rounds=3 order=alternate width=100 players=guest,guest") +
                         "expect-challenge-turn Guest 1 1\n" + PickClub("Club_7I") + Shot() +
                         "expect-challenge-turn Guest 2 1\n"
                         "expect-club-buttons NO CLUB\n" +
                         PickClub("Club_DR") + Shot() + "expect-ball-markers 1:Guest 1,2:Guest 2\n";
    for (int round = 2; round <= 3; ++round)
    {
        const std::string turn = std::to_string(round);
        script += "expect-challenge-turn Guest 1 " + turn + "\nexpect-club-buttons 7 IRON\n" + Shot() +
                  "expect-challenge-turn Guest 2 " + turn + "\nexpect-club-buttons DRIVER\n";
        if (round == 3)
            script += Picture("long-drive-ball-markers.png");
        script += Shot("", round == 3 ? "GAME_OVER" : "TAKE_SHOT") + "expect-ball-markers 1:Guest 1,2:Guest 2\n";
    }
    script += "challenge-exit open\nseconds 0.2\nchallenge-exit repeat\nwait-state TAKE_SHOT 10\nseconds 0.2\n"
              "expect-challenge-turn Guest 1 1\n"
              "expect-club-buttons 7 IRON\n"
              "expect-ball-markers none\n";
    ExpectPasses(script);
}

// Closest to the pin: once the ball rests, the measuring line runs from it to the pin and the
// challenge menu shows the total and offline readouts; after the watch both go. A repeat of the
// single player's game keeps the 7 iron.
TEST_F(RangeViewsRun, ClosestToThePinShowsTheMeasuringLineAndReadoutsAndRepeatKeepsTheClub)
{
    ExpectPasses(Challenge("closest-to-pin", "single rounds=3 pin=150") + PickClub("Club_7I") +
                 "expect-challenge-readouts off\n"
                 "shot 100 14 0 4000 20\n"
                 "wait-state WATCH_SHOT 5\n"
                 "seconds 9\n"
                 "expect-distance-line on\n"
                 "expect-challenge-readouts on any any\n" +
                 Picture("closest-to-pin-distance-line.png") +
                 "wait-state TAKE_SHOT 30\nseconds 0.2\n"
                 "expect-distance-line on\n"
                 "expect-challenge-readouts off\n" +
                 Shot("100 14 0 4000 300") + Shot("100 14 0 4000 -300", "GAME_OVER") +
                 "challenge-exit open\nseconds 0.2\nchallenge-exit repeat\nwait-state TAKE_SHOT 10\nseconds 0.2\n"
                 "expect-club-buttons 7 IRON\n");
}

// The newer edition: the settings screen's Detail View button switches the numeric panel from its
// overview to the bottom tiles and heat map (and back), and a delete from the HUD's shot browser
// redraws the heat map and the tiles with the shot that is left.
TEST_F(RangeViewsRun, NewerEditionDetailViewAndADeleteFromTheHud)
{
    ExpectPasses(Practice("newer") + PickClub("Club_7I") + "expect-detail-view off\n" + Shot("120 16 -2.5 6500 -400") +
                 Shot("118 22 4.6 8000 300") + OpenSettings() + "click " + kSettings +
                 "DetailViewButton\nframes 5\n"
                 "key back\nframes 40\n"
                 "click RangeHudCanvas/PauseMenuPanelNew/Sheet/ResumeButton\nframes 40\n"
                 "expect-detail-view on\n"
                 "expect-heat-map 2 2\n"
                 "expect-bottom-tile SideAngle 5 1 4\n"
                 "click RangeHudCanvas/HUDView/ShotBrowser/DeleteShot\nframes 60\n"
                 "expect-shots 1\n"
                 "expect-heat-map 1 1\n"
                 "expect-bottom-tile SideAngle 2 2 0\n" +
                 Picture("newer-edition-detail-view.png") + OpenSettings() + "click " + kSettings +
                 "DetailViewButton\nframes 5\n"
                 "key back\nframes 40\n"
                 "expect-detail-view off\n");
}

// A guest pressing the club picker's bag tab is asked to log in, and the picker stays on its
// catalogue; a signed-in user's press opens the bag.
TEST_F(RangeViewsRun, TheBagTabAsksAGuestToLogIn)
{
    ExpectPasses(Practice("first") + "click RangeHudCanvas/HUDView/ClubButton\nframes 5\nclick " + kPopup +
                 "Tabs/CustomBagTab\nframes 5\n"
                 "expect-text Please log in to use this feature.\n" +
                 Picture("club-picker-guest-bag-tab.png") + "click " + kPopup + "ClubMatrix/Club_7I\nframes 5\n" +
                 "expect-club-buttons 7 IRON\n");
}

// The club data screen's panels rise into place after the slide, and its club drawings are paged
// by presses on the pager's buttons: side view first, top view next, and back.
TEST_F(RangeViewsRun, ClubDataPanelsRiseAndTheClubDrawingsArePaged)
{
    const std::string screen = "RangeHudCanvas/ClubDataView/Background/";
    ExpectPasses(Practice("first") + PickClub("Club_7I") + Shot("120 16 -2.5 6500 -400") + OpenPauseMenu() +
                 "click RangeHudCanvas/PauseMenuPanelNew/Sheet/ShotOptimizerButton\nframes 150\n" +
                 Picture("club-data-side-view.png") + "click " + screen + "NextClubView\nframes 60\n" +
                 Picture("club-data-top-view.png") + "click " + screen + "PreviousClubView\nframes 60\n" +
                 "expect-club-graphs\n");
}

} // namespace
