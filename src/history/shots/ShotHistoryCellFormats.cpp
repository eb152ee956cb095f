/*
 * Turns one shot, or the averages of a shot group, into the texts of the shot table's cells. Each
 * kind of row has a constant table of functions indexed by column; ShotRowCell and AverageRowCell
 * pick the function and call it, so a column's format lives in one small function per table. Shot
 * values pass through the conversions of the ShotCellContext, while averages are only rounded and
 * formatted. Cells whose values are missing show kUnavailable, and a shot cell backed by a partner
 * value also carries that partner's colour.
 */
#include "history/shots/ShotHistoryCellFormats.h"

#include "app/core/DataUtility.h"
#include "app/settings/ClubData3pSettings.h"
#include "app/settings/UnitsConverter.h"
#include "engine/format/Culture.h"
#include "engine/format/NumberFormatter.h"
#include "engine/math/Rounding.h"
#include "history/stats/AvgShotsData.h"
#include "simulation/flight/TFlightData.h"

#include <array>
#include <cstddef>

namespace history
{

// The two conversions ask the converter anew on each call, so a context kept for a while follows
// later changes of its units; spinAxisActive is copied and stays as given.
ShotCellContext ShotCellContext::Current(bool spinAxisActive)
{
    ShotCellContext context;
    context.speed = [](float mph) { return app::UnitsConverter::Instance().GetSpeed(mph); };
    context.distance = [](float yards) { return app::UnitsConverter::Instance().GetDistance(yards); };
    context.spinAxisActive = spinAxisActive;
    return context;
}

namespace ShotHistoryCellFormats
{

// Halves go to the even neighbour: 2.5 gives "2" and 3.5 gives "4". The text has no group
// separators, whatever the culture.
std::string Whole(float value) { return std::to_string(engine::rounding::RoundHalfEvenToInt(value)); }

// `decimals` indexes the format array directly and must be 0, 1 or 2. The current culture decides
// the decimal separator, so 12.5 with one decimal may read "12.5" or "12,5".
std::string Fixed(float value, int decimals)
{
    static constexpr std::array<const char*, 3> kFormats{"F0", "F1", "F2"};
    return engine::number_format::Format(value, kFormats[static_cast<std::size_t>(decimals)],
                                         engine::Culture::Current());
}

namespace
{

using simulation::TFlightData;

/// The partner's colour when the partner value named by the cell exists.
ShotCell Partner(std::string text, const std::optional<float>& partnerValue, const TFlightData& shot)
{
    // The text arrives finished, so the caller must pass the same optional that it chose the text
    // by; otherwise colour and number would disagree about the source.
    ShotCell cell{std::move(text), std::nullopt};
    if (partnerValue.has_value())
        cell.partnerColor = app::ClubData3pSettings::GetTextColorByPartnerId(shot.partnerId3p);
    return cell;
}

ShotCell Plain(std::string text) { return ShotCell{std::move(text), std::nullopt}; }

/// The newer edition's values are missing for this shot: all six 0 or all six -1, or no known club.
bool NewerValuesUnavailable(const TFlightData& shot)
{
    return app::DataUtility::IsMorvanePlusDataNotAvailable(shot) || shot.ClubInfo.ClubType == kUndefinedClubType;
}

// The test looks at the whole shot, not at `value`: a single 0 beside other measured values is
// still printed as a number.
ShotCell NewerValue(float value, const TFlightData& shot)
{
    return Plain(NewerValuesUnavailable(shot) ? kUnavailable : Fixed(value, 1));
}

// Converts first and rounds afterwards, exactly as the Carry and Roll cells do; Total relies on
// getting the same whole numbers.
int WholeDistance(float yards, const ShotCellContext& context)
{
    return engine::rounding::RoundHalfEvenToInt(context.distance(yards));
}

// One function per column of a shot row, in the row's order.
ShotCell BallSpeed(const TFlightData& s, const ShotCellContext& c) { return Plain(Whole(c.speed(s.totalSpeedMPH))); }
// Formatted with F0 instead of Whole, so the formatter's rule applies to halves, not half-to-even.
ShotCell LaunchAngle(const TFlightData& s, const ShotCellContext&) { return Plain(Fixed(s.launchAngle, 0)); }
// The spin axis setting switches this column and SideSpin together: total spin with spin axis, or
// back spin with side spin. AvgBackSpin and AvgSideSpin follow the same flag, so the average row
// matches the rows it sums up.
ShotCell BackSpin(const TFlightData& s, const ShotCellContext& c)
{
    return Plain(Whole(c.spinAxisActive ? s.totalSpin : s.backSpin));
}
ShotCell SideSpin(const TFlightData& s, const ShotCellContext& c)
{
    return Plain(Whole(c.spinAxisActive ? s.spinAxis : s.sideSpin));
}
ShotCell SideAngle(const TFlightData& s, const ShotCellContext&) { return Plain(Whole(s.side)); }
ShotCell Offline(const TFlightData& s, const ShotCellContext& c) { return Plain(Whole(c.distance(s.offline))); }
ShotCell Carry(const TFlightData& s, const ShotCellContext& c) { return Plain(Whole(c.distance(s.carry))); }
ShotCell Roll(const TFlightData& s, const ShotCellContext& c) { return Plain(Whole(c.distance(s.roll))); }
// With distances left in yards, carry 150.4 and roll 10.4 show 150, 10 and 160; rounding their
// sum, 160.8, would show 161.
ShotCell Total(const TFlightData& s, const ShotCellContext& c)
{
    // The shown carry plus the shown roll, so that the row adds up.
    return Plain(std::to_string(WholeDistance(s.carry, c) + WholeDistance(s.roll, c)));
}
ShotCell FlightTime(const TFlightData& s, const ShotCellContext&) { return Plain(Fixed(s.travelTime, 1)); }
ShotCell DescentAngle(const TFlightData& s, const ShotCellContext&) { return Plain(Whole(s.descentAngle)); }
ShotCell Height(const TFlightData& s, const ShotCellContext& c) { return Plain(Fixed(c.distance(s.maxHeight), 0)); }
ShotCell ClubSpeed(const TFlightData& s, const ShotCellContext& c)
{
    // The partner's club speed replaces the shot's own when present; both are in mph and take the
    // same conversion.
    return Partner(Whole(c.speed(s.clubHeadSpeed3p.value_or(s.clubSpeed))), s.clubHeadSpeed3p, s);
}
ShotCell Pti(const TFlightData& s, const ShotCellContext&)
{
    // The ratio is recomputed from the partner's club speed so that it fits the speed shown in the
    // ClubSpeed cell. Both speeds are unconverted mph, so the user's units don't matter: 150 over
    // 100 gives 1.50. Without a partner value the stored factor is used.
    const float smash = s.clubHeadSpeed3p.has_value() ? s.totalSpeedMPH / *s.clubHeadSpeed3p : s.smashFactor;
    return Partner(Fixed(smash, 2), s.clubHeadSpeed3p, s);
}
ShotCell ClubPath(const TFlightData& s, const ShotCellContext&) { return NewerValue(s.clubPath, s); }
// Reads the same field as VerticalImpact, but with two decimals and without the availability test,
// so this cell always shows a number. HImpact relates to HorizontalImpact in the same way.
ShotCell VImpact(const TFlightData& s, const ShotCellContext&) { return Plain(Fixed(s.verticalImpact, 2)); }
ShotCell HImpact(const TFlightData& s, const ShotCellContext&) { return Plain(Fixed(s.horizontalImpact, 2)); }
ShotCell AngleOfAttack(const TFlightData& s, const ShotCellContext&)
{
    return Partner(Fixed(s.attackAngle3p.value_or(s.attackAngle), 1), s.attackAngle3p, s);
}
ShotCell DynamicLoft(const TFlightData& s, const ShotCellContext&)
{
    return Partner(Fixed(s.dynamicLoft3p.value_or(s.dynamicLoft), 1), s.dynamicLoft3p, s);
}
ShotCell SwingPath(const TFlightData& s, const ShotCellContext&)
{
    return Partner(Fixed(s.swingPath3p.value_or(s.swingPath), 1), s.swingPath3p, s);
}
ShotCell FaceToPath3p(const TFlightData& s, const ShotCellContext&)
{
    // The fallback is faceAngle; the shot's own faceToPath is shown by the FaceToPath column.
    return Partner(Fixed(s.faceToPath3p.value_or(s.faceAngle), 1), s.faceToPath3p, s);
}
ShotCell FaceToPath(const TFlightData& s, const ShotCellContext&) { return NewerValue(s.faceToPath, s); }
ShotCell VerticalImpact(const TFlightData& s, const ShotCellContext&) { return NewerValue(s.verticalImpact, s); }
ShotCell HorizontalImpact(const TFlightData& s, const ShotCellContext&) { return NewerValue(s.horizontalImpact, s); }
ShotCell FaceToTarget(const TFlightData& s, const ShotCellContext&) { return NewerValue(s.faceToTarget, s); }
ShotCell ShotScore(const TFlightData& s, const ShotCellContext&)
{
    // A score of exactly 0 counts as no score, even when the shot's other newer values exist. A
    // score of 0.4 is not caught and is printed as "0".
    return Plain(NewerValuesUnavailable(s) || s.shotScore == 0.0f ? kUnavailable : Fixed(s.shotScore, 0));
}

using ShotCellFormat = ShotCell (*)(const TFlightData&, const ShotCellContext&);

// The position in this list is the column's numeric value, so the order must follow
// ShotHistoryColumn. The compiler notices neither swapped entries nor a missing one, which would
// leave a null pointer at the end.
constexpr std::array<ShotCellFormat, kShotHistoryColumnCount> kShotCells{
    BallSpeed,     LaunchAngle, BackSpin,     SideSpin,   SideAngle,    Offline,        Carry,
    Roll,          Total,       FlightTime,   DescentAngle, Height,     ClubSpeed,      Pti,
    ClubPath,      VImpact,     HImpact,      AngleOfAttack, DynamicLoft, SwingPath,    FaceToPath3p,
    FaceToPath,    VerticalImpact, HorizontalImpact, FaceToTarget, ShotScore,
};

// One function per column of an average row. The averages are in the user's units already.
struct AverageInput
{
    // Held by reference: the input lives only for the one call made by AverageRowCell.
    const AvgShotsData& avg;
    bool newerUnavailable;
    bool spinAxisActive;
};

std::string NewerAverage(float value, const AverageInput& in) { return in.newerUnavailable ? kUnavailable : Fixed(value, 1); }

std::string AvgBallSpeed(const AverageInput& in) { return Whole(in.avg.ballSpdAvg); }
std::string AvgLaunchAngle(const AverageInput& in) { return Fixed(in.avg.launchAngleAvg, 0); }
std::string AvgBackSpin(const AverageInput& in)
{
    return Whole(in.spinAxisActive ? in.avg.totalSpinAvg : in.avg.backSpinAvg);
}
std::string AvgSideSpin(const AverageInput& in)
{
    return Whole(in.spinAxisActive ? in.avg.spinAxisAvg : in.avg.sideSpinAvg);
}
std::string AvgSideAngle(const AverageInput& in) { return Whole(in.avg.sideAngleAvg); }
std::string AvgOffline(const AverageInput& in) { return Whole(in.avg.offlineAvg); }
std::string AvgCarry(const AverageInput& in) { return Whole(in.avg.carryAvg); }
std::string AvgRoll(const AverageInput& in) { return Whole(in.avg.rollAvg); }
// Rounds the averaged total on its own, unlike the shot row's Total: averages of 150.4, 10.4 and
// 160.8 show 150, 10 and 161.
std::string AvgTotal(const AverageInput& in) { return Whole(in.avg.totalAvg); }
std::string AvgFlightTime(const AverageInput& in) { return Fixed(in.avg.flightAvg, 1); }
std::string AvgDescentAngle(const AverageInput& in) { return Whole(in.avg.descentAvg); }
std::string AvgHeight(const AverageInput& in) { return Fixed(in.avg.heightAvg, 0); }
// Average cells are bare strings, so no partner colour is passed on here.
std::string AvgClubSpeed(const AverageInput& in) { return Whole(in.avg.clubSpdAvg); }
std::string AvgPti(const AverageInput& in) { return Fixed(in.avg.ptiAvg, 2); }
std::string AvgClubPath(const AverageInput& in) { return NewerAverage(in.avg.clubPathAvg, in); }
// The averages keep separate fields for this column and for AvgVerticalImpact, although both shot
// columns read one field.
std::string AvgVImpact(const AverageInput& in) { return Fixed(in.avg.vImpactAvg, 2); }
std::string AvgHImpact(const AverageInput& in) { return Fixed(in.avg.hImpactAvg, 2); }
std::string AvgAngleOfAttack(const AverageInput& in) { return Fixed(in.avg.attackAngleAvg, 1); }
std::string AvgDynamicLoft(const AverageInput& in) { return Fixed(in.avg.dynamicLoftAvg, 1); }
std::string AvgSwingPath(const AverageInput& in) { return Fixed(in.avg.swingPathAvg, 1); }
std::string AvgFaceToPath3p(const AverageInput& in) { return Fixed(in.avg.faceToPathAvg3p, 1); }
std::string AvgFaceToPath(const AverageInput& in) { return NewerAverage(in.avg.faceToPathAvg, in); }
std::string AvgVerticalImpact(const AverageInput& in) { return NewerAverage(in.avg.verticalImpactAvg, in); }
std::string AvgHorizontalImpact(const AverageInput& in) { return NewerAverage(in.avg.horizontalImpactAvg, in); }
std::string AvgFaceToTarget(const AverageInput& in) { return NewerAverage(in.avg.faceToTargetAvg, in); }
std::string AvgShotScore(const AverageInput& in)
{
    return in.newerUnavailable || in.avg.shotScoreAvg == 0.0f ? kUnavailable : Fixed(in.avg.shotScoreAvg, 0);
}

using AverageCellFormat = std::string (*)(const AverageInput&);

// Must keep the same order as kShotCells, or averages would stand under the wrong column.
constexpr std::array<AverageCellFormat, kShotHistoryColumnCount> kAverageCells{
    AvgBallSpeed,      AvgLaunchAngle,    AvgBackSpin,       AvgSideSpin,       AvgSideAngle,   AvgOffline,
    AvgCarry,          AvgRoll,           AvgTotal,          AvgFlightTime,     AvgDescentAngle, AvgHeight,
    AvgClubSpeed,      AvgPti,            AvgClubPath,       AvgVImpact,        AvgHImpact,     AvgAngleOfAttack,
    AvgDynamicLoft,    AvgSwingPath,      AvgFaceToPath3p,   AvgFaceToPath,     AvgVerticalImpact,
    AvgHorizontalImpact, AvgFaceToTarget, AvgShotScore,
};

} // namespace

ShotCell ShotRowCell(ShotHistoryColumn column, const simulation::TFlightData& shot, const ShotCellContext& context)
{
    // The index is not checked, so `column` must be a real column, below kShotHistoryColumnCount.
    return kShotCells[static_cast<std::size_t>(column)](shot, context);
}

std::string AverageRowCell(ShotHistoryColumn column, const AvgShotsData& averages,
                           const simulation::TFlightData& firstShot, const ShotCellContext& context)
{
    // The first shot only supplies the club type, standing for the whole group; the averages
    // themselves tell whether the newer values are missing. The context's conversions are not used
    // here.
    const AverageInput input{averages,
                             averages.IsMorvanePlusDataNotAvailable() ||
                                 firstShot.ClubInfo.ClubType == kUndefinedClubType,
                             context.spinAxisActive};
    return kAverageCells[static_cast<std::size_t>(column)](input);
}

// For callers holding just a score and a club type. It tests only these two, not the group's other
// averages: 71.6 with a known club gives "72".
std::string AverageShotScore(float shotScoreAverage, const std::string& clubType)
{
    return shotScoreAverage == 0.0f || clubType == kUndefinedClubType ? kUnavailable : Fixed(shotScoreAverage, 0);
}

} // namespace ShotHistoryCellFormats

} // namespace history
