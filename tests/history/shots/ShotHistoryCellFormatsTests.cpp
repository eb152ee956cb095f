/*
 * Checks the text and colour a shot cell or an average cell shows for a given column. A sample
 * shot, adjusted per case, is formatted together with a context that holds the speed and distance
 * converters and the spin-axis choice, and the text is compared with a fixed string. The average
 * tests take their numbers from a group of one shot or from hand-set averages, and pass a shot
 * along because its club type decides whether some cells read "--". Whole numbers round ties to
 * even, while one-decimal cells round them away from zero.
 */
#include "history/shots/ShotHistoryCellFormats.h"

#include "app/settings/ClubData3pSettings.h"
#include "history/stats/AvgShotsData.h"
#include "simulation/flight/TFlightData.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

using history::ShotCellContext;
using history::ShotHistoryColumn;
namespace formats = history::ShotHistoryCellFormats;

// Passes speeds and distances through unchanged, so the expected text is the stored number after
// rounding alone.
ShotCellContext Imperial(bool spinAxis = false)
{
    return ShotCellContext{[](float mph) { return mph; }, [](float yards) { return yards; }, spinAxis};
}

/// Metres and kilometres per hour.
ShotCellContext Metric()
{
    // A carry of 100 yards becomes 91.44 and shows as "91"; a ball speed of 145.4 mph becomes
    // 233.998 and shows as "234".
    return ShotCellContext{[](float mph) { return mph * 1.609344f; }, [](float yards) { return yards * 0.9144f; },
                           false};
}

/// A driver shot with every newer-edition value present.
simulation::TFlightData Shot()
{
    // Many expected strings rest on these exact numbers, so changing one means checking the
    // NoChange cases again. The partner fields keep their defaults, which lets the cells show the
    // shot's own values.
    simulation::TFlightData shot;
    shot.ClubInfo.ClubType = "Driver";
    shot.totalSpeedMPH = 145.4f;
    shot.clubSpeed = 101.6f;
    shot.smashFactor = 1.43f;
    shot.launchAngle = 12.4f;
    shot.side = -2.5f;
    shot.backSpin = 2600.4f;
    shot.sideSpin = -350.6f;
    shot.totalSpin = 2650.0f;
    shot.spinAxis = -7.6f;
    shot.offline = 3.5f;
    shot.carry = 230.4f;
    shot.roll = 20.4f;
    shot.travelTime = 5.04f;
    shot.descentAngle = 38.5f;
    shot.maxHeight = 30.6f;
    shot.verticalImpact = 0.256f;
    shot.horizontalImpact = -0.5f;
    shot.attackAngle = -1.26f;
    shot.dynamicLoft = 14.04f;
    shot.swingPath = 2.35f;
    shot.faceAngle = 1.05f;
    shot.faceToPath = -1.25f;
    // With one decimal this reads "2.3", while faceAngle reads "1.1" and faceToTarget would read
    // "1.0", so a cell that took the wrong one of these three would fail its case.
    shot.clubPath = 2.26f;
    shot.faceToTarget = 0.96f;
    shot.shotScore = 81.6f;
    return shot;
}

struct CellCase
{
    // Becomes part of the test's name, so it must be unique in the list and hold only letters,
    // digits and underscores, as GoogleTest requires.
    const char* name;
    // Applied to a fresh sample shot before the cell is formatted. It may be empty, which leaves
    // the sample as it is.
    std::function<void(simulation::TFlightData&)> change;
    ShotCellContext context;
    ShotHistoryColumn column;
    std::string expected;
};

class ShotRowCells : public ::testing::TestWithParam<CellCase>
{
};

TEST_P(ShotRowCells, ShowTheValueInItsFormat)
{
    const CellCase& c = GetParam();
    simulation::TFlightData shot = Shot();
    // Calling an empty std::function throws std::bad_function_call, so the NoChange cases must
    // skip this step.
    if (c.change)
        c.change(shot);
    EXPECT_EQ(formats::ShotRowCell(c.column, shot, c.context).text, c.expected);
}

const auto NoChange = std::function<void(simulation::TFlightData&)>{};

// The pair 44.5 to "44" and 45.5 to "46" fits half-to-even rounding only. The total is 150 + 10 =
// 160, whereas rounding the raw sum would give 161. Height goes through the distance converter:
// 30.6 * 0.9144 = 27.98, shown as "28". HorizontalImpact and HImpact are both tested with a stored
// -1, yet the first reads "--" and the second "-1.00".
INSTANTIATE_TEST_SUITE_P(
    Columns, ShotRowCells,
    ::testing::Values(
        // Whole values round half to even; the total adds the shown carry and roll.
        CellCase{"CarryHalfDown", [](auto& s) { s.carry = 150.5f; }, Imperial(), ShotHistoryColumn::Carry, "150"},
        CellCase{"RollHalfDown", [](auto& s) { s.roll = 10.5f; }, Imperial(), ShotHistoryColumn::Roll, "10"},
        CellCase{"TotalOfShownParts", [](auto& s) { s.carry = 150.5f; s.roll = 10.5f; }, Imperial(),
                 ShotHistoryColumn::Total, "160"},
        CellCase{"DescentHalfDown", [](auto& s) { s.descentAngle = 44.5f; }, Imperial(),
                 ShotHistoryColumn::DescentAngle, "44"},
        CellCase{"DescentHalfUp", [](auto& s) { s.descentAngle = 45.5f; }, Imperial(),
                 ShotHistoryColumn::DescentAngle, "46"},
        CellCase{"SideAngleHalfToEven", NoChange, Imperial(), ShotHistoryColumn::SideAngle, "-2"},
        CellCase{"BallSpeed", NoChange, Imperial(), ShotHistoryColumn::BallSpeed, "145"},
        CellCase{"MetricCarry", [](auto& s) { s.carry = 100.0f; }, Metric(), ShotHistoryColumn::Carry, "91"},
        CellCase{"MetricBallSpeed", NoChange, Metric(), ShotHistoryColumn::BallSpeed, "234"},
        CellCase{"HeightInDistanceUnitF0", NoChange, Metric(), ShotHistoryColumn::Height, "28"},
        // Fixed formats.
        CellCase{"LaunchF0", NoChange, Imperial(), ShotHistoryColumn::LaunchAngle, "12"},
        CellCase{"FlightTimeF1", NoChange, Imperial(), ShotHistoryColumn::FlightTime, "5.0"},
        CellCase{"ImpactF2", NoChange, Imperial(), ShotHistoryColumn::VImpact, "0.26"},
        CellCase{"SmashStored", NoChange, Imperial(), ShotHistoryColumn::Pti, "1.43"},
        CellCase{"ClubPathF1", NoChange, Imperial(), ShotHistoryColumn::ClubPath, "2.3"},
        CellCase{"FaceAngleWithoutPartner", NoChange, Imperial(), ShotHistoryColumn::FaceToPath3p, "1.1"},
        CellCase{"ShotScoreF0", NoChange, Imperial(), ShotHistoryColumn::ShotScore, "82"},
        // Spin columns follow the range's spin-axis display.
        CellCase{"BackSpin", NoChange, Imperial(), ShotHistoryColumn::BackSpin, "2600"},
        CellCase{"TotalSpinWithAxisDisplay", NoChange, Imperial(true), ShotHistoryColumn::BackSpin, "2650"},
        CellCase{"SideSpin", NoChange, Imperial(), ShotHistoryColumn::SideSpin, "-351"},
        CellCase{"SpinAxisWithAxisDisplay", NoChange, Imperial(true), ShotHistoryColumn::SideSpin, "-8"},
        // The newer edition's six values read "--" when they are missing or the club is unknown;
        // the two-decimal impact cells still show the stored values.
        CellCase{"ScoreZero", [](auto& s) { s.shotScore = 0.0f; }, Imperial(), ShotHistoryColumn::ShotScore, "--"},
        CellCase{"MissingValuesFaceToPath",
                 [](auto& s) { s.faceToPath = s.clubPath = s.faceToTarget = s.shotScore = s.verticalImpact =
                                   s.horizontalImpact = 0.0f; },
                 Imperial(), ShotHistoryColumn::FaceToPath, "--"},
        CellCase{"MissingValuesMarkedMinusOne",
                 [](auto& s) { s.faceToPath = s.clubPath = s.faceToTarget = s.shotScore = s.verticalImpact =
                                   s.horizontalImpact = -1.0f; },
                 Imperial(), ShotHistoryColumn::HorizontalImpact, "--"},
        CellCase{"MissingValuesKeepTwoDecimalImpact",
                 [](auto& s) { s.faceToPath = s.clubPath = s.faceToTarget = s.shotScore = s.verticalImpact =
                                   s.horizontalImpact = -1.0f; },
                 Imperial(), ShotHistoryColumn::HImpact, "-1.00"},
        CellCase{"UndefinedClubClubPath", [](auto& s) { s.ClubInfo.ClubType = "Undefined"; }, Imperial(),
                 ShotHistoryColumn::ClubPath, "--"},
        CellCase{"UndefinedClubScore", [](auto& s) { s.ClubInfo.ClubType = "Undefined"; }, Imperial(),
                 ShotHistoryColumn::ShotScore, "--"},
        CellCase{"UndefinedClubVImpactShown", [](auto& s) { s.ClubInfo.ClubType = "Undefined"; }, Imperial(),
                 ShotHistoryColumn::VImpact, "0.26"}),
    [](const auto& info) { return std::string(info.param.name); });

// A partner club speed of 100 mph with a ball speed of 145 mph: smash factor 1.45 and club speed
// 100, both in the partner's colour; without the partner value the cells keep the default colour.
TEST(ShotRowPartnerCells, TakePartnerValuesAndColour)
{
    // The sample's own smash factor and club speed would read "1.43" and "102", so the expected
    // "1.45" and "100" have to come from the partner speed: 145 / 100 = 1.45.
    simulation::TFlightData shot = Shot();
    shot.totalSpeedMPH = 145.0f;
    shot.clubHeadSpeed3p = 100.0f;
    shot.partnerId3p = std::string(app::ClubData3pSettings::DervixPartnerId);
    const auto colour = app::ClubData3pSettings::GetTextColorByPartnerId(shot.partnerId3p);
    const history::ShotCell pti = formats::ShotRowCell(ShotHistoryColumn::Pti, shot, Imperial());
    const history::ShotCell club = formats::ShotRowCell(ShotHistoryColumn::ClubSpeed, shot, Imperial());
    EXPECT_EQ(pti, (history::ShotCell{"1.45", colour}));
    EXPECT_EQ(club, (history::ShotCell{"100", colour}));
    // This value is exact in binary and shows as "-2.3", so a tie at one decimal moves away from
    // zero, unlike a tie between whole numbers.
    shot.attackAngle3p = -2.25f;
    EXPECT_EQ(formats::ShotRowCell(ShotHistoryColumn::AngleOfAttack, shot, Imperial()),
              (history::ShotCell{"-2.3", colour}));
    // The colour is decided per cell: no partner loft was set, so this cell keeps the default
    // colour although the shot has a partner id.
    EXPECT_FALSE(formats::ShotRowCell(ShotHistoryColumn::DynamicLoft, shot, Imperial()).partnerColor.has_value());
}

TEST(AverageRowCells, UseTheAveragesOfTheGroup)
{
    auto first = std::make_shared<simulation::TFlightData>(Shot());
    first->carry = 150.5f;
    first->roll = 10.5f;
    const std::vector<std::shared_ptr<simulation::TFlightData>> one{first};
    const history::AvgShotsData single = history::AvgShotsData::Get(one);
    // The single shot's average row shows the same carry, roll and total as its row.
    EXPECT_EQ(formats::AverageRowCell(ShotHistoryColumn::Carry, single, *first, Imperial()), "150");
    EXPECT_EQ(formats::AverageRowCell(ShotHistoryColumn::Roll, single, *first, Imperial()), "10");
    EXPECT_EQ(formats::AverageRowCell(ShotHistoryColumn::Total, single, *first, Imperial()), "160");

    // Filled by hand so that each cell has a known input: 2500.5 is a tie that goes to the even
    // 2500, 1.456 shows as "1.46" and 2.25 as "2.3". With the score at 0, its cell turns to "--"
    // while the club path still shows.
    history::AvgShotsData averages;
    averages.backSpinAvg = 2500.5f;
    averages.totalSpinAvg = 2700.0f;
    averages.flightAvg = 5.04f;
    averages.ptiAvg = 1.456f;
    averages.clubPathAvg = 2.25f;
    averages.faceToPathAvg = 1.0f;
    averages.shotScoreAvg = 0.0f;
    EXPECT_EQ(formats::AverageRowCell(ShotHistoryColumn::BackSpin, averages, *first, Imperial()), "2500");
    EXPECT_EQ(formats::AverageRowCell(ShotHistoryColumn::BackSpin, averages, *first, Imperial(true)), "2700");
    EXPECT_EQ(formats::AverageRowCell(ShotHistoryColumn::FlightTime, averages, *first, Imperial()), "5.0");
    EXPECT_EQ(formats::AverageRowCell(ShotHistoryColumn::Pti, averages, *first, Imperial()), "1.46");
    EXPECT_EQ(formats::AverageRowCell(ShotHistoryColumn::ClubPath, averages, *first, Imperial()), "2.3");
    EXPECT_EQ(formats::AverageRowCell(ShotHistoryColumn::ShotScore, averages, *first, Imperial()), "--");

    // The six newer values read "--" when their averages are all 0 or the club is unknown.
    history::AvgShotsData missing;
    EXPECT_EQ(formats::AverageRowCell(ShotHistoryColumn::FaceToTarget, missing, *first, Imperial()), "--");
    // The averages still hold a face-to-path of 1.0, so the "--" that follows comes from the club
    // type alone. This alters the shot used above and therefore has to stay after the checks that
    // need a known club.
    first->ClubInfo.ClubType = "Undefined";
    EXPECT_EQ(formats::AverageRowCell(ShotHistoryColumn::FaceToPath, averages, *first, Imperial()), "--");
    EXPECT_EQ(formats::AverageRowCell(ShotHistoryColumn::FlightTime, averages, *first, Imperial()), "5.0");
}

// Takes the average and the club type directly, without an averages object. The undefined club is
// tested with 80, a score that would otherwise show, to keep the two reasons for "--" apart.
TEST(AverageShotScore, IsUnavailableForZeroOrAnUndefinedClub)
{
    EXPECT_EQ(formats::AverageShotScore(80.4f, "Driver"), "80");
    EXPECT_EQ(formats::AverageShotScore(0.0f, "Driver"), "--");
    EXPECT_EQ(formats::AverageShotScore(80.0f, "Undefined"), "--");
}

} // namespace
