/*
 * Checks the scoring rules of single shots, which are plain functions without a session or score
 * card. Long drive turns carry, roll and sideways position into a score in the display unit plus a
 * stored value in yards, and a ball outside the fairway scores 0. Target practice compares a
 * distance with ring radii that depend on the difficulty. Tables of cases run both rules, and the
 * separate tests look at edges, units and the radii themselves.
 */
#include "games/challenges/ChallengeScoring.h"

#include <gtest/gtest.h>

#include <string>

namespace games::challenges
{
namespace
{

// Carry and roll are given in yards, ballX in metres, and displayScore in the unit that metric
// selects.
struct LongDriveCase
{
    const char* name;
    float carryYards;
    float rollYards;
    float ballX;
    float widthDisplay;
    bool metric;
    bool inBounds;
    float displayScore;
};

class LongDriveScoreTest : public testing::TestWithParam<LongDriveCase>
{
};

// Carry and roll are rounded separately, with halves going to the even number, and then added.
// 180.5 + 20.5 gives 180 + 20 = 200, while 181.5 + 20.5 gives 182 + 20 = 202. In metres, 200 and
// 20 yards are 182.88 and 18.288, so 183 + 18 = 201.
TEST_P(LongDriveScoreTest, ScoresCarryAndRollInsideTheFairway)
{
    const LongDriveCase& c = GetParam();
    const LongDriveScore score = ScoreLongDrive(c.carryYards, c.rollYards, c.ballX, 0.0f, c.widthDisplay, c.metric);
    EXPECT_EQ(score.inBounds, c.inBounds);
    EXPECT_FLOAT_EQ(score.displayScore, c.displayScore);
    // Stored in yards whatever the display unit: back in the display unit it is the shown score.
    EXPECT_NEAR(score.storedYards * (c.metric ? 0.9144f : 1.0f), c.displayScore, 0.001f);
}

// Half the HARD width is 22.86 m with yards and 25 m with metres.
INSTANTIATE_TEST_SUITE_P(
    Rules, LongDriveScoreTest,
    testing::Values(LongDriveCase{"HalvesToEven", 180.5f, 20.5f, 0.0f, 100, false, true, 200},
                    LongDriveCase{"HalfUpToEven", 181.5f, 20.5f, 0.0f, 100, false, true, 202},
                    LongDriveCase{"MetricRoundsEachPart", 200, 20, 0.0f, 100, true, true, 201},
                    LongDriveCase{"MetricLeftEdgeIsOut", 250, 10, -25.0f, 50, true, false, 0},
                    LongDriveCase{"JustInside", 250, 10, 22.85f, 50, false, true, 260},
                    LongDriveCase{"JustOutside", 250, 10, -22.87f, 50, false, false, 0},
                    LongDriveCase{"MetricHardIsFiftyMetres", 250, 10, 24.99f, 50, true, true, 238},
                    LongDriveCase{"MetricHardEdgeIsOut", 250, 10, 25.0f, 50, true, false, 0}),
    [](const testing::TestParamInfo<LongDriveCase>& info) { return std::string(info.param.name); });

// The edge itself is out on both sides, so the comparison with the half width must be strict.
TEST(ChallengeScoringTests, LongDriveEdgeOfTheYardFairwayIsOut)
{
    const float halfWidthMeters = 50.0f * 0.9144f / 2.0f;
    EXPECT_FALSE(IsInsideLongDriveFairway(halfWidthMeters, 0.0f, 50.0f, false));
    EXPECT_FALSE(IsInsideLongDriveFairway(-halfWidthMeters, 0.0f, 50.0f, false));
    EXPECT_TRUE(IsInsideLongDriveFairway(0.0f, 0.0f, 50.0f, false));
}

TEST(ChallengeScoringTests, LongDriveStoresYardsSoUnitChangesDoNotMixHistories)
{
    const LongDriveScore metric = ScoreLongDrive(200, 20, 0, 0, 100, true);
    const LongDriveScore imperial = ScoreLongDrive(200, 20, 0, 0, 100, false);
    EXPECT_FLOAT_EQ(metric.displayScore, 201.0f);
    // The stored value is converted back from the rounded score: 201 / 0.9144 is about 219.8, not
    // the 220 yards that were hit. Rounding therefore leaves a small gap between the two units,
    // which the next check limits to one yard.
    EXPECT_NEAR(metric.storedYards, 219.8f, 0.05f);
    EXPECT_NEAR(metric.storedYards, imperial.storedYards, 1.0f);
}

// One distance from the target centre with the points and the ring it must give.
struct TargetCase
{
    const char* name;
    TARGET_DIFFICULTY difficulty;
    float distanceYards;
    int points;
    TARGET_RINGS ring;
};

class TargetScoreTest : public testing::TestWithParam<TargetCase>
{
};

TEST_P(TargetScoreTest, RingsScoreByHorizontalDistance)
{
    const TargetCase& c = GetParam();
    const TargetShotScore score = CalculateShotScore(c.distanceYards, TargetRadii::ForDifficulty(c.difficulty));
    EXPECT_EQ(score.points, c.points);
    EXPECT_EQ(score.ring, c.ring);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, TargetScoreTest,
    testing::Values(TargetCase{"EasyBullseye", TARGET_DIFFICULTY::EASY, 10.1f, 100, TARGET_RINGS::BULLSEYE},
                    TargetCase{"EasyRing1", TARGET_DIFFICULTY::EASY, 10.2f, 50, TARGET_RINGS::RING1},
                    TargetCase{"EasyRing2", TARGET_DIFFICULTY::EASY, 25.0f, 25, TARGET_RINGS::RING2},
                    TargetCase{"EasyOuterEdgeMisses", TARGET_DIFFICULTY::EASY, 30.0f, 0, TARGET_RINGS::OB_NOGLOW},
                    TargetCase{"MediumRing1", TARGET_DIFFICULTY::MEDIUM, 10.0f, 50, TARGET_RINGS::RING1},
                    TargetCase{"HardBullseye", TARGET_DIFFICULTY::HARD, 2.5f, 100, TARGET_RINGS::BULLSEYE},
                    TargetCase{"HardRing1", TARGET_DIFFICULTY::HARD, 2.6f, 50, TARGET_RINGS::RING1},
                    TargetCase{"HardRing2", TARGET_DIFFICULTY::HARD, 5.1f, 25, TARGET_RINGS::RING2},
                    TargetCase{"HardMiss", TARGET_DIFFICULTY::HARD, 7.5f, 0, TARGET_RINGS::OB_NOGLOW}),
    [](const testing::TestParamInfo<TargetCase>& info) { return std::string(info.param.name); });

TEST(ChallengeScoringTests, TargetRadiiAndHorizontalDistance)
{
    const TargetRadii easy = TargetRadii::ForDifficulty(TARGET_DIFFICULTY::EASY);
    EXPECT_NEAR(easy.bullseyeYards, 10.1257f, 0.0001f);
    EXPECT_NEAR(easy.ring1Yards, 20.0529f, 0.0001f);
    EXPECT_FLOAT_EQ(easy.ring2Yards, 30.0f);
    // The HARD radii are a quarter of the EASY ones: 10.1257 / 4 is about 2.5314 and 20.0529 / 4
    // about 5.0132.
    const TargetRadii hard = TargetRadii::ForDifficulty(TARGET_DIFFICULTY::HARD);
    EXPECT_NEAR(hard.bullseyeYards, 2.5314f, 0.0001f);
    EXPECT_NEAR(hard.ring1Yards, 5.0132f, 0.0001f);
    // The rings object's diameter in scene metres.
    EXPECT_NEAR(2.0f * TargetRadii::OuterRadiusYards(TARGET_DIFFICULTY::HARD) * 0.9144f, 13.716f, 0.0001f);

    // 3-4-5 metres on the ground: height plays no part.
    EXPECT_NEAR(HorizontalDistanceYards(0, 0, 3, 4), 5.0f * 1.09361f, 0.0001f);
}

} // namespace
} // namespace games::challenges
