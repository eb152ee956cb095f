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

/// A stored Skills Assessment of two targets (written through the database layer before the run,
/// in the run's own data folder and key), opened from the main menu's session history.
class SkillsAssessmentHistoryRun : public test::ExecutableRun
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
        data::test::ActivityRow game;
        game.id = 9001;
        game.typeId = 103;
        game.subTypeId = 101;
        game.startTime = "2026-03-01 09:00:00";
        game.endTime = "2026-03-01 09:20:00";
        Seed::Add(game);
        // Target 1 at 80 yards with the sand wedge, target 2 at 150 with the 7 iron.
        struct StoredShot
        {
            float x;
            float y;
        };
        const std::vector<std::vector<StoredShot>> shots{{{-3.0f, 4.0f}, {6.0f, -2.0f}, {1.0f, 9.0f}},
                                                         {{12.0f, 5.0f}, {-20.0f, -15.0f}}};
        const char* clubs[] = {"SW", "7 IRON"};
        const char* clubTypes[] = {"SW", "7I"};
        const float distances[] = {80.0f, 150.0f};
        int shotId = 9100;
        for (int target = 0; target < 2; ++target)
        {
            data::test::ActivityRow sub;
            sub.id = 9010 + target;
            sub.typeId = 103;
            sub.subTypeId = 201;
            sub.groupId = 9001;
            sub.startTime = "2026-03-01 09:0" + std::to_string(target * 5) + ":00";
            sub.endTime = "2026-03-01 09:0" + std::to_string(target * 5 + 4) + ":00";
            sub.distanceToTarget = distances[target];
            Seed::Add(sub);
            for (const StoredShot& stored : shots[static_cast<std::size_t>(target)])
            {
                data::test::ShotRow shot;
                shot.id = shotId;
                shot.activityId = sub.id;
                shot.clubName = clubs[target];
                shot.clubTypeId = clubTypes[target];
                shot.time = "2026-03-01 09:0" + std::to_string(target * 5 + (shotId % 3)) + ":30";
                shot.carry = distances[target] + stored.y;
                shot.total = shot.carry;
                shot.xOffset = stored.x;
                shot.yOffset = stored.y;
                ++shotId;
                Seed::Add(shot);
            }
        }
        data::DatabaseManager::Shutdown();
        data::DataEntry::ClearInstances();
        engine::Config::Instance().Unset("db.key");
        engine::Paths::SetDataFolder(previousData);
    }
};

TEST_F(SkillsAssessmentHistoryRun, AStoredGameOpensOnItsOverviewAndPagesThroughItsTargets)
{
    const auto run = RunScript("wait-scene MainNew 10\nwait-database\nsign-in 1 account-1\nopen-history\n"
                               "history-tab games\nexpect-history-rows 1\nhistory-result 1\nframes 3\n"
                               "print-sa-results\nsa-results next\nprint-sa-results\nsa-results next\n"
                               "print-sa-results\nsa-results prev\nsa-results prev\nprint-sa-results\n"
                               "sa-results close\nframes 3\nexpect-history shown\nquit\n");
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_NE(run.output.find("screen SkillAssessmentPerformanceView"), std::string::npos) << run.output;

    const std::vector<std::string> pages = LinesStartingWith(run.output, "sa-results page ");
    ASSERT_EQ(pages.size(), 4u) << run.output;
    EXPECT_EQ(pages[0].rfind("sa-results page 1/3:", 0), 0u) << pages[0];
    EXPECT_EQ(pages[1].rfind("sa-results page 2/3:", 0), 0u) << pages[1];
    EXPECT_EQ(pages[2].rfind("sa-results page 3/3:", 0), 0u) << pages[2];
    EXPECT_EQ(pages[3], pages[0]) << "the overview again, unchanged";
    EXPECT_NE(pages[0].find("Date=SUNDAY, MARCH 1, 2026;"), std::string::npos) << pages[0];
    // The overview: a row per target at its distance, and the average row.
    EXPECT_NE(pages[0].find("TargetDistance=80.0;"), std::string::npos) << pages[0];
    EXPECT_NE(pages[0].find("TargetDistance=150.0;"), std::string::npos) << pages[0];
    EXPECT_NE(pages[0].find("TargetNumber=AVG;"), std::string::npos) << pages[0];
    // Target 1: three shots rebuilt from the stored offsets, all hits; target 2: two, one hit.
    EXPECT_NE(pages[1].find("TargetInfo=Target 1: 80 YD – SAND WEDGE;"), std::string::npos) << pages[1];
    EXPECT_NE(pages[1].find("ShotNumber=3;"), std::string::npos) << pages[1];
    EXPECT_NE(pages[1].find("LeftRight=-3.0;"), std::string::npos) << pages[1];
    EXPECT_NE(pages[1].find("DistanceToPin=15.0;"), std::string::npos) << "5 yards in feet: " << pages[1];
    EXPECT_NE(pages[2].find("TargetInfo=Target 2: 150 YD – 7 IRON;"), std::string::npos) << pages[2];
    EXPECT_EQ(pages[2].find("ShotNumber=3;"), std::string::npos) << pages[2];
    EXPECT_NE(pages[2].find("GreenAccuracyValue=50;"), std::string::npos) << pages[2];
}

} // namespace
