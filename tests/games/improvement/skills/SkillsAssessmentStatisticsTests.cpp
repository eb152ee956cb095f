/*
 * Checks the numbers shown for a skills assessment, from a single shot through its target to the
 * whole game. The handicap cases run the shot formula and the text and limit functions over tables
 * of values, while the target and game tests build data with Shot, ShotAt and Target and then read
 * averages. Targets and games calculate lazily: a change clears the calculated flag, a getter such
 * as Hits or AvgHandicap works the results out again, and IsCalculated tells which state holds.
 * The order of reads and changes within a test therefore matters.
 */
#include "app/localization/LocalizationManager.h"
#include "games/improvement/skills/SkillsAssessmentData.h"
#include "simulation/flight/TFlightData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{

using games::SAGameData;
using games::SkillAssessmentShotData;
using games::SkillAssessmentTargetSetup;

/// A shot resting at (leftRight, shortLong) from the pin, with a flight record of that offline.
std::shared_ptr<SkillAssessmentShotData> Shot(float leftRight, float shortLong, float offline = 0.0f)
{
    // Flight fields other than offline keep their defaults. The distance to pin is the hypotenuse
    // of the two offsets, so Shot(3, 4) rests 5 yards away.
    auto flight = std::make_shared<simulation::TFlightData>();
    flight->offline = offline;
    return std::make_shared<SkillAssessmentShotData>(std::sqrt(leftRight * leftRight + shortLong * shortLong),
                                                     leftRight, shortLong, flight);
}

/// A shot that far from the pin, straight long, without a flight record.
std::shared_ptr<SkillAssessmentShotData> ShotAt(float distanceToPin)
{
    // One number serves as distance and as shortLong, so a 10 yard shot adds 10 to both averages.
    return std::make_shared<SkillAssessmentShotData>(distanceToPin, 0.0f, distanceToPin, nullptr);
}

// Goes through AddShot for each shot, so a pointer listed twice is held once: {near, near, far}
// gives two shots.
SkillAssessmentTargetSetup Target(float distance, const std::vector<std::shared_ptr<SkillAssessmentShotData>>& shots)
{
    SkillAssessmentTargetSetup target(distance, simulation::ClubInfo{});
    for (const auto& shot : shots)
        target.AddShot(shot);
    return target;
}

// Builds the expected text from the same localized strings the target uses, so the tests hold in
// whatever language is loaded.
std::string Tendency(const char* side, const char* length)
{
    return app::LocalizationManager::GetLocalizedString(side) + "/" +
           app::LocalizationManager::GetLocalizedString(length);
}

// ---- Shot handicap -----------------------------------------------------------------------------

struct HandicapCase
{
    // Becomes part of the test name, so it must be unique and hold only letters, digits and
    // underscores, as GoogleTest requires.
    const char* name;
    float distanceToPin;
    float targetDistance;
    // The raw result, which may lie outside the -4 to 36 that ApplyHandicapLimits allows.
    float handicap;
};

class ShotHandicap : public testing::TestWithParam<HandicapCase>
{
};

TEST_P(ShotHandicap, FollowsTheFormulaUnclamped)
{
    const HandicapCase& c = GetParam();
    SkillAssessmentShotData shot(c.distanceToPin, 0.0f, c.distanceToPin, nullptr);
    // A new shot reads 0 until CalculateDynamicHandicap has run. That call both returns the value
    // and stores it in the shot, so this check has to come first.
    EXPECT_EQ(shot.DynamicHandicap(), 0.0f);
    EXPECT_NEAR(shot.CalculateDynamicHandicap(c.targetDistance), c.handicap, 1e-4f);
    EXPECT_NEAR(shot.DynamicHandicap(), c.handicap, 1e-4f);
}

// The ratio of distance to pin to target distance drives the result. 10 at 100 and 6 at 60 both
// give 0.1, but the factor 0.8 for the shorter target lowers it to 0.08, hence 5.01374 and not
// 9.3371. The ratio is held between 0 and 0.3: 50 at 100 counts like 30, and -5 like 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShotHandicap,
    testing::Values(HandicapCase{"Ten_yards_at_100", 10.0f, 100.0f, 9.3371f},
                    HandicapCase{"Six_yards_at_60_uses_factor_0_8", 6.0f, 60.0f, 5.01374f},
                    HandicapCase{"Ten_yards_at_99_uses_factor_0_995", 10.0f, 99.0f, 9.44405f},
                    HandicapCase{"In_the_hole", 0.0f, 100.0f, -13.994f},
                    HandicapCase{"Ratio_0_3_is_the_top", 30.0f, 100.0f, 43.1419f},
                    HandicapCase{"Beyond_0_3_is_capped", 50.0f, 100.0f, 43.1419f},
                    HandicapCase{"Negative_distance_counts_as_the_hole", -5.0f, 100.0f, -13.994f}),
    [](const testing::TestParamInfo<HandicapCase>& info) { return std::string(info.param.name); });

// ---- Handicap texts and limits -----------------------------------------------------------------

struct HandicapTextCase
{
    float value;
    const char* text;
    // Compared exactly, because a value within the limits must come back unchanged.
    float limited;
};

class HandicapText : public testing::TestWithParam<HandicapTextCase>
{
};

TEST_P(HandicapText, ShowsNegativeValuesWithAPlusAndCapsAt36)
{
    const HandicapTextCase& c = GetParam();
    EXPECT_EQ(SkillAssessmentTargetSetup::GetHandicapString(c.value), c.text) << c.value;
    EXPECT_EQ(SkillAssessmentTargetSetup::ApplyHandicapLimits(c.value), c.limited) << c.value;
}

INSTANTIATE_TEST_SUITE_P(Cases, HandicapText,
                         testing::Values(HandicapTextCase{-4.0f, "+4.0", -4.0f}, HandicapTextCase{-4.01f, "+4", -4.0f},
                                         HandicapTextCase{-13.994f, "+4", -4.0f},
                                         HandicapTextCase{-2.53f, "+2.5", -2.53f}, HandicapTextCase{0.0f, "0.0", 0.0f},
                                         HandicapTextCase{9.3371f, "9.3", 9.3371f},
                                         HandicapTextCase{35.96f, "36.0", 35.96f}, HandicapTextCase{36.0f, "36", 36.0f},
                                         HandicapTextCase{43.1f, "36", 36.0f}));

// ---- One target --------------------------------------------------------------------------------

TEST(SkillsAssessmentTarget, WithoutShotsEverythingIsZeroAndTheTendencyReadsLeftShort)
{
    SkillAssessmentTargetSetup target = Target(100.0f, {});
    EXPECT_EQ(target.AvgDistanceToPin(), 0.0f);
    EXPECT_EQ(target.AvgOffline(), 0.0f);
    EXPECT_EQ(target.Hits(), 0);
    EXPECT_EQ(target.Misses(), 0);
    EXPECT_EQ(target.GreenAccuracy(), 0.0f);
    EXPECT_EQ(target.AvgHandicapValue(), 0.0f);
    EXPECT_EQ(target.FarthestDistance(), 0.0f);
    EXPECT_FALSE(target.HasEllipse());
    EXPECT_EQ(target.Dispersion(), 0.0f);
    // An average of exactly 0 counts as neither right nor long, so the text falls to the other
    // side of each pair.
    EXPECT_EQ(target.TendencyString(), Tendency("SkillsAssessment_Left", "SkillsAssessment_Short"));
    // The reads above mark even an empty target as calculated, unlike a game without targets.
    EXPECT_TRUE(target.IsCalculated());
}

TEST(SkillsAssessmentTarget, AveragesHitsAndTendency)
{
    // 15 yards is a hit, 15.01 and a distance that is no number are misses; a shot without a
    // flight record counts 0 offline.
    SkillAssessmentTargetSetup target = Target(100.0f, {Shot(3.0f, 4.0f, 2.0f), ShotAt(15.0f), ShotAt(15.01f),
                                                        std::make_shared<SkillAssessmentShotData>(
                                                            std::numeric_limits<float>::quiet_NaN(), 1.0f, 1.0f, nullptr)});
    EXPECT_EQ(target.Hits(), 2);
    EXPECT_EQ(target.Misses(), 2);
    EXPECT_FLOAT_EQ(target.GreenAccuracy(), 0.5f);
    // One shot is 2 yards offline and the other three count 0, yet all four stay in the divisor: 2
    // / 4 = 0.5.
    EXPECT_FLOAT_EQ(target.AvgOffline(), 0.5f);
    // (3 + 0 + 0 + 1) / 4 = 1, which is above 0 and so reads as right below.
    EXPECT_FLOAT_EQ(target.AvgLeftRight(), 1.0f);
    EXPECT_FLOAT_EQ(target.AvgShortLong(), (4.0f + 15.0f + 15.01f + 1.0f) / 4.0f);
    EXPECT_EQ(target.TendencyString(), Tendency("SkillsAssessment_Right", "SkillsAssessment_Long"));
}

TEST(SkillsAssessmentTarget, AverageHandicapClampsEachShotButShotsKeepTheirValues)
{
    SkillAssessmentTargetSetup target = Target(100.0f, {ShotAt(0.0f), ShotAt(30.0f)});
    // The shots count as -4 and 36, so the mean is 32 / 2 = 16; unclamped it would be about 14.57.
    // This read also stores the handicap in each shot, so it must precede the two checks below.
    EXPECT_FLOAT_EQ(target.AvgHandicapValue(), 16.0f);
    EXPECT_NEAR(target.Shots()[0]->DynamicHandicap(), -13.994f, 1e-4f);
    EXPECT_NEAR(target.Shots()[1]->DynamicHandicap(), 43.1419f, 1e-4f);
}

TEST(SkillsAssessmentTarget, TwoShotsGiveTheFarthestPairButNoEllipse)
{
    SkillAssessmentTargetSetup target = Target(100.0f, {Shot(-3.0f, 0.0f), Shot(3.0f, 8.0f)});
    // The shots lie 6 yards apart across and 8 along, so the distance is 10.
    EXPECT_FLOAT_EQ(target.FarthestDistance(), 10.0f);
    EXPECT_EQ(target.FarthestShotIndex1(), 0);
    EXPECT_EQ(target.FarthestShotIndex2(), 1);
    // A pair fixes only the long axis; a third shot is needed for the short one. Until then the
    // ellipse values read 0.
    EXPECT_FALSE(target.HasEllipse());
    EXPECT_EQ(target.EllipseAYards(), 0.0f);
    EXPECT_EQ(target.EllipseAngle(), 0.0f);
    EXPECT_EQ(target.EllipseCenterPoint().x, 0.0f);
    EXPECT_EQ(target.EllipseCenterPoint().y, 0.0f);
    EXPECT_EQ(target.Dispersion(), 0.0f);
}

TEST(SkillsAssessmentTarget, ThreeShotsSpanTheEllipseOfTheFarthestPair)
{
    // The first shot is not part of the farthest pair, which shows that the indexes are positions
    // in Shots() and not simply 0 and 1.
    SkillAssessmentTargetSetup target = Target(100.0f, {Shot(0.0f, 7.0f), Shot(-5.0f, 5.0f), Shot(5.0f, 5.0f)});
    EXPECT_FLOAT_EQ(target.FarthestDistance(), 10.0f);
    EXPECT_EQ(target.FarthestShotIndex1(), 1);
    EXPECT_EQ(target.FarthestShotIndex2(), 2);
    EXPECT_TRUE(target.HasEllipse());
    EXPECT_FLOAT_EQ(target.EllipseAYards(), 5.0f);
    // Half the pair's 10 yards gives the long half axis. The remaining shot at (0, 7) lies
    // straight above the centre (0, 5), so the short half axis is 7 - 5 = 2.
    EXPECT_NEAR(target.EllipseBYards(), 2.0f, 1e-5f);
    EXPECT_NEAR(target.EllipseAngle(), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(target.EllipseCenterPoint().x, 0.0f);
    EXPECT_FLOAT_EQ(target.EllipseCenterPoint().y, 5.0f);
    EXPECT_FLOAT_EQ(target.Dispersion(), 10.0f);
}

TEST(SkillsAssessmentTarget, ShotsOnOneSpotDrawNoEllipse)
{
    // Three separate records with equal values, so all three are held and the shot count alone
    // would allow an ellipse.
    SkillAssessmentTargetSetup target = Target(100.0f, {Shot(1.0f, 1.0f), Shot(1.0f, 1.0f), Shot(1.0f, 1.0f)});
    EXPECT_EQ(target.FarthestDistance(), 0.0f);
    // No pair is farther apart than 0, so both indexes stay at the first shot.
    EXPECT_EQ(target.FarthestShotIndex1(), 0);
    EXPECT_EQ(target.FarthestShotIndex2(), 0);
    // No shot gives a finite minor axis: there is no ellipse, not one of the lowest float.
    EXPECT_FALSE(target.HasEllipse());
    EXPECT_EQ(target.EllipseAYards(), 0.0f);
    EXPECT_EQ(target.EllipseBYards(), 0.0f);
    EXPECT_EQ(target.Dispersion(), 0.0f);
}

TEST(SkillsAssessmentTarget, ShotsAreHeldByIdentityAndEveryChangeRecalculates)
{
    const auto near = ShotAt(2.0f);
    const auto far = ShotAt(20.0f);
    SkillAssessmentTargetSetup target = Target(100.0f, {near, near, far});
    // The second near is the same pointer and is dropped.
    ASSERT_EQ(target.Shots().size(), 2u);
    EXPECT_EQ(target.Hits(), 1);

    // An equal but distinct record is another shot.
    target.AddShot(ShotAt(2.0f));
    EXPECT_FALSE(target.IsCalculated());
    EXPECT_EQ(target.Hits(), 2);

    target.RemoveShot(far.get());
    EXPECT_FALSE(target.IsCalculated());
    EXPECT_EQ(target.Misses(), 0);
    // The shot is already gone, so nothing changes and the results stay valid.
    target.RemoveShot(far.get());
    EXPECT_TRUE(target.IsCalculated());

    // Dispersion reports the last calculation and never calculates itself.
    target.AddShot(Shot(-5.0f, 5.0f));
    target.AddShot(Shot(5.0f, 5.0f));
    // Still the result for two shots on one spot. FarthestDistance on the next line triggers the
    // calculation, so swapping these reads would break the test.
    EXPECT_EQ(target.Dispersion(), 0.0f);
    EXPECT_GT(target.FarthestDistance(), 0.0f);
    EXPECT_GT(target.Dispersion(), 0.0f);

    target.Reset();
    EXPECT_TRUE(target.Shots().empty());
    // As this getter does not calculate, Reset itself has to clear the stored value.
    EXPECT_EQ(target.Dispersion(), 0.0f);
    EXPECT_EQ(target.Hits(), 0);
}

// ---- The game ----------------------------------------------------------------------------------

TEST(SkillsAssessmentGame, MeansOverEveryTargetIncludingOneWithoutShots)
{
    std::vector<SkillAssessmentTargetSetup> targets{
        Target(100.0f, {ShotAt(10.0f)}), // handicap 9.3371, accuracy 1
        Target(60.0f, {ShotAt(6.0f), ShotAt(20.0f)}),
        Target(140.0f, {}),
    };
    // The list is moved into the game and must not be read afterwards.
    SAGameData game(std::move(targets), engine::DateTime::Now());
    EXPECT_FALSE(game.IsCalculated());

    // 20 yards at 60 gives about 38.7, counted as 36.
    const float secondHandicap = (SkillAssessmentShotData::HandicapValue(6.0f, 60.0f) + 36.0f) / 2.0f;
    EXPECT_FLOAT_EQ(game.AvgTargetDistance(), 100.0f);
    // A mean of target averages, not of shots: 10, (6 + 20) / 2 = 13 and 0 for the empty target,
    // divided by 3.
    EXPECT_FLOAT_EQ(game.AvgDistanceToPin(), (10.0f + 13.0f) / 3.0f);
    EXPECT_FLOAT_EQ(game.AvgShortLong(), (10.0f + 13.0f) / 3.0f);
    EXPECT_FLOAT_EQ(game.AvgAccuracy(), (1.0f + 0.5f) / 3.0f);
    EXPECT_FLOAT_EQ(game.AvgHandicap(), (9.3371f + secondHandicap) / 3.0f);
    // No target here has the three shots an ellipse needs.
    EXPECT_EQ(game.AvgDispersion(), 0.0f);
    EXPECT_TRUE(game.IsCalculated());
    // Calculating the game calculates its targets too, including the one without shots.
    EXPECT_TRUE(game.Targets[2].IsCalculated());
}

TEST(SkillsAssessmentGame, WithoutTargetsStaysUncalculatedAndReadsZero)
{
    SAGameData game;
    EXPECT_EQ(game.AvgHandicap(), 0.0f);
    EXPECT_EQ(game.AvgTargetDistance(), 0.0f);
    // Reading does not set the flag when there is nothing to average.
    EXPECT_FALSE(game.IsCalculated());
}

TEST(SkillsAssessmentGame, UpdateSetupKeepsShotsAndRefusesAShorterList)
{
    simulation::ClubInfo wedge;
    wedge.ClubName = "PW";
    SAGameData game({Target(100.0f, {ShotAt(10.0f)}), Target(120.0f, {})}, engine::DateTime::Now());
    EXPECT_FLOAT_EQ(game.AvgTargetDistance(), 110.0f);
    // This target is now calculated, and its first entry in the update has the same distance, so
    // the value should survive.
    const float cachedHandicap = game.Targets[0].AvgHandicapValue();

    std::vector<SkillAssessmentTargetSetup> update{SkillAssessmentTargetSetup(100.0f, simulation::ClubInfo{}),
                                                   SkillAssessmentTargetSetup(150.0f, wedge),
                                                   SkillAssessmentTargetSetup(200.0f, wedge)};
    EXPECT_TRUE(game.UpdateSetup(update));
    // The update may be longer than the game; its third entry is ignored.
    ASSERT_EQ(game.Targets.size(), 2u);
    EXPECT_EQ(game.Targets[1].Distance, 150.0f);
    EXPECT_EQ(game.Targets[1].ClubInfo.ClubName, "PW");
    EXPECT_EQ(game.Targets[0].Shots().size(), 1u);
    EXPECT_TRUE(game.Targets[0].IsCalculated());
    EXPECT_EQ(game.Targets[0].AvgHandicapValue(), cachedHandicap);
    // The game's own averages are stale although the first target's are not. The next read gives
    // (100 + 150) / 2 = 125.
    EXPECT_FALSE(game.IsCalculated());
    EXPECT_FLOAT_EQ(game.AvgTargetDistance(), 125.0f);

    // One target for a game of two: nothing changes.
    EXPECT_FALSE(game.UpdateSetup({SkillAssessmentTargetSetup(60.0f, wedge)}));
    EXPECT_EQ(game.Targets.size(), 2u);
    EXPECT_EQ(game.Targets[0].Distance, 100.0f);
    // The flag set by the last read is still up, so the refused update did not touch it.
    EXPECT_TRUE(game.IsCalculated());

    SAGameData empty;
    // A game without targets takes over the whole list.
    EXPECT_TRUE(empty.UpdateSetup(update));
    EXPECT_EQ(empty.Targets.size(), 3u);
}

TEST(SkillsAssessmentGame, ResetEmptiesTheTargetsAndStartsAgain)
{
    // A start one day back makes the new start time clearly later, whatever the clock's
    // resolution.
    const engine::DateTime start = engine::DateTime::Now().AddDays(-1);
    SAGameData game({Target(100.0f, {ShotAt(10.0f)})}, start);
    EXPECT_GT(game.AvgHandicap(), 0.0f);
    game.Reset();
    EXPECT_FALSE(game.IsCalculated());
    // The target itself stays in the game; its shots are what goes.
    EXPECT_TRUE(game.Targets[0].Shots().empty());
    EXPECT_GT(game.GameStartTime, start);
    EXPECT_EQ(game.AvgHandicap(), 0.0f);
}

} // namespace
