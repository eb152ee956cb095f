#include "games/practice/free/ShotsDispersionData.h"
#include "simulation/flight/TFlightData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <utility>

namespace games
{

namespace
{

using Point = std::pair<float, float>;

std::shared_ptr<simulation::TFlightData> ShotAt(Point total, Point carry)
{
    auto shot = std::make_shared<simulation::TFlightData>();
    shot->totalPosX = total.first;
    shot->totalPosY = total.second;
    shot->carryPosX = carry.first;
    shot->carryPosY = carry.second;
    return shot;
}

ShotsDispersionData SetOf(std::initializer_list<Point> points)
{
    ShotsDispersionData set;
    for (const Point& point : points)
        set.AddShot(ShotAt(point, {point.first / 2.0f, point.second / 2.0f}));
    return set;
}

TEST(ShotsDispersionDataTest, ThreeShotsAtARightAngleGiveACircleOverTheHypotenuse)
{
    ShotsDispersionData set = SetOf({{100.0f, 150.0f}, {104.0f, 150.0f}, {100.0f, 153.0f}});
    ASSERT_TRUE(set.IsDispersionAvailable());
    // Farthest pair: the hypotenuse from (104, 150) to (100, 153), 5 yards long.
    EXPECT_FLOAT_EQ(set.EllipseTotalAYards(), 2.5f);
    EXPECT_NEAR(set.EllipseTotalBYards(), 2.5f, 1e-3f);
    EXPECT_TRUE(set.HasTotalEllipse());
    EXPECT_NEAR(set.ShotTotalDispersion(), 5.0f, 2e-3f);
    EXPECT_FLOAT_EQ(set.EllipseTotalCenterPoint().x, 102.0f);
    EXPECT_FLOAT_EQ(set.EllipseTotalCenterPoint().y, 151.5f);
    // Raw angle of (-4, 3): acos(-0.8) = 143.13°; the stored angle is 360 minus it.
    EXPECT_NEAR(set.EllipseTotalAngle(), 360.0f - 143.1301f, 1e-3f);
    // The carry points are the same shape at half the size.
    EXPECT_NEAR(set.ShotCarryDispersion(), 2.5f, 2e-3f);
}

TEST(ShotsDispersionDataTest, TwoShotsGiveNoEllipseAndRemovingAShotKeepsTheLastFigures)
{
    ShotsDispersionData two = SetOf({{0.0f, 100.0f}, {10.0f, 100.0f}});
    EXPECT_FALSE(two.IsDispersionAvailable());
    EXPECT_EQ(two.EllipseTotalAYards(), 0.0f);
    EXPECT_FALSE(two.HasTotalEllipse());

    ShotsDispersionData set = SetOf({{100.0f, 150.0f}, {104.0f, 150.0f}, {100.0f, 153.0f}});
    const float dispersion = set.ShotTotalDispersion();
    set.RemoveShotAt(0);
    EXPECT_FALSE(set.IsDispersionAvailable());
    EXPECT_EQ(set.ShotTotalDispersion(), dispersion);
    set.RemoveShotAt(5);
    EXPECT_EQ(set.ShotsCount(), 2);
}

TEST(ShotsDispersionDataTest, TheFirstOfEqualFarthestPairsWinsAndTheAngleIgnoresTheOrder)
{
    ShotsDispersionData square = SetOf({{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}});
    // Both diagonals are equally long; (0,0)-(1,1) comes first, at 45°.
    EXPECT_NEAR(square.EllipseTotalAngle(), 315.0f, 1e-3f);
    EXPECT_FLOAT_EQ(ShotsDispersionData::CalculateAngle({1.0f, 1.0f}),
                    ShotsDispersionData::CalculateAngle({-1.0f, -1.0f}));
    EXPECT_EQ(ShotsDispersionData::CalculateAngle({0.000001f, 0.0f}), 0.0f);
}

TEST(ShotsDispersionDataTest, ALargeGroupFindsTheFirstFarthestPairAsASmallOneDoes)
{
    // A square's corners around a grid of shots inside it; a copy of the corner (0, 1) comes
    // first, so the diagonal from it to (1, 0) is the first of the two equal farthest pairs.
    for (const int side : {4, 40})
    {
        ShotsDispersionData set;
        const auto add = [&set](float x, float y) { set.AddShot(ShotAt({x, y}, {x / 2.0f, y / 2.0f})); };
        add(0.0f, 1.0f);
        for (int i = 1; i < side; ++i)
            for (int j = 1; j < side; ++j)
                add(static_cast<float>(i) / side, static_cast<float>(j) / side);
        for (const Point corner : {Point{0.0f, 0.0f}, Point{1.0f, 0.0f}, Point{1.0f, 1.0f}, Point{0.0f, 1.0f}})
            add(corner.first, corner.second);
        SCOPED_TRACE(set.ShotsCount());
        EXPECT_NEAR(set.EllipseTotalAYards(), 0.5f * std::sqrt(2.0f), 1e-5f);
        EXPECT_NEAR(set.EllipseTotalAngle(), 225.0f, 1e-3f);
    }
}

TEST(ShotsDispersionDataTest, ShotsOnTheEndsOfTheAxisGiveNoEllipseToDraw)
{
    // Every shot besides the farthest pair sits on one of the pair's points: no minor axis.
    ShotsDispersionData set = SetOf({{0.0f, 100.0f}, {10.0f, 100.0f}, {10.0f, 100.0f}});
    ASSERT_TRUE(set.IsDispersionAvailable());
    EXPECT_FALSE(set.HasTotalEllipse());
    EXPECT_EQ(set.EllipseTotalBYards(), 0.0f);
    EXPECT_FLOAT_EQ(set.ShotTotalDispersion(), 10.0f);
}

} // namespace

} // namespace games
