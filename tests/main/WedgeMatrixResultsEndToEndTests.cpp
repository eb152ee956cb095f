#include "data/DatabaseManager.h"
#include "data/StoredDataFixture.h"
#include "data/db/DbTestFolder.h"
#include "data/mapper/DataEntry.h"
#include "engine/config/Config.h"
#include "engine/io/Paths.h"
#include "history/export/pdf/PdfTools.h"
#include "support/ExecutableRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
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

std::vector<std::string> LinesStartingWith(const std::string& output, const std::string& prefix)
{
    std::vector<std::string> lines;
    std::istringstream stream(output);
    for (std::string line; std::getline(stream, line);)
        if (line.rfind(prefix, 0) == 0)
            lines.push_back(line);
    return lines;
}

/// A stored Wedge Matrix game of the signed-in account, written through the database layer
/// before the run in the run's own data folder: a sand wedge and a pitching wedge, each with
/// three half and three full swings (one sub-activity per club and swing length).
class WedgeMatrixResultsRun : public test::ExecutableRun
{
  protected:
    void SetUp() override
    {
        ExecutableRun::SetUp();
        if (IsSkipped())
            return;
        SetRunEnvironment("MORVANE_DB_KEY", data::test::kTestDbKey);
        StoreGame();
    }

    void StoreGame()
    {
        const fs::path previousData = engine::Paths::DataFolder();
        data::DatabaseManager::Shutdown();
        engine::Paths::SetDataFolder(Dir() / "data");
        engine::Config::Instance().Set("db.key", data::test::kTestDbKey);
        data::DataEntry::ClearInstances();
        ASSERT_TRUE(data::DatabaseManager::InitNow());
        data::test::ActivityRow main;
        main.id = 500;
        main.typeId = 103;
        main.subTypeId = 103;
        main.startTime = "2026-03-08 09:00:00";
        main.endTime = "2026-03-08 09:40:00";
        Seed::Add(main);
        struct Block
        {
            const char* club;
            const char* swing;
            float carry;
            float roll;
        };
        const Block blocks[] = {
            {"SW", "Half", 42, 2}, {"SW", "Full", 80, 30}, {"PW", "Half", 52, 4}, {"PW", "Full", 100, 4}};
        int sub = 501;
        int shotId = 5100;
        for (const Block& block : blocks)
        {
            data::test::ActivityRow row;
            row.id = sub;
            row.typeId = 103;
            row.subTypeId = 203;
            row.groupId = 500;
            row.startTime = main.startTime;
            row.endTime = main.endTime;
            row.additionalData = std::string(R"({\"WMSwingType\":\")") + block.swing + R"(\"})";
            Seed::Add(row);
            for (int i = -1; i <= 1; ++i)
            {
                data::test::ShotRow shot;
                shot.id = shotId++;
                shot.activityId = sub;
                shot.clubTypeId = block.club;
                shot.clubName = block.club;
                shot.time = "2026-03-08 09:" + std::to_string(10 + shotId % 50) + ":00";
                shot.carry = block.carry + 2.0f * static_cast<float>(i);
                shot.roll = block.roll;
                shot.total = shot.carry + shot.roll;
                shot.carryPosX = 129.6f + 3.0f * static_cast<float>(i * i) - static_cast<float>(i);
                shot.carryPosY = shot.carry;
                shot.totalPosX = shot.carryPosX;
                shot.totalPosY = shot.total;
                Seed::Add(shot);
            }
            ++sub;
        }
        data::DatabaseManager::Shutdown();
        data::DataEntry::ClearInstances();
        engine::Config::Instance().Unset("db.key");
        engine::Paths::SetDataFolder(previousData);
    }
};

// The games tab's row opens the stored game on its matrix page; the switch re-sorts the club
// pages by total; closing goes back to the list.
TEST_F(WedgeMatrixResultsRun, AStoredGameOpensFromTheHistoryWithItsMatrixAndClubPages)
{
    const auto run = RunScript("wait-scene MainNew 10\nwait-database\nsign-in 1 account-1\nopen-history\n"
                               "history-tab games\nexpect-history-rows 1\nhistory-result 1\nframes 3\n"
                               "print-wm-results\nwm-results next\nprint-wm-results\nwm-results prev\n"
                               "wm-results total\nprint-wm-results\nwm-results next\nprint-wm-results\n"
                               "wm-results next\nprint-wm-results\nwm-results close\nframes 3\n"
                               "expect-history shown\nquit\n");
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_NE(run.output.find("screen WedgeMatrixResultsView"), std::string::npos) << run.output;
    const std::vector<std::string> pages = LinesStartingWith(run.output, "wm-results page ");
    ASSERT_EQ(pages.size(), 5u) << run.output;
    const auto before = [](const std::string& line, const char* first, const char* second)
    {
        const auto a = line.find(first);
        const auto b = line.find(second);
        return a != std::string::npos && b != std::string::npos && a < b;
    };
    // Carry: the sand wedge (full 80) is the first row, then the pitching wedge (full 100).
    EXPECT_EQ(pages[0].rfind("wm-results page 1/3 carry:", 0), 0u) << pages[0];
    EXPECT_TRUE(before(pages[0], "SAND WEDGE", "PITCHING WEDGE")) << pages[0];
    EXPECT_TRUE(before(pages[0], "Value=42;", "Value=80;")) << pages[0];
    EXPECT_NE(pages[1].find("Title=Club 1 of 2: SAND WEDGE;"), std::string::npos) << pages[1];
    EXPECT_NE(pages[1].find("AvgDistance=80;"), std::string::npos) << pages[1];
    // Total: the pitching wedge (104) before the sand wedge (110).
    EXPECT_EQ(pages[2].rfind("wm-results page 1/3 total:", 0), 0u) << pages[2];
    EXPECT_TRUE(before(pages[2], "PITCHING WEDGE", "SAND WEDGE")) << pages[2];
    EXPECT_NE(pages[3].find("Title=Club 1 of 2: PITCHING WEDGE;"), std::string::npos) << pages[3];
    EXPECT_NE(pages[3].find("AvgDistance=104;"), std::string::npos) << pages[3];
    EXPECT_NE(pages[4].find("Title=Club 2 of 2: SAND WEDGE;"), std::string::npos) << pages[4];
    EXPECT_NE(pages[4].find("AvgDistance=110;"), std::string::npos) << pages[4];
}

/// The report needs the club graphs' pictures: drawn offscreen.
class OffscreenWedgeMatrixResultsRun : public WedgeMatrixResultsRun
{
};

// The results screen's export writes the report: the overview, a page per club with its graph
// and the shots table, numbered on from the club pages.
TEST_F(OffscreenWedgeMatrixResultsRun, TheReportIsExportedFromTheResultsScreen)
{
    const auto run = RunScript("wait-scene MainNew 10\nwait-database\nsign-in 1 account-1\nopen-history\n"
                               "history-tab games\nexpect-history-rows 1\nhistory-result 1\nframes 3\n"
                               "wm-results export\nwall-seconds 0.2\nwait-wm-export 60\nquit\n",
                               "--offscreen");
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    std::vector<fs::path> reports;
    for (const auto& entry : fs::directory_iterator(Dir() / "data" / "Export"))
    {
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(name.rfind("Export_ShotsHistory_", 0), std::string::npos) << "the shots table is in the report";
        if (name.rfind("Export_WM_", 0) == 0)
            reports.push_back(entry.path());
    }
    ASSERT_EQ(reports.size(), 1u) << run.output;
    const fs::path& report = reports[0];
    std::string check;
    EXPECT_TRUE(test::pdf::QpdfCheck(report, &check)) << check;
    ASSERT_EQ(test::pdf::PageCount(report), 4) << "overview, two club pages, one shots page";
    const std::string overview = test::pdf::PageText(report, 1);
    EXPECT_NE(overview.find("SAND WEDGE"), std::string::npos) << overview;
    EXPECT_NE(test::pdf::PageText(report, 2).find("Club 1 of 2: SAND WEDGE"), std::string::npos);
    EXPECT_NE(test::pdf::PageText(report, 3).find("Club 2 of 2: PITCHING WEDGE"), std::string::npos);
    const std::string shots = test::pdf::PageText(report, 4);
    EXPECT_NE(shots.find("4 of 4"), std::string::npos) << shots;
    // Each club page carries its graph picture in the box on its right.
    for (const int page : {2, 3})
    {
        const auto rendered = test::pdf::Render(report, page, Dir());
        ASSERT_TRUE(rendered);
        const auto pixel = test::pdf::PixelAt(*rendered, 842.0 * 0.7383, 595.0 * 0.513);
        EXPECT_LT(pixel[0] + pixel[1] + pixel[2], 600) << "page " << page << " has no graph picture";
    }
}

} // namespace
