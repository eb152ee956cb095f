// The screens of an improvement game played through, in several languages: its setup, the HUD
// strip and point panel while it runs, the next-club popup and the results pages. Every key they
// ask for is in all eight tables, German and Japanese show no English caption and Japanese draws
// every character from the fonts.

#include "engine/storage/KeyValueStore.h"
#include "support/ExecutableRun.h"
#include "support/LocalizedRunChecks.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace
{

namespace fs = std::filesystem;

constexpr std::array<const char*, 6> kScreens = {"setup", "hud", "popup", "results-side", "results-club",
                                                 "exit-panel"};

fs::path Pictures() { return fs::path(MORVANE_BINARY_DIR) / "test-artifacts" / "localized-games"; }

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
            for (const auto& [path, text] : test::localized::ActiveTexts(Dir() / (language + "-" + screen + ".json")))
                texts[std::string(screen) + " " + path] = text;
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

    const std::set<std::string> asked = test::localized::RecordedKeys(keysFile);
    EXPECT_TRUE(asked.contains("BagMapping_NextUp")) << "the popup's keys were not recorded";
    EXPECT_TRUE(asked.contains("BagMapping_RedoClub")) << "the popup's keys were not recorded";
    EXPECT_EQ(test::localized::KeysMissingFromTables(asked), "")
        << "keys asked for by the game's screens but missing from a table";

    const test::RunResult german = RunGame("German");
    ASSERT_EQ(german.exitStatus, 0) << german.output;
    const auto englishTexts = ShownTexts("English");
    const auto germanTexts = ShownTexts("German");
    ASSERT_GT(germanTexts.size(), 100u) << "the screens were not reached";
    EXPECT_EQ(test::localized::UntranslatedTexts(englishTexts, germanTexts, StaysAsItIs), "")
        << "captions that stay English in German";
}

TEST_F(GameScreensLocalized, JapaneseDrawsEveryCharacterFromTheFontsAndShowsNoEnglishCaption)
{
    const test::RunResult english = RunGame("English");
    if (SkipsDrawing(english))
        GTEST_SKIP() << "no offscreen drawing on this machine: " << english.output;
    ASSERT_EQ(english.exitStatus, 0) << english.output;
    const test::RunResult run = RunGame("Japanese");
    if (SkipsDrawing(run))
        GTEST_SKIP() << "no offscreen drawing on this machine: " << run.output;
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_EQ(test::localized::ReplacementGlyphReport(run.output, Dir() / "data"), "");
    const auto japanese = ShownTexts("Japanese");
    EXPECT_GT(japanese.size(), 100u) << "the screens were not reached";
    EXPECT_EQ(test::localized::UntranslatedTexts(ShownTexts("English"), japanese, StaysAsItIs), "")
        << "captions that stay English in Japanese";
}

} // namespace
