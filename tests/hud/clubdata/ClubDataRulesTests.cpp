/*
 * Checks the pure rules behind the club data screen with tables of inputs and expected results:
 * the colour of a value against its optimal band, the axis step of a graph, the thinning of a
 * flight path, and the choice of the face-to-path value. The rules are static functions that get
 * their input as arguments, so the cases need no scene and no order between them. The values in
 * each table sit on or next to the limits where a result changes.
 */
#include "hud/clubdata/ClubDataRules.h"
#include "simulation/clubs/Club.h"
#include "simulation/flight/TFlightData.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{

using hud::RangeColor;

struct ColorCase
{
    float value;
    hud::RangeBand band;
    RangeColor expected;
};

class RangeColorTest : public testing::TestWithParam<ColorCase>
{
};

TEST_P(RangeColorTest, RoundsValueAndLimitsButNotTheMargins)
{
    const ColorCase c = GetParam();
    // The value is streamed into the failure message because the cases share one assertion and
    // differ only in their data.
    EXPECT_EQ(hud::ClubDataRules::ColorFor(c.value, c.band), c.expected) << c.value;
}

// Green 12-15, yellow 10-18: margins 2 below and 3 above.
constexpr hud::RangeBand kLaunch{12.0f, 15.0f, 2.0f, 3.0f};

INSTANTIATE_TEST_SUITE_P(
    Bands, RangeColorTest,
    testing::Values(ColorCase{10.4f, kLaunch, RangeColor::Yellow}, // v 10: 2 below, within 2
                    ColorCase{9.6f, kLaunch, RangeColor::Yellow},  // v 10 as well
                    ColorCase{9.4f, kLaunch, RangeColor::Red},     // v 9: 3 below
                    ColorCase{12.0f, kLaunch, RangeColor::Green},  // at the rounded green low
                    ColorCase{11.5f, kLaunch, RangeColor::Green},  // 11.5 rounds to 12 (even)
                    ColorCase{12.5f, kLaunch, RangeColor::Green},  // 12.5 rounds to 12
                    ColorCase{15.4f, kLaunch, RangeColor::Green},
                    ColorCase{18.0f, kLaunch, RangeColor::Yellow}, // 3 above, within 3
                    ColorCase{19.0f, kLaunch, RangeColor::Red},
                    // Green limits are rounded too: 11.6-14.4 reads as 12-14.
                    ColorCase{14.6f, {11.6f, 14.4f, 0.5f, 0.5f}, RangeColor::Red},
                    // A margin compared unrounded: 1 below with a margin of 0.9 is red.
                    ColorCase{11.0f, {12.0f, 15.0f, 0.9f, 0.0f}, RangeColor::Red},
                    // The all-zero row of an unknown club: 0 is green, anything else red.
                    ColorCase{0.4f, {}, RangeColor::Green}, ColorCase{1.0f, {}, RangeColor::Red}));

TEST(RangeColorLookup, NoRowLeavesTheValueUncoloured)
{
    // Without a row there is no band to compare with, so the result is Grey and not Red, which
    // means a value outside a known band.
    EXPECT_EQ(hud::ClubDataRules::ColorFor(12.0f, std::nullopt, hud::RangeValue::LaunchAngle), RangeColor::Grey);
    simulation::OptimalShotRanges row(90.0f, 10.0f, 18.0f, 12.0f, 15.0f, 2000.0f, 3500.0f, 2300.0f, 3000.0f, 35.0f,
                                      50.0f, 40.0f, 45.0f);
    // 2200 lies between the outer limit 2000 and the green low 2300, and 46 between the green high
    // 45 and the outer 50, so both are yellow; 13 is inside 12 to 15. Each lookup has to pick its
    // own four numbers from the row.
    EXPECT_EQ(hud::ClubDataRules::ColorFor(2200.0f, row, hud::RangeValue::BackSpin), RangeColor::Yellow);
    EXPECT_EQ(hud::ClubDataRules::ColorFor(46.0f, row, hud::RangeValue::DescentAngle), RangeColor::Yellow);
    EXPECT_EQ(hud::ClubDataRules::ColorFor(13.0f, row, hud::RangeValue::LaunchAngle), RangeColor::Green);
}

struct StepCase
{
    int maxPoint;
    int slices;
    int expected;
};

class AxisStepTest : public testing::TestWithParam<StepCase>
{
};

TEST_P(AxisStepTest, SmallestMultipleAboveTheShareWithRoomBeyondTheEnd)
{
    const StepCase c = GetParam();
    EXPECT_EQ(hud::ClubDataRules::GetStep(c.maxPoint, c.slices, 5), c.expected);
}

// The step has to be strictly above the share, so an exact multiple still moves up one. In the
// last case 120 / 4 = 30 gives 35, which ends at 140; 0.8 * 35 = 28 is more than the 20 left, so
// the step becomes 40.
INSTANTIATE_TEST_SUITE_P(Steps, AxisStepTest,
                         testing::Values(StepCase{230, 5, 55}, // 46 -> 50, 0.8*50 > 250-230 -> 55
                                         StepCase{0, 5, 5},    // 0.8*5 > 25 is false
                                         StepCase{200, 5, 50}, // 40 -> 45, 0.8*45 = 36 > 225-200 -> 50
                                         StepCase{100, 5, 25}, // 20 -> 25, 0.8*25 = 20 is not above 125-100
                                         StepCase{120, 4, 40}));

TEST(TrajectorySubset, KeepsTheFirstPointTwiceAndThinsLongPaths)
{
    std::vector<simulation::TFlightPoint> points;
    for (int i = 0; i < 300; ++i)
        points.emplace_back(engine::Vector3{0.0f, 0.0f, static_cast<float>(i)}, 0.0f);
    // Each z equals its source index, so the output shows which points were kept: 0, 2, ... 298
    // are 150 points, and the repeated first one makes 151. Index 299 falls between two strides
    // and is not kept.
    const auto thinned = hud::ClubDataRules::TrajectorySubset(points);
    ASSERT_EQ(thinned.size(), 151u);
    EXPECT_EQ(thinned[0].location.z, 0.0f);
    EXPECT_EQ(thinned[1].location.z, 0.0f);
    EXPECT_EQ(thinned[2].location.z, 2.0f);
    EXPECT_EQ(thinned.back().location.z, 298.0f);

    // 150 points are short enough to be kept whole, and the repeated first point again makes 151.
    // An empty path gets no repeated point.
    points.resize(150);
    EXPECT_EQ(hud::ClubDataRules::TrajectorySubset(points).size(), 151u);
    EXPECT_TRUE(hud::ClubDataRules::TrajectorySubset({}).empty());
}

} // namespace

namespace hud
{
namespace
{

struct FaceCase
{
    float faceAngle;
    float faceToPath; ///< the newer edition's own field, which the screen must not read
    // Empty when no partner measured the shot; a set value replaces the face angle, whatever its
    // sign.
    std::optional<float> partner;
    float shown;
};

class FaceToPathTest : public testing::TestWithParam<FaceCase>
{
};

TEST_P(FaceToPathTest, ComesFromTheFaceAngleUnlessAPartnerMeasuredIt)
{
    const FaceCase& c = GetParam();
    simulation::TFlightData flight;
    flight.faceAngle = c.faceAngle;
    flight.faceToPath = c.faceToPath;
    flight.faceToPath3p = c.partner;
    EXPECT_FLOAT_EQ(ClubDataRules::FaceToPathOf(flight), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Shots, FaceToPathTest,
                         testing::Values(FaceCase{2.5f, 0.0f, std::nullopt, 2.5f},   // open face, first edition
                                         FaceCase{-3.1f, 0.0f, std::nullopt, -3.1f}, // closed face
                                         FaceCase{1.0f, 4.0f, std::nullopt, 1.0f},   // faceToPath is ignored
                                         FaceCase{1.0f, 0.0f, -2.0f, -2.0f}));       // partner value wins

} // namespace
} // namespace hud
