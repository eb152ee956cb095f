/*
 * Exercises the rules behind the tiles and the heat map as plain values in and out, with no scene
 * and no frames. Tables cover tile text and map placement, a small fixture gathers flights for the
 * averages, and the ring is filled past its end to show how it wraps. Sign and magnitude are
 * mostly handled apart: the text drops the sign, and an arrow or a label key carries it.
 */
#include "app/settings/UnitsConverter.h"
#include "hud/tiles/HeatMapRules.h"
#include "hud/tiles/TileRules.h"
#include "simulation/flight/TFlightData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using hud::NumericDisplayControl;
using Type = NumericDisplayControl::DisplayType;
namespace rules = hud::TileRules;

struct TextCase
{
    Type type;
    float value;
    std::string text;
    std::string arrow;
};

class TileTextTest : public testing::TestWithParam<TextCase>
{
};

TEST_P(TileTextTest, MagnitudeWithTheKindsDecimalsAndTheSignAsArrow)
{
    const TextCase c = GetParam();
    const int decimals = rules::Decimals(c.type);
    EXPECT_EQ(rules::ValueText(c.value, decimals), c.text);
    EXPECT_EQ(std::string(rules::ArrowText(c.type, c.value)), c.arrow);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TileTextTest,
                         testing::Values(TextCase{Type::ClubPath, 0.03f, "0.0", ""},
                                         TextCase{Type::SideAngle, -0.4f, "0", ""},
                                         TextCase{Type::FaceToTarget, -2.26f, "2.3", "<sprite=2>"},
                                         TextCase{Type::SmashFactor, 1.456f, "1.46", ""},
                                         TextCase{Type::BackSpin, 250.5f, "250", ""},
                                         TextCase{Type::LaunchAngle, 13.5f, "14", ""},
                                         TextCase{Type::SpinAxis, 3.2f, "3", "<sprite=3>"}));

TEST(TileHelpTopics, WideAndSmallTilesOpenTheirOwnOrTheScoreTopic)
{
    EXPECT_EQ(rules::HelpTopic(Type::BackSpin, true), Type::BackSpin);
    EXPECT_EQ(rules::HelpTopic(Type::TotalSpin, true), std::nullopt);
    // On a small tile ShotRemaining borrows the topic of the score; kinds without a topic give
    // nullopt.
    EXPECT_EQ(rules::HelpTopic(Type::ShotRemaining, false), Type::ShotScore);
    EXPECT_EQ(rules::HelpTopic(Type::FaceToTarget, false), Type::FaceToTarget);
    EXPECT_EQ(rules::HelpTopic(Type::SpinAxis, false), std::nullopt);
}

class TileAverageTest : public testing::Test
{
  protected:
    TileAverageTest() { app::UnitsConverter::Instance().SetIsMetricsEnabled(false); }

    void Add(float score, float sideAngle)
    {
        simulation::TFlightData flight;
        // Ids count from 1 in the order of adding, so a shot's id and its place in the list are
        // the same number.
        flight.esnShotId = static_cast<std::int32_t>(_flights.size() + 1);
        flight.shotScore = score;
        flight.side = sideAngle;
        _flights.push_back(flight);
    }

    // The pointers lead into _flights, where a further Add may move the elements, so take the list
    // after the last Add.
    [[nodiscard]] std::vector<const simulation::TFlightData*> List() const
    {
        std::vector<const simulation::TFlightData*> list;
        for (const auto& flight : _flights)
            list.push_back(&flight);
        return list;
    }

    std::vector<simulation::TFlightData> _flights;
};

TEST_F(TileAverageTest, ScoresCountOnlyWhenNonZeroAndUpToTheShownShot)
{
    Add(0.0f, 1.0f);
    Add(80.0f, 2.0f);
    Add(90.0f, 3.0f);
    Add(10.0f, -4.0f);
    Add(20.0f, -8.0f);
    const auto list = List();
    // Of the scores 0, 80 and 90 the zero is left out of the divisor as well, giving 170 / 2 = 85;
    // the 10 and 20 come after the shown shot.
    EXPECT_EQ(rules::Average(list, 3, Type::ShotScore), 85.0f);
    // Only the zero score is in reach, so no score counts and the result is 0.
    EXPECT_EQ(rules::Average(list, 1, Type::ShotScore), 0.0f);
    // The third of five: the average reads shots 1-3, the deviation all five.
    EXPECT_EQ(rules::Average(list, 3, Type::SideAngle), 2.0f);
    const auto all = rules::ValuesOf(list, Type::SideAngle);
    ASSERT_EQ(all.size(), 5u);
    // mean -1.2; squares 4.84 + 10.24 + 17.64 + 7.84 + 46.24 = 86.8; /5 = 17.36
    EXPECT_NEAR(rules::StandardDeviation(all), 4.16653f, 1e-4f);
    // An empty list gives 0 and must not divide by its size.
    EXPECT_EQ(rules::StandardDeviation({}), 0.0f);
    EXPECT_EQ(rules::Average(list, 3, Type::LaunchAngle), 0.0f);
}

struct PlacementCase
{
    float carry;
    float roll;
    float y;
};

class HeatMapPlacementTest : public testing::TestWithParam<PlacementCase>
{
};

TEST_P(HeatMapPlacementTest, TotalOfRoundedCarryAndRollSpansTheMap)
{
    const PlacementCase c = GetParam();
    EXPECT_NEAR(hud::HeatMapRules::MapY(c.carry, c.roll), c.y, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Totals, HeatMapPlacementTest,
                         testing::Values(PlacementCase{180.4f, 20.6f, 201.0f / 410.0f * 530.0f - 265.0f}, // 180 + 21
                                         PlacementCase{0.0f, 0.0f, -265.0f}, PlacementCase{400.0f, 10.0f, 265.0f},
                                         PlacementCase{100.5f, 0.5f, 100.0f / 410.0f * 530.0f - 265.0f}));

TEST(HeatMapRing, TheHundredAndFirstPointOverwritesTheFirst)
{
    hud::HeatMapRing ring;
    EXPECT_EQ(ring.Hits()[0], -10.0f);
    EXPECT_EQ(ring.Hits()[2], 2.0f);
    for (int i = 0; i < 100; ++i)
        ring.Add({static_cast<float>(i), 0.0f});
    // HitCount is back at 0 after a hundred points, so it tells where the next point goes and not
    // how many are stored.
    EXPECT_EQ(ring.HitCount(), 0);
    // Coordinates are stored divided by 187, so this point becomes 1 and -2.
    ring.Add({187.0f, -374.0f});
    EXPECT_EQ(ring.HitCount(), 1);
    EXPECT_EQ(ring.Hits()[0], 1.0f);
    EXPECT_EQ(ring.Hits()[1], -2.0f);
    // A point takes three floats, so index 3 is the x of the second point. It was added as 1 and
    // must survive the overwriting of the first.
    EXPECT_FLOAT_EQ(ring.Hits()[3], 1.0f / 187.0f);
    ring.Clear();
    EXPECT_EQ(ring.HitCount(), 0);
    EXPECT_EQ(ring.Hits()[3], -10.0f);
}

TEST(HeatMapTexts, OfflineTargetAndClubFaceLabels)
{
    EXPECT_EQ(hud::HeatMapRules::OfflineText(-7.5f), "8");
    EXPECT_EQ(std::string(hud::HeatMapRules::OfflineArrow(-7.5f)), "<sprite=2>");
    EXPECT_EQ(hud::HeatMapRules::OfflineText(0.0f), "0");
    // Zero still gets an arrow, unlike the tiles' ArrowText, which gives none once the shown value
    // is zero.
    EXPECT_EQ(std::string(hud::HeatMapRules::OfflineArrow(0.0f)), "<sprite=3>");

    // Between the limits the scale fits 0.6 + distance / 750, so 200 gives 0.8667 and 350 gives
    // 1.0667. The values 49 and 351 lie off that line: they get 0.6 and 1.0 where it would give
    // 0.665 and 1.068.
    EXPECT_FLOAT_EQ(hud::HeatMapRules::TargetFillScale(49.0f), 0.6f);
    EXPECT_NEAR(hud::HeatMapRules::TargetFillScale(200.0f), 0.8667f, 1e-4f);
    EXPECT_NEAR(hud::HeatMapRules::TargetFillScale(350.0f), 1.0667f, 1e-4f);
    EXPECT_FLOAT_EQ(hud::HeatMapRules::TargetFillScale(351.0f), 1.0f);
    // 200 reaches 265, half of 530; on the 410 span of MapY it would be about 258.5.
    EXPECT_FLOAT_EQ(hud::HeatMapRules::TargetHeight(200.0f), 265.0f);

    // A left-handed player (s = -1) with club path +2 swings out to in.
    EXPECT_EQ(std::string(hud::HeatMapRules::ClubPathLabelKey(2.0f * -1.0f)), "HeatMap_OutSide");
    EXPECT_EQ(std::string(hud::HeatMapRules::ClubPathLabelKey(0.0f)), "HeatMap_Square");
    EXPECT_EQ(std::string(hud::HeatMapRules::FaceLabelKey(1.0f)), "HeatMap_Open");
    EXPECT_EQ(std::string(hud::HeatMapRules::FaceLabelKey(-1.0f)), "HeatMap_Close");
    // A zero decimal is dropped along with the sign, so -2.0 reads "2", whereas a tile's ValueText
    // keeps it, as in "0.0".
    EXPECT_EQ(hud::HeatMapRules::OneDecimalText(-2.0f), "2");
    EXPECT_EQ(hud::HeatMapRules::OneDecimalText(2.46f), "2.5");
}

} // namespace
