#include "app/settings/UnitsConverter.h"
#include "games/improvement/wedgematrix/WedgeMatrixData.h"
#include "hud/views/SwingTypes.h"
#include "simulation/clubs/Club.h"
#include "simulation/flight/TFlightData.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

namespace
{

using games::SwingTypes;
using games::WedgeMatrixGameData;
using games::WedgeMatrixPointSetup;
using FlightPtr = std::shared_ptr<simulation::TFlightData>;

static_assert(std::is_same_v<games::SwingTypes, hud::SwingTypes>, "one swing enumeration for games and HUD");

class UnitsGuard
{
  public:
    explicit UnitsGuard(bool metric) { app::UnitsConverter::Instance().SetIsMetricsEnabled(metric); }
    ~UnitsGuard() { app::UnitsConverter::Instance().SetIsMetricsEnabled(false); }
};

FlightPtr Shot(float carry, float roll = 0.0f, float x = 0.0f, float y = 0.0f)
{
    auto shot = std::make_shared<simulation::TFlightData>();
    shot->carry = carry;
    shot->roll = roll;
    shot->totalPosX = x;
    shot->totalPosY = y;
    return shot;
}

WedgeMatrixPointSetup Point(std::vector<SwingTypes> swings, std::string_view club = "SW")
{
    return WedgeMatrixPointSetup(simulation::Club::GetClubInfoByName(club), std::move(swings));
}

/// Adds shots of the given carries (roll 0) to the swing length.
void AddCarries(WedgeMatrixPointSetup& point, SwingTypes swing, std::initializer_list<float> carries)
{
    point.SetCurrentSwing(swing);
    for (const float carry : carries)
        point.AddShot(Shot(carry));
}

TEST(WedgeMatrixPointTest, SwingProgressionWrapsAndAppendsUnknownSwings)
{
    WedgeMatrixPointSetup point = Point({SwingTypes::Half, SwingTypes::OneQuarter, SwingTypes::Full});
    EXPECT_EQ(point.CurrentSwing(), SwingTypes::Half);
    EXPECT_EQ(point.NextSwing(), SwingTypes::OneQuarter);
    EXPECT_EQ(point.GetMaxSwing(), SwingTypes::Full) << "the greatest value, not the last entry";
    EXPECT_TRUE(point.SetNextSwing());
    EXPECT_TRUE(point.SetNextSwing());
    EXPECT_TRUE(point.IsLastSwing());
    EXPECT_FALSE(point.SetNextSwing()) << "no step past the last swing length";
    EXPECT_EQ(point.CurrentSwingNumber(), 2);
    EXPECT_EQ(point.NextSwing(), SwingTypes::Half) << "after the last comes the first";

    point.SetCurrentSwing(SwingTypes::OneQuarter);
    EXPECT_EQ(point.CurrentSwingNumber(), 1) << "a known swing length only moves the index";
    EXPECT_EQ(point.SwingTypeList.size(), 3u);
    EXPECT_EQ(point.GetDispersionData(SwingTypes::ThreeQuarters), nullptr);
    point.SetCurrentSwing(SwingTypes::ThreeQuarters);
    EXPECT_EQ(point.CurrentSwingNumber(), 3);
    EXPECT_EQ(point.SwingTypeList.back(), SwingTypes::ThreeQuarters);
    EXPECT_NE(point.GetDispersionData(SwingTypes::ThreeQuarters), nullptr) << "the maps gain the new entry";
    EXPECT_TRUE(point.GetShots(SwingTypes::ThreeQuarters).empty());
}

TEST(WedgeMatrixPointTest, ShotsAreHeldOncePerSwingAndRemovedOnlyFromTheCurrentOne)
{
    WedgeMatrixPointSetup point = Point({SwingTypes::Half, SwingTypes::Full});
    const FlightPtr half = Shot(50.0f);
    point.AddShot(half);
    point.AddShot(half);
    EXPECT_EQ(point.ShotsCount(), 1);
    EXPECT_EQ(point.GetDispersionData(SwingTypes::Half)->ShotsCount(), 1) << "the dispersion data holds it once too";

    point.SetCurrentSwing(SwingTypes::Full);
    point.AddShot(Shot(80.0f));
    EXPECT_TRUE(point.GetAvgData(SwingTypes::Full).carryAvg == 80.0f && point.IsCalculated());
    point.RemoveShot(half.get());
    EXPECT_EQ(point.GetShots(SwingTypes::Half).size(), 1u) << "a shot of another swing length stays";
    EXPECT_TRUE(point.IsCalculated()) << "nothing changed, the averages stay valid";

    point.SetCurrentSwing(SwingTypes::Half);
    point.RemoveShot(half.get());
    EXPECT_TRUE(point.GetShots(SwingTypes::Half).empty());
    EXPECT_EQ(point.GetDispersionData(SwingTypes::Half)->ShotsCount(), 0);
    EXPECT_FALSE(point.IsCalculated());
}

TEST(WedgeMatrixPointTest, AveragesFollowTheShotsAndUnknownSwingsGiveZeros)
{
    WedgeMatrixPointSetup point = Point({SwingTypes::Half});
    AddCarries(point, SwingTypes::Half, {100.5f, 101.5f});
    EXPECT_FLOAT_EQ(point.GetAvgData(SwingTypes::Half).carryAvg, 101.0f) << "100 and 102 after half-to-even";
    point.AddShot(Shot(110.0f));
    EXPECT_FLOAT_EQ(point.GetAvgData(SwingTypes::Half).carryAvg, 104.0f) << "a new shot makes the averages stale";
    EXPECT_EQ(point.GetAvgData(SwingTypes::Full), history::AvgShotsData{});
    EXPECT_TRUE(point.GetShots(SwingTypes::Full).empty());
}

struct DistanceCase
{
    const char* name;
    bool metric;
    bool isTotal;
    std::vector<std::pair<float, float>> carryRoll; ///< yards, all on the half swing
    float maxShot;
    float maxAverage;

    friend void PrintTo(const DistanceCase& c, std::ostream* os) { *os << c.name; }
};

class WedgeMatrixDistances : public testing::TestWithParam<DistanceCase>
{
};

TEST_P(WedgeMatrixDistances, LargestShotAndLargestAverage)
{
    const DistanceCase& c = GetParam();
    UnitsGuard units(c.metric);
    WedgeMatrixPointSetup point = Point({SwingTypes::Half, SwingTypes::Full});
    for (const auto& [carry, roll] : c.carryRoll)
        point.AddShot(Shot(carry, roll));
    EXPECT_FLOAT_EQ(point.GetMaxShotDistance(c.isTotal), c.maxShot);
    EXPECT_FLOAT_EQ(point.MaxAvgDistance(c.isTotal), c.maxAverage);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WedgeMatrixDistances,
    testing::Values(DistanceCase{"NoShotsGiveZero", false, true, {}, 0.0f, 0.0f},
                    DistanceCase{
                        "TotalAddsTheRoundedTerms", false, true, {{120.4f, 10.4f}, {100.0f, 2.0f}}, 130.0f, 116.0f},
                    DistanceCase{"CarryAlone", false, false, {{120.4f, 10.4f}, {100.0f, 2.0f}}, 120.0f, 110.0f},
                    DistanceCase{"MetricRoundsTheMetres", true, false, {{100.0f, 0.0f}}, 91.0f, 91.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WedgeMatrixPointTest, FarthestShotIsTheEarliestOnATieAndNoneWithoutShots)
{
    WedgeMatrixPointSetup point = Point({SwingTypes::Full});
    EXPECT_EQ(point.GetRemotenessShot(), nullptr);

    // Four corners of a square around (0, 100): all at the same distance from the mean.
    const std::vector<FlightPtr> square = {Shot(0, 0, -2, 98), Shot(0, 0, 2, 98), Shot(0, 0, 2, 102),
                                           Shot(0, 0, -2, 102)};
    for (const FlightPtr& shot : square)
        point.AddShot(shot);
    EXPECT_EQ(point.GetRemotenessShot(), square[0]);

    const FlightPtr outlier = Shot(0, 0, 15, 100);
    point.AddShot(outlier);
    EXPECT_EQ(point.GetRemotenessShot(), outlier);
    point.RemoveShot(outlier.get());
    EXPECT_EQ(point.GetRemotenessShot(), square[0]) << "the mean rest point follows the removal";
}

TEST(WedgeMatrixPointTest, ResetEmptiesEverySwingAndKeepsClubAndSwings)
{
    WedgeMatrixPointSetup point = Point({SwingTypes::Half, SwingTypes::Full});
    AddCarries(point, SwingTypes::Half, {50.0f});
    AddCarries(point, SwingTypes::Full, {80.0f});
    point.Reset();
    EXPECT_EQ(point.CurrentSwingNumber(), 0);
    EXPECT_TRUE(point.GetShots(SwingTypes::Full).empty());
    EXPECT_EQ(point.GetDispersionData(SwingTypes::Half)->ShotsCount(), 0);
    EXPECT_EQ(point.GetAvgData(SwingTypes::Full).carryAvg, 0.0f);
    EXPECT_EQ(point.SwingTypeList.size(), 2u);
    EXPECT_EQ(point.ClubInfo.ClubName, std::optional<std::string>("SW"));
}

struct SortCase
{
    const char* name;
    bool isTotal;
    std::vector<std::string> expected;

    friend void PrintTo(const SortCase& c, std::ostream* os) { *os << c.name; }
};

class WedgeMatrixSorting : public testing::TestWithParam<SortCase>
{
};

TEST_P(WedgeMatrixSorting, ByTheAverageOfTheLargestSwing)
{
    // LW has shots only on its half swing (key 0); SW and GW tie on full-swing carry, SW rolls
    // farther; PW is longest.
    WedgeMatrixGameData game;
    game.Points.push_back(Point({SwingTypes::Full}, "PW"));
    game.Points.push_back(Point({SwingTypes::Half, SwingTypes::Full}, "SW"));
    game.Points.push_back(Point({SwingTypes::Full}, "GW"));
    game.Points.push_back(Point({SwingTypes::Half, SwingTypes::Full}, "LW"));
    game.Points[0].AddShot(Shot(120.0f, 1.0f));
    game.Points[1].AddShot(Shot(30.0f, 0.0f));
    game.Points[1].SetCurrentSwing(SwingTypes::Full);
    game.Points[1].AddShot(Shot(90.0f, 10.0f));
    game.Points[2].AddShot(Shot(90.0f, 5.0f));
    game.Points[3].AddShot(Shot(200.0f, 0.0f));

    std::vector<std::string> names;
    for (const WedgeMatrixPointSetup* point : game.GetSortedPoints(GetParam().isTotal))
        names.push_back(point->ClubInfo.ClubName.value_or(""));
    EXPECT_EQ(names, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, WedgeMatrixSorting,
                         testing::Values(SortCase{"CarryTiesKeepSetupOrder", false, {"LW", "SW", "GW", "PW"}},
                                         SortCase{"TotalAddsRoll", true, {"LW", "GW", "SW", "PW"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WedgeMatrixGameTest, UpdateSetupSwapsClubsByPositionAndRefusesAShorterList)
{
    WedgeMatrixGameData game;
    ASSERT_TRUE(game.UpdateSetup({Point({SwingTypes::Half}, "SW"), Point({SwingTypes::Half}, "GW")}));
    ASSERT_EQ(game.Points.size(), 2u) << "a game without points takes the list";
    AddCarries(game.Points[1], SwingTypes::Half, {60.0f, 62.0f});

    EXPECT_TRUE(game.UpdateSetup({Point({SwingTypes::Full}, "SW"), Point({SwingTypes::Full}, "PW")}));
    EXPECT_EQ(game.Points[1].ClubInfo.ClubName, std::optional<std::string>("PW"));
    EXPECT_EQ(game.Points[1].GetShots(SwingTypes::Half).size(), 2u) << "shots stay";
    EXPECT_EQ(game.Points[1].SwingTypeList, std::vector<SwingTypes>{SwingTypes::Half}) << "swing lengths stay";

    EXPECT_FALSE(game.UpdateSetup({Point({SwingTypes::Half}, "LW")}));
    EXPECT_EQ(game.Points[0].ClubInfo.ClubName, std::optional<std::string>("SW")) << "a refused list changes nothing";
    EXPECT_EQ(game.Points.size(), 2u);
}

TEST(WedgeMatrixGameTest, ResetEmptiesThePointsAndRestartsTheClock)
{
    const engine::DateTime old = *engine::DateTime::Create(2020, 1, 1);
    WedgeMatrixGameData game({Point({SwingTypes::Half, SwingTypes::Full})}, old);
    AddCarries(game.Points[0], SwingTypes::Full, {80.0f});
    game.Reset();
    EXPECT_TRUE(game.Points[0].GetShots(SwingTypes::Full).empty());
    EXPECT_EQ(game.Points[0].CurrentSwing(), SwingTypes::Half);
    EXPECT_GT(game.GameStartTime, old);
}

} // namespace
