// The screens of an improvement game played through, in several languages: its setup, the HUD
// strip and point panel while it runs, the next-club popup and the results pages. Every key they
// ask for is in all eight tables, German shows no English caption and Japanese draws every
// character from the fonts.

#include "engine/storage/KeyValueStore.h"
#include "support/ExecutableRun.h"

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

namespace
{

namespace fs = std::filesystem;

constexpr std::array<const char*, 8> kLanguages = {"English", "Japanese", "Korean", "SimplifiedChinese",
                                                   "German",  "Spanish",  "French", "Italian"};
constexpr std::array<const char*, 6> kScreens = {"setup", "hud", "popup", "results-side", "results-club",
                                                 "exit-panel"};

fs::path Pictures() { return fs::path(MORVANE_BINARY_DIR) / "test-artifacts" / "localized-games"; }

nlohmann::json ReadJson(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
}

/// True for a caption that needs no translation: numbers, units, club names and the few words
/// golfers use in English in every language (checked word by word).
bool StaysAsItIs(const std::string& text)
{
    static const std::set<std::string> kSameInEveryLanguage = {
        // Units.
        "YD", "YARDS", "MPH", "DEG", "RPM",
        // The report's format, the game's name and shot-shape and distance words kept in German.
        "PDF", "AVG", "Bag", "Mapping", "Carry", "Fade", "Draw", "Wind", "DEV",
        // The pause button's two bars.
        "II",
        // Club names.
        "IRON", "PITCHING", "WEDGE", "GAP", "SAND", "LOB", "DRIVER", "WOOD",
    };
    std::string word;
    for (std::size_t i = 0; i <= text.size(); ++i)
    {
        const unsigned char c = i < text.size() ? static_cast<unsigned char>(text[i]) : ' ';
        if (std::isalpha(c) != 0)
        {
            word += static_cast<char>(c);
            continue;
        }
        if (word.size() > 1 && !kSameInEveryLanguage.contains(word))
            return false;
        word.clear();
    }
    return true;
}

class GameScreensLocalized : public test::ExecutableRun
{
  protected:
    void SetUp() override
    {
        ExecutableRun::SetUp();
        if (IsSkipped())
            return;
        fs::create_directories(Pictures());
    }

    /// Dumps the screen's texts to LANGUAGE-NAME.json in the test's folder and keeps its picture.
    std::string Visit(const std::string& language, const std::string& name) const
    {
        const std::string file = language + "-" + name;
        return "seconds 0.4\ndump-ui " + (Dir() / (file + ".json")).string() + "\nscreenshot " +
               (Pictures() / (file + ".png")).string() + "\n";
    }

    /// A guest's Bag Mapping game of two clubs, four shots each, pressed through from the main menu.
    std::string Game(const std::string& language)
    {
        const std::string setup = "RangeHudCanvas/BagMappingSetupView/";
        std::string script = "wait-scene MainNew 10\nwait-database\nexpect-device connected 30\n" + test::kContinueAsGuest +
                             "seconds 0.6\nclick MainMenuCanvas/Modes/ImprovementCard/BagMappingButton\n"
                             "wait-scene RidadazAzedeZeravi 20\nwait-state OPTIONS 10\nseconds 1\n"
                             "choose " + setup + "NumberOfClubs 2\nchoose " + setup + "ShotsPerClub 4\nchoose " + setup +
                             "BestShots 3\nbm-club 1 7 IRON\nbm-club 2 PW\n" + Visit(language, "setup") +
                             "bm-apply\nwait-state TAKE_SHOT 10\n";
        int swing = 0;
        const auto shot = [&swing](int club)
        {
            ++swing;
            return "shot " + std::to_string(90 + 10 * club) + " " + std::to_string(11 + 2 * club) + " 0 " +
                   std::to_string(2800 + 600 * club + 10 * swing) + " 20\nwait-state WATCH_SHOT 5\n";
        };
        script += shot(0) + "wait-state TAKE_SHOT 30\nseconds 0.3\n" + Visit(language, "hud");
        script += shot(0) + "wait-state TAKE_SHOT 30\n" + shot(0) + "wait-state TAKE_SHOT 30\n" + shot(0) +
                  "wait-improvement popup-pending 20\nwait-improvement no-popup-pending 10\nseconds 0.5\n" +
                  Visit(language, "popup") + "bm-popup proceed\nwait-state TAKE_SHOT 10\n";
        for (int i = 0; i < 3; ++i)
            script += shot(1) + "wait-state TAKE_SHOT 30\n";
        script += shot(1) + "wait-improvement completed 20\nwait-state GAME_OVER 20\nseconds 1.5\n" +
                  Visit(language, "results-side") + "bm-results next\nbm-results next\n" +
                  Visit(language, "results-club") + "bm-results close\nseconds 0.5\nimprovement exit-popup\n" +
                  Visit(language, "exit-panel");
        return script + "quit\n";
    }

    test::RunResult RunGame(const std::string& language, const std::vector<std::string>& extra = {})
    {
        {
            engine::KeyValueStore store(Dir() / "data" / "prefs.json");
            store.SetString("Localization", language);
            (void)store.Save();
        }
        std::vector<std::string> args = extra;
        args.insert(args.end(), {"--offscreen", "--script", WriteScript(Game(language)).string()});
        return Run(args);
    }

    /// Active texts of a language's screens: screen and path to text.
    std::map<std::string, std::string> ShownTexts(const std::string& language) const
    {
        std::map<std::string, std::string> texts;
        for (const char* screen : kScreens)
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
};

TEST_F(GameScreensLocalized, EveryKeyAskedForIsInAllEightTablesAndGermanShowsNoEnglishCaption)
{
    const fs::path keysFile = Dir() / "keys.txt";
    const test::RunResult english = RunGame("English", {"--record-keys", keysFile.string()});
    if (SkipsDrawing(english))
        GTEST_SKIP() << "no offscreen drawing on this machine: " << english.output;
    ASSERT_EQ(english.exitStatus, 0) << english.output;

    const std::regex keyShape("[A-Za-z]+_[A-Za-z0-9_]+|(Easy|Med|Hard)[1-3]");
    std::set<std::string> asked;
    std::istringstream lines(test::ReadFile(keysFile));
    for (std::string key; std::getline(lines, key);)
        if (std::regex_match(key, keyShape))
            asked.insert(key);
    EXPECT_TRUE(asked.contains("BagMapping_NextUp")) << "the popup's keys were not recorded";
    EXPECT_TRUE(asked.contains("BagMapping_RedoClub")) << "the popup's keys were not recorded";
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
    EXPECT_EQ(missing, "") << "keys asked for by the game's screens but missing from a table";

    const test::RunResult german = RunGame("German");
    ASSERT_EQ(german.exitStatus, 0) << german.output;
    const auto englishTexts = ShownTexts("English");
    const auto germanTexts = ShownTexts("German");
    ASSERT_GT(germanTexts.size(), 100u) << "the screens were not reached";
    std::string untranslated;
    for (const auto& [where, text] : germanTexts)
        if (const auto it = englishTexts.find(where); it != englishTexts.end() && it->second == text && !StaysAsItIs(text))
            untranslated += "\n  " + where + ": \"" + text + "\"";
    EXPECT_EQ(untranslated, "") << "captions that stay English in German";
}

TEST_F(GameScreensLocalized, JapaneseDrawsEveryCharacterFromTheFonts)
{
    const test::RunResult run = RunGame("Japanese");
    if (SkipsDrawing(run))
        GTEST_SKIP() << "no offscreen drawing on this machine: " << run.output;
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    std::string log = run.output;
    for (const auto& entry : fs::recursive_directory_iterator(Dir() / "data"))
        if (entry.is_regular_file() && entry.path().extension() == ".log")
            log += test::ReadFile(entry.path());
    const auto at = log.find("drawn as a replacement");
    EXPECT_EQ(at, std::string::npos) << log.substr(at == std::string::npos ? 0 : (at > 300 ? at - 300 : 0), 600);
    EXPECT_GT(ShownTexts("Japanese").size(), 100u) << "the screens were not reached";
}

} // namespace
