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

/// Reaches the row-seeding functions of the stored-data fixture without being a test of its own.
struct Seed : data::test::StoredDataFixture
{
    using StoredDataFixture::Add;
    void TestBody() override {}
};

struct Screen
{
    const char* name;
    const char* path;
};

constexpr std::array<Screen, 7> kScreens{{
    {"sessions-practice", "MainMenuCanvas/SessionHistoryView"},
    {"sessions-challenges", "MainMenuCanvas/SessionHistoryView"},
    {"sessions-games", "MainMenuCanvas/SessionHistoryView"},
    {"shot-table", "MainMenuCanvas/ShotHistoryViewDARudi"},
    {"shot-graph", "MainMenuCanvas/ShotHistoryViewDARudi"},
    {"export", "MainMenuCanvas/ShotsHistoryExportViewDARudi"},
    {"statistics", "MainMenuCanvas/ProfileStatsWindow"},
}};

nlohmann::json ReadJson(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
}

/// True for a caption that needs no translation: no letters (numbers, dates, symbols), or words
/// that every language of the tables keeps: units, file types and golf terms used as they are.
bool StaysAsItIs(const std::string& text)
{
    static const std::set<std::string> kSameInEveryLanguage = {
        "YD", "MPH", "RPM", "PDF", "CSV", "Carry", "Total", "Smash", "Pitch", "DRIVER",
        // The short names of the challenges and improvement games on the session list's buttons.
        "CTP", "SA", "BM", "WM",
        // The German tables keep the English loan word for the challenges.
        "Challenges"};
    std::string word;
    for (std::size_t i = 0; i <= text.size(); ++i)
    {
        const unsigned char c = i < text.size() ? static_cast<unsigned char>(text[i]) : ' ';
        if (std::isalpha(c) != 0)
        {
            word += static_cast<char>(c);
            continue;
        }
        // Single letters (the hand, the close and delete marks) and the words above pass.
        if (word.size() > 1 && !kSameInEveryLanguage.contains(word))
            return false;
        word.clear();
    }
    return true;
}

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

    static fs::path Pictures() { return fs::path(MORVANE_BINARY_DIR) / "test-artifacts" / "history-languages"; }

    std::string Visit(const std::string& language, const Screen& screen) const
    {
        const std::string file = language + "-" + screen.name;
        return std::string("seconds 0.6\ncensus ") + screen.name + " " + screen.path + "\ndump-ui " +
               (Dir() / (file + ".json")).string() + "\nscreenshot " + (Pictures() / (file + ".png")).string() + "\n";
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
        fs::create_directories(folder);
        StoreSessions(folder);
        {
            engine::KeyValueStore store(folder / "prefs.json");
            store.SetString("Localization", language);
            (void)store.Save();
        }
        fs::create_directories(Pictures());
        std::vector<std::string> args = extra;
        args.insert(args.end(),
                    {"--data-dir", folder.string(), "--offscreen", "--script", WriteScript(Walk(language)).string()});
        return Run(args);
    }

    /// The active texts of the walked screens: screen and path to text.
    std::map<std::string, std::string> ShownTexts(const std::string& language) const
    {
        std::map<std::string, std::string> texts;
        for (const Screen& screen : kScreens)
        {
            const nlohmann::json dump = ReadJson(Dir() / (language + "-" + screen.name + ".json"));
            if (!dump.is_object())
                continue;
            for (const auto& element : dump["elements"])
            {
                const std::string path = element.value("path", "");
                if (element.value("active", false) && element.value("type", "") == "Text" &&
                    path.starts_with(screen.path) && element.contains("text"))
                    texts[std::string(screen.name) + " " + path] = element["text"].get<std::string>();
            }
        }
        return texts;
    }

    static bool SkipsDrawing(const test::RunResult& run) { return run.output.find("cannot draw") != std::string::npos; }
};

TEST_F(HistoryScreensInLanguages, EveryKeyIsInAllTablesAndNoCaptionStaysEnglishInGermanOrJapanese)
{
    const fs::path keysFile = Dir() / "keys.txt";
    const test::RunResult english = RunWalk("English", {"--record-keys", keysFile.string()});
    if (SkipsDrawing(english))
        GTEST_SKIP() << "no offscreen drawing on this machine: " << english.output;
    ASSERT_EQ(english.exitStatus, 0) << english.output;

    const std::regex keyShape("[A-Za-z]+_[A-Za-z0-9_]+");
    std::set<std::string> asked;
    std::istringstream lines(test::ReadFile(keysFile));
    for (std::string key; std::getline(lines, key);)
        if (std::regex_match(key, keyShape))
            asked.insert(key);
    for (const char* key : {"ProfileHistory_PageOf", "ProfileHistory_Avg", "ProfileStats_Activities",
                            "ProfileHistory_ClosestToPinShort", "ProfileHistory_WedgeMatrixShort"})
        EXPECT_TRUE(asked.contains(key)) << key << " was not asked for: the walk missed a screen";
    std::string missing;
    for (const char* language :
         {"English", "Japanese", "Korean", "SimplifiedChinese", "German", "Spanish", "French", "Italian"})
    {
        const nlohmann::json table =
            ReadJson(fs::path(MORVANE_TEST_RESOURCES) / "Localization" / (std::string(language) + ".json"));
        ASSERT_TRUE(table.is_object()) << language;
        for (const std::string& key : asked)
            if (!table.contains(key))
                missing += " " + key + " (" + language + ")";
    }
    EXPECT_EQ(missing, "") << "keys asked for by the history screens but missing from a table";

    const auto englishTexts = ShownTexts("English");
    ASSERT_FALSE(englishTexts.empty());
    for (const char* language : {"German", "Japanese"})
    {
        const test::RunResult run = RunWalk(language);
        ASSERT_EQ(run.exitStatus, 0) << run.output;
        EXPECT_EQ(run.output.find("drawn as a replacement"), std::string::npos) << run.output;
        std::string untranslated;
        for (const auto& [where, text] : ShownTexts(language))
            if (const auto it = englishTexts.find(where);
                it != englishTexts.end() && it->second == text && !StaysAsItIs(text))
                untranslated += "\n  " + where + ": \"" + text + "\"";
        EXPECT_EQ(untranslated, "") << "captions that stay English in " << language;
    }
}

TEST_F(HistoryScreensInLanguages, KoreanAndSimplifiedChineseDrawEveryCharacter)
{
    for (const char* language : {"Korean", "SimplifiedChinese"})
    {
        const test::RunResult run = RunWalk(language);
        if (SkipsDrawing(run))
            GTEST_SKIP() << "no offscreen drawing on this machine: " << run.output;
        ASSERT_EQ(run.exitStatus, 0) << run.output;
        EXPECT_EQ(run.output.find("drawn as a replacement"), std::string::npos) << language << run.output;
        EXPECT_FALSE(ShownTexts(language).empty()) << language;
    }
}

} // namespace
