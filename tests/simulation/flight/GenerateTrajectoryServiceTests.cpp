/*
 * Flies stored shot records again through the flight model, and checks the rebuilt paths and their
 * averages. The fixture joins the grass, the flight manager and the trajectory service, and
 * StoredSeven supplies a record with a fixed launch and a chosen weather text. A run sets the
 * weather on the flight manager, simulates, writes the carry point into the record and returns the
 * path. Because the flight manager is shared between runs, values such as FirstBounceFrame belong
 * to the latest run and must be read before the next one.
 */
#include "engine/core/EngineLog.h"
#include "simulation/clubs/Club.h"
#include "simulation/flight/CBallFlightManager.h"
#include "simulation/flight/GenerateTrajectoryService.h"
#include "simulation/flight/GrassModel.h"
#include "simulation/flight/GrassService.h"
#include "simulation/flight/TFlightData.h"
#include "simulation/flight/WeatherManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace simulation
{
namespace
{

// Member order matters: grassService is built from grass and service from the address of flight,
// and destruction in reverse order removes service before the manager it points to.
class StoredShotTest : public ::testing::Test
{
  protected:
    StoredShotTest()
    {
        // The sink captures this, so it is valid only while the fixture lives. A string_view does
        // not own its text, so each line is copied into a string.
        engine::EngineLog::SetSink([this](engine::LogLevel, std::string_view line) { logs.emplace_back(line); });
        // No weather manager is passed here, which leaves the record's text to decide the weather.
        flight.Init(&grass, &grassService);
    }

    // Replacing the sink keeps later log lines from reaching a destroyed fixture.
    ~StoredShotTest() override { engine::EngineLog::SetSink({}); }

    static TFlightData StoredSeven(std::string weatherJson)
    {
        TFlightData data;
        data.totalSpeedMPH = 120.0f;
        data.launchAngle = 16.3f;
        data.backSpin = 7000.0f;
        data.sideSpin = 300.0f;
        data.side = 1.0f;
        data.horizontalAngle = 1.0f;
        data.ClubInfo = Club::GetClubInfoByName("7 IRON");
        data.weatherDataJson = std::move(weatherJson);
        return data;
    }

    // Matches a part of a line, so a test does not depend on what else the line holds.
    bool Logged(std::string_view part) const
    {
        for (const auto& line : logs)
        {
            if (line.find(part) != std::string::npos)
            {
                return true;
            }
        }
        return false;
    }

    std::vector<std::string> logs;
    GrassModel grass;
    GrassService grassService{grass};
    CBallFlightManager flight;
    GenerateTrajectoryService service{&flight};
};

TEST_F(StoredShotTest, MissingRecordGivesAnEmptyPath)
{
    EXPECT_TRUE(GenerateTrajectoryService::GenerateTrajectory(nullptr).empty());
    EXPECT_TRUE(Logged("Data is null: Empty trajectory generated"));
}

TEST_F(StoredShotTest, WeatherTextGivesTheValuesItHas)
{
    // Humidity and barometer are missing from the text below, so 80 and 29.5 must survive the run,
    // while temperature changes from 70 to 60.
    flight.SetWeather(0.0, 70.0, 80.0, 29.5, 0.0, 0.0);
    // The raw string keeps the backslashes, so the text really contains \" before and after each
    // key, the form in which records store their weather.
    TFlightData data = StoredSeven(R"({\"WindSpeed\":5.5,\"WindDirection\":2,\"Temperature\":60})");
    (void)service.GenerateMissingTrajectory(&data);
    EXPECT_EQ(flight.WindSpeed(), 5.5);
    EXPECT_EQ(flight.WindDirection(), 90.0);
    EXPECT_EQ(flight.Temperature(), 60.0);
    EXPECT_EQ(flight.Humidity(), 80.0);
    EXPECT_EQ(flight.Barometer(), 29.5);
    EXPECT_GT(flight.Wind().x, 0.0f); // from the north: against the ball
}

TEST_F(StoredShotTest, StoredWindDirections)
{
    // Small stored values are direction codes (2 gives 90), while 135 passes through as degrees.
    // Zero counts as a code too and gives 270.
    EXPECT_EQ(CBallFlightManager::GetCorrectWindDirection(2.0), 90.0);
    EXPECT_EQ(CBallFlightManager::GetCorrectWindDirection(135.0), 135.0);
    EXPECT_EQ(CBallFlightManager::GetCorrectWindDirection(0.0), 270.0);
    EXPECT_EQ(CBallFlightManager::GetCorrectWindDirection(8.7), 180.0); // WEST
    // Values no integer holds read as NONE, like any value outside the directions.
    EXPECT_EQ(CBallFlightManager::GetCorrectWindDirection(-4.0), 270.0);
    // Converting a double to an integer type that cannot hold it is undefined in C++, so such
    // values have to be caught before any cast.
    EXPECT_EQ(CBallFlightManager::GetCorrectWindDirection(-1e12), 270.0);
    EXPECT_EQ(CBallFlightManager::GetCorrectWindDirection(std::nan("")), 270.0);
    const double random = CBallFlightManager::GetCorrectWindDirection(1.0);
    // The direction is drawn at random, so only its 45-degree grid can be checked.
    EXPECT_EQ(std::fmod(random, 45.0), 0.0);
    EXPECT_TRUE(Logged("Can't restore correct wind direction from RANDOM value"));
}

TEST_F(StoredShotTest, UnreadableWeatherTextKeepsTheModelWeather)
{
    flight.SetWeather(0.0, 65.0, 55.0, 29.92, 0.0, 0.0);
    TFlightData data = StoredSeven("{not json");
    EXPECT_FALSE(service.GenerateMissingTrajectory(&data).empty());
    EXPECT_EQ(flight.Temperature(), 65.0);
}

TEST_F(StoredShotTest, RangeWeatherManagerWinsOverTheText)
{
    WeatherManager weather;
    weather.SetTemp(40.0f);
    // The local weather object was never given the flight manager, so its 40 degrees can arrive
    // only through this Init and the run that follows.
    flight.Init(&grass, &grassService, &weather);
    TFlightData data = StoredSeven(R"({\"Temperature\":90})");
    (void)service.GenerateMissingTrajectory(&data);
    EXPECT_EQ(flight.Temperature(), 40.0);
}

TEST_F(StoredShotTest, ResimulationIsRepeatableAndSetsTheCarryPoint)
{
    TFlightData data = StoredSeven("");
    data.courseConditionId = 2;
    const std::vector<TFlightPoint> first = service.GenerateMissingTrajectory(&data);
    // Copied now, because the second run works on the same record and could change its carry
    // point.
    const TFlightPoint carryPoint = data.carryPoint;
    EXPECT_EQ(grass.CurrentGrassType(), GrassModel::GrassType::GRASS_TYPE_FIRM);
    ASSERT_GT(first.size(), 100u);
    EXPECT_EQ(first.front().location.x, 118.53995f);
    // The first bounce frame is an index into the returned path.
    EXPECT_EQ(first[static_cast<std::size_t>(flight.FirstBounceFrame())], carryPoint);
    EXPECT_GT(carryPoint.time, 3.0f);

    const std::vector<TFlightPoint> second = GenerateTrajectoryService::GenerateTrajectory(&data);
    // Exact equality of floats: nothing left over from the first flight may influence the second.
    EXPECT_EQ(first, second);
    EXPECT_EQ(data.carryPoint, carryPoint);
}

TEST_F(StoredShotTest, ResimulationWritesNoPerFlightLogLinesAndKeptPathsAverageAlike)
{
    TFlightData kept = StoredSeven("");
    // AverageOfKeptTrajectories reads this stored path, whereas the fresh record below has none
    // and must be flown again.
    kept.trajectory = service.GenerateMissingTrajectory(&kept);
    EXPECT_TRUE(logs.empty()) << "a history re-simulates thousands of shots: no line per flight";

    TFlightData fresh = StoredSeven("");
    const TFlightTrajectory resimulated = GenerateTrajectoryService::CalculateAverageTrajectory({&fresh}, 100);
    const TFlightTrajectory fromKept = GenerateTrajectoryService::AverageOfKeptTrajectories({&kept}, 100);
    const auto points = [](const TFlightTrajectory& path)
    { return std::vector<TFlightPoint>(path.TotalTrajectory().begin(), path.TotalTrajectory().end()); };
    // Without this check two empty averages would compare equal and prove nothing.
    ASSERT_FALSE(points(fromKept).empty());
    EXPECT_EQ(points(fromKept), points(resimulated));
}

TEST_F(StoredShotTest, AverageOfOneShotSamplesItsOwnParts)
{
    TFlightData data = StoredSeven("");
    const std::vector<TFlightPoint> path = service.GenerateMissingTrajectory(&data);
    const auto carryIndex = static_cast<std::size_t>(flight.FirstBounceFrame());
    // The carry part holds the bounce point and one point after it: a bounce at index 300 gives
    // 302 points, indexes 0 to 301.
    const std::size_t carryLength = carryIndex + 2;
    const std::size_t rollLength = path.size() - carryLength;
    ASSERT_GT(carryLength, 100u);

    const TFlightTrajectory average = GenerateTrajectoryService::CalculateAverageTrajectory({&data}, 100);
    ASSERT_EQ(average.CarryTrajectory().size(), 100u);
    // A short roll is not stretched: 40 roll points give 40 samples, not 100.
    EXPECT_EQ(average.RollTrajectory().size(), std::min<std::size_t>(100, rollLength));
    EXPECT_EQ(average.TotalTrajectory().size(), average.CarryTrajectory().size() + average.RollTrajectory().size());
    for (int j = 0; j < 100; ++j)
    {
        // With 302 carry points the step is 3.02, so j = 10 reads path[30] and j = 99 reads
        // path[298]; the fraction is dropped.
        const auto index = static_cast<std::size_t>(static_cast<float>(carryLength) / 100.0f * static_cast<float>(j));
        ASSERT_EQ(average.CarryTrajectory()[j].location, path[index].location) << j;
        // Averaged points carry positions only; their time stays zero.
        ASSERT_EQ(average.CarryTrajectory()[j].time, 0.0f);
    }
}

TEST_F(StoredShotTest, AverageOfTwoShotsIsTheirMean)
{
    TFlightData a = StoredSeven("");
    TFlightData b = StoredSeven("");
    b.totalSpeedMPH = 100.0f;
    const TFlightTrajectory average = GenerateTrajectoryService::CalculateAverageTrajectory({&a, &b}, 100);
    const std::vector<TFlightPoint> pathA = GenerateTrajectoryService::GenerateTrajectory(&a);
    const std::vector<TFlightPoint> pathB = GenerateTrajectoryService::GenerateTrajectory(&b);
    ASSERT_FALSE(average.CarryTrajectory().empty());
    // Sample 0 reads path[0] whatever the carry length, so two shots of different length can be
    // compared here without working out an index.
    const float expectedZ = (pathA[0].location.z + pathB[0].location.z) / 2.0f;
    EXPECT_EQ(average.CarryTrajectory()[0].location.z, expectedZ);
}

// Uses no fixture: an empty list must be handled without a grass or flight model set up by the
// test.
TEST(AverageTrajectoryTest, NoShotsGiveAnEmptyAverage)
{
    const TFlightTrajectory average = GenerateTrajectoryService::CalculateAverageTrajectory({}, 100);
    EXPECT_TRUE(average.TotalTrajectory().empty());
}

} // namespace
} // namespace simulation
