// The screen census: every screen the menus lead to, opened by presses as a person opens it. On
// each screen the census command checks that every active control can be pressed and every button
// shows a caption or an icon, and a picture of the screen is kept under test-artifacts/screens.
// Each group of screens is one run of the application, so the groups run side by side. The same
// groups run at 1920 x 1080 and in other languages: every key they ask for is in all eight
// tables, German and Japanese show no English caption, and no language draws a replacement glyph.

#include "engine/storage/KeyValueStore.h"
#include "support/AccountServiceRun.h"
#include "support/LocalizedRunChecks.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;

// Scripts name the run's folders by these marks; each run puts its own folders in their place.
constexpr const char* kPicturesMark = "@PICTURES@";
constexpr const char* kDumpsMark = "@DUMPS@";

fs::path Pictures() { return fs::path(MORVANE_BINARY_DIR) / "test-artifacts" / "screens"; }

/// Checks the screen at `path`, dumps its interface and keeps its picture as NAME.png.
std::string Census(const std::string& name, const std::string& path)
{
    return "seconds 0.4\ncensus " + name + " " + path + "\ndump-ui " + kDumpsMark + "/" + name + ".json\nscreenshot " +
           kPicturesMark + "/" + name + ".png\n";
}

std::string Click(const std::string& path, const char* settle = "0.6")
{
    return "click " + path + "\nseconds " + settle + "\n";
}

std::string Back() { return "key back\nseconds 0.6\n"; }

std::string Menu() { return "wait-scene MainNew 10\nwait-database\nexpect-device connected 30\nwait-online 15\nseconds 0.6\n"; }

std::string AsGuest() { return Menu() + Click("MainMenuCanvas/LoginScreenView/Form/Card/ContinueAsGuestButton"); }

/// Signs ann in through the login form, as she types and presses.
std::string SignedIn()
{
    const std::string card = "MainMenuCanvas/LoginScreenView/Form/Card/";
    return Menu() + "type " + card + "UserNameInput ann\ntype " + card + "PasswordInput " +
           test::AccountServiceRun::kPassword + "\n" + Click(card + "SubmitButton") +
           "expect-user ann\nwait-closed MainMenuCanvas/LoginScreenView\nseconds 1\n";
}

std::string Profile() { return Click("MainMenuCanvas/Header/ProfileButton"); }

const std::string kPanel = "MainMenuCanvas/PlayerProfileView/Panel/";
const std::string kPause = "RangeHudCanvas/PauseMenuPanelNew/Sheet/";

/// A swing, followed through its flight until the range takes the next one.
std::string Shot(const std::string& values)
{
    return "shot " + values + "\nwait-state WATCH_SHOT 5\nwait-state TAKE_SHOT 30\nseconds 0.2\n";
}

std::string Practice()
{
    return Click("MainMenuCanvas/Modes/PracticeCard/PracticeButton") +
           "wait-scene RidadazAzedeZeravi 20\nwait-state TAKE_SHOT 20\n" + Shot("150 12 -3.4 3000 -300");
}

std::string GuestMenus()
{
    return Menu() + Census("login", "MainMenuCanvas/LoginScreenView") +
           Click("MainMenuCanvas/LoginScreenView/Form/Card/ContinueAsGuestButton") +
           Census("main-menu", "MainMenuCanvas") + Profile() +
           Census("profile-guest", "MainMenuCanvas/PlayerProfileView") + Click(kPanel + "AboutButton") +
           Census("about", "MainMenuCanvas/AboutScreenView");
}

/// ann signed in, her user list open from the profile panel.
std::string UserList()
{
    return SignedIn() + Click("MainMenuCanvas/ProfileSelectionView/CloseButton") + Profile() +
           Click(kPanel + "UserNameButton");
}

/// The registration's three pages, filled in as a new golfer fills them, opened from the user
/// list's add dialog (the login form's button opens the member portal when online).
std::string Registration()
{
    const std::string panel = "MainMenuCanvas/RegistrationView/Panel/";
    const std::string page1 = panel + "Page1/";
    const std::string page2 = panel + "Page2/";
    const std::string page3 = panel + "Page3/";
    return UserList() + Click("MainMenuCanvas/UserListView/Panel/AddNewUserButton") +
           Click("MainMenuCanvas/UserListView/Panel/Users/Viewport/Content/AddUserDialog/SignUpButton") +
           "wait-usable " + page1 + "FirstName yes\n" + Census("registration-details", panel + "Page1") + "type " + page1 +
           "FirstName Mary\ntype " + page1 + "LastName Berg\ntype " + page1 + "Telephone 5550100\ntype " + page1 +
           "Email mary@example.org\n" + Click(page1 + "Female", "0.2") + Click(page1 + "RightHandToggle", "0.2") + "wait-online yes\n" + Click(page1 + "ContinueButton") +
           "wait-usable " + page2 + "Address1 yes\n" + Census("registration-address", panel + "Page2") + "type " + page2 +
           "Address1 1\\sMain\\sStreet\ntype " + page2 + "City Leeds\nchoose " + page2 + "Country United Kingdom\n" +
           Click(page2 + "ContinueButton") + "wait-usable " + page3 + "ProfileNameInput yes\n" +
           Census("registration-profile", panel + "Page3");
}

/// The screens that need no account service: the registration's no-connection page, the device
/// connection pages with the scan's confirmation and the unit popup, and the levelling screen.
std::string OfflineScreens()
{
    const std::string device = "MainMenuCanvas/DeviceConnectionView/";
    return "wait-scene MainNew 10\nwait-database\nexpect-device connected 30\nseconds 0.6\n" +
           Click("MainMenuCanvas/LoginScreenView/Form/Card/CreateAccountButton") +
           Census("registration-no-connection", "MainMenuCanvas/RegistrationView") +
           Click("MainMenuCanvas/RegistrationView/Panel/NoConnectionPage/CancelButton") +
           Click("MainMenuCanvas/LoginScreenView/Form/Card/ContinueAsGuestButton") +
           Click("MainMenuCanvas/Header/DeviceStatus", "1.5") + Census("device-connection", device) +
           Click(device + "OverviewPanel/NextButton") + Census("device-modes", device) +
           Click(device + "MainPanel/ScanUnitsButton") +
           Census("device-scan-confirmation", "MainMenuCanvas/StartDevicesScanConfirmationPopup") +
           Click("MainMenuCanvas/StartDevicesScanConfirmationPopup/Card/YesButton", "5") +
           Census("unit-popup", device + "SelectUnitPopup") +
           Click(device + "SelectUnitPopup/Container/Card/Rows/MORVANE-4A21/SelectButton") +
           Census("unit-confirmation", "MainMenuCanvas/SelectUnitConfirmationPopup") +
           Click("MainMenuCanvas/SelectUnitConfirmationPopup/Card/YesButton") + "expect-device connected 30\n" +
           Back() + Click("MainMenuCanvas/Header/LevelButton") + Census("levelling", "MainMenuCanvas/UnitLevelingView");
}

std::string SignedInMenus()
{
    return SignedIn() + Census("profile-selection", "MainMenuCanvas/ProfileSelectionView") +
           Click("MainMenuCanvas/ProfileSelectionView/CloseButton") + Profile() +
           Census("profile", "MainMenuCanvas/PlayerProfileView") + Click(kPanel + "LoggedInPanel/HistoryButton", "1.5") +
           Census("session-history", "MainMenuCanvas/SessionHistoryView") +
           Click("MainMenuCanvas/SessionHistoryView/Panel/Tabs/ChallengesTab", "1") +
           Census("session-history-challenges", "MainMenuCanvas/SessionHistoryView") +
           Click("MainMenuCanvas/SessionHistoryView/Panel/Tabs/GameImprovementTab", "1") +
           Census("session-history-games", "MainMenuCanvas/SessionHistoryView") + Back() +
           Click(kPanel + "LoggedInPanel/BagMappingButton", "1") +
           Census("bag-editor", "MainMenuCanvas/ClubManagementView") +
           Click("MainMenuCanvas/ClubManagementView/ManageBagTab") +
           Census("bag-editor-edit", "MainMenuCanvas/ClubManagementView") + Back() +
           Click(kPanel + "LoggedInPanel/StatisticsButton", "1") +
           Census("profile-stats", "MainMenuCanvas/ProfileStatsWindow");
}

/// The user list and its dialogs: add, edit with its colour and name pages, and the deletion of a
/// sub user added on the way.
std::string UserDialogs()
{
    const std::string list = "MainMenuCanvas/UserListView/Panel/";
    const std::string rows = list + "Users/Viewport/Content/";
    const std::string edit = rows + "EditUserDialog/";
    return UserList() + Census("users", "MainMenuCanvas/UserListView") +
           Click(list + "AddNewUserButton") + Census("user-add", rows + "AddUserDialog") + "type " + rows +
           "AddUserDialog/UserNameInput tom\ntype " + rows + "AddUserDialog/PasswordInput " +
           test::AccountServiceRun::kPassword + "\n" + Click(rows + "AddUserDialog/LoginButton") +
           "wait-friend tom\nseconds 0.6\n" + Click(rows + "Row_tom/EditButton") + Click(edit + "DeleteButton") +
           Census("user-delete", "MainMenuCanvas/DeleteUserView") + Click("MainMenuCanvas/DeleteUserView/Card/NoButton") +
           Back() +
           Click(rows + "Row_ann/EditButton") + Census("user-edit", rows + "EditUserDialog") +
           Click(edit + "SelectColorButton") + Census("user-colour", "MainMenuCanvas/ColorPickerView") + Back() +
           Click(edit + "EditButton") + Census("user-name", "MainMenuCanvas/EditProfileNameView");
}

std::string RangeScreens()
{
    return AsGuest() + Practice() + Census("range-hud", "RangeHudCanvas/HUDView") +
           Click("RangeHudCanvas/HUDView/PauseButton") + Census("pause-menu", "RangeHudCanvas/PauseMenuPanelNew") +
           Click(kPause + "NumericButton") + Census("numbers", "RangeHudCanvas/NumericDisplayStatic") + Back() +
           Click(kPause + "ShotOptimizerButton") + Census("club-data", "RangeHudCanvas/ClubDataView") + Back() +
           Click(kPause + "ResumeButton") + Click("RangeHudCanvas/HUDView/ClubButton") +
           Census("club-picker", "RangeHudCanvas/ClubSelectionPopup");
}

/// The in-game settings and the camera popups: the camera view's list and the offset popup.
std::string RangeSettings()
{
    const std::string camera = "RangeHudCanvas/GameSettings/Panel/CameraAngle/Dropdown";
    return AsGuest() + Practice() + Click("RangeHudCanvas/HUDView/PauseButton") + Click(kPause + "SettingsButton") +
           Census("in-game-settings", "RangeHudCanvas/GameSettings") + Click(camera, "0.3") +
           Census("camera-angle", camera + "/Dropdown List") + Click(camera + "/Dropdown List/CameraOffsetButton") +
           Census("camera-offset", "RangeHudCanvas/CameraOffsetView");
}

/// The shot history of a practice session: its table, its graph and the export dialog.
std::string ShotHistoryScreens()
{
    const std::string header = "RangeHudCanvas/ShotHistoryView/Panel/Header/";
    return AsGuest() + Practice() + Click("RangeHudCanvas/HUDView/PauseButton") +
           Click(kPause + "HistoryButton", "1") + Census("shot-history", "RangeHudCanvas/ShotHistoryView") +
           Click(header + "GraphTab", "1") + Census("shot-history-graph", "RangeHudCanvas/ShotHistoryView") +
           Click(header + "TableTab") + Click(header + "ExportButton") +
           Census("export-dialog", "RangeHudCanvas/ShotsHistoryExportView");
}

const std::string kWizard = "RangeHudCanvas/ChallengeSetup/ChallengeOptions/Anchors/Card/";

std::string Challenge()
{
    return AsGuest() + Click("MainMenuCanvas/Modes/ChallengesCard/LongDriveButton") +
           "wait-scene RidadazAzedeZeravi 20\nwait-state OPTIONS 10\nseconds 2\n";
}

/// The challenge wizard's pages: players, several players, an event and the settings.
std::string ChallengeWizard()
{
    return Challenge() + Census("challenge-players", "RangeHudCanvas/ChallengeSetup") +
           Click(kWizard + "PlayerSelectPanel/MultiPlayerButton", "0.3") +
           Census("challenge-multi-players", "RangeHudCanvas/ChallengeSetup") + Click(kWizard + "Buttons/BackButton", "0.3") +
           Click(kWizard + "PlayerSelectPanel/EventButton", "0.3") + Census("challenge-event", "RangeHudCanvas/ChallengeSetup") +
           Click(kWizard + "Buttons/BackButton", "0.3") + Click(kWizard + "PlayerSelectPanel/SinglePlayerButton", "0.3") +
           Census("challenge-settings", "RangeHudCanvas/ChallengeSetup");
}

/// A single player's Long Drive played to its leaderboard, then the exit panel.
std::string ChallengePlay()
{
    return Challenge() + Click(kWizard + "PlayerSelectPanel/SinglePlayerButton", "0.3") +
           Click(kWizard + "Buttons/StartButton") + "wait-state TAKE_SHOT 10\nseconds 0.2\n" + Shot("100 14 0 4000 20") +
           Shot("101 14 0 4000 20") +
           "shot 102 14 0 4000 20\nwait-state WATCH_SHOT 5\nwait-state GAME_OVER 30\nseconds 1\n" +
           Census("challenge-leaderboard", "RangeHudCanvas/ChallengeLeaderboard") + "challenge-exit open\n" +
           Census("challenge-exit-panel", "RangeHudCanvas/GameExitPanel");
}

/// An improvement game's setup, its preset bar's save-as form and the club panel of its first
/// slot, from the main menu's button.
std::string ImprovementSetup(const std::string& mode, const std::string& button, const std::string& setup,
                             const std::string& slot, const std::string& panel)
{
    const std::string view = "RangeHudCanvas/" + setup + "/";
    const std::string presets = view + "Presets/";
    return AsGuest() + Click("MainMenuCanvas/Modes/ImprovementCard/" + button) +
           "wait-scene RidadazAzedeZeravi 20\nseconds 1\n" + Census(mode + "-setup", "RangeHudCanvas/" + setup) +
           Click(presets + "MainContent/MainButtons/SavePresetButton") +
           Census(mode + "-preset-save-as", presets + "EditContent") + Click(presets + "EditContent/CancelButton") +
           Click(view + slot) + Census(mode + "-club-panel", "RangeHudCanvas/" + panel) + Back();
}

/// Bag Mapping with two clubs of three shots, set up, played and its results opened by presses:
/// the next-point popup after the first club, the results after the second.
std::string BagMappingPlay()
{
    const std::string view = "RangeHudCanvas/BagMappingSetupView/";
    const std::string clubs = "RangeHudCanvas/ClubSelectionPanel/";
    return AsGuest() + Click("MainMenuCanvas/Modes/ImprovementCard/BagMappingButton") +
           "wait-scene RidadazAzedeZeravi 20\nseconds 1\nchoose " + view + "NumberOfClubs 2\nchoose " + view +
           "ShotsPerClub 3\n" + Click(view + "ClubSlots/ClubSlot0") + Click(clubs + "Club_7I") +
           Click(view + "ClubSlots/ClubSlot1") + Click(clubs + "Club_PW") + Click(view + "ApplyButton") +
           "wait-state TAKE_SHOT 10\n" + Shot("120 18 1 6000 200") + Shot("121 18 1 6000 200") +
           "shot 122 18 1 6000 200\nwait-improvement popup-pending 20\nwait-improvement no-popup-pending 10\n" +
           Census("bm-next-point", "RangeHudCanvas/BagMappingNextPointPopupView") +
           Click("RangeHudCanvas/BagMappingNextPointPopupView/ProceedButton") + Shot("100 24 1 8000 200") +
           Shot("101 24 1 8000 200") + "shot 102 24 1 8000 200\nwait-state WATCH_SHOT 5\nwait-state GAME_OVER 30\nseconds 1\n" +
           Census("bm-results", "RangeHudCanvas/BagMappingResultsView") +
           Click("RangeHudCanvas/BagMappingResultsView/Header/NextPageButton") +
           Census("bm-results-club", "RangeHudCanvas/BagMappingResultsView");
}

/// The last swing of a block: the range holds the next one back for the next-point popup.
std::string LastOfBlock(const std::string& values)
{
    return "shot " + values + "\nwait-improvement popup-pending 20\nwait-improvement no-popup-pending 10\n";
}

/// The last swing of a game: its results open.
std::string LastOfGame(const std::string& values)
{
    return "shot " + values + "\nwait-state WATCH_SHOT 5\nwait-state GAME_OVER 30\nseconds 1\n";
}

/// Skills Assessment with two targets of three shots, played and its results opened by presses.
std::string SkillsAssessmentPlay()
{
    const std::string view = "RangeHudCanvas/SkillsAssessmentSetupView/";
    const std::string popup = "RangeHudCanvas/SkillsAssessmentNextTargetPopupView";
    return AsGuest() + Click("MainMenuCanvas/Modes/ImprovementCard/SkillsAssessmentButton") +
           "wait-scene RidadazAzedeZeravi 20\nseconds 1\nchoose " + view + "NumberOfTargets 2\nchoose " + view +
           "ShotsPerTarget 3\n" + Click(view + "ApplyButton") + "wait-state TAKE_SHOT 10\n" + Shot("60 30 0 7000 80") +
           Shot("61 30 0 7010 -110") + LastOfBlock("62 30 0 7020 140") + Census("sa-next-target", popup) +
           Click(popup + "/ProceedButton") + "wait-state TAKE_SHOT 10\n" + Shot("70 28 0 6500 80") +
           Shot("71 28 0 6510 -110") + LastOfGame("72 28 0 6520 140") +
           Census("sa-results", "RangeHudCanvas/SkillAssessmentPerformanceView");
}

/// Wedge Matrix with one club and two swings of three shots, played and its results opened by
/// presses; its popup shows before each block.
std::string WedgeMatrixPlay()
{
    const std::string view = "RangeHudCanvas/WedgeMatrixSetupView/";
    const std::string popup = "RangeHudCanvas/WedgeMatrixNextPointPopupView";
    return AsGuest() + Click("MainMenuCanvas/Modes/ImprovementCard/WedgeMatrixButton") +
           "wait-scene RidadazAzedeZeravi 20\nseconds 1\nchoose " + view + "NumberOfClubs 1\nchoose " + view +
           "NumberOfSwings 2\nchoose " + view + "ShotsPerBlock 3\n" + Click(view + "ApplyButton") +
           Census("wm-next-point", popup) + Click(popup + "/ProceedButton") + "wait-state TAKE_SHOT 10\n" +
           Shot("50 32 0 8000 80") + Shot("51 32 0 8010 -110") + LastOfBlock("52 32 0 8020 140") +
           Click(popup + "/ProceedButton") + "wait-state TAKE_SHOT 10\n" + Shot("70 28 0 7000 80") +
           Shot("71 28 0 7010 -110") + LastOfGame("72 28 0 7020 140") +
           Census("wm-results", "RangeHudCanvas/WedgeMatrixResultsView");
}

/// The practice area's settings screen worked with presses only: a greens target and a fairway
/// target chosen, each applied to the range, from the main menu of a signed-in golfer.
std::string PracticeAreaScreens()
{
    const std::string view = "RangeHudCanvas/PracticeAreaSettingsView/";
    const std::string greens = view + "PracticeGreensSettingsView/";
    const std::string fairways = view + "FairwaysSettingsView/";
    return SignedIn() + Click("MainMenuCanvas/ProfileSelectionView/CloseButton") +
           Click("MainMenuCanvas/Modes/PracticeCard/PracticeButton") +
           "wait-scene RidadazAzedeZeravi 20\nwait-state TAKE_SHOT 20\nseconds 3\npractice-area open\nseconds 1\n" +
           Census("practice-area-settings", view) + Click(view + "MainContent/GreensButton") +
           Census("practice-greens", greens) + Click(greens + "PerformanceToggle") +
           Census("practice-greens-performance", greens) + Click(greens + "SettingsToggle") +
           Click(greens + "SettingsContent/FieldsEASY/FieldEasy3", "0.2") +
           "slide " + greens + "SettingsContent/SliderContent/DistanceSlider 140\n" + Click(greens + "ApplyButton", "1") +
           "expect-practice-area greens\nexpect-target-distance 140\npractice-area open\nseconds 1\n" +
           Click(greens + "BackButton") + Click(view + "MainContent/FairwaysButton") +
           Census("practice-fairways", fairways) + Click(fairways + "SettingsContent/FieldsEASY/FieldEasy1", "0.2") +
           "slide " + fairways + "SettingsContent/BendDistance/DistanceSlider 200\n" +
           Click(fairways + "ApplyButton", "1") + "expect-practice-area fairway\nexpect-target-distance 200\n";
}

/// A group of screens: its name and the script that reaches them; `offline` runs it with no
/// internet connection.
struct Group
{
    const char* name;
    std::function<std::string()> script;
    bool offline = false;
};

/// Names the group in the test's output rather than its bytes.
void PrintTo(const Group& group, std::ostream* out) { *out << group.name; }

const std::vector<Group>& Groups()
{
    static const std::vector<Group> groups = {
        {"GuestMenus", GuestMenus},
        {"Registration", Registration},
        {"OfflineScreens", OfflineScreens, true},
        {"SignedInMenus", SignedInMenus},
        {"UserDialogs", UserDialogs},
        {"RangeScreens", RangeScreens},
        {"RangeSettings", RangeSettings},
        {"ShotHistoryScreens", ShotHistoryScreens},
        {"ChallengeWizard", ChallengeWizard},
        {"ChallengePlay", ChallengePlay},
        {"BagMappingScreens",
         [] { return ImprovementSetup("bm", "BagMappingButton", "BagMappingSetupView", "ClubSlots/ClubSlot0", "ClubSelectionPanel"); }},
        {"SkillsAssessmentScreens",
         [] { return ImprovementSetup("sa", "SkillsAssessmentButton", "SkillsAssessmentSetupView", "Targets/Club0", "SAClubSelectionPanel"); }},
        {"WedgeMatrixScreens",
         [] { return ImprovementSetup("wm", "WedgeMatrixButton", "WedgeMatrixSetupView", "ClubSlots/ClubSlot0", "WMClubSelectionPanel"); }},
        {"BagMappingPlay", BagMappingPlay},
        {"SkillsAssessmentPlay", SkillsAssessmentPlay},
        {"WedgeMatrixPlay", WedgeMatrixPlay},
        {"PracticeAreaScreens", PracticeAreaScreens},
    };
    return groups;
}

/// Screens whose German and Japanese captions are not all translated yet, each with what still
/// shows in English. Their captions are left out of the check until the translations land.
const std::map<std::string, std::string>& NotYetTranslated()
{
    static const std::map<std::string, std::string> screens = {
    };
    return screens;
}

nlohmann::json ReadJson(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
}

/// The localisation table of `language` as the build ships it.
/// True for a caption that needs no translation: no letters (numbers, units' symbols, punctuation),
/// a single letter or a unit, or words that stay English in every language. `european` allows the
/// golf terms and club names that the European languages keep in English, too.
bool StaysAsItIs(std::string text, bool european)
{
    static const std::set<std::string> kInEveryLanguage = {
        // Units and their abbreviations.
        "yd", "m", "mph", "km", "km/h", "m/s", "rpm", "ft", "°", "%", "YD", "MPH", "KPH", "RPM", "DEG", "YARDS", "Yards",
        // Abbreviations, file types and technical names.
        "OK", "PGA", "CTP", "WM", "SA", "BM", "AVG", "L/R", "II", "PDF", "CSV", "USB", "Wi-Fi", "Bluetooth", "EVENT",
        // The product's name, and the developer panel's button that only debug builds show.
        "MORVANE", "DEV",
        // The launch monitors' model names, which their serial numbers begin with.
        "MV",
    };
    static const std::set<std::string> kInEuropeanLanguages = {
        // Ball-flight and golf terms, and the names of the game modes, which the German texts keep.
        "Login", "Golf", "Driver", "Wedge", "Putter", "Hybrid", "Loft", "Spin", "Carry", "Total", "Offline", "Apex",
        "Smash", "Demo", "Level", "E-MAIL", "Practice", "Training", "Gap", "Start", "Info", "Menu", "Club", "Clubs", "Status",
        "Version", "Internet", "Event", "Wind", "Pitch", "Fade", "Draw", "Push", "Pull", "Hook", "Slice", "Bag Mapping", "Skills Assessment", "Wedge Matrix",
        // Club names, which golfers use in English in every European language.
        "DRIVER", "GAP WEDGE", "LOB WEDGE", "PITCHING WEDGE", "SAND WEDGE", "IRON", "WOOD", "HYBRID", "WEDGE",
    };
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    // A user's (masked) e-mail address.
    if (text.find('@') != std::string::npos)
        return true;
    // The names launch monitors report for themselves ("MORVANE-DARUDI-7C03").
    static const std::regex kUnitName("[A-Z0-9]+(-[A-Z0-9]+)+");
    if (std::regex_match(text, kUnitName) && text.find_first_of("0123456789") != std::string::npos)
        return true;
    static const std::set<std::string> kInEuropeanAndEveryLanguage = [&]
    {
        std::set<std::string> words = kInEveryLanguage;
        words.insert(kInEuropeanLanguages.begin(), kInEuropeanLanguages.end());
        return words;
    }();
    return test::localized::StaysAsItIs(text, european ? kInEuropeanAndEveryLanguage : kInEveryLanguage);
}

std::string Upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

/// Texts typed into the script's fields (`type PATH TEXT`), in capitals: the screens show them as
/// they were typed or in capitals.
std::set<std::string> TypedTexts(const std::string& script)
{
    std::set<std::string> typed;
    const std::regex line("(?:^|\n)type \\S+ ([^\n]+)");
    for (std::sregex_iterator it(script.begin(), script.end(), line), end; it != end; ++it)
        typed.insert(Upper(std::regex_replace((*it)[1].str(), std::regex("\\\\s"), " ")));
    return typed;
}

/// One run of a group in a language and at a size.
struct Pass
{
    std::string language = "English";
    std::string size; // empty: the 1280 x 720 reference
    bool recordKeys = false;
};

Pass In(const std::string& language, const std::string& size = "", bool recordKeys = false)
{
    Pass pass;
    pass.language = language;
    pass.size = size;
    pass.recordKeys = recordKeys;
    return pass;
}

/// Runs of one group against the loopback account service, where ann has an account.
class CensusRun : public test::AccountServiceRun
{
  protected:
    [[nodiscard]] virtual const Group& TheGroup() const = 0;

    void SetUp() override
    {
        test::AccountServiceRun::SetUp();
        if (IsSkipped())
            return;
        // tom becomes ann's sub user through the user list's add dialog.
        server.On("/api4/social/add_friend.php",
                  [](const auto&)
                  { return test::AccountServiceTestServer::Reply{200, R"({"status":"success","code":0,"data":{}})"}; });
        if (TheGroup().offline)
            SetRunEnvironment("MORVANE_INTERNET_VERIFY_URL", "http://127.0.0.1:9/online");
    }

    /// The folder of a pass's pictures: the reference pass's in screens/, the others' below it.
    static fs::path PicturesOf(const Pass& pass)
    {
        fs::path folder = Pictures();
        if (!pass.size.empty())
            folder /= pass.size;
        if (pass.language != "English")
            folder /= pass.language;
        return folder;
    }

    fs::path DataOf(const Pass& pass) const { return Dir() / ("data-" + pass.language + pass.size); }
    fs::path DumpsOf(const Pass& pass) const { return Dir() / ("dumps-" + pass.language + pass.size); }
    fs::path KeysFile() const { return Dir() / "keys.txt"; }

    /// Runs the group's script in the pass's language and size; checks that it passed, that every
    /// screen it names was censused and pictured, and that no character was drawn as a replacement.
    /// False when this machine cannot draw offscreen (the test then skips).
    bool RunPass(const Pass& pass)
    {
        // Fresh accounts for each pass: the settings an earlier pass stored with a user would bring
        // back its language at the sign-in.
        server.AddAccount(MakeAccount("ann", "e2e-session-ann"));
        auto tom = MakeAccount("tom", "e2e-session-tom");
        tom.user = {{"partner-keys", {{"morvane-id", "M-tom"}}}};
        server.AddAccount(tom);
        const fs::path data = DataOf(pass);
        fs::create_directories(data);
        fs::create_directories(DumpsOf(pass));
        fs::create_directories(PicturesOf(pass));
        {
            engine::KeyValueStore store(data / "prefs.json");
            store.SetString("Localization", pass.language);
            (void)store.Save();
        }
        std::string script = TheGroup().script() + "expect-census-clean\nquit\n";
        for (const auto& [mark, folder] : {std::pair<std::string, fs::path>{kPicturesMark, PicturesOf(pass)},
                                           {kDumpsMark, DumpsOf(pass)}})
            for (auto at = script.find(mark); at != std::string::npos; at = script.find(mark, at))
                script.replace(at, mark.size(), folder.string());
        std::vector<std::string> args = {"--data-dir", data.string(), "--offscreen"};
        if (!pass.size.empty())
            args.insert(args.end(), {"--size", pass.size});
        if (pass.recordKeys)
            args.insert(args.end(), {"--record-keys", KeysFile().string()});
        args.insert(args.end(), {"--script", WriteScript(script).string()});
        const test::RunResult run = Run(args);
        if (run.output.find("cannot draw") != std::string::npos)
            return false;
        const std::string where = pass.language + (pass.size.empty() ? "" : " at " + pass.size);
        EXPECT_EQ(run.exitStatus, 0) << where << "\n" << run.output;

        std::string unchecked;
        for (const auto& [name, root] : Screens())
            if (run.output.find("census " + name + ": ") == std::string::npos ||
                !fs::exists(PicturesOf(pass) / (name + ".png")))
                unchecked += " " + name;
        EXPECT_EQ(unchecked, "") << where << ": screens not reached or not pictured";

        const std::string log = Log(data);
        const auto at = log.find("drawn as a replacement");
        EXPECT_EQ(at, std::string::npos) << where << ": "
                                         << log.substr(at == std::string::npos ? 0 : (at > 300 ? at - 300 : 0), 600);
        return true;
    }

    /// The group's screens, each name with the path of its root, in the order its script visits them.
    std::vector<std::pair<std::string, std::string>> Screens() const
    {
        const std::string script = TheGroup().script();
        const std::regex named("census (\\S+) ([^\n]+)");
        std::vector<std::pair<std::string, std::string>> screens;
        for (std::sregex_iterator it(script.begin(), script.end(), named), end; it != end; ++it)
        {
            std::string root = (*it)[2];
            while (root.ends_with('/'))
                root.pop_back();
            screens.emplace_back((*it)[1], root);
        }
        return screens;
    }

    /// Active texts of the pass's screens: "screen path" to text, leaving out what lies in an input field.
    std::map<std::string, std::string> ShownTexts(const Pass& pass) const
    {
        std::map<std::string, std::string> texts;
        for (const auto& [screen, root] : Screens())
        {
            const nlohmann::json dump = ReadJson(DumpsOf(pass) / (screen + ".json"));
            if (!dump.is_object())
                continue;
            std::vector<std::string> fields;
            for (const auto& element : dump["elements"])
                if (element.value("type", "") == "InputField")
                    fields.push_back(element["path"].get<std::string>() + "/");
            for (const auto& element : dump["elements"])
            {
                if (!element.value("active", false) || element.value("type", "") != "Text" || !element.contains("text"))
                    continue;
                const std::string path = element["path"].get<std::string>();
                if (path != root && !path.starts_with(root + "/"))
                    continue;
                const bool typedIn = std::any_of(fields.begin(), fields.end(),
                                                 [&](const std::string& field) { return path.starts_with(field); });
                if (!typedIn)
                    texts[screen + " " + path] = element["text"].get<std::string>();
            }
        }
        return texts;
    }

    /// Captions of `language`'s pass that show just as in the English pass, unless they need no
    /// translation, were typed by the script, or lie on a screen not yet translated.
    std::string Untranslated(const Pass& english, const Pass& translated) const
    {
        const auto englishTexts = ShownTexts(english);
        const auto translatedTexts = ShownTexts(translated);
        EXPECT_FALSE(translatedTexts.empty()) << translated.language;
        const std::set<std::string> typed = TypedTexts(TheGroup().script());
        const bool european = translated.language != "Japanese";
        std::string untranslated;
        std::set<std::string> stillEnglish;
        for (const auto& [where, text] : translatedTexts)
        {
            const auto it = englishTexts.find(where);
            if (it == englishTexts.end() || it->second != text || StaysAsItIs(text, european) ||
                typed.contains(Upper(text)))
                continue;
            const std::string screen = where.substr(0, where.find(' '));
            stillEnglish.insert(screen);
            if (!NotYetTranslated().contains(screen))
                untranslated += "\n  " + where + ": \"" + text + "\"";
        }
        // Named so the list can be shortened as the translations land.
        for (const auto& [screen, root] : Screens())
            if (NotYetTranslated().contains(screen) && !stillEnglish.contains(screen))
                std::cout << "[ note ] " << screen << " is translated into " << translated.language
                          << " now: its line in the list of screens not yet translated can go\n";
        return untranslated;
    }

    /// The run's application log, all files together.
    static std::string Log(const fs::path& data)
    {
        std::string all;
        for (const auto& entry : fs::recursive_directory_iterator(data))
            if (entry.is_regular_file() && entry.path().extension() == ".log")
                all += test::ReadFile(entry.path());
        return all;
    }
};

class ScreenCensus : public CensusRun, public ::testing::WithParamInterface<Group>
{
  protected:
    [[nodiscard]] const Group& TheGroup() const override { return GetParam(); }
};

// The reference pass, in both presets: every screen passes its census, and every key the screens
// asked for (keys built at run time included) is in all eight tables.
TEST_P(ScreenCensus, EveryControlCanBePressedAndEveryKeyIsInAllTables)
{
    if (!RunPass(In("English", "", true)))
        GTEST_SKIP() << "no offscreen drawing on this machine";

    const std::set<std::string> asked = test::localized::RecordedKeys(KeysFile());
    ASSERT_FALSE(asked.empty()) << "the run recorded no keys";
    const std::string missing = test::localized::KeysMissingFromTables(asked);
    EXPECT_EQ(missing, "") << "keys asked for by the screens but missing from a table";
}

#ifndef MORVANE_SANITIZED_BUILD

// The same screens at 1920 x 1080 in English, then in German and Japanese: no caption of theirs
// shows its English text (but for numbers, units, typed input and the words that stay English).
TEST_P(ScreenCensus, At1920x1080AndInGermanAndJapanese)
{
    const Pass english = In("English", "1920x1080");
    if (!RunPass(english))
        GTEST_SKIP() << "no offscreen drawing on this machine";
    for (const char* language : {"German", "Japanese"})
    {
        const Pass translated = In(language);
        ASSERT_TRUE(RunPass(translated));
        EXPECT_EQ(Untranslated(english, translated), "") << "captions that stay English in " << language;
    }
}

class ScreenCensusInLanguage : public CensusRun,
                               public ::testing::WithParamInterface<std::tuple<Group, const char*>>
{
  protected:
    [[nodiscard]] const Group& TheGroup() const override { return std::get<0>(GetParam()); }
};

// Korean and Simplified Chinese draw every character from the fonts; French, among the longest
// languages, passes the census too.
TEST_P(ScreenCensusInLanguage, PassesTheCensusAndDrawsEveryCharacter)
{
    if (!RunPass(In(std::get<1>(GetParam()))))
        GTEST_SKIP() << "no offscreen drawing on this machine";
}

INSTANTIATE_TEST_SUITE_P(Groups, ScreenCensusInLanguage,
                         ::testing::Combine(::testing::ValuesIn(Groups()),
                                            ::testing::Values("Korean", "SimplifiedChinese", "French")),
                         [](const auto& info)
                         { return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param); });

#endif

INSTANTIATE_TEST_SUITE_P(Groups, ScreenCensus, ::testing::ValuesIn(Groups()),
                         [](const ::testing::TestParamInfo<Group>& info) { return std::string(info.param.name); });

} // namespace
