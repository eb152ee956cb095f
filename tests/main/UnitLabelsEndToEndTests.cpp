// Unit words and caption groups on their screens: a distance unit switched on the profile panel
// shows on the range's unit labels, and the main menu's mode captions share one size.

#include "engine/storage/KeyValueStore.h"
#include "support/AccountServiceRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace
{

namespace fs = std::filesystem;

class UnitLabels : public test::AccountServiceRun
{
  protected:
    static std::string Click(const std::string& path, const char* settle = "0.6")
    {
        return "click " + path + "\nseconds " + settle + "\n";
    }

    static std::string Menu()
    {
        return "wait-scene MainNew 10\nwait-database\nexpect-device connected 30\nseconds 0.6\n" +
               Click("MainMenuCanvas/LoginScreenView/Form/Card/ContinueAsGuestButton");
    }

    /// Texts of a `dump-ui` file by path: shown text and the size it was last drawn at.
    std::map<std::string, std::pair<std::string, int>> Texts(const std::string& file) const
    {
        std::ifstream in(Dir() / file, std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        const nlohmann::json dump = nlohmann::json::parse(content.str(), nullptr, false);
        std::map<std::string, std::pair<std::string, int>> texts;
        if (!dump.is_object())
            return texts;
        for (const auto& element : dump["elements"])
            if (element.value("type", "") == "Text" && element.value("active", false))
                texts[element["path"].get<std::string>()] = {element.value("text", ""), element.value("fontSize", 0)};
        return texts;
    }

    void SetLanguage(const std::string& language)
    {
        engine::KeyValueStore store(Dir() / "data" / "prefs.json");
        store.SetString("Localization", language);
        (void)store.Save();
    }

    static bool SkipsDrawing(const test::RunResult& run)
    {
        return run.output.find("cannot draw") != std::string::npos;
    }
};

TEST_F(UnitLabels, TheDistanceSwitchOnTheProfilePanelTurnsTheRangesDistanceLabelsToMetres)
{
    const std::string pause = "RangeHudCanvas/PauseMenuPanelNew/Sheet/";
    const std::string script =
        Menu() + Click("MainMenuCanvas/Header/ProfileButton") +
        Click("MainMenuCanvas/PlayerProfileView/Panel/DistanceSwitch", "0.3") + "key back\nseconds 0.6\n" +
        Click("MainMenuCanvas/Modes/PracticeCard/PracticeButton") +
        "wait-scene RidadazAzedeZeravi 20\nwait-state TAKE_SHOT 20\n"
        "shot 150 12 -3.4 3000 -300\nwait-state WATCH_SHOT 5\nwait-state TAKE_SHOT 30\n" +
        Click("RangeHudCanvas/HUDView/PauseButton") + Click(pause + "ShotOptimizerButton") + "dump-ui " +
        (Dir() / "club-data.json").string() + "\nkey back\nseconds 0.6\n" + Click(pause + "HistoryButton", "1") +
        "dump-ui " + (Dir() / "shot-history.json").string() + "\nquit\n";
    const auto run = RunScript(script, "--offscreen");
    if (SkipsDrawing(run))
        GTEST_SKIP() << "no offscreen drawing on this machine: " << run.output;
    ASSERT_EQ(run.exitStatus, 0) << run.output;

    const auto clubData = Texts("club-data.json");
    const std::string heightUnit = "RangeHudCanvas/ClubDataView/Background/OptimizerNumDetailPanel/Tile3/Unit";
    ASSERT_TRUE(clubData.contains(heightUnit)) << run.output;
    EXPECT_EQ(clubData.at(heightUnit).first, "M") << "the height tile's unit";

    const auto history = Texts("shot-history.json");
    std::map<std::string, std::string> headings; // column to unit
    for (const auto& [path, text] : history)
        if (const auto at = path.find("/Heading_"); at != std::string::npos && path.ends_with("/Units"))
            headings[path.substr(at + 9, path.size() - at - 9 - 6)] = text.first;
    ASSERT_TRUE(headings.contains("carry") && headings.contains("ball-speed")) << run.output;
    EXPECT_EQ(headings["carry"], "M");
    EXPECT_EQ(headings["offline"], "M");
    EXPECT_EQ(headings["ball-speed"], "MPH") << "the speed switch was not touched";
}

TEST_F(UnitLabels, TheMainMenusModeCaptionsShrinkTogetherToTheLongestOnesSize)
{
    // A translation too long for its button makes one caption shrink; its card's other two follow.
    SetLanguage("German");
    fs::create_directories(Dir() / "data" / "localization");
    std::ofstream(Dir() / "data" / "localization" / "German")
        << R"({"Dashboard_LongDrive": "Weiter Abschlag über die ganze Länge der Übungsanlage hinaus, so weit der Ball nur fliegen mag, bis hinter die letzte Fahne"})";
    const auto run = RunScript(Menu() + "seconds 0.5\ndump-ui " + (Dir() / "menu.json").string() + "\nquit\n",
                               "--offscreen");
    if (SkipsDrawing(run))
        GTEST_SKIP() << "no offscreen drawing on this machine: " << run.output;
    ASSERT_EQ(run.exitStatus, 0) << run.output;

    const auto texts = Texts("menu.json");
    const std::string card = "MainMenuCanvas/Modes/ChallengesCard/";
    for (const char* button : {"LongDriveButton", "ClosestToPinButton", "TargetPracticeButton"})
        ASSERT_TRUE(texts.contains(card + button + "/Text")) << button;
    const int longDrive = texts.at(card + "LongDriveButton/Text").second;
    EXPECT_LT(longDrive, 20) << "the long caption shrank: " << texts.at(card + "LongDriveButton/Text").first;
    EXPECT_GT(longDrive, 0);
    EXPECT_EQ(texts.at(card + "ClosestToPinButton/Text").second, longDrive);
    EXPECT_EQ(texts.at(card + "TargetPracticeButton/Text").second, longDrive);
    // The other card's group is its own: its captions fit at the full size.
    EXPECT_EQ(texts.at("MainMenuCanvas/Modes/ImprovementCard/WedgeMatrixButton/Text").second, 20);
}

} // namespace
