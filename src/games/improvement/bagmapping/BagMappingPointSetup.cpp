/*
 * Holds one club's shots and derives averages, extremes, spreads and average trajectories from
 * them on demand. Adding or removing a shot only clears two flags; the next accessor recalculates
 * through CheckCalculated, and the trajectories have their own flag and are built separately. Gaps
 * to neighbouring clubs are not derived here but handed in through SetGaps. Averages and extremes
 * are whole numbers of the display unit, while positions and ellipse axes stay unrounded in yards.
 */
#include "games/improvement/bagmapping/BagMappingPointSetup.h"

#include "app/localization/LocalizationManager.h"
#include "app/settings/UnitsConverter.h"
#include "app/widgets/drawing/EllipseImage.h"
#include "engine/math/Rounding.h"
#include "games/improvement/common/GamePoints.h"
#include "simulation/flight/GenerateTrajectoryService.h"
#include "simulation/flight/TFlightData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace games
{

namespace
{

// Starting values for the searches for a maximum and a minimum. kLowest also marks "no finite
// minor axis found" in CalculateSpread.
constexpr float kLowest = std::numeric_limits<float>::lowest();
constexpr float kHighest = std::numeric_limits<float>::max();

/// A distance in yards as a whole number of the display unit, halves to even.
std::int32_t DisplayWhole(float yards)
{
    return engine::rounding::RoundHalfEvenToInt(app::UnitsConverter::Instance().GetDistance(yards));
}

std::string Localized(std::string_view key) { return app::LocalizationManager::GetLocalizedString(key); }

// Lets CalculateSpread serve both resting and landing positions with the same code.
engine::Vector2 PositionOf(const BagMappingShotData& shot, bool total)
{
    return total ? shot.TotalBallPosition() : shot.CarryBallPosition();
}

} // namespace

BagMappingPointSetup::BagMappingPointSetup(simulation::ClubInfo club) : ClubInfo(std::move(club)) {}

// The flags are cleared only if the shot was really added, so a refused one leaves the cached
// results valid.
void BagMappingPointSetup::AddShot(ShotPtr shot)
{
    if (!AddShotOnce(_shots, std::move(shot)))
        return;
    _isCalculated = false;
    _isTrajectoryCalculated = false;
}

// Cached results likewise survive when the given shot is not held.
void BagMappingPointSetup::RemoveShot(const BagMappingShotData* shot)
{
    if (!RemoveHeldShot(_shots, shot))
        return;
    _isCalculated = false;
    _isTrajectoryCalculated = false;
}

void BagMappingPointSetup::Reset()
{
    ClearResults();
    _shots.clear();
    _isCalculated = false;
    _isTrajectoryCalculated = false;
    _avgCarryTrajectory.clear();
    _avgTotalTrajectory.clear();
}

// Finds the shot whose resting place lies farthest from the mean resting place; null when there
// are no shots. Resting places at 0, 10 and 50 on a line have mean 20 and distances 20, 10 and 30,
// so the third is returned. As a side effect it stores both mean positions, the same means that
// CalculateSpread computes.
BagMappingPointSetup::ShotPtr BagMappingPointSetup::GetRemotenessShot()
{
    if (_shots.empty())
        return nullptr;
    engine::Vector2 totalSum{0.0f, 0.0f};
    engine::Vector2 carrySum{0.0f, 0.0f};
    for (const ShotPtr& shot : _shots)
    {
        totalSum += shot->TotalBallPosition();
        carrySum += shot->CarryBallPosition();
    }
    const float count = static_cast<float>(_shots.size());
    _total.centre = totalSum / count;
    _carry.centre = carrySum / count;

    ShotPtr farthest;
    // Below any real distance, so a single shot, at distance 0 from its own mean, is still chosen.
    // On a tie the earlier shot stays.
    float farthestDistance = -1.0f;
    for (const ShotPtr& shot : _shots)
    {
        const float distance = (shot->TotalBallPosition() - _total.centre).Magnitude();
        if (distance > farthestDistance)
        {
            farthestDistance = distance;
            farthest = shot;
        }
    }
    return farthest;
}

void BagMappingPointSetup::CheckCalculated()
{
    if (!_isCalculated)
        Calculate();
}

// Clears averages, spreads and the four gap values. The longest and shortest shots and the
// neighbour flags are left alone, so callers should check that there are shots before using the
// extremes, as the results page does.
void BagMappingPointSetup::ClearResults()
{
    _avgCarry = _avgRoll = _avgTotal = 0.0f;
    _avgOffline = _avgTendency = _avgSideAngle = 0.0f;
    _tendencyString.clear();
    _total = Spread{};
    _carry = Spread{};
    _gapCarryPrev = _gapTotalPrev = _gapCarryNext = _gapTotalNext = 0.0f;
}

// Rebuilds all results from the shots in one pass, then computes the two spreads. An empty club
// ends with cleared results and still counts as calculated.
void BagMappingPointSetup::Calculate()
{
    // Marked first so that accessors used below do not start the calculation again.
    _isCalculated = true;
    ClearResults();
    if (_shots.empty())
        return;

    std::int32_t carrySum = 0;
    std::int32_t rollSum = 0;
    float offlineSum = 0.0f;
    float sideSpinSum = 0.0f;
    float sideAngleSum = 0.0f;
    _longestCarry = _longestTotal = kLowest;
    _shortestCarry = _shortestTotal = kHighest;
    for (const ShotPtr& shot : _shots)
    {
        const simulation::TFlightData& flight = shot->ShotFlightData();
        // Averages are taken over values already converted and rounded per shot.
        const std::int32_t carry = DisplayWhole(flight.carry);
        const std::int32_t roll = DisplayWhole(flight.roll);
        carrySum += carry;
        rollSum += roll;
        offlineSum += flight.offline;
        sideSpinSum += flight.sideSpin;
        sideAngleSum += flight.side;
        const auto carryValue = static_cast<float>(carry);
        // The total is the sum of the two rounded parts, which is also how the results table shows
        // it.
        const auto totalValue = static_cast<float>(carry + roll);
        _longestCarry = std::max(_longestCarry, carryValue);
        _shortestCarry = std::min(_shortestCarry, carryValue);
        _longestTotal = std::max(_longestTotal, totalValue);
        _shortestTotal = std::min(_shortestTotal, totalValue);
    }
    const auto count = static_cast<std::int32_t>(_shots.size());
    const auto countF = static_cast<float>(count);
    _avgOffline = offlineSum / countF;
    _avgTendency = sideSpinSum / countF;
    _avgSideAngle = sideAngleSum / countF;
    // Whole-number averages are the means rounded halves to even (107, 108, 105 give 107, not a
    // truncated 106); the total is the mean of the shots' totals, as a reader of the table gets it.
    _avgCarry = engine::rounding::RoundHalfEven(static_cast<float>(carrySum) / countF);
    _avgRoll = engine::rounding::RoundHalfEven(static_cast<float>(rollSum) / countF);
    // Not the sum of the two averages above, which may differ: carries 100 and 101 with rolls 10
    // and 11 average to 100 and 10 after rounding, but the total is 222 / 2 = 111.
    _avgTotal = engine::rounding::RoundHalfEven(static_cast<float>(carrySum + rollSum) / countF);
    // Which hand the player uses is taken from the first shot and applied to the whole club; the
    // early return above guarantees that there is one.
    _tendencyString = GetTendency(_avgTendency, _shots.front()->ShotFlightData().isLefty);

    CalculateSpread(true, _total);
    CalculateSpread(false, _carry);
}

// Needs at least one shot and a freshly reset spread. One shot yields only the centre, two add the
// farthest pair, and three or more are needed for the axes and ellipse, so the dispersion of two
// shots stays at the reset value.
void BagMappingPointSetup::CalculateSpread(bool total, Spread& spread) const
{
    engine::Vector2 sum{0.0f, 0.0f};
    for (const ShotPtr& shot : _shots)
        sum += PositionOf(*shot, total);
    spread.centre = sum / static_cast<float>(_shots.size());

    const int count = static_cast<int>(_shots.size());
    if (count < 2)
        return;
    for (int i = 0; i < count; ++i)
    {
        for (int j = 0; j < count; ++j)
        {
            if (i == j)
                continue;
            const engine::Vector2 pi = PositionOf(*_shots[i], total) - spread.centre;
            const engine::Vector2 pj = PositionOf(*_shots[j], total) - spread.centre;
            const float distance = (pi - pj).Magnitude();
            // Each pair is met twice, but the strict comparison keeps the first meeting, so
            // farthestFirst is the lower index. Among equally distant pairs the earliest wins.
            if (distance > spread.farthestDistance)
            {
                spread.farthestDistance = distance;
                spread.farthestFirst = i;
                spread.farthestSecond = j;
            }
        }
    }

    if (count < 3)
        return;
    const engine::Vector2 p1 = PositionOf(*_shots[spread.farthestFirst], total) - spread.centre;
    const engine::Vector2 p2 = PositionOf(*_shots[spread.farthestSecond], total) - spread.centre;
    const engine::Vector2 axis = p2 - p1;
    // The farthest pair forms the major axis, and a is half of it: shots at (0, 0), (0, 20) and
    // (4, 10) give a distance of 20 and a = 10.
    spread.a = spread.farthestDistance * 0.5f;
    // Midpoint of the farthest pair, relative to the mean of the shots. Users must add the mean to
    // get a range position; in the example above it is about (-1.33, 0).
    spread.ellipseCentre = p1 + axis * 0.5f;
    spread.angle = app::EllipseImage::CalculateAngle(axis);

    // Takes the largest minor axis that any remaining shot asks for. The two end shots are skipped
    // because they define the major axis, and results that are not finite are ignored.
    float b = kLowest;
    for (int i = 0; i < count; ++i)
    {
        if (i == spread.farthestFirst || i == spread.farthestSecond)
            continue;
        const engine::Vector2 p = PositionOf(*_shots[i], total) - spread.centre;
        const float candidate = app::EllipseImage::CalcEllipseB(p.x, p.y, spread.ellipseCentre.x,
                                                                spread.ellipseCentre.y, spread.angle, spread.a);
        if (std::isfinite(candidate))
            b = std::max(b, candidate);
    }
    // Without a finite minor axis there is no ellipse to draw; the spread is then the major axis.
    spread.hasEllipse = b != kLowest;
    spread.b = spread.hasEllipse ? b : 0.0f;
}

// Builds both average trajectories together, once per change of shots. The flag is set before the
// empty check, so an empty club is not tried again until a shot is added.
void BagMappingPointSetup::CheckTrajectory()
{
    if (_isTrajectoryCalculated)
        return;
    _isTrajectoryCalculated = true;
    _avgCarryTrajectory.clear();
    _avgTotalTrajectory.clear();
    if (_shots.empty())
        return;
    // These pointers own nothing; the shot list is not changed while they are in use.
    std::vector<simulation::TFlightData*> flights;
    flights.reserve(_shots.size());
    for (const ShotPtr& shot : _shots)
        flights.push_back(shot->ShotFlightDataPtr().get());
    const simulation::TFlightTrajectory average =
        simulation::GenerateTrajectoryService::CalculateAverageTrajectory(flights, kMaxTrajectoryPoints);
    // Copied into the members because the averaged trajectory is local to this call.
    _avgCarryTrajectory.assign(average.CarryTrajectory().begin(), average.CarryTrajectory().end());
    _avgTotalTrajectory.assign(average.TotalTrajectory().begin(), average.TotalTrajectory().end());
}

// The accessors from here on calculate first if a shot was added or removed, so the first call
// after a change does the work and the others read stored values.
float BagMappingPointSetup::AvgCarry() { CheckCalculated(); return _avgCarry; }
float BagMappingPointSetup::AvgRoll() { CheckCalculated(); return _avgRoll; }
float BagMappingPointSetup::AvgTotal() { CheckCalculated(); return _avgTotal; }
float BagMappingPointSetup::AvgOffline() { CheckCalculated(); return _avgOffline; }
float BagMappingPointSetup::AvgTendency() { CheckCalculated(); return _avgTendency; }
float BagMappingPointSetup::AvgSideAngle() { CheckCalculated(); return _avgSideAngle; }
// Returns a reference to the stored text, whose content changes with the next calculation; copy it
// to keep it.
const std::string& BagMappingPointSetup::TendencyString() { CheckCalculated(); return _tendencyString; }
float BagMappingPointSetup::LongestShotCarry() { CheckCalculated(); return _longestCarry; }
float BagMappingPointSetup::LongestShotTotal() { CheckCalculated(); return _longestTotal; }
float BagMappingPointSetup::ShortestShotCarry() { CheckCalculated(); return _shortestCarry; }
float BagMappingPointSetup::ShortestShotTotal() { CheckCalculated(); return _shortestTotal; }
float BagMappingPointSetup::TotalFarthestDistance() { CheckCalculated(); return _total.farthestDistance; }
float BagMappingPointSetup::CarryFarthestDistance() { CheckCalculated(); return _carry.farthestDistance; }
float BagMappingPointSetup::TotalEllipseAYards() { CheckCalculated(); return _total.a; }
float BagMappingPointSetup::TotalEllipseBYards() { CheckCalculated(); return _total.b; }
float BagMappingPointSetup::CarryEllipseAYards() { CheckCalculated(); return _carry.a; }
float BagMappingPointSetup::CarryEllipseBYards() { CheckCalculated(); return _carry.b; }
float BagMappingPointSetup::TotalEllipseAngle() { CheckCalculated(); return _total.angle; }
float BagMappingPointSetup::CarryEllipseAngle() { CheckCalculated(); return _carry.angle; }
bool BagMappingPointSetup::HasTotalEllipse() { CheckCalculated(); return _total.hasEllipse; }
bool BagMappingPointSetup::HasCarryEllipse() { CheckCalculated(); return _carry.hasEllipse; }
engine::Vector2 BagMappingPointSetup::TotalCenterPoint() { CheckCalculated(); return _total.centre; }
engine::Vector2 BagMappingPointSetup::CarryCenterPoint() { CheckCalculated(); return _carry.centre; }
engine::Vector2 BagMappingPointSetup::TotalEllipseCenterPoint() { CheckCalculated(); return _total.ellipseCentre; }
engine::Vector2 BagMappingPointSetup::CarryEllipseCenterPoint() { CheckCalculated(); return _carry.ellipseCentre; }
float BagMappingPointSetup::GAPCarryPrevPoint() { CheckCalculated(); return _gapCarryPrev; }
float BagMappingPointSetup::GAPTotalPrevPoint() { CheckCalculated(); return _gapTotalPrev; }
float BagMappingPointSetup::GAPCarryNextPoint() { CheckCalculated(); return _gapCarryNext; }
float BagMappingPointSetup::GAPTotalNextPoint() { CheckCalculated(); return _gapTotalNext; }
// The neighbour flags come from SetGaps alone; calculating does not change them.
bool BagMappingPointSetup::HasPrevPoint() { CheckCalculated(); return _hasPrev; }
bool BagMappingPointSetup::HasNextPoint() { CheckCalculated(); return _hasNext; }

// Returns a copy, so a caller may keep or alter it without touching the cached trajectory.
std::vector<simulation::TFlightPoint> BagMappingPointSetup::AvgTotalTrajectory()
{
    CheckTrajectory();
    return _avgTotalTrajectory;
}

std::vector<simulation::TFlightPoint> BagMappingPointSetup::AvgCarryTrajectory()
{
    CheckTrajectory();
    return _avgCarryTrajectory;
}

// Full length of the longer axis, in yards: a = 10 and b = 4 give 20, and without an ellipse b is
// 0, so it is 2a. Being const, these two do not calculate, so call CheckCalculated first after a
// change of shots.
float BagMappingPointSetup::TotalDispersion() const { return 2.0f * std::max(_total.a, _total.b); }
float BagMappingPointSetup::CarryDispersion() const { return 2.0f * std::max(_carry.a, _carry.b); }

// Call this after CheckCalculated: a pending calculation would reset the four gap values to zero
// while keeping the flags. For the same reason the gaps must be set again after the shots change.
void BagMappingPointSetup::SetGaps(float carryPrev, float totalPrev, bool hasPrev, float carryNext, float totalNext,
                                   bool hasNext)
{
    _gapCarryPrev = carryPrev;
    _gapTotalPrev = totalPrev;
    _hasPrev = hasPrev;
    _gapCarryNext = carryNext;
    _gapTotalNext = totalNext;
    _hasNext = hasNext;
}

// Positive side spin is a fade for a right-handed player and a draw for a left-handed one;
// negative spin is the reverse. Only exactly zero counts as centred.
std::string BagMappingPointSetup::GetTendency(float sideSpin, bool isLefty)
{
    if (sideSpin > 0.0f)
        return Localized(isLefty ? "BagMapping_Draw" : "BagMapping_Fade");
    if (sideSpin < 0.0f)
        return Localized(isLefty ? "BagMapping_Fade" : "BagMapping_Draw");
    return Localized("BagMapping_Center");
}

// Mirrored by hand as well: a negative angle is a pull for a right-handed player and a push for a
// left-handed one.
std::string BagMappingPointSetup::GetSideAngleString(float sideAngle, bool isLefty)
{
    if (sideAngle < 0.0f)
        return Localized(isLefty ? "BagMapping_Push" : "BagMapping_Pull");
    if (sideAngle > 0.0f)
        return Localized(isLefty ? "BagMapping_Pull" : "BagMapping_Push");
    return Localized("BagMapping_Center");
}

// Left and right are plain directions, so the player's hand plays no part here.
std::string BagMappingPointSetup::GetOfflineString(float offline)
{
    if (offline > 0.0f)
        return Localized("BagMapping_Right");
    if (offline < 0.0f)
        return Localized("BagMapping_Left2");
    return Localized("BagMapping_Center");
}

} // namespace games
