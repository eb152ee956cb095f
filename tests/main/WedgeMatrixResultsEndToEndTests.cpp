#include "data/DatabaseManager.h"
#include "data/StoredDataFixture.h"
#include "data/db/DbTestFolder.h"
#include "data/mapper/DataEntry.h"
#include "engine/config/Config.h"
#include "engine/io/Paths.h"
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

} // namespace
