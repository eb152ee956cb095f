#include "device/devtools/BatchShotData.h"
#include "device/devtools/BatchSimulator.h"
#include "engine/support/TempFolder.h"
#include "simulation/clubs/Club.h"
#include "simulation/flight/CBallFlightManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

namespace device
{
namespace
{

std::vector<std::string> Lines(const std::filesystem::path& path)
{
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

TEST(BatchShotRow, BackAndSideSpinRowKeepsAPositiveBackSpin)
{
    const auto shot = BatchShotData::CreateShot("7i 120 18 2 5783 562", false);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->ClubID, "7I");
    EXPECT_FLOAT_EQ(shot->ClubLoft, simulation::Club::GetClubLoftFromID("7I"));
    EXPECT_FLOAT_EQ(shot->BackSpin, 5783.0f);
    EXPECT_FLOAT_EQ(shot->SideSpin, 562.0f);
    EXPECT_NEAR(shot->TotalSpin, std::sqrt(5783.0f * 5783.0f + 562.0f * 562.0f), 0.01f);
    EXPECT_NEAR(shot->SpinAxis, -std::atan2(562.0f, 5783.0f) * 57.29578f, 1e-4f);
}

TEST(BatchShotRow, AfterASpinAxisSettingTheFieldsAreTotalSpinAndAxis)
{
    const auto shot = BatchShotData::CreateShot("7I,120,18,2,5783,10", true);
    ASSERT_TRUE(shot);
    EXPECT_FLOAT_EQ(shot->TotalSpin, 5783.0f);
    EXPECT_FLOAT_EQ(shot->SpinAxis, 10.0f);
    EXPECT_NEAR(shot->BackSpin, 5783.0f * std::cos(10.0f * 0.017453292f), 0.01f);
    EXPECT_GT(shot->BackSpin, 0.0f) << "a normal back spin stays positive in both modes";
}

TEST(BatchShotRow, TheDriverIdReadsAsTheCataloguesDriver)
{
    const auto shot = BatchShotData::CreateShot("DR 160 12 0 2600 0", false);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->ClubID, "DR");
    EXPECT_GT(shot->ClubLoft, 0.0f);
    EXPECT_GT(simulation::Club::GetClubMassFromID(shot->ClubID), 0.0f);
}

TEST(BatchShotRow, RejectsShortRowsAndFieldsThatAreNotNumbers)
{
    for (const char* line : {"7I 120 18 2 5783", "7I 120 18 x 5783 562", "7I,120,18,2,5783"})
        EXPECT_FALSE(BatchShotData::CreateShot(line, false)) << line;
}

class BatchRun : public ::testing::Test
{
  protected:
    std::filesystem::path Write(const std::string& text)
    {
        const auto path = folder.Path() / "range test.txt";
        std::ofstream(path) << text;
        return path;
    }

    engine::testing_support::TempFolder folder;
    simulation::CBallFlightManager model;
};

TEST_F(BatchRun, WritesOneNumberedRowPerKeptRow)
{
    const auto input = Write("# driver and iron\nDR 160 12 0 2600 0\n7I 120 18 2\n\n7I 120 18 2 5783 562\n");
    std::string error;
    const auto outcome = BatchSimulator::Run(input, model, error);
    ASSERT_TRUE(outcome) << error;
    EXPECT_EQ(outcome->resultsFile, folder.Path() / "range test_results.csv");
    const auto lines = Lines(outcome->resultsFile);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], BatchShotResult::WriteHeader(false));
    EXPECT_EQ(lines[1].rfind("0, DR, ", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2].rfind("1, 7I, ", 0), 0u) << lines[2];
    ASSERT_EQ(outcome->results.size(), 2u);
    const BatchShotResult& driver = outcome->results[0];
    EXPECT_GT(driver.CarryDistance, 200.0f) << "a driver row flies with the driver's loft and a lifting back spin";
    EXPECT_GT(driver.TotalDistance, driver.CarryDistance);
    EXPECT_GT(driver.ClubSpeed, 0.0f);
    EXPECT_GT(outcome->results[1].CarryDistance, 100.0f);
}

TEST_F(BatchRun, SettingsOnlyGiveTheBlankColumnHeaderAlone)
{
    const auto input = Write("# nothing to fly\nsettings: spin_axis insert_blanks\n");
    std::string error;
    const auto outcome = BatchSimulator::Run(input, model, error);
    ASSERT_TRUE(outcome) << error;
    EXPECT_EQ(Lines(outcome->resultsFile), std::vector<std::string>{BatchShotResult::WriteHeader(true)});
}

TEST_F(BatchRun, AMissingInputWritesNothing)
{
    std::string error;
    EXPECT_FALSE(BatchSimulator::Run(folder.Path() / "absent.txt", model, error));
    EXPECT_NE(error.find("absent.txt"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "absent_results.csv"));
}

TEST(BatchRow, BlankColumnsFollowEveryValueFromTheClubSpeedOn)
{
    BatchShotResult result;
    result.ShotData.ClubID = "PW";
    result.ShotData.Speed = 90.5f;
    result.CarryDistance = 120.25f;
    EXPECT_EQ(result.WriteShot(3, false),
              "3, PW, 0, 90.5, 0, 0, 0, 0, 0, 0, 0, 120.25, 0, 0, 0, 0, 0, 0, 0, 0, 0");
    EXPECT_EQ(result.WriteShot(3, true),
              "3, PW, 0, 90.5, 0, 0, 0, 0, 0, 0, 0,, 120.25,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,,");
}

} // namespace
} // namespace device
