/*
 * Boils a list of shots down to one set of averages, a shot-score average, a score flag and a club
 * type. The overloads for shared pointers and for plain values forward to the same templates,
 * where Deref turns either kind of entry into a pointer to test and read. Most figures are rounded
 * per shot before they are added, while a few ratios and angles go in as they are. The shot score
 * has its own loop because it can divide by fewer shots.
 */
#include "history/stats/AvgShotsData.h"

#include "app/settings/UnitsConverter.h"
#include "engine/math/Rounding.h"
#include "simulation/flight/TFlightData.h"

namespace history
{

namespace
{

using engine::rounding::RoundHalfEven;

// Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
float Whole(float value) { return RoundHalfEven(value, 0); }

/// One decimal, ties to even, on the value widened to double and narrowed back.
float OneDecimal(float value) { return static_cast<float>(RoundHalfEven(static_cast<double>(value), 1)); }

float Distance(float yards) { return app::UnitsConverter::Instance().GetDistance(yards); }
float Speed(float mph) { return app::UnitsConverter::Instance().GetSpeed(mph); }

// An empty shared pointer comes out as null, which the loops skip; the overload for plain values
// cannot return null.
const simulation::TFlightData* Deref(const AvgShotsData::FlightPtr& shot) { return shot.get(); }
const simulation::TFlightData* Deref(const simulation::TFlightData& shot) { return &shot; }

// A score of exactly 0 counts as no score, so it neither adds to the sum nor raises the divisor.
bool CountsForShotScore(const simulation::TFlightData& shot) { return shot.isIncludeShotScore && shot.shotScore != 0.0f; }

// Flagged scores of 80.4, 0 and 91 give (80 + 91) / 2 = 85.5. With nothing to count the result is
// 0, which avoids a division by zero.
template <typename Shots> float ShotScoreOf(const Shots& shots)
{
    float sum = 0.0f;
    int count = 0;
    for (const auto& entry : shots)
    {
        const simulation::TFlightData* shot = Deref(entry);
        if (shot == nullptr || !CountsForShotScore(*shot))
            continue;
        sum += Whole(shot->shotScore);
        ++count;
    }
    return count == 0 ? 0.0f : sum / static_cast<float>(count);
}

template <typename Shots> AvgShotsData AverageOf(const Shots& shots)
{
    AvgShotsData sums;
    int count = 0;
    for (const auto& entry : shots)
    {
        const simulation::TFlightData* shot = Deref(entry);
        if (shot == nullptr)
            continue;
        ++count;
        const simulation::TFlightData& s = *shot;
        const float clubSpeedMph = s.clubHeadSpeed3p.value_or(s.clubSpeed);
        // Carry and roll are rounded before they are added, so the total matches the two figures:
        // 200.4 and 10.4 after conversion give 200 + 10 = 210, where rounding 210.8 would give
        // 211.
        const float carry = Whole(Distance(s.carry));
        const float roll = Whole(Distance(s.roll));
        const float impactV = Whole(s.verticalImpact);
        const float impactH = Whole(s.horizontalImpact);

        sums.ballSpdAvg += Whole(Speed(s.totalSpeedMPH));
        sums.clubSpdAvg += Whole(Speed(clubSpeedMph));
        sums.clubPathAvg += OneDecimal(s.clubPath);
        sums.clubSpdConfAvg += Whole(s.clubSpeedConfidence);
        sums.backSpinAvg += Whole(s.backSpin);
        sums.sideSpinAvg += Whole(s.sideSpin);
        sums.carryAvg += carry;
        sums.offlineAvg += Whole(Distance(s.offline));
        sums.rollAvg += roll;
        sums.totalAvg += carry + roll;
        sums.spinAxisAvg += Whole(s.spinAxis);
        sums.totalSpinAvg += Whole(s.totalSpin);
        sums.descentAvg += Whole(s.descentAngle);
        sums.heightAvg += Whole(Distance(s.maxHeight));
        sums.vImpactAvg += impactV;
        sums.hImpactAvg += impactH;
        sums.launchAngleAvg += Whole(s.launchAngle);
        sums.sideAngleAvg += Whole(s.side);
        // Both speeds are unconverted here, so the ratio does not depend on the user's units: 150
        // / 100 gives 1.5. It is summed unrounded.
        sums.ptiAvg += s.clubHeadSpeed3p ? s.totalSpeedMPH / *s.clubHeadSpeed3p : s.smashFactor;
        sums.flightAvg += OneDecimal(s.travelTime);
        sums.attackAngleAvg += s.attackAngle3p.value_or(s.attackAngle);
        sums.dynamicLoftAvg += s.dynamicLoft3p.value_or(s.dynamicLoft);
        sums.swingPathAvg += s.swingPath3p.value_or(s.swingPath);
        sums.faceToPathAvg3p += s.faceToPath3p.value_or(s.faceAngle);
        sums.faceToPathAvg += Whole(s.faceToPath);
        sums.verticalImpactAvg += impactV;
        sums.horizontalImpactAvg += impactH;
        sums.faceToTargetAvg += OneDecimal(s.faceToTarget);
    }
    // A list of nothing but null entries ends here too, before the division.
    if (count == 0)
        return {};

    const float n = static_cast<float>(count);
    // Every field summed in the loop must be listed here, or it would stay a sum. shotScoreAvg is
    // not listed because ShotScoreOf returns a finished average.
    for (float* field : {&sums.ballSpdAvg,     &sums.clubSpdAvg,        &sums.clubPathAvg,     &sums.clubSpdConfAvg,
                         &sums.backSpinAvg,    &sums.sideSpinAvg,       &sums.carryAvg,        &sums.offlineAvg,
                         &sums.rollAvg,        &sums.totalAvg,          &sums.spinAxisAvg,     &sums.totalSpinAvg,
                         &sums.descentAvg,     &sums.heightAvg,         &sums.vImpactAvg,      &sums.hImpactAvg,
                         &sums.launchAngleAvg, &sums.sideAngleAvg,      &sums.ptiAvg,          &sums.flightAvg,
                         &sums.attackAngleAvg, &sums.dynamicLoftAvg,    &sums.swingPathAvg,    &sums.faceToPathAvg3p,
                         &sums.faceToPathAvg,  &sums.verticalImpactAvg, &sums.horizontalImpactAvg,
                         &sums.faceToTargetAvg})
        *field /= n;
    sums.shotScoreAvg = ShotScoreOf(shots);
    return sums;
}

// Only the flag is tested, so this can be true while the shot-score average is 0.
template <typename Shots> bool IncludeShotScoreOf(const Shots& shots)
{
    for (const auto& entry : shots)
    {
        const simulation::TFlightData* shot = Deref(entry);
        if (shot != nullptr && shot->isIncludeShotScore)
            return true;
    }
    return false;
}

// The first non-null shot decides, even when its club type text is empty.
template <typename Shots> std::string ClubTypeOf(const Shots& shots)
{
    for (const auto& entry : shots)
    {
        if (const simulation::TFlightData* shot = Deref(entry))
            return shot->ClubInfo.ClubType;
    }
    return {};
}

} // namespace

AvgShotsData AvgShotsData::Get(std::span<const FlightPtr> shots) { return AverageOf(shots); }
AvgShotsData AvgShotsData::Get(std::span<const simulation::TFlightData> shots) { return AverageOf(shots); }
float AvgShotsData::GetShotScore(std::span<const FlightPtr> shots) { return ShotScoreOf(shots); }
float AvgShotsData::GetShotScore(std::span<const simulation::TFlightData> shots) { return ShotScoreOf(shots); }
bool AvgShotsData::GetIncludeShotScore(std::span<const FlightPtr> shots) { return IncludeShotScoreOf(shots); }
bool AvgShotsData::GetIncludeShotScore(std::span<const simulation::TFlightData> shots)
{
    return IncludeShotScoreOf(shots);
}
std::string AvgShotsData::GetClubType(std::span<const FlightPtr> shots) { return ClubTypeOf(shots); }
std::string AvgShotsData::GetClubType(std::span<const simulation::TFlightData> shots) { return ClubTypeOf(shots); }

bool AvgShotsData::IsMorvanePlusDataNotAvailable() const
{
    const float values[] = {clubPathAvg,         faceToPathAvg,   verticalImpactAvg,
                            horizontalImpactAvg, faceToTargetAvg, shotScoreAvg};
    const auto allEqual = [&values](float mark)
    {
        for (const float value : values)
        {
            if (value != mark)
                return false;
        }
        return true;
    };
    // One mark has to fit all six values, so a mix of 0 and -1 returns false.
    return allEqual(0.0f) || allEqual(-1.0f);
}

} // namespace history
