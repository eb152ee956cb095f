// The screens of the application walked in several languages: every key the run asks for (keys
// built at run time included) is in all eight tables, German shows no English caption, and the
// CJK languages draw no replacement glyph.

#include "engine/storage/KeyValueStore.h"
#include "support/AccountServiceRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;

constexpr std::array<const char*, 8> kLanguages = {"English", "Japanese", "Korean", "SimplifiedChinese",
                                                   "German",  "Spanish",  "French", "Italian"};

/// Screens walked, each by name and the path of its root.
struct Screen
{
    const char* name;
    const char* path;
};

fs::path Pictures() { return fs::path(MORVANE_BINARY_DIR) / "test-artifacts" / "localized"; }

nlohmann::json ReadJson(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
}

class LocalizedScreens : public test::AccountServiceRun
{
  protected:
    void SetUp() override
    {
        test::AccountServiceRun::SetUp();
        if (IsSkipped())
            return;
        fs::create_directories(Pictures());
    }

    static std::string Click(const std::string& path, const char* settle = "0.6")
    {
        return "click " + path + "\nseconds " + settle + "\n";
    }

    /// Checks the screen, dumps its texts to LANGUAGE-NAME.json in the test's folder and keeps its picture.
    std::string Visit(const std::string& language, const Screen& screen) const
    {
        const std::string file = language + "-" + screen.name;
        return std::string("seconds 0.4\ncensus ") + screen.name + " " + screen.path + "\ndump-ui " +
               (Dir() / (file + ".json")).string() + "\nscreenshot " + (Pictures() / (file + ".png")).string() + "\n";
    }

    /// The walk: login, main menu, profile panel, device screen, then the range's HUD, pause
    /// menu, settings, shot history and club picker, as a guest presses through them.
    std::string Walk(const std::string& language) const
    {
        const std::string pause = "RangeHudCanvas/PauseMenuPanelNew/Sheet/";
        return "wait-scene MainNew 10\nwait-database\nexpect-device connected 30\nwait-online 15\nseconds 0.6\n" +
               Visit(language, {"login", "MainMenuCanvas/LoginScreenView"}) +
               Click("MainMenuCanvas/LoginScreenView/Form/Card/ContinueAsGuestButton") +
               Visit(language, {"main-menu", "MainMenuCanvas"}) + Click("MainMenuCanvas/Header/ProfileButton") +
               Visit(language, {"profile-guest", "MainMenuCanvas/PlayerProfileView"}) +
               "key back\nseconds 0.6\n" + Click("MainMenuCanvas/Header/DeviceStatus", "1.5") +
               Visit(language, {"device-connection", "MainMenuCanvas/DeviceConnectionView"}) +
               "key back\nseconds 0.6\n" + Click("MainMenuCanvas/Modes/PracticeCard/PracticeButton") +
               "wait-scene RidadazAzedeZeravi 20\nwait-state TAKE_SHOT 20\n"
               "shot 150 12 -3.4 3000 -300\nwait-state WATCH_SHOT 5\nwait-state TAKE_SHOT 30\n" +
               Visit(language, {"range-hud", "RangeHudCanvas/HUDView"}) +
               Click("RangeHudCanvas/HUDView/PauseButton") +
               Visit(language, {"pause-menu", "RangeHudCanvas/PauseMenuPanelNew"}) + Click(pause + "SettingsButton") +
               Visit(language, {"in-game-settings", "RangeHudCanvas/GameSettings"}) + "key back\nseconds 0.6\n" +
               Click(pause + "HistoryButton", "1") +
               Visit(language, {"shot-history", "RangeHudCanvas/ShotHistoryView"}) + "key back\nseconds 0.6\n" +
               Click(pause + "ResumeButton") + Click("RangeHudCanvas/HUDView/ClubButton") +
               Visit(language, {"club-picker", "RangeHudCanvas/ClubSelectionPopup"});
    }

    /// Runs the walk in `language`; extra arguments go before the script's.
    test::RunResult RunWalk(const std::string& language, const std::vector<std::string>& extra = {})
    {
        {
            engine::KeyValueStore store(Dir() / "data" / "prefs.json");
            store.SetString("Localization", language);
            (void)store.Save();
        }
        std::vector<std::string> args = extra;
        args.insert(args.end(), {"--offscreen", "--script", WriteScript(Walk(language) + "expect-census-clean\nquit\n").string()});
        return Run(args);
    }

    /// Text elements shown on the screens of a language's walk: screen and path to text.
    std::map<std::string, std::string> ShownTexts(const std::string& language) const
    {
        std::map<std::string, std::string> texts;
        for (const char* screen : {"login", "main-menu", "profile-guest", "device-connection", "range-hud", "pause-menu",
                                   "in-game-settings", "shot-history", "club-picker"})
        {
            const nlohmann::json dump = ReadJson(Dir() / (language + "-" + screen + ".json"));
            if (!dump.is_object())
                continue;
            for (const auto& element : dump["elements"])
                if (element.value("active", false) && element.value("type", "") == "Text" && element.contains("text"))
                    texts[std::string(screen) + " " + element["path"].get<std::string>()] =
                        element["text"].get<std::string>();
        }
        return texts;
    }

    static bool SkipsDrawing(const test::RunResult& run) { return run.output.find("cannot draw") != std::string::npos; }

    /// The run's application log, all files together.
    std::string Log() const
    {
        std::string all;
        for (const auto& entry : fs::recursive_directory_iterator(Dir() / "data"))
            if (entry.is_regular_file() && entry.path().extension() == ".log")
                all += test::ReadFile(entry.path());
        return all;
    }
};

/// True for a caption that needs no translation: no letters (numbers, units' symbols, punctuation),
/// a single letter or a unit, or one of the words that stay English in every language.
bool StaysAsItIs(const std::string& text)
{
    static const std::set<std::string> kSameInEveryLanguage = {
        // Units and their abbreviations.
        "yd", "m", "mph", "km/h", "m/s", "rpm", "ft", "°", "%",
        // Names of this product's parts and ball-flight terms that are not translated.
        "OK", "PGA", "CTP", "WM", "SA", "BM", "Login", "Golf", "Driver", "Wedge", "Putter", "Hybrid", "Loft", "Spin",
        "Carry", "Total", "Offline", "Apex", "Smash", "Wi-Fi", "Bluetooth", "USB", "Demo", "Level",
        "Practice", "Training", "Gap", "Start", "Info", "Menu", "Club", "Clubs", "Status", "Version", "Internet",
        "EVENT", "Event", "Wind", "AVG", "YD", "MPH", "KPH", "L/R", "II", "Yards",
        // The product's name and the names of its game modes, which the German texts keep.
        "MORVANE", "Bag Mapping", "Skills Assessment", "Wedge Matrix",
        // The developer panel's button, which only debug builds show.
        "DEV",
        // Club names, which golfers use in English in every European language.
        "DRIVER", "GAP WEDGE", "LOB WEDGE", "PITCHING WEDGE", "SAND WEDGE",
    };
    if (kSameInEveryLanguage.contains(text))
        return true;
    // Otherwise each word of it must be such a word, or a unit of one or two letters.
    std::string word;
    for (std::size_t i = 0; i <= text.size(); ++i)
    {
        const unsigned char c = i < text.size() ? static_cast<unsigned char>(text[i]) : ' ';
        if (std::isalpha(c) != 0)
        {
            word += static_cast<char>(c);
            continue;
        }
        if (word.size() > 2 && !kSameInEveryLanguage.contains(word))
            return false;
        word.clear();
    }
    return true;
}

TEST_F(LocalizedScreens, EveryKeyAskedForIsInAllEightTablesAndGermanShowsNoEnglishCaption)
{
    const fs::path keysFile = Dir() / "keys.txt";
    const test::RunResult english = RunWalk("English", {"--record-keys", keysFile.string()});
    if (SkipsDrawing(english))
        GTEST_SKIP() << "no offscreen drawing on this machine: " << english.output;
    ASSERT_EQ(english.exitStatus, 0) << english.output;

    // Lookups of texts that are no key (a number handed through) show that text and are left out.
    const std::regex keyShape("[A-Za-z]+_[A-Za-z0-9_]+|(Easy|Med|Hard)[1-3]");
    std::set<std::string> asked;
    std::istringstream lines(test::ReadFile(keysFile));
    for (std::string key; std::getline(lines, key);)
        if (std::regex_match(key, keyShape))
            asked.insert(key);
    ASSERT_GT(asked.size(), 50u) << "the run recorded too few keys";
    EXPECT_TRUE(asked.contains("Dashboard_Practice")) << "keys of the main menu were not recorded";

    std::string missing;
    for (const char* language : kLanguages)
    {
        const nlohmann::json table =
            ReadJson(fs::path(MORVANE_TEST_RESOURCES) / "Localization" / (std::string(language) + ".json"));
        ASSERT_TRUE(table.is_object()) << language;
        for (const std::string& key : asked)
            if (!table.contains(key))
                missing += " " + key + " (" + language + ")";
    }
    EXPECT_EQ(missing, "") << "keys asked for by the screens but missing from a table";

    const test::RunResult german = RunWalk("German");
    ASSERT_EQ(german.exitStatus, 0) << german.output;
    const auto englishTexts = ShownTexts("English");
    const auto germanTexts = ShownTexts("German");
    ASSERT_FALSE(germanTexts.empty());
    std::string untranslated;
    for (const auto& [where, text] : germanTexts)
        if (const auto it = englishTexts.find(where); it != englishTexts.end() && it->second == text && !StaysAsItIs(text))
            untranslated += "\n  " + where + ": \"" + text + "\"";
    EXPECT_EQ(untranslated, "") << "captions that stay English in German";
}

class LocalizedScreensInCjk : public LocalizedScreens, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(LocalizedScreensInCjk, EveryCharacterIsDrawnFromTheFonts)
{
    const test::RunResult run = RunWalk(GetParam());
    if (SkipsDrawing(run))
        GTEST_SKIP() << "no offscreen drawing on this machine: " << run.output;
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    const std::string log = Log();
    const auto at = log.find("drawn as a replacement");
    EXPECT_EQ(at, std::string::npos) << log.substr(at == std::string::npos ? 0 : (at > 300 ? at - 300 : 0), 600);
    EXPECT_FALSE(ShownTexts(GetParam()).empty());
}

INSTANTIATE_TEST_SUITE_P(Languages, LocalizedScreensInCjk,
                         ::testing::Values("Japanese", "Korean", "SimplifiedChinese"));

} // namespace
