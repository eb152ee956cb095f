#include "support/AccountServiceRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

namespace
{

namespace fs = std::filesystem;

fs::path Pictures() { return fs::path(MORVANE_BINARY_DIR) / "test-artifacts" / "screens"; }

/// Checks the screen at `path` and keeps its picture as NAME.png.
std::string Census(const std::string& name, const std::string& path)
{
    return "seconds 0.4\ncensus " + name + " " + path + "\nscreenshot " + (Pictures() / (name + ".png")).string() +
           "\n";
}

std::string Click(const std::string& path, const char* settle = "0.6")
{
    return "click " + path + "\nseconds " + settle + "\n";
}

/// Every screen the menus lead to, opened by presses as a person opens it. On each the census
/// command checks that every active control can be pressed and every button shows a caption or an
/// icon, and a picture of the screen is kept. Each group is one run, so the groups run side by side.
class ScreenCensus : public test::AccountServiceRun
{
  protected:
    friend class PracticeAreaByPresses;
    void SetUp() override
    {
        test::AccountServiceRun::SetUp();
        if (IsSkipped())
            return;
        server.AddAccount(MakeAccount("ann", "e2e-session-ann"));
        fs::create_directories(Pictures());
    }

    static std::string Menu()
    {
        return "wait-scene MainNew 10\nwait-database\nexpect-device connected 30\nwait-online 15\nseconds 0.6\n";
    }

    static std::string AsGuest()
    {
        return Menu() + Click("MainMenuCanvas/LoginScreenView/Form/Card/ContinueAsGuestButton");
    }

    /// Signs ann in through the login form, as she types and presses.
    static std::string SignedIn()
    {
        const std::string card = "MainMenuCanvas/LoginScreenView/Form/Card/";
        return Menu() + "type " + card + "UserNameInput ann\ntype " + card + "PasswordInput " + kPassword + "\n" +
               Click(card + "SubmitButton") + "expect-user ann\nwait-closed MainMenuCanvas/LoginScreenView\nseconds 1\n";
    }

    static std::string Profile() { return Click("MainMenuCanvas/Header/ProfileButton"); }

    /// Runs the script offscreen and checks that every screen it names passed its census.
    void ExpectCensus(const std::string& script)
    {
        const auto run = RunScript(script + "expect-census-clean\nquit\n", "--offscreen");
        if (run.output.find("cannot draw") != std::string::npos)
            GTEST_SKIP() << "no offscreen drawing on this machine: " << run.output;
        EXPECT_EQ(run.exitStatus, 0) << run.output;
        const std::regex named("census (\\S+) ");
        std::set<std::string> expected;
        for (std::sregex_iterator it(script.begin(), script.end(), named), end; it != end; ++it)
            expected.insert((*it)[1]);
        std::string unchecked;
        for (const std::string& name : expected)
            if (run.output.find("census " + name + ": ") == std::string::npos || !fs::exists(Pictures() / (name + ".png")))
                unchecked += " " + name;
        EXPECT_EQ(unchecked, "") << "screens not reached or not pictured";
    }
};

TEST_F(ScreenCensus, GuestMenus)
{
    const std::string panel = "MainMenuCanvas/PlayerProfileView/Panel/";
    ExpectCensus(Menu() + Census("login", "MainMenuCanvas/LoginScreenView") +
                 Click("MainMenuCanvas/LoginScreenView/Form/Card/ContinueAsGuestButton") +
                 Census("main-menu", "MainMenuCanvas") + Profile() +
                 Census("profile-guest", "MainMenuCanvas/PlayerProfileView") + Click(panel + "AboutButton") +
                 Census("about", "MainMenuCanvas/AboutScreenView") + "key back\nseconds 0.6\nkey back\nseconds 0.6\n" +
                 Click("MainMenuCanvas/Header/DeviceStatus", "1.5") +
                 Census("device-connection", "MainMenuCanvas/DeviceConnectionView") + "key back\nseconds 0.6\n" +
                 Click("MainMenuCanvas/Header/LevelButton") + Census("levelling", "MainMenuCanvas/UnitLevelingView"));
}

TEST_F(ScreenCensus, SignedInMenus)
{
    const std::string panel = "MainMenuCanvas/PlayerProfileView/Panel/";
    ExpectCensus(SignedIn() + Census("profile-selection", "MainMenuCanvas/ProfileSelectionView") +
                 Click("MainMenuCanvas/ProfileSelectionView/CloseButton") + Profile() +
                 Census("profile", "MainMenuCanvas/PlayerProfileView") +
                 Click(panel + "LoggedInPanel/HistoryButton", "1.5") +
                 Census("session-history", "MainMenuCanvas/SessionHistoryView") + "key back\nseconds 0.6\n" +
                 Click(panel + "UserNameButton") + Census("users", "MainMenuCanvas/UserListView") +
                 "key back\nseconds 0.6\n" + Click(panel + "LoggedInPanel/BagMappingButton", "1") +
                 Census("bag-editor", "MainMenuCanvas/ClubManagementView") + "key back\nseconds 0.6\n" +
                 Click(panel + "LoggedInPanel/StatisticsButton", "1") +
                 Census("profile-stats", "MainMenuCanvas/ProfileStatsWindow"));
}

TEST_F(ScreenCensus, RangeScreens)
{
    const std::string pause = "RangeHudCanvas/PauseMenuPanelNew/Sheet/";
    ExpectCensus(AsGuest() + Click("MainMenuCanvas/Modes/PracticeCard/PracticeButton") +
                 "wait-scene RidadazAzedeZeravi 20\nwait-state TAKE_SHOT 20\n"
                 "shot 150 12 -3.4 3000 -300\nwait-state WATCH_SHOT 5\nwait-state TAKE_SHOT 30\n" +
                 Census("range-hud", "RangeHudCanvas/HUDView") + Click("RangeHudCanvas/HUDView/PauseButton") +
                 Census("pause-menu", "RangeHudCanvas/PauseMenuPanelNew") + Click(pause + "SettingsButton") +
                 Census("in-game-settings", "RangeHudCanvas/GameSettings") + "key back\nseconds 0.6\n" +
                 Click(pause + "NumericButton") + Census("numbers", "RangeHudCanvas/NumericDisplayStatic") +
                 "key back\nseconds 0.6\n" + Click(pause + "ShotOptimizerButton") +
                 Census("club-data", "RangeHudCanvas/ClubDataView") + "key back\nseconds 0.6\n" +
                 Click(pause + "HistoryButton", "1") + Census("shot-history", "RangeHudCanvas/ShotHistoryView") +
                 "key back\nseconds 0.6\n" + Click(pause + "ResumeButton") + Click("RangeHudCanvas/HUDView/ClubButton") +
                 Census("club-picker", "RangeHudCanvas/ClubSelectionPopup"));
}

TEST_F(ScreenCensus, ChallengeScreens)
{
    const std::string wizard = "RangeHudCanvas/ChallengeSetup/ChallengeOptions/Anchors/Card/";
    const std::string shot = "wait-state WATCH_SHOT 5\nwait-state TAKE_SHOT 30\nseconds 0.2\n";
    ExpectCensus(AsGuest() + Click("MainMenuCanvas/Modes/ChallengesCard/LongDriveButton") +
                 "wait-scene RidadazAzedeZeravi 20\nwait-state OPTIONS 10\nseconds 2\n" +
                 Census("challenge-players", "RangeHudCanvas/ChallengeSetup") +
                 Click(wizard + "PlayerSelectPanel/MultiPlayerButton", "0.3") +
                 Census("challenge-multi-players", "RangeHudCanvas/ChallengeSetup") +
                 Click(wizard + "Buttons/BackButton", "0.3") + Click(wizard + "PlayerSelectPanel/EventButton", "0.3") +
                 Census("challenge-event", "RangeHudCanvas/ChallengeSetup") + Click(wizard + "Buttons/BackButton", "0.3") +
                 Click(wizard + "PlayerSelectPanel/SinglePlayerButton", "0.3") +
                 Census("challenge-settings", "RangeHudCanvas/ChallengeSetup") + Click(wizard + "Buttons/StartButton") +
                 "wait-state TAKE_SHOT 10\nseconds 0.2\n" + "shot 100 14 0 4000 20\n" + shot +
                 "shot 101 14 0 4000 20\n" + shot + "shot 102 14 0 4000 20\nwait-state WATCH_SHOT 5\n"
                 "wait-state GAME_OVER 30\nseconds 1\n" +
                 Census("challenge-leaderboard", "RangeHudCanvas/ChallengeLeaderboard") + "challenge-exit open\n" +
                 Census("challenge-exit-panel", "RangeHudCanvas/GameExitPanel"));
}

/// An improvement game's setup, its preset bar's save-as form and the club panel of its first
/// slot, from the main menu's button; then its exit panel from the pause menu.
std::string ImprovementSetup(const std::string& mode, const std::string& button, const std::string& setup,
                             const std::string& slot, const std::string& panel)
{
    const std::string view = "RangeHudCanvas/" + setup + "/";
    const std::string presets = view + "Presets/";
    return Click("MainMenuCanvas/Modes/ImprovementCard/" + button) +
           "wait-scene RidadazAzedeZeravi 20\nseconds 1\n" + Census(mode + "-setup", "RangeHudCanvas/" + setup) +
           Click(presets + "MainContent/MainButtons/SavePresetButton") +
           Census(mode + "-preset-save-as", presets + "EditContent") + Click(presets + "EditContent/CancelButton") +
           Click(view + slot) + Census(mode + "-club-panel", "RangeHudCanvas/" + panel) + "key back\nseconds 0.6\n";
}

TEST_F(ScreenCensus, BagMappingScreens)
{
    ExpectCensus(AsGuest() + ImprovementSetup("bm", "BagMappingButton", "BagMappingSetupView", "ClubSlots/ClubSlot0",
                                              "ClubSelectionPanel"));
}

TEST_F(ScreenCensus, SkillsAssessmentScreens)
{
    ExpectCensus(AsGuest() + ImprovementSetup("sa", "SkillsAssessmentButton", "SkillsAssessmentSetupView",
                                              "Targets/Club0", "SAClubSelectionPanel"));
}

TEST_F(ScreenCensus, WedgeMatrixScreens)
{
    ExpectCensus(AsGuest() + ImprovementSetup("wm", "WedgeMatrixButton", "WedgeMatrixSetupView", "ClubSlots/ClubSlot0",
                                              "WMClubSelectionPanel"));
}

} // namespace

namespace
{

/// The practice area's settings screen worked with presses only: a greens target and a fairway
/// target chosen, each applied to the range, from the main menu of a signed-in golfer.
class PracticeAreaByPresses : public ScreenCensus
{
};

TEST_F(PracticeAreaByPresses, AGreensAndAFairwayTargetAreChosenOnTheSettingsScreen)
{
    const std::string view = "RangeHudCanvas/PracticeAreaSettingsView/";
    const std::string greens = view + "PracticeGreensSettingsView/";
    const std::string fairways = view + "FairwaysSettingsView/";
    const std::string script =
        SignedIn() + Click("MainMenuCanvas/ProfileSelectionView/CloseButton") +
        Click("MainMenuCanvas/Modes/PracticeCard/PracticeButton") +
        "wait-scene RidadazAzedeZeravi 20\nwait-state TAKE_SHOT 20\nseconds 3\npractice-area open\nseconds 1\n" +
        Census("practice-area-settings", view) + Click(view + "MainContent/GreensButton") +
        Census("practice-greens", greens) + Click(greens + "SettingsContent/FieldsEASY/FieldEasy3", "0.2") +
        "slide " + greens + "SettingsContent/SliderContent/DistanceSlider 140\n" + Click(greens + "ApplyButton", "1") +
        "expect-practice-area greens\nexpect-target-distance 140\npractice-area open\nseconds 1\n" +
        Click(greens + "BackButton") + Click(view + "MainContent/FairwaysButton") +
        Census("practice-fairways", fairways) + Click(fairways + "SettingsContent/FieldsEASY/FieldEasy1", "0.2") +
        "slide " + fairways + "SettingsContent/BendDistance/DistanceSlider 200\n" + Click(fairways + "ApplyButton", "1") +
        "expect-practice-area fairway\nexpect-target-distance 200\n";
    const auto run = RunScript(script + "quit\n", "--offscreen");
    if (run.output.find("cannot draw") != std::string::npos)
        GTEST_SKIP() << "no offscreen drawing on this machine: " << run.output;
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_NE(run.output.find("target distance 140"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("target distance 200"), std::string::npos) << run.output;
}

} // namespace
