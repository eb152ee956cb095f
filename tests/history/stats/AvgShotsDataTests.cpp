/*
 * Checks how a list of flights becomes one record of averages. A parameterised test builds flights
 * from small fill functions, averages them under a chosen unit setting and compares one field with
 * a hand-worked number. Plain tests after it cover the empty list, the shot-score helpers and
 * values that were not measured. The unit setting lives in a shared singleton, so a guard object
 * switches it for the length of a case and turns it off again afterwards.
 */
#include "history/stats/AvgShotsData.h"

#include "app/core/DataUtility.h"
#include "app/settings/UnitsConverter.h"
#include "simulation/flight/TFlightData.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

namespace
{

using history::AvgShotsData;
using simulation::TFlightData;
using FlightPtr = std::shared_ptr<TFlightData>;

// Sets the two shared unit flags for one scope. The destructor writes false instead of the earlier
// values, so an inner guard would leave imperial units behind for the rest of an outer metric
// scope.
class UnitsGuard
{
  public:
    explicit UnitsGuard(bool metric)
    {
        app::UnitsConverter::Instance().SetIsMetricsEnabled(metric);
        app::UnitsConverter::Instance().SetIsKPHEnabled(metric);
    }
    ~UnitsGuard()
    {
        app::UnitsConverter::Instance().SetIsMetricsEnabled(false);
        app::UnitsConverter::Instance().SetIsKPHEnabled(false);
    }
};

/// One averaging case: how each shot is filled, the units, and the field with its expected value.
struct AverageCase
{
    std::string name;
    bool metric;
    // One function per shot, so the length of this list is also the number of flights averaged. An
    // empty function body still adds a shot.
    std::vector<std::function<void(TFlightData&)>> shots;
    // A pointer to member lets the single test body read whichever float field the case names.
    float AvgShotsData::*field;
    float expected;

    // GoogleTest finds this friend by argument-dependent lookup and prints the case name in
    // failure messages instead of the raw bytes of the struct.
    friend void PrintTo(const AverageCase& c, std::ostream* os) { *os << c.name; }
};

class AvgShotsDataCaseTest : public testing::TestWithParam<AverageCase>
{
};

TEST_P(AvgShotsDataCaseTest, AveragesValuesRoundedShotByShotInTheUsersUnits)
{
    const AverageCase& c = GetParam();
    // Has to be a named object that outlives the Get call below; a temporary would be destroyed at
    // the end of this statement and the averages would be taken in imperial units.
    const UnitsGuard units(c.metric);
    std::vector<FlightPtr> shots;
    for (const auto& fill : c.shots)
    {
        // Starts from a default flight, so a case states just the values that matter to it and the
        // rest keep their defaults.
        auto shot = std::make_shared<TFlightData>();
        fill(*shot);
        shots.push_back(shot);
    }
    EXPECT_FLOAT_EQ(AvgShotsData::Get(shots).*c.field, c.expected);
}

// Expected values are worked by hand. 100 mph is about 160.93 km/h, which rounds to 161. Launch
// angles of -2.5 and 3.5 round to -2 and 4, and their mean is 1. Club path and flight time keep
// one decimal, so 2.26 becomes 2.3 and 5.04 becomes 5.0. The lambda at the end turns the case name
// into the test name, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Fields, AvgShotsDataCaseTest,
    testing::Values(
        // 100.5 and 101.5 round to 100 and 102 (ties to even).
        AverageCase{"CarryTiesToEven",
                    false,
                    {[](TFlightData& s) { s.carry = 100.5f; }, [](TFlightData& s) { s.carry = 101.5f; }},
                    &AvgShotsData::carryAvg,
                    101.0f},
        // 120 + 10, each rounded before adding.
        AverageCase{"TotalAddsRoundedCarryAndRoll",
                    false,
                    {[](TFlightData& s)
                     {
                         s.carry = 120.4f;
                         s.roll = 10.4f;
                     }},
                    &AvgShotsData::totalAvg,
                    130.0f},
        // 100 yd is 91.44 m, rounded to 91 before averaging.
        AverageCase{"MetricCarryRoundsTheMetres",
                    true,
                    {[](TFlightData& s) { s.carry = 100.0f; }},
                    &AvgShotsData::carryAvg,
                    91.0f},
        AverageCase{"MetricConvertsSpeeds",
                    true,
                    {[](TFlightData& s) { s.totalSpeedMPH = 100.0f; }},
                    &AvgShotsData::ballSpdAvg,
                    161.0f},
        AverageCase{"ClubPathOneDecimal",
                    false,
                    {[](TFlightData& s) { s.clubPath = 2.26f; }},
                    &AvgShotsData::clubPathAvg,
                    2.3f},
        AverageCase{"FlightTimeOneDecimal",
                    false,
                    {[](TFlightData& s) { s.travelTime = 5.04f; }},
                    &AvgShotsData::flightAvg,
                    5.0f},
        AverageCase{"NegativeHalvesToEven",
                    false,
                    {[](TFlightData& s) { s.launchAngle = -2.5f; }, [](TFlightData& s) { s.launchAngle = 3.5f; }},
                    &AvgShotsData::launchAngleAvg,
                    1.0f},
        // The partner club speed replaces the device's, also as the smash factor's divisor.
        AverageCase{"PartnerClubSpeed",
                    false,
                    {[](TFlightData& s)
                     {
                         s.clubSpeed = 70.0f;
                         // 120 / 80 gives a smash factor of 1.5, which replaces the 9.0 set below.
                         // The second shot has no partner speed and keeps its own 1.3, so the mean
                         // is 1.4.
                         s.clubHeadSpeed3p = 80.0f;
                         s.totalSpeedMPH = 120.0f;
                         s.smashFactor = 9.0f;
                     },
                     [](TFlightData& s)
                     {
                         s.clubSpeed = 90.0f;
                         s.totalSpeedMPH = 120.0f;
                         s.smashFactor = 1.3f;
                     }},
                    &AvgShotsData::ptiAvg,
                    (1.5f + 1.3f) / 2.0f},
        AverageCase{"PartnerClubSpeedAverage",
                    false,
                    {[](TFlightData& s)
                     {
                         s.clubSpeed = 70.0f;
                         // 80.4 rounds to 80 and stands in for 70; with the second shot's 90 the
                         // mean is (80 + 90) / 2 = 85.
                         s.clubHeadSpeed3p = 80.4f;
                     },
                     [](TFlightData& s) { s.clubSpeed = 90.0f; }},
                    &AvgShotsData::clubSpdAvg,
                    85.0f},
        AverageCase{"PartnerAttackAngleUnrounded",
                    false,
                    {[](TFlightData& s)
                     {
                         s.attackAngle = 4.0f;
                         // The partner angle wins over the 4.0 above and keeps both decimals;
                         // rounding to one decimal would lose the exact -1.25.
                         s.attackAngle3p = -1.25f;
                     }},
                    &AvgShotsData::attackAngleAvg,
                    -1.25f},
        AverageCase{"FaceToPathFallsBackToFaceAngle",
                    false,
                    {[](TFlightData& s) { s.faceAngle = 1.75f; }},
                    &AvgShotsData::faceToPathAvg3p,
                    1.75f},
        // Scores 80 (counted), 0 (counted, skipped), 90 (not counted): 80 / 1.
        AverageCase{"ShotScoreSkipsZeroAndUncounted",
                    false,
                    {[](TFlightData& s) { s.shotScore = 80.0f; }, [](TFlightData& s) { s.shotScore = 0.0f; },
                     [](TFlightData& s)
                     {
                         s.shotScore = 90.0f;
                         // Without this flag the 90 would join the mean and give 85 instead of 80.
                         s.isIncludeShotScore = false;
                     }},
                    &AvgShotsData::shotScoreAvg,
                    80.0f},
        // The other fields divide by all three shots.
        AverageCase{"OtherFieldsDivideByEveryShot",
                    false,
                    {[](TFlightData& s) { s.backSpin = 3000.0f; }, [](TFlightData&) {},
                     [](TFlightData& s) { s.isIncludeShotScore = false; }},
                    &AvgShotsData::backSpinAvg,
                    1000.0f}),
    [](const testing::TestParamInfo<AverageCase>& info) { return info.param.name; });

TEST(AvgShotsDataTest, EmptyListGivesZeros)
{
    const std::vector<FlightPtr> none;
    // With no shots there is nothing to divide by, so the result must equal a default record
    // instead of holding NaN.
    EXPECT_EQ(AvgShotsData::Get(none), AvgShotsData{});
    EXPECT_EQ(AvgShotsData::GetShotScore(none), 0.0f);
    EXPECT_FALSE(AvgShotsData::GetIncludeShotScore(none));
}

TEST(AvgShotsDataTest, ShotScoreHelpersAgreeWithTheRecord)
{
    // Passes flights by value, where the cases above pass shared pointers; Get accepts both kinds
    // of list.
    std::vector<TFlightData> shots(3);
    // The two counted scores give (70 + 82) / 2 = 76. If the third shot's 99 were counted too, the
    // mean would be about 83.7.
    shots[0].shotScore = 70.5f; // counts as 70
    shots[1].shotScore = 81.5f; // counts as 82
    shots[2].shotScore = 99.0f;
    shots[2].isIncludeShotScore = false;
    shots[0].ClubInfo.ClubType = "Wedge";
    EXPECT_FLOAT_EQ(AvgShotsData::GetShotScore(shots), 76.0f);
    EXPECT_FLOAT_EQ(AvgShotsData::Get(shots).shotScoreAvg, 76.0f);
    EXPECT_TRUE(AvgShotsData::GetIncludeShotScore(shots));
    EXPECT_EQ(AvgShotsData::GetClubType(shots), "Wedge");

    // With the flag off for the whole list no score is left to count, so the helper has to return
    // 0 without dividing by zero.
    for (TFlightData& shot : shots)
        shot.isIncludeShotScore = false;
    EXPECT_FALSE(AvgShotsData::GetIncludeShotScore(shots));
    EXPECT_EQ(AvgShotsData::GetShotScore(shots), 0.0f);
}

TEST(AvgShotsDataTest, SecondEditionValuesMissingStayMarked)
{
    // Both 0 and -1 stand for a value that was not measured, and averaging must hand the same mark
    // back: (-1 + -1) / 2 is still -1.
    for (const float mark : {0.0f, -1.0f})
    {
        std::vector<TFlightData> shots(2);
        for (TFlightData& s : shots)
        {
            s.clubPath = s.faceToPath = s.verticalImpact = s.horizontalImpact = s.faceToTarget = s.shotScore = mark;
            // Gives the shots a real carry, so the averages hold ordinary data and just the six
            // marked fields count as missing.
            s.carry = 150.0f;
        }
        const AvgShotsData averages = AvgShotsData::Get(shots);
        // Compared exactly, because a mark that drifted even slightly could no longer be
        // recognised as one.
        EXPECT_EQ(averages.clubPathAvg, mark);
        EXPECT_EQ(averages.faceToPathAvg, mark);
        EXPECT_EQ(averages.vImpactAvg, mark);
        EXPECT_EQ(averages.horizontalImpactAvg, mark);
        EXPECT_EQ(averages.faceToTargetAvg, mark);
        EXPECT_EQ(averages.shotScoreAvg, mark);
        EXPECT_TRUE(app::DataUtility::IsMorvanePlusDataNotAvailable(averages)) << mark;
    }
    std::vector<TFlightData> measured(1);
    // A single measured club path is enough for the data to count as available, although the other
    // marked fields keep their defaults.
    measured[0].clubPath = 1.2f;
    EXPECT_FALSE(app::DataUtility::IsMorvanePlusDataNotAvailable(AvgShotsData::Get(measured)));
}

} // namespace
