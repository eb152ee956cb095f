/*
 * Checks the figures computed from one club's shots (averages, spread, ellipses, wording) and
 * those computed across several clubs (sort order, gaps, means, tolerance). Small builders turn
 * plain numbers into shots, shots into a point and points into a game, so a test spells out only
 * the values it depends on. Most tests then read a getter directly after a change, relying on
 * results being brought up to date on demand. The yards/metres switch is state shared by the whole
 * process, so the common fixture puts it back to yards after each test.
 */
#include "app/localization/LocalizationManager.h"
#include "app/settings/UnitsConverter.h"
#include "games/improvement/bagmapping/BagMappingGameData.h"
#include "simulation/flight/TFlightData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{

using games::BagMappingGameData;
using games::BagMappingPointSetup;
using games::BagMappingShotData;

// Tests fill this by position, as in {150, 0, rest, landing, spin, side, offline, lefty}, so
// reordering the fields silently changes their meaning. The fields are independent: {107, 5} still
// rests at (0, 160) and lands at (0, 150), because the positions aren't derived from carry and
// roll.
struct ShotValues
{
    float carry = 150.0f;
    float roll = 10.0f;
    engine::Vector2 rest{0.0f, 160.0f};
    engine::Vector2 landing{0.0f, 150.0f};
    float sideSpin = 0.0f;
    float side = 0.0f;
    float offline = 0.0f;
    bool isLefty = false;
};

// Each call creates a new flight and a new shot, so equal values still give two distinct shots. To
// add the same shot twice, a test has to pass the same pointer.
std::shared_ptr<BagMappingShotData> MakeShot(const ShotValues& values)
{
    auto flight = std::make_shared<simulation::TFlightData>();
    flight->carry = values.carry;
    flight->roll = values.roll;
    flight->sideSpin = values.sideSpin;
    flight->side = values.side;
    flight->offline = values.offline;
    flight->isLefty = values.isLefty;
    // The resting position comes before the landing position. Both have the same type, so swapping
    // them would compile and exchange the total and carry spreads.
    return std::make_shared<BagMappingShotData>(flight, values.rest, values.landing);
}

BagMappingPointSetup MakePoint(const std::string& clubName, const std::vector<ShotValues>& shots)
{
    simulation::ClubInfo club;
    club.ClubName = clubName;
    BagMappingPointSetup point(club);
    for (const ShotValues& values : shots)
        point.AddShot(MakeShot(values));
    return point;
}

/// A club whose shots all carry `carry` and roll `roll`.
BagMappingPointSetup Club(const std::string& name, float carry, float roll = 0.0f, int shots = 1)
{
    // The count must not be negative, since the cast would turn it into a huge size. Zero gives a
    // club without shots, which the setup tests use. All shots share the default positions, so
    // they have no spread.
    return MakePoint(name, std::vector<ShotValues>(static_cast<std::size_t>(shots), ShotValues{carry, roll}));
}

// Expected words are looked up by key with the same call everywhere, so the comparisons don't
// depend on the language in use.
std::string Text(const char* key) { return app::LocalizationManager::GetLocalizedString(key); }

class BagMappingStatisticsTest : public testing::Test
{
  protected:
    // Runs after a failed assertion too, so a metric case can't change the unit for the tests that
    // follow.
    ~BagMappingStatisticsTest() override { app::UnitsConverter::Instance().SetIsMetricsEnabled(false); }
};

// ---- Per-club averages ------------------------------------------------------------------------

struct AverageCase
{
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // letters, digits or underscores.
    const char* name;
    std::vector<float> carries;
    std::vector<float> rolls;
    // Selects the unit of the expected figures only; carries and rolls are given in yards in
    // either case.
    bool metric;
    float avgCarry;
    float avgRoll;
    float avgTotal;
    float longestCarry;
    // The two extremes use different measures: the longest is picked by carry, the shortest by
    // total. In RoundedMean that is 108 for the carry and 105 + 6 = 111 for the total.
    float shortestTotal;
};

class PointAverages : public BagMappingStatisticsTest, public testing::WithParamInterface<AverageCase>
{
};

TEST_P(PointAverages, RoundPerShotThenRoundTheMean)
{
    const AverageCase& c = GetParam();
    // Set before the point is built and read, so that every figure is worked out in the unit of
    // the case.
    app::UnitsConverter::Instance().SetIsMetricsEnabled(c.metric);
    std::vector<ShotValues> shots;
    // The lists run in parallel: rolls needs an entry for each carry, as the index isn't checked.
    for (std::size_t i = 0; i < c.carries.size(); ++i)
        shots.push_back({c.carries[i], c.rolls[i]});
    BagMappingPointSetup point = MakePoint("7i", shots);

    // Exact comparison works here because the results are whole numbers, which a float holds
    // without error at this size.
    EXPECT_EQ(point.AvgCarry(), c.avgCarry);
    EXPECT_EQ(point.AvgRoll(), c.avgRoll);
    EXPECT_EQ(point.AvgTotal(), c.avgTotal);
    EXPECT_EQ(point.LongestShotCarry(), c.longestCarry);
    EXPECT_EQ(point.ShortestShotTotal(), c.shortestTotal);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PointAverages,
    testing::Values(AverageCase{"OneShot", {150.4f}, {9.6f}, false, 150, 10, 160, 150, 160},
                    // 150.5 rounds to 150 and 151.5 to 152 (halves to even): mean 151.
                    AverageCase{"HalvesToEven", {150.5f, 151.5f}, {0.0f, 0.0f}, false, 151, 0, 151, 152, 150},
                    // 107 + 108 + 105 = 320: mean 106.67 shows as 107, not a truncated 106; the
                    // rolls 5, 5, 6 (5.33) as 5; the totals 112, 113, 111 as 112.
                    AverageCase{"RoundedMean", {107.0f, 108.0f, 105.0f}, {5.0f, 5.0f, 6.0f}, false, 107, 5, 112, 108,
                                111},
                    // Totals 155, 156, 157 average to 156 while the carry (150.33) and roll (5.67)
                    // means round to 150 and 6.
                    AverageCase{"TotalIsTheMeanOfTheTotals", {150.0f, 150.0f, 151.0f}, {5.0f, 6.0f, 6.0f}, false,
                                150, 6, 156, 151, 155},
                    // 150 yd = 137.16 m -> 137; 10 yd = 9.144 m -> 9.
                    AverageCase{"Metric", {150.0f}, {10.0f}, true, 137, 9, 146, 137, 146}),
    [](const auto& info) { return std::string(info.param.name); });

// With no shots there is nothing to divide by, so the means must come out as 0 rather than NaN,
// and the shot to drop is null.
TEST_F(BagMappingStatisticsTest, AnEmptyPointHasClearedResults)
{
    BagMappingPointSetup point = MakePoint("7i", {});
    EXPECT_EQ(point.AvgCarry(), 0.0f);
    EXPECT_EQ(point.TotalDispersion(), 0.0f);
    EXPECT_TRUE(point.TendencyString().empty());
    EXPECT_EQ(point.GetRemotenessShot(), nullptr);
    EXPECT_TRUE(point.AvgTotalTrajectory().empty());
}

TEST_F(BagMappingStatisticsTest, ChangesMarkThePointStaleAndAShotIsHeldOnce)
{
    BagMappingPointSetup point = Club("7i", 150.0f);
    // Reading the average leaves the point calculated, which the next check relies on.
    EXPECT_EQ(point.AvgCarry(), 150.0f);
    EXPECT_TRUE(point.IsCalculated());

    const auto shot = MakeShot({160.0f, 0.0f});
    point.AddShot(shot);
    // The repeated pointer must be ignored. Shots of 150 and 160 average 155; counting the second
    // one twice would give 157.
    point.AddShot(shot);
    EXPECT_FALSE(point.IsCalculated());
    EXPECT_EQ(point.Shots().size(), 2u);
    EXPECT_EQ(point.AvgCarry(), 155.0f);

    point.RemoveShot(shot.get());
    EXPECT_EQ(point.AvgCarry(), 150.0f);
    point.Reset();
    EXPECT_TRUE(point.Shots().empty());
    EXPECT_EQ(point.AvgCarry(), 0.0f);
}

// ---- Spread and ellipses ----------------------------------------------------------------------

TEST_F(BagMappingStatisticsTest, TwoShotsHaveAFarthestPairButNoEllipse)
{
    // Rest positions feed the total figures and landing positions the carry figures, so the two
    // pairs are given different distances.
    BagMappingPointSetup point = MakePoint("7i", {{150.0f, 0.0f, {0.0f, 150.0f}, {0.0f, 140.0f}},
                                                  {150.0f, 0.0f, {6.0f, 158.0f}, {0.0f, 141.0f}}});
    // The rests differ by 6 and 8, giving sqrt(36 + 64) = 10, while the landings differ by 1 yard.
    EXPECT_FLOAT_EQ(point.TotalFarthestDistance(), 10.0f);
    EXPECT_FLOAT_EQ(point.CarryFarthestDistance(), 1.0f);
    // Two shots fix a major axis but leave the width open, so the ellipse and the dispersion stay
    // 0 although the farthest distance is known.
    EXPECT_EQ(point.TotalEllipseAYards(), 0.0f);
    EXPECT_FALSE(point.HasTotalEllipse());
    EXPECT_EQ(point.TotalDispersion(), 0.0f);
    EXPECT_FLOAT_EQ(point.TotalCenterPoint().x, 3.0f);
    EXPECT_FLOAT_EQ(point.TotalCenterPoint().y, 154.0f);
}

TEST_F(BagMappingStatisticsTest, ThreeShotsGiveAnEllipseAroundTheFarthestPair)
{
    // Pair (-10, 150) .. (10, 150) and a third shot 4 yards to the side of its middle.
    BagMappingPointSetup point = MakePoint("7i", {{150.0f, 0.0f, {-10.0f, 150.0f}, {-10.0f, 150.0f}},
                                                  {150.0f, 0.0f, {10.0f, 150.0f}, {10.0f, 150.0f}},
                                                  {150.0f, 0.0f, {0.0f, 154.0f}, {0.0f, 154.0f}}});
    // A is a half axis: the pair is 20 yards apart, so A is 10. An ellipse centred on the pair's
    // middle that passes through the third shot, 4 yards straight above, has a B of 4.
    EXPECT_FLOAT_EQ(point.TotalEllipseAYards(), 10.0f);
    EXPECT_NEAR(point.TotalEllipseBYards(), 4.0f, 1e-4f);
    EXPECT_TRUE(point.HasTotalEllipse());
    // The pair lies along x, so the major axis isn't turned.
    EXPECT_NEAR(point.TotalEllipseAngle(), 0.0f, 1e-4f);
    // The dispersion is the full length of the major axis, twice A.
    EXPECT_FLOAT_EQ(point.TotalDispersion(), 20.0f);
    // The ellipse centre is relative to the mean (0, 151.33): the pair's middle lies 1.33 below it.
    EXPECT_NEAR(point.TotalEllipseCenterPoint().y, -4.0f / 3.0f, 1e-4f);
    // Each shot rests where it landed, so both measures must agree.
    EXPECT_FLOAT_EQ(point.CarryDispersion(), point.TotalDispersion());
}

TEST_F(BagMappingStatisticsTest, ShotsOnTheFarthestPairGiveNoEllipseToDraw)
{
    // The third shot sits on one end of the major axis: no finite minor axis exists.
    BagMappingPointSetup point = MakePoint("7i", {{150.0f, 0.0f, {-10.0f, 150.0f}},
                                                  {150.0f, 0.0f, {10.0f, 150.0f}},
                                                  {150.0f, 0.0f, {10.0f, 150.0f}}});
    // An ellipse already touches the end of its major axis whatever its width, so this third shot
    // can't determine B, which is reported as 0 instead of infinity or NaN.
    EXPECT_FALSE(point.HasTotalEllipse());
    EXPECT_EQ(point.TotalEllipseBYards(), 0.0f);
    // Three shots are enough for a dispersion even without a drawable ellipse, unlike the two-shot
    // case, where it is 0.
    EXPECT_FLOAT_EQ(point.TotalDispersion(), 20.0f);
}

TEST_F(BagMappingStatisticsTest, DroppingShotsUsesTheMeanOfTheShotsStillPresent)
{
    BagMappingPointSetup point = MakePoint("7i", {{150.0f, 0.0f, {0.0f, 150.0f}},
                                                  {150.0f, 0.0f, {1.0f, 150.0f}},
                                                  {150.0f, 0.0f, {0.0f, 151.0f}},
                                                  {150.0f, 0.0f, {30.0f, 150.0f}},
                                                  {150.0f, 0.0f, {-8.0f, 150.0f}}});
    // Mean x 4.6: the shot at 30 lies farthest.
    auto first = point.GetRemotenessShot();
    // The shot at 30 is 25.4 from the mean, against 12.6 for the one at -8.
    EXPECT_EQ(first->TotalBallPosition().x, 30.0f);
    // Asking for the farthest shot doesn't remove it; the caller does that. The next request then
    // has to work from a new mean: at -1.75, the shot at -8 is 6.25 away and the one at 1 only
    // 2.75.
    point.RemoveShot(first.get());
    // Without it the mean x is -1.75: the shot at -8 is farthest now, not the one at 1.
    auto second = point.GetRemotenessShot();
    EXPECT_EQ(second->TotalBallPosition().x, -8.0f);
}

TEST_F(BagMappingStatisticsTest, TheEarliestShotWinsATieForTheShotToDrop)
{
    BagMappingPointSetup point =
        MakePoint("7i", {{150.0f, 0.0f, {-5.0f, 150.0f}}, {150.0f, 0.0f, {5.0f, 150.0f}}});
    // The mean is at x = 0 and both shots are 5 away. Only a strictly greater distance may replace
    // the current choice, or the last shot would win.
    EXPECT_EQ(point.GetRemotenessShot(), point.Shots()[0]);
}

// ---- Text helpers -----------------------------------------------------------------------------

struct WordCase
{
    float value;
    bool isLefty;
    const char* tendency;
    const char* sideAngle;
};

class Words : public BagMappingStatisticsTest, public testing::WithParamInterface<WordCase>
{
};

// The same number goes to both functions. The sign picks the word and a left-handed player mirrors
// it: 300 is a fade and a push for a right-hander, a draw and a pull for a left-hander.
TEST_P(Words, FollowTheSignAndTheHand)
{
    const WordCase& c = GetParam();
    EXPECT_EQ(BagMappingPointSetup::GetTendency(c.value, c.isLefty), Text(c.tendency));
    EXPECT_EQ(BagMappingPointSetup::GetSideAngleString(c.value, c.isLefty), Text(c.sideAngle));
}

// Size doesn't matter, only the sign. NaN is neither above nor below zero, so it gets the centre
// word just as 0 does.
INSTANTIATE_TEST_SUITE_P(Table, Words,
                         testing::Values(WordCase{300.0f, false, "BagMapping_Fade", "BagMapping_Push"},
                                         WordCase{300.0f, true, "BagMapping_Draw", "BagMapping_Pull"},
                                         WordCase{-2.0f, false, "BagMapping_Draw", "BagMapping_Pull"},
                                         WordCase{-2.0f, true, "BagMapping_Fade", "BagMapping_Push"},
                                         WordCase{0.0f, true, "BagMapping_Center", "BagMapping_Center"},
                                         WordCase{NAN, false, "BagMapping_Center", "BagMapping_Center"}));

// Takes no hand, because left and right of the target are the same for both kinds of player.
TEST_F(BagMappingStatisticsTest, OfflineWords)
{
    EXPECT_EQ(BagMappingPointSetup::GetOfflineString(1.5f), Text("BagMapping_Right"));
    EXPECT_EQ(BagMappingPointSetup::GetOfflineString(-0.1f), Text("BagMapping_Left2"));
    EXPECT_EQ(BagMappingPointSetup::GetOfflineString(0.0f), Text("BagMapping_Center"));
}

// ---- Game-wide results ------------------------------------------------------------------------

BagMappingGameData Game(std::vector<BagMappingPointSetup> points, float intendedGap = 10.0f, float tolerance = 2.0f)
{
    // The points are moved in, so the caller's list is given up. The gap and tolerance are in
    // yards.
    return BagMappingGameData(std::move(points), intendedGap, tolerance, engine::DateTime::Now());
}

// Reads the order through the game's own pointers; a club without a name appears as an empty
// string.
std::vector<std::string> SortedNames(const BagMappingGameData& game)
{
    std::vector<std::string> names;
    for (const BagMappingPointSetup* point : game.SortedPoints())
        names.push_back(point->ClubInfo.ClubName.value_or(""));
    return names;
}

TEST_F(BagMappingStatisticsTest, ClubsAreSortedAndTheirNeighbourGapsFilled)
{
    std::vector<BagMappingPointSetup> points;
    points.push_back(Club("5i", 170.0f, 10.0f));
    points.push_back(Club("9i", 130.0f, 10.0f));
    points.push_back(Club("7i", 150.0f, 5.0f));
    BagMappingGameData game = Game(std::move(points));

    // Carries 130, 150, 170 give gaps of 20 and 20; the totals give 15 and 25, which also average
    // 20. The per-club checks below tell the two apart.
    EXPECT_FLOAT_EQ(*game.AvgCarryGAP(), 20.0f);
    EXPECT_FLOAT_EQ(*game.AvgTotalGAP(), 20.0f); // totals 140, 155, 180
    EXPECT_EQ(SortedNames(game), (std::vector<std::string>{"9i", "7i", "5i"}));

    // The sorted list points at the game's own points, so these references hold only while the
    // game keeps them in place.
    BagMappingPointSetup& nine = *game.SortedPoints()[0];
    BagMappingPointSetup& seven = *game.SortedPoints()[1];
    BagMappingPointSetup& five = *game.SortedPoints()[2];
    EXPECT_FALSE(nine.HasPrevPoint());
    EXPECT_TRUE(nine.HasNextPoint());
    EXPECT_EQ(nine.GAPTotalNextPoint(), 15.0f);
    EXPECT_EQ(seven.GAPTotalPrevPoint(), 15.0f);
    EXPECT_EQ(seven.GAPTotalNextPoint(), 25.0f);
    EXPECT_FALSE(five.HasNextPoint());
    // A missing neighbour also reads as a gap of 0, the same as two equal carries, so HasNextPoint
    // is what tells them apart.
    EXPECT_EQ(five.GAPCarryNextPoint(), 0.0f);
}

TEST_F(BagMappingStatisticsTest, EqualCarriesKeepTheirSetupOrderAndTieGapsNameTheFirstPair)
{
    std::vector<BagMappingPointSetup> points;
    points.push_back(Club("PW", 120.0f));
    points.push_back(Club("9i", 110.0f));
    points.push_back(Club("GW", 110.0f));
    points.push_back(Club("8i", 130.0f));
    BagMappingGameData game = Game(std::move(points));
    game.CheckCalculated();

    // 9i and GW both carry 110 and must stay in the order they were set up, which calls for a
    // stable sort.
    EXPECT_EQ(SortedNames(game), (std::vector<std::string>{"9i", "GW", "PW", "8i"}));
    EXPECT_EQ(game.ClosestGap().FirstClub, "9i");
    EXPECT_EQ(game.ClosestGap().SecondClub, "GW");
    EXPECT_EQ(game.ClosestGap().GapDistance, 0.0f);
    // GW-PW and PW-8i are both 10: the first in sorted order is the farthest.
    EXPECT_EQ(game.FarthestGap().FirstClub, "GW");
    EXPECT_EQ(game.FarthestGap().SecondClub, "PW");
}

TEST_F(BagMappingStatisticsTest, SwitchingToTotalResortsAndRaisesTheEventOnce)
{
    std::vector<BagMappingPointSetup> points;
    points.push_back(Club("A", 150.0f, 2.0f));
    points.push_back(Club("B", 145.0f, 20.0f));
    points.push_back(Club("C", 130.0f, 10.0f));
    BagMappingGameData game = Game(std::move(points));
    game.CheckCalculated();
    // Sorted by carry first: 130, 145, 150, with gaps of 15 and 5, so the farthest gap starts at
    // C.
    EXPECT_EQ(SortedNames(game), (std::vector<std::string>{"C", "B", "A"}));
    EXPECT_EQ(game.FarthestGap().FirstClub, "C");

    int raised = 0;
    game.OnIsTotalChanged.Subscribe([&] { ++raised; });
    game.SetIsTotalSelected(true);
    EXPECT_EQ(raised, 1);
    // The switch itself leaves the game calculated, with no call to CheckCalculated in between.
    EXPECT_TRUE(game.IsCalculated());
    EXPECT_EQ(SortedNames(game), (std::vector<std::string>{"C", "A", "B"}));
    // Totals 140, 152, 165: gaps 12 and 13.
    EXPECT_EQ(game.ClosestGap().SecondClub, "A");
    EXPECT_EQ(game.FarthestGap().FirstClub, "A");
    EXPECT_EQ(game.FarthestGap().GapDistance, 13.0f);

    // Setting the value it already has must not raise the event again.
    game.SetIsTotalSelected(true);
    EXPECT_EQ(raised, 1);
}

TEST_F(BagMappingStatisticsTest, OneClubHasNoGapMeans)
{
    std::vector<BagMappingPointSetup> points;
    points.push_back(Club("7i", 150.0f, 0.0f, 3));
    BagMappingGameData game = Game(std::move(points));
    // A gap needs two clubs, so the mean is absent rather than 0, which would read as clubs with
    // equal distances.
    EXPECT_FALSE(game.AvgCarryGAP().has_value());
    EXPECT_FALSE(game.AvgTotalGAP().has_value());
    EXPECT_EQ(game.ClosestGap().FirstClub, "");
    EXPECT_FALSE(game.SortedPoints()[0]->HasNextPoint());
    // The three shots rest on one spot, so the farthest pair is 0 apart. That must not turn the
    // mean into NaN.
    EXPECT_TRUE(std::isfinite(game.AvgTotalDispersion()));
}

TEST_F(BagMappingStatisticsTest, GameMeansAndWordsFollowTheFirstShotsHand)
{
    std::vector<BagMappingPointSetup> points;
    // The values after the two positions are side spin, side, offline and hand.
    points.push_back(MakePoint("9i", {{130.0f, 0.0f, {}, {}, 200.0f, 2.0f, 3.0f, true}}));
    points.push_back(MakePoint("7i", {{150.0f, 0.0f, {}, {}, 100.0f, 4.0f, -1.0f, false}}));
    BagMappingGameData game = Game(std::move(points));
    // Offline is (3 - 1) / 2 = 1 and the tendency is the mean side spin, (200 + 100) / 2 = 150.
    EXPECT_FLOAT_EQ(game.AvgOffline(), 1.0f);
    EXPECT_FLOAT_EQ(game.AvgTendency(), 150.0f);
    // The hands differ, and the first club's shot decides. Positive means therefore read as draw
    // and pull, not fade and push.
    EXPECT_TRUE(game.IsLefty());
    EXPECT_EQ(game.AvgTendencyString(), Text("BagMapping_Draw"));
    EXPECT_EQ(game.AvgSideAngleString(), Text("BagMapping_Pull"));
}

TEST_F(BagMappingStatisticsTest, UpdateSetupCopiesClubsAndRefusesAShorterList)
{
    std::vector<BagMappingPointSetup> points;
    points.push_back(Club("9i", 130.0f));
    points.push_back(Club("7i", 150.0f));
    BagMappingGameData game = Game(std::move(points));
    game.CheckCalculated();

    std::vector<BagMappingPointSetup> shorter;
    shorter.push_back(Club("PW", 0.0f, 0.0f, 0));
    // One club can't cover two points, so the update is refused as a whole: names and calculated
    // results stay as they were.
    EXPECT_FALSE(game.UpdateSetup(std::move(shorter)));
    EXPECT_EQ(game.Points[0].ClubInfo.ClubName.value_or(""), "9i");
    EXPECT_TRUE(game.IsCalculated());

    std::vector<BagMappingPointSetup> longer;
    for (const char* name : {"8i", "6i", "4i"})
        longer.push_back(Club(name, 0.0f, 0.0f, 0));
    // With a longer list only the first two clubs are used. The points keep their own shots and
    // take the new club, which makes the results stale.
    EXPECT_TRUE(game.UpdateSetup(std::move(longer)));
    ASSERT_EQ(game.Points.size(), 2u);
    EXPECT_EQ(game.Points[0].ClubInfo.ClubName.value_or(""), "8i");
    EXPECT_EQ(game.Points[1].Shots().size(), 1u);
    EXPECT_FALSE(game.IsCalculated());

    BagMappingGameData empty;
    std::vector<BagMappingPointSetup> taken;
    taken.push_back(Club("PW", 0.0f, 0.0f, 0));
    // A game without points has nothing to match, so it takes over the list itself.
    EXPECT_TRUE(empty.UpdateSetup(std::move(taken)));
    EXPECT_EQ(empty.Points.size(), 1u);
}

TEST_F(BagMappingStatisticsTest, ResetEmptiesEveryPointAndACopyRecalculatesOnItsOwn)
{
    std::vector<BagMappingPointSetup> points;
    points.push_back(Club("9i", 130.0f));
    points.push_back(Club("7i", 150.0f));
    BagMappingGameData game = Game(std::move(points));
    game.CheckCalculated();

    BagMappingGameData copy = game;
    // The copy starts out stale even though its source was calculated, so its sorted list gets
    // rebuilt.
    EXPECT_FALSE(copy.IsCalculated());
    copy.CheckCalculated();
    // Compares addresses: the copy's sorted list must lead to its own points, not to those of the
    // source.
    EXPECT_EQ(copy.SortedPoints()[0], &copy.Points[0]);

    game.Reset();
    EXPECT_TRUE(game.Points[0].Shots().empty());
    // Resetting the source must leave the copy's shots alone, so the two can't share a shot list.
    EXPECT_EQ(copy.Points[0].Shots().size(), 1u);
    // Both clubs are still there after the reset, so the mean is expected to hold a value and can
    // be dereferenced.
    EXPECT_FALSE(*game.AvgCarryGAP() > 0.0f);
}

struct ToleranceCase
{
    // Measured in the selected unit, whereas the game's gap and tolerance are stored in yards.
    float gap;
    bool metric;
    bool within;
};

class GapTolerance : public BagMappingStatisticsTest, public testing::WithParamInterface<ToleranceCase>
{
};

TEST_P(GapTolerance, BoundsCountAsWithin)
{
    const ToleranceCase& c = GetParam();
    // Has to match the unit of the case before the check. In yards the metric limits are about
    // 8.75 and 13.12, so 12.1 fails only if they are converted to metres first.
    app::UnitsConverter::Instance().SetIsMetricsEnabled(c.metric);
    // Metric: the setup stored 10 m and 2 m as yards.
    const BagMappingGameData game =
        c.metric ? Game({}, 10.9361f, 2.18722f) : Game({}, 10.0f, 2.0f);
    EXPECT_EQ(game.IsGapWithinTolerance(c.gap), c.within);
}

// A gap of 10 with a tolerance of 2 accepts 8 to 12, both included. The metric cases stay 0.1 away
// from the limit because the rounded yards convert to slightly under 12 m.
INSTANTIATE_TEST_SUITE_P(Table, GapTolerance,
                         testing::Values(ToleranceCase{12.0f, false, true}, ToleranceCase{12.1f, false, false},
                                         ToleranceCase{8.0f, false, true}, ToleranceCase{7.9f, false, false},
                                         ToleranceCase{11.9f, true, true}, ToleranceCase{12.1f, true, false}));

} // namespace
