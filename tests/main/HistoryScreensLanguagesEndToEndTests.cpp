// The history screens in the player's language: the session list's three tabs, a stored
// session's shot table and graph, its export dialog and the statistics window, reached by presses
// as a signed-in golfer reaches them. Every key they ask for is in all eight tables, no caption
// stays English in German or Japanese, and the CJK languages draw every character from the fonts.

#include "data/DatabaseManager.h"
#include "data/StoredDataFixture.h"
#include "data/db/DbTestFolder.h"
#include "data/mapper/DataEntry.h"
#include "engine/config/Config.h"
#include "engine/io/Paths.h"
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

/// Reaches the row-seeding functions of the stored-data fixture without being a test of its own.
struct Seed : data::test::StoredDataFixture
{
    using StoredDataFixture::Add;
    void TestBody() override {}
};

using test::localized::Screen;

const std::vector<Screen> kScreens = {
    {"sessions-practice", "MainMenuCanvas/SessionHistoryView"},
    {"sessions-challenges", "MainMenuCanvas/SessionHistoryView"},
    {"sessions-games", "MainMenuCanvas/SessionHistoryView"},
    {"shot-table", "MainMenuCanvas/ShotHistoryViewDARudi"},
    {"shot-graph", "MainMenuCanvas/ShotHistoryViewDARudi"},
    {"export", "MainMenuCanvas/ShotsHistoryExportViewDARudi"},
    {"statistics", "MainMenuCanvas/ProfileStatsWindow"},
};

/// Words of these screens that need no translation beyond the shared ones.
const std::set<std::string> kOwnWords = {
    // The file type of the export and golf terms the tables keep as they are.
    "CSV", "Total", "Smash", "Pitch",
    // The short names of the challenges and improvement games on the session list's buttons.
    "CTP", "SA", "BM", "WM"};

/// A signed-in golfer with a stored practice of two clubs, a closest-to-the-pin challenge and a
/// Wedge Matrix game, written through the database layer. Each language runs in a data folder of
/// its own: signing in switches to the language stored with the user, which the first run sets.
class HistoryScreensInLanguages : public test::ExecutableRun
{
  protected:
    void SetUp() override
    {
        ExecutableRun::SetUp();
        if (IsSkipped())
            return;
        SetRunEnvironment("MORVANE_DB_KEY", data::test::kTestDbKey);
        _records = test::localized::RecordsIn(Dir(), "history-languages");
    }

    fs::path DataFolder(const std::string& language) const { return Dir() / ("data-" + language); }

    void StoreSessions(const fs::path& folder)
    {
        const fs::path previousData = engine::Paths::DataFolder();
        data::DatabaseManager::Shutdown();
        engine::Paths::SetDataFolder(folder);
        engine::Config::Instance().Set("db.key", data::test::kTestDbKey);
        data::DataEntry::ClearInstances();
        ASSERT_TRUE(data::DatabaseManager::InitNow());
        const auto activity =
            [](std::int32_t id, std::int32_t type, std::int32_t subType, const char* start, const char* end)
        {
            data::test::ActivityRow row;
            row.id = id;
            row.typeId = type;
            row.subTypeId = subType;
            row.startTime = start;
            row.endTime = end;
            Seed::Add(row);
        };
        activity(8001, 101, 101, "2026-03-02 17:00:00", "2026-03-02 17:40:00");
        activity(9001, 102, 101, "2026-03-01 09:00:00", "2026-03-01 10:05:40");
        activity(9501, 103, 103, "2026-02-28 15:00:00", "2026-02-28 15:20:00");
        const auto shots = [](std::int32_t firstId, std::int32_t activityId, std::initializer_list<const char*> clubs)
        {
            int i = 0;
            for (const char* club : clubs)
            {
                data::test::ShotRow shot;
                shot.id = firstId + i;
                shot.activityId = activityId;
                shot.clubName = club;
                shot.clubTypeId = std::string(club) == "DRIVER" ? "DR" : "7I";
                shot.time = "2026-03-01 09:0" + std::to_string(++i) + ":00";
                shot.carry = 140.0f + 10.0f * static_cast<float>(i);
                shot.score = 4.0f + static_cast<float>(i);
                Seed::Add(shot);
            }
        };
        shots(8100, 8001, {"DRIVER", "7 IRON", "DRIVER"});
        shots(9100, 9001, {"7 IRON", "7 IRON", "7 IRON"});
        shots(9600, 9501, {"7 IRON"});
        data::DatabaseManager::Shutdown();
        data::DataEntry::ClearInstances();
        engine::Config::Instance().Unset("db.key");
        engine::Paths::SetDataFolder(previousData);
    }

    std::string Visit(const std::string& language, const Screen& screen) const
    {
        return _records.Visit(language, screen, "0.6");
    }

    /// Profile panel, its history button, the three tabs, the practice's shots as table and
    /// graph, the export dialog, back out, then the statistics window.
    std::string Walk(const std::string& language) const
    {
        return "wait-scene MainNew 10\nwait-database\n" + test::kContinueAsGuest +
               "sign-in 1 account-1\nseconds 1\nclick MainMenuCanvas/Header/ProfileButton\nseconds 1\n"
               "click MainMenuCanvas/PlayerProfileView/Panel/LoggedInPanel/HistoryButton\nseconds 1\n"
               "open-history\n" +
               Visit(language, kScreens[0]) + "history-tab challenges\n" + Visit(language, kScreens[1]) +
               "history-tab games\n" + Visit(language, kScreens[2]) + "history-tab practice\nopen-history-row 1\n" +
               Visit(language, kScreens[3]) + "shot-history-select 1 on\nshot-history-tab graph\n" +
               Visit(language, kScreens[4]) + "shot-history-tab table\nexport-open\n" + Visit(language, kScreens[5]) +
               "key back\nseconds 0.6\nkey back\nseconds 0.8\nkey back\nseconds 0.8\nopen-profile-stats\n" +
               Visit(language, kScreens[6]) + "expect-census-clean\nquit\n";
    }

    test::RunResult RunWalk(const std::string& language, const std::vector<std::string>& extra = {})
    {
        const fs::path folder = DataFolder(language);
        test::localized::StartFreshIn(folder, language);
        StoreSessions(folder);
        std::vector<std::string> args = extra;
        args.insert(args.end(),
                    {"--data-dir", folder.string(), "--offscreen", "--script", WriteScript(Walk(language)).string()});
        return Run(args);
    }

    std::map<std::string, std::string> ShownTexts(const std::string& language) const
    {
        return _records.ShownTexts(language, kScreens);
    }

  private:
    test::localized::WalkRecords _records;
};

TEST_F(HistoryScreensInLanguages, EveryKeyIsInAllTablesAndNoCaptionStaysEnglishInGermanOrJapanese)
{
    MORVANE_SKIP_LANGUAGE_WALK();
    const fs::path keysFile = Dir() / "keys.txt";
    const test::RunResult english = RunWalk("English", {"--record-keys", keysFile.string()});
    if (test::localized::CannotDraw(english))
        GTEST_SKIP() << "no offscreen drawing on this machine: " << english.output;
    ASSERT_EQ(english.exitStatus, 0) << english.output;

    const std::set<std::string> asked = test::localized::RecordedKeys(keysFile);
    for (const char* key : {"ProfileHistory_PageOf", "ProfileHistory_Avg", "ProfileStats_Activities",
                            "ProfileHistory_ClosestToPinShort", "ProfileHistory_WedgeMatrixShort"})
        EXPECT_TRUE(asked.contains(key)) << key << " was not asked for: the walk missed a screen";
    EXPECT_EQ(test::localized::KeysMissingFromTables(asked), "")
        << "keys asked for by the history screens but missing from a table";

    const auto englishTexts = ShownTexts("English");
    ASSERT_FALSE(englishTexts.empty());
    for (const char* language : {"German", "Japanese"})
    {
        const test::RunResult run = RunWalk(language);
        ASSERT_EQ(run.exitStatus, 0) << run.output;
        EXPECT_EQ(test::localized::ReplacementGlyphReport(run.output, DataFolder(language)), "") << language;
        EXPECT_EQ(test::localized::UntranslatedTexts(englishTexts, ShownTexts(language), kOwnWords), "")
            << "captions that stay English in " << language;
    }
}

TEST_F(HistoryScreensInLanguages, KoreanAndSimplifiedChineseDrawEveryCharacter)
{
    MORVANE_SKIP_LANGUAGE_WALK();
    for (const char* language : {"Korean", "SimplifiedChinese"})
    {
        const test::RunResult run = RunWalk(language);
        if (test::localized::CannotDraw(run))
            GTEST_SKIP() << "no offscreen drawing on this machine: " << run.output;
        ASSERT_EQ(run.exitStatus, 0) << run.output;
        EXPECT_EQ(test::localized::ReplacementGlyphReport(run.output, DataFolder(language)), "") << language;
        EXPECT_FALSE(ShownTexts(language).empty()) << language;
    }
}

} // namespace
