/*
 * Exercises shot scoring from table text to displayed result. The title line of the non-driver
 * table supplies the scores and its rows supply limits keyed by target distance; the driver table
 * supplies distance bands that are matched to the same scores by position. A scoring call leaves
 * its result in GetShotScore until a later call replaces it. For guests, totals are collected per
 * club until the twentieth shot produces a target, and the fake context records what the display
 * was told.
 */
#include "app/log/LogCapture.h"
#include "simulation/FakeShotScoreContext.h"
#include "simulation/clubs/ShotScoreCalculate.h"
#include "simulation/clubs/ShotsDataLoad.h"
#include "simulation/flight/TFlightData.h"
#include "simulation/game/models/FlightsModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

using simulation::ShotScoreCalculate;
using simulation::TFlightData;

// Sets the fields that scoring reads and leaves the rest at their defaults. The removal test
// relies on isIncludeShotScore being true by default.
TFlightData Shot(const std::string& clubId, float carry, float roll = 0.0f, float offline = 0.0f)
{
    TFlightData shot;
    shot.ClubInfo.ClubId = clubId;
    shot.carry = carry;
    shot.roll = roll;
    shot.offline = offline;
    return shot;
}

class ShotScoreTest : public ::testing::Test
{
  protected:
    ShotScoreTest()
    {
        // The calculator and the player data refer to each other: _playerData receives the
        // calculator's address when constructed, so the link back can be made no earlier than
        // here.
        _score.SetFlightDataStorage(&_flights);
        _score.SetPlayerData(&_playerData);
    }

    // Kept out of the constructor so that tests which load their own text start with empty tables.
    void LoadShippedTables() { _score.LoadTables(MORVANE_TEST_RESOURCES); }

    // Members are constructed in the order of declaration, so the context has to stand before the
    // two objects that take it.
    simulation::test::FakeShotScoreContext _context;
    simulation::ShotScoreCalculate _score{_context};
    simulation::ShotsDataLoad _playerData{_context, &_score};
    simulation::FlightsModel _flights;
};

// ---- Tables

TEST_F(ShotScoreTest, ShippedTablesHaveAZoneRowPerTargetAndABandPerScore)
{
    app::test::LogCapture log;
    LoadShippedTables();
    EXPECT_FALSE(log.Contains("ERROR"));
    ASSERT_EQ(_score.ShotScores().size(), 11u);
    // One row for every whole distance from 25 to 276 makes 276 - 25 + 1 = 252.
    EXPECT_EQ(_score.ShotZonesMap().size(), 252u);
    EXPECT_TRUE(_score.ShotZonesMap().contains(25));
    EXPECT_TRUE(_score.ShotZonesMap().contains(276));
    for (const auto& [key, limits] : _score.ShotZonesMap())
    {
        ASSERT_EQ(limits.size(), _score.ShotScores().size()) << key;
        // The first limit that is large enough decides the score, so limits must rise from the
        // best score to the worst; a smaller limit further along could not be reached.
        EXPECT_TRUE(std::is_sorted(limits.begin(), limits.end())) << key;
    }
    // Bands carry no score of their own. Band i earns the score at position i, so the lists must
    // be equally long.
    EXPECT_EQ(_score.NetDistanceHightList().size(), _score.ShotScores().size());
    EXPECT_EQ(_score.NetDistanceLowList().size(), _score.ShotScores().size());
    EXPECT_TRUE(log.Contains("Read title column in csv"));
}

// A table text with its expected fate; loads also decides whether an error must appear in the log.
struct TableCase
{
    const char* name;
    const char* text;
    bool loads;
};

class ShotScoreNonDriverTables : public ShotScoreTest, public ::testing::WithParamInterface<TableCase>
{
};

TEST_P(ShotScoreNonDriverTables, LoadsCompleteRowsOnly)
{
    app::test::LogCapture log;
    EXPECT_EQ(_score.LoadNonDriverTable(GetParam().text), GetParam().loads);
    EXPECT_EQ(log.Contains("is not a complete row"), !GetParam().loads);
    // A broken table is not used at all, never half.
    EXPECT_EQ(_score.ShotZonesMap().size(), GetParam().loads ? 2u : 0u);
    // The scores come from the title line, which may be fine in itself, but they are dropped along
    // with the rows when a later line is broken.
    EXPECT_EQ(_score.ShotScores().size(), GetParam().loads ? 2u : 0u);
}

// With two scores in the title, a row needs three fields. One empty line at the end is accepted
// and one in the middle is not; limits may be fractions, but a score such as 0.5 is refused.
INSTANTIATE_TEST_SUITE_P(ShotScoreTables, ShotScoreNonDriverTables,
                         ::testing::Values(TableCase{"NoLineFeedAtTheEnd", "T,100,0\n25,3,99\n26,3.5,99", true},
                                           TableCase{"EmptyLastLine", "T,100,0\n25,3,99\n26,3.5,99\n", true},
                                           TableCase{"CarriageReturns", "T,100,0\r\n25,3,99\r\n26,3.5,99\r\n", true},
                                           TableCase{"EmptyLineInside", "T,100,0\n25,3,99\n\n26,3.5,99", false},
                                           TableCase{"MissingLimit", "T,100,0\n25,3,99\n26,3.5", false},
                                           TableCase{"ExtraLimit", "T,100,0\n25,3,99\n26,3.5,99,120", false},
                                           TableCase{"NotANumber", "T,100,0\n25,3,99\n26,x,99", false},
                                           TableCase{"ScoreNotWhole", "T,100,0.5\n25,3,99\n26,3.5,99", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShotScoreTest, DriverTableAcceptsAnEmptyLastLineAndRefusesHalfRows)
{
    EXPECT_TRUE(_score.LoadDriverTable("High,Low\n300,250\n249.9,0\n"));
    EXPECT_EQ(_score.NetDistanceHightList(), (std::vector<float>{300.0f, 249.9f}));
    EXPECT_EQ(_score.NetDistanceLowList(), (std::vector<float>{250.0f, 0.0f}));
    app::test::LogCapture log;
    EXPECT_FALSE(_score.LoadDriverTable("High,Low\n300,250\n249.9\n"));
    EXPECT_TRUE(_score.NetDistanceHightList().empty());
    EXPECT_TRUE(log.Contains("ShotZoneData/ShotZoneDataForDriver\": line 3"));
}

TEST_F(ShotScoreTest, MissingTablesAreReportedAndScoreNothing)
{
    app::test::LogCapture log;
    _score.LoadTables(std::filesystem::path(MORVANE_TEST_RESOURCES) / "no-such-folder");
    EXPECT_TRUE(log.Contains("\"ShotZoneData/ShotZoneDataNonDriver\" is missing"));
    EXPECT_TRUE(log.Contains("\"ShotZoneData/ShotZoneDataForDriver\" is missing"));
    // With no bands loaded the call must still return normally, and the score stays at its initial
    // 0.
    _score.CalculateShotScoreForDriver(250.0f);
    EXPECT_EQ(_score.GetShotScore(), 0.0f);
}

// ---- Driver bands

TEST_F(ShotScoreTest, DriverBandsIncludeBothEnds)
{
    LoadShippedTables();
    struct Case
    {
        float net;
        float score;
    };
    // 290 still earns 100 while 289.9, a tenth less, drops to 90. Very large and negative
    // distances must give a result too.
    for (const Case& c : {Case{9999.0f, 100.0f}, Case{290.0f, 100.0f}, Case{289.9f, 90.0f}, Case{270.0f, 90.0f},
                          Case{248.0f, 70.0f}, Case{129.9f, 0.0f}, Case{-40.0f, 0.0f}})
    {
        _score.CalculateShotScoreForDriver(c.net);
        EXPECT_EQ(_score.GetShotScore(), c.score) << c.net;
    }
}

TEST_F(ShotScoreTest, NoMatchingBandKeepsThePreviousScore)
{
    // The driver bands take their scores from this title line, so both tables are needed: 300 to
    // 250 earns 100, and 200 to 150 earns 50.
    ASSERT_TRUE(_score.LoadNonDriverTable("T,100,50\n25,3,99"));
    ASSERT_TRUE(_score.LoadDriverTable("High,Low\n300,250\n200,150"));
    _score.CalculateShotScoreForDriver(260.0f);
    EXPECT_EQ(_score.GetShotScore(), 100.0f);
    _score.CalculateShotScoreForDriver(225.0f); // between the bands
    EXPECT_EQ(_score.GetShotScore(), 100.0f);
    // 150 is the lower end of the second band and counts as inside it.
    _score.CalculateShotScoreForDriver(150.0f);
    EXPECT_EQ(_score.GetShotScore(), 50.0f);
}

// ---- Proximity

struct KeyCase
{
    double target;
    int key;
};

class ShotScoreZoneKeys : public ShotScoreTest, public ::testing::WithParamInterface<KeyCase>
{
};

TEST_P(ShotScoreZoneKeys, TargetPicksItsRow)
{
    // Only the expected row lets a shot score 100; every other row gives 0.
    std::string table = "T,100,0";
    // The expected row starts with a limit of a million, which takes in the shot at the first
    // score, 100. The other rows start with -1, which no proximity can meet, so they fall through
    // to the second score, 0.
    for (const int key : {25, 100, 101, 102, 276})
        table += "\n" + std::to_string(key) + (key == GetParam().key ? ",1e6,1e6" : ",-1,1e6");
    ASSERT_TRUE(_score.LoadNonDriverTable(table));
    _score.CaculateShotScoreByExpectedDistance(GetParam().target, Shot("7I", 150.0f));
    EXPECT_EQ(_score.GetShotScore(), 100.0f);
}

// Targets below 25 or above 276 use the end rows. Others are rounded, with halves going to the
// even number: 100.5 picks 100 but 101.5 picks 102.
INSTANTIATE_TEST_SUITE_P(ShotScoreProximity, ShotScoreZoneKeys,
                         ::testing::Values(KeyCase{10.0, 25}, KeyCase{25.0, 25}, KeyCase{25.4, 25}, KeyCase{276.2, 276},
                                           KeyCase{400.0, 276}, KeyCase{100.5, 100}, KeyCase{101.5, 102},
                                           KeyCase{100.6, 101}));

TEST_F(ShotScoreTest, ThreeUnitsOfflineAtTheTargetIsJustAboveThree)
{
    // forward = sqrt(150^2 - 9) = 149.970..., proximity = sqrt(9 + 0.030^2) = 3.00015: 3x is above 9.
    ASSERT_TRUE(_score.LoadNonDriverTable("T,100,50,0\n150,9,9.001,99999"));
    app::test::LogCapture log;
    // Carry and roll add up to a total of 150, the long side of the triangle, with offline as the
    // sideways leg. The sign of offline drops out when it is squared.
    _score.CaculateShotScoreByExpectedDistance(150.0, Shot("7I", 139.6f, 10.4f, -3.0f));
    EXPECT_EQ(_score.GetShotScore(), 50.0f);
    EXPECT_TRUE(log.Contains("Proximity value: 3.0001"));
    EXPECT_TRUE(log.Contains("Shot Score Value: 50"));
}

TEST_F(ShotScoreTest, TargetWithoutARowIsReportedAndKeepsTheScore)
{
    // A target of 20 is moved up to row 25 and scores 100. A target of 90 lies between the rows
    // and has none; row 150 would give 0, so the unchanged 100 shows that it was not borrowed.
    ASSERT_TRUE(_score.LoadNonDriverTable("T,100,0\n25,1e6,1e6\n150,-1,1e6"));
    _score.CaculateShotScoreByExpectedDistance(20.0, Shot("7I", 20.0f));
    ASSERT_EQ(_score.GetShotScore(), 100.0f);
    app::test::LogCapture log;
    _score.CaculateShotScoreByExpectedDistance(90.0, Shot("7I", 90.0f));
    EXPECT_EQ(_score.GetShotScore(), 100.0f);
    EXPECT_TRUE(log.Contains("No shot zone row for the target distance 90"));
}

TEST_F(ShotScoreTest, ProximityUsesTheUsersDistanceUnit)
{
    LoadShippedTables();
    // The unit is switched after the tables are loaded, so the conversion has to happen when the
    // shot is scored.
    _context.metric = true;
    // 164.04 yd = 150.0 m: on the target in metres (score 100); against 164 it would miss by 14.
    _score.CaculateShotScoreByExpectedDistance(150.0, Shot("7I", 164.04f));
    EXPECT_EQ(_score.GetShotScore(), 100.0f);
}

// ---- Targets from collected totals

TEST(ShotScoreTargets, LongestTotalsAreTakenOutOfTheList)
{
    // Half of the list, rounded down, is taken: one of three here, three of six and two of five
    // below. The remainder is left in ascending order.
    std::vector<double> few{3.0, 1.0, 2.0};
    EXPECT_EQ(ShotScoreCalculate::TakeLongestTotals(few), (std::vector<double>{3.0}));
    EXPECT_EQ(few, (std::vector<double>{1.0, 2.0}));

    std::vector<double> six{5.0, 1.0, 4.0, 2.0, 6.0, 3.0};
    EXPECT_EQ(ShotScoreCalculate::TakeLongestTotals(six), (std::vector<double>{6.0, 5.0, 4.0}));
    EXPECT_EQ(six, (std::vector<double>{1.0, 2.0, 3.0}));

    // Equal totals are removed by count, not by value; otherwise taking 2.0 would empty the list.
    std::vector<double> same{2.0, 2.0, 2.0, 2.0, 2.0};
    EXPECT_EQ(ShotScoreCalculate::TakeLongestTotals(same).size(), 2u);
    EXPECT_EQ(same.size(), 3u);
}

TEST(ShotScoreTargets, MeanPlusPopulationDeviationRoundedHalfToEven)
{
    EXPECT_EQ(ShotScoreCalculate::StandardDeviation(std::vector<double>{}), 0.0);
    // The mean is 5 and the squared deviations sum to 32. Dividing by all 8 values gives 4, whose
    // root is 2; dividing by 7 would give about 2.14. The target below is then 5 + 2 = 7.
    EXPECT_DOUBLE_EQ(ShotScoreCalculate::StandardDeviation(std::vector<double>{2, 4, 4, 4, 5, 5, 7, 9}), 2.0);
    EXPECT_EQ(ShotScoreCalculate::TargetFromTotals(std::vector<double>{2, 4, 4, 4, 5, 5, 7, 9}), 7.0);
    // Mean 100.5, deviation 0: the half goes to the even 100.
    EXPECT_EQ(ShotScoreCalculate::TargetFromTotals(std::vector<double>{100.5}), 100.0);
    EXPECT_EQ(ShotScoreCalculate::TargetFromTotals(std::vector<double>{101.5}), 102.0);
}

// ---- The guest's clubs

TEST_F(ShotScoreTest, GuestCountsDownAndScoresTheTwentiethShotAgainstItsNewTarget)
{
    LoadShippedTables();
    for (int shot = 1; shot <= 19; ++shot)
    {
        _score.CalculateShotScoreNonDriver(Shot("7I", 140.0f + static_cast<float>(shot)));
        EXPECT_TRUE(_context.ShowsRemaining(20 - shot)) << shot;
        // Until a target exists the display is given 0 as the target, and the shots themselves
        // score 0.
        EXPECT_EQ(_context.LastTarget(), 0.0f);
        EXPECT_EQ(_score.GetShotScore(), 0.0f);
    }
    // Totals 141 to 160: the ten longest (151 to 160) give 155.5 + 2.87 = 158.37 -> 158.
    _score.CalculateShotScoreNonDriver(Shot("7I", 160.0f));
    EXPECT_EQ(_score.TargetDistanceAsGuest().at("7I"), 158.0);
    EXPECT_TRUE(_context.ShowsScore());
    EXPECT_EQ(_context.LastTarget(), 158.0f);
    EXPECT_EQ(_score.GetShotScore(), 100.0f); // 2 short of the target: inside the first zone
    // Working out the target removes the ten longest totals from the list, so 141 to 150 remain
    // and 150 is the largest.
    const std::vector<double>& kept = _score.TotalDistanceAsGuest().at("7I");
    EXPECT_EQ(kept.size(), 10u);
    EXPECT_EQ(*std::max_element(kept.begin(), kept.end()), 150.0);

    // Later shots are scored against the kept target and collect nothing.
    _score.CalculateShotScoreNonDriver(Shot("7I", 120.0f));
    EXPECT_EQ(_score.GetShotScore(), 10.0f); // 38 short: 3 x 38 = 114 is inside the 10 zone (123.24)
    EXPECT_EQ(_score.TotalDistanceAsGuest().at("7I").size(), 10u);
}

TEST_F(ShotScoreTest, GuestRemovalRebuildsTotalsFromTheSessionsCountedShots)
{
    LoadShippedTables();
    for (int shot = 1; shot <= 25; ++shot)
        _flights.AddFlight(Shot("5I", 100.0f + static_cast<float>(shot)));
    TFlightData notCounted = Shot("5I", 300.0f);
    notCounted.isIncludeShotScore = false;
    _flights.AddFlight(notCounted);
    _flights.AddFlight(Shot("7I", 300.0f));
    // This shot is scored but not stored in _flights. The rebuild must therefore drop its total of
    // 50 and arrive at 25, not 26.
    _score.CalculateShotScoreNonDriver(Shot("5I", 50.0f));
    ASSERT_EQ(_score.TotalDistanceAsGuest().at("5I").size(), 1u);

    // With true, the totals are rebuilt and the old target is dropped, but no new one is worked
    // out even though there are more than 20 shots.
    _score.UpdateTargetDistance("5I", true);
    ASSERT_EQ(_score.TotalDistanceAsGuest().at("5I").size(), 25u);
    EXPECT_FALSE(_score.TargetDistanceAsGuest().contains("5I"));

    // The display works the target out from the 12 longest of 25: 119.5 + 3.45 = 122.95 -> 123.
    _score.UpdateTargetDistance("5I", false);
    EXPECT_EQ(_score.TargetDistanceAsGuest().at("5I"), 123.0);
    EXPECT_EQ(_score.TotalDistanceAsGuest().at("5I").size(), 13u);
    EXPECT_TRUE(_context.ShowsScore());
    EXPECT_EQ(_context.LastTarget(), 123.0f);
}

TEST_F(ShotScoreTest, GuestDisplayOfTheDriverAndOfOtherDriverIds)
{
    // The id DR goes straight to the score display with target 0, because the plain driver is
    // scored by bands. DR1 is handled like the other clubs and counts down from 20.
    _score.SetDisplayUnderTwentyShotAsGuest("DR");
    EXPECT_TRUE(_context.ShowsScore());
    EXPECT_EQ(_context.LastTarget(), 0.0f);

    _score.SetDisplayUnderTwentyShotAsGuest("DR1");
    EXPECT_TRUE(_context.ShowsRemaining(20));
    _score.CalculateShotScoreNonDriver(Shot("DR1", 240.0f));
    _score.SetDisplayUnderTwentyShotAsGuest("DR1");
    EXPECT_TRUE(_context.ShowsRemaining(19));

    // The totals are rebuilt from _flights, which is empty in this test, so the one shot collected
    // above disappears and the count returns to 20.
    _score.UpdateTotalDistance("DR1");
    _score.SetDisplayUnderTwentyShotAsGuest("DR1");
    EXPECT_TRUE(_context.ShowsRemaining(20));
}

TEST_F(ShotScoreTest, ClearDictionaryForgetsEveryGuestClub)
{
    LoadShippedTables();
    for (int shot = 0; shot < 20; ++shot)
        _score.CalculateShotScoreNonDriver(Shot("9I", 130.0f));
    ASSERT_TRUE(_score.TargetDistanceAsGuest().contains("9I"));
    _score.ClearDictionary();
    EXPECT_TRUE(_score.TargetDistanceAsGuest().empty());
    EXPECT_TRUE(_score.TotalDistanceAsGuest().empty());
    // If an old target had survived, this shot would be scored against it; a display of 19
    // remaining shows that collection has started afresh.
    _score.CalculateShotScoreNonDriver(Shot("9I", 130.0f));
    EXPECT_TRUE(_context.ShowsRemaining(19));
}

} // namespace
