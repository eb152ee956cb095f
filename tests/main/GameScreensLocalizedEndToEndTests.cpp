// The screens of an improvement game played through, in several languages: its setup, the HUD
// strip and point panel while it runs, the next-club popup and the results pages. Every key they
// ask for is in all eight tables, German and Japanese show no English caption and Japanese draws
// every character from the fonts.

#include "support/ExecutableRun.h"
#include "support/LocalizedRunChecks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;

/// The screens of the game; every text of their dumps counts, the HUD's beside the game's own.
const std::vector<test::localized::Screen> kScreens = {{"setup", ""},        {"hud", ""},          {"popup", ""},
                                                       {"results-side", ""}, {"results-club", ""}, {"exit-panel", ""}};

/// Words of the game's screens that need no translation beyond the shared ones.
const std::set<std::string> kOwnWords = {
    // Units.
    "YARDS", "DEG",
    // The game's name and shot-shape and distance words kept in German.
    "AVG", "Bag", "Mapping", "Fade", "Draw", "Wind", "DEV",
    // The pause button's two bars.
    "II",
    // Club names.
    "IRON", "PITCHING", "WEDGE", "GAP", "SAND", "LOB", "WOOD",
};

class GameScreensLocalized : public test::ExecutableRun
{
  protected:
    void SetUp() override
    {
        ExecutableRun::SetUp();
        if (IsSkipped())
            return;
        // A folder of pictures for each test: both tests run the game in English, and two runs
        // writing the same picture at once would trip over each other.
        _records = test::localized::RecordsIn(
            Dir(), std::string("localized-games/") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }

    /// Dumps the screen's texts and keeps its picture.
    std::string Visit(const std::string& language, const std::string& name) const
    {
        return _records.Visit(language, name, {});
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
        test::localized::StartFreshIn(Dir() / "data", language);
        std::vector<std::string> args = extra;
        args.insert(args.end(), {"--offscreen", "--script", WriteScript(Game(language)).string()});
        return Run(args);
    }

    /// Active texts of a language's screens: screen and path to text.
    std::map<std::string, std::string> ShownTexts(const std::string& language) const
    {
        return _records.ShownTexts(language, kScreens);
    }

  private:
    test::localized::WalkRecords _records;
};

TEST_F(GameScreensLocalized, EveryKeyAskedForIsInAllEightTablesAndGermanShowsNoEnglishCaption)
{
    MORVANE_SKIP_LANGUAGE_WALK();
    const fs::path keysFile = Dir() / "keys.txt";
    const test::RunResult english = RunGame("English", {"--record-keys", keysFile.string()});
    if (test::localized::CannotDraw(english))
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
    EXPECT_EQ(test::localized::UntranslatedTexts(englishTexts, germanTexts, kOwnWords), "")
        << "captions that stay English in German";
}

TEST_F(GameScreensLocalized, JapaneseDrawsEveryCharacterFromTheFontsAndShowsNoEnglishCaption)
{
    MORVANE_SKIP_LANGUAGE_WALK();
    const test::RunResult english = RunGame("English");
    if (test::localized::CannotDraw(english))
        GTEST_SKIP() << "no offscreen drawing on this machine: " << english.output;
    ASSERT_EQ(english.exitStatus, 0) << english.output;
    const test::RunResult run = RunGame("Japanese");
    if (test::localized::CannotDraw(run))
        GTEST_SKIP() << "no offscreen drawing on this machine: " << run.output;
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_EQ(test::localized::ReplacementGlyphReport(run.output, Dir() / "data"), "");
    const auto japanese = ShownTexts("Japanese");
    EXPECT_GT(japanese.size(), 100u) << "the screens were not reached";
    EXPECT_EQ(test::localized::UntranslatedTexts(ShownTexts("English"), japanese, kOwnWords), "")
        << "captions that stay English in Japanese";
}

} // namespace
