/*
 * Turns the shots played at several targets into averages, spread, hit rate and handicap values.
 * Each target keeps its shots and caches its figures behind _isCalculated: a change to the shots
 * clears the flag, and the next getter recalculates through CheckCalculated. The game caches in
 * the same way one level up, averaging the figures of its targets. Shots are treated as points
 * with left/right as x and short/long as y, and from three shots on an ellipse is laid along the
 * two that lie farthest apart.
 */
#include "games/improvement/skills/SkillsAssessmentData.h"

#include "app/localization/LocalizationManager.h"
#include "app/widgets/drawing/EllipseImage.h"
#include "engine/format/Format.h"
#include "games/improvement/common/GamePoints.h"
#include "simulation/flight/TFlightData.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace games
{

namespace
{

engine::Vector2 PointOf(const SkillAssessmentShotData& shot)
{
    return {shot.LeftRightDistance(), shot.ShortLongDistance()};
}

} // namespace

// ---- Shot --------------------------------------------------------------------------------------

SkillAssessmentShotData::SkillAssessmentShotData(float distanceToPin, float leftRightDistance,
                                                 float shortLongDistance, FlightPtr shotFlightData)
    : _distanceToPin(distanceToPin), _leftRightDistance(leftRightDistance), _shortLongDistance(shortLongDistance),
      _shotFlightData(std::move(shotFlightData))
{
}

// Scores the miss as a share of the target distance, which is the divisor and must be above zero.
// The result runs from -13.994 at a ratio of 0 to about 43.14 at 0.3. Ending 15 yards from the pin
// at 150 gives 0.1 and 25.474 - 2.143 - 13.994 = 9.34; 6 yards at 60 gives 0.1 * 0.8 = 0.08 and
// about 5.01.
float SkillAssessmentShotData::HandicapValue(float distanceToPin, float targetDistance)
{
    float ratio = distanceToPin / targetDistance;
    // Short targets are scored more gently: the factor is 1 at 100 yards and 0.8 at 60.
    if (targetDistance < 100.0f)
        ratio *= 0.005f * targetDistance + 0.5f;
    // The curve below would turn down again past a ratio of about 0.59. Stopping at 0.3 keeps it
    // rising, so a worse miss never scores better.
    ratio = std::clamp(ratio, 0.0f, 0.3f);
    return 254.74f * ratio - 214.29f * ratio * ratio - 13.994f;
}

// Stores the value without the target's limits, which are applied only when averaging.
float SkillAssessmentShotData::CalculateDynamicHandicap(float targetDistanceYards)
{
    _dynamicHandicap = HandicapValue(_distanceToPin, targetDistanceYards);
    return _dynamicHandicap;
}

// ---- Target ------------------------------------------------------------------------------------

SkillAssessmentTargetSetup::SkillAssessmentTargetSetup(float distance, simulation::ClubInfo clubInfo)
    : Distance(distance), ClubInfo(std::move(clubInfo))
{
}

// The cached figures are dropped only when the helper reports that the list took the shot.
void SkillAssessmentTargetSetup::AddShot(ShotPtr shot)
{
    if (AddShotOnce(_shots, std::move(shot)))
        _isCalculated = false;
}

void SkillAssessmentTargetSetup::RemoveShot(const SkillAssessmentShotData* shot)
{
    if (RemoveHeldShot(_shots, shot))
        _isCalculated = false;
}

void SkillAssessmentTargetSetup::Reset()
{
    ResetLocalValues();
    _shots.clear();
    _isCalculated = false;
}

// Clears the results but neither the shots nor the flag, which the callers handle.
void SkillAssessmentTargetSetup::ResetLocalValues()
{
    _avgDistanceToPin = 0.0f;
    _avgLeftRight = 0.0f;
    _avgShortLong = 0.0f;
    _avgOffline = 0.0f;
    _hits = 0;
    _misses = 0;
    _greenAccuracy = 0.0f;
    _tendencyString.clear();
    _farthestDistance = 0.0f;
    _farthestShotIndex1 = 0;
    _farthestShotIndex2 = 0;
    _ellipseCenterPoint = {0.0f, 0.0f};
    _ellipseAYards = 0.0f;
    _ellipseBYards = 0.0f;
    _ellipseAngle = 0.0f;
    _hasEllipse = false;
    _avgHandicapValue = 0.0f;
}

void SkillAssessmentTargetSetup::CheckCalculated()
{
    if (!_isCalculated)
        CalculatePerformance();
}

// The order of steps matters: the tendency is built from the averages, and the ellipse needs the
// farthest pair. The count checks keep an empty target from dividing by zero, so its averages stay
// 0.
void SkillAssessmentTargetSetup::CalculatePerformance()
{
    if (_isCalculated)
        return;
    ResetLocalValues();
    const auto count = static_cast<std::int32_t>(_shots.size());

    if (count > 0)
    {
        float sumDistance = 0.0f;
        float sumLeftRight = 0.0f;
        float sumShortLong = 0.0f;
        float sumOffline = 0.0f;
        for (const ShotPtr& shot : _shots)
        {
            sumDistance += shot->DistanceToPin();
            sumLeftRight += shot->LeftRightDistance();
            sumShortLong += shot->ShortLongDistance();
            // A shot without flight data adds 0 but still counts in the divisor: 6 and a missing
            // value average 3.
            sumOffline += shot->ShotFlightData() ? shot->ShotFlightData()->offline : 0.0f;
            if (shot->IsHit())
                ++_hits;
            else
                ++_misses;
        }
        const auto shots = static_cast<float>(count);
        _avgDistanceToPin = sumDistance / shots;
        _avgLeftRight = sumLeftRight / shots;
        _avgShortLong = sumShortLong / shots;
        _avgOffline = sumOffline / shots;
        _greenAccuracy = static_cast<float>(_hits) / shots;
    }

    CalculateTendency();

    if (count >= 2)
    {
        for (std::int32_t i = 0; i < count; ++i)
        {
            for (std::int32_t j = 0; j < count; ++j)
            {
                if (i == j)
                    continue;
                const float distance = (PointOf(*_shots[j]) - PointOf(*_shots[i])).Magnitude();
                // Each pair is met in both orders, but only a strictly larger distance replaces
                // the held one, so the first of equal pairs wins and its first index is the lower.
                // When all shots share one point, both indexes stay 0.
                if (distance > _farthestDistance)
                {
                    _farthestDistance = distance;
                    _farthestShotIndex1 = i;
                    _farthestShotIndex2 = j;
                }
            }
        }
    }

    float sumHandicap = 0.0f;
    // Limits are applied to each shot before averaging, so a single extreme shot weighs no more
    // than the limit.
    for (const ShotPtr& shot : _shots)
        sumHandicap += ApplyHandicapLimits(shot->CalculateDynamicHandicap(Distance));
    if (count > 0)
        _avgHandicapValue = sumHandicap / static_cast<float>(count);

    // Two shots only fix the long axis; a third is needed to give the ellipse a width.
    if (count >= 3)
        CalculateEllipse();

    _isCalculated = true;
}

// The farthest pair forms the ends of the major axis: shots at (0, 0) and (3, 4) are 5 apart,
// giving a half-axis of 2.5 and a centre of (1.5, 2). Every other shot then proposes a minor
// half-axis, and the largest finite one is kept.
void SkillAssessmentTargetSetup::CalculateEllipse()
{
    const engine::Vector2 first = PointOf(*_shots[_farthestShotIndex1]);
    const engine::Vector2 second = PointOf(*_shots[_farthestShotIndex2]);
    const engine::Vector2 axis = second - first;
    _ellipseAYards = _farthestDistance / 2.0f;
    _ellipseCenterPoint = first + axis * 0.5f;
    _ellipseAngle = app::EllipseImage::CalculateAngle(axis);

    constexpr float kLowest = std::numeric_limits<float>::lowest();
    // Stays at the lowest float until a finite candidate turns up, which is how a missing ellipse
    // is recognised after the loop.
    float widest = kLowest;
    for (std::size_t i = 0; i < _shots.size(); ++i)
    {
        const auto index = static_cast<std::int32_t>(i);
        if (index == _farthestShotIndex1 || index == _farthestShotIndex2)
            continue;
        const engine::Vector2 point = PointOf(*_shots[i]);
        const float candidate = app::EllipseImage::CalcEllipseB(point.x, point.y, _ellipseCenterPoint.x,
                                                                _ellipseCenterPoint.y, _ellipseAngle, _ellipseAYards);
        if (std::isfinite(candidate))
            widest = std::max(widest, candidate);
    }
    // Without a finite minor axis there is no ellipse to draw; the spread is then the major axis.
    _hasEllipse = widest != kLowest;
    _ellipseBYards = _hasEllipse ? widest : 0.0f;
}

void SkillAssessmentTargetSetup::CalculateTendency() { _tendencyString = GetTendency(_avgLeftRight, _avgShortLong); }

float SkillAssessmentTargetSetup::AvgDistanceToPin() { CheckCalculated(); return _avgDistanceToPin; }
float SkillAssessmentTargetSetup::AvgLeftRight() { CheckCalculated(); return _avgLeftRight; }
float SkillAssessmentTargetSetup::AvgShortLong() { CheckCalculated(); return _avgShortLong; }
float SkillAssessmentTargetSetup::AvgOffline() { CheckCalculated(); return _avgOffline; }
std::int32_t SkillAssessmentTargetSetup::Hits() { CheckCalculated(); return _hits; }
std::int32_t SkillAssessmentTargetSetup::Misses() { CheckCalculated(); return _misses; }
float SkillAssessmentTargetSetup::GreenAccuracy() { CheckCalculated(); return _greenAccuracy; }
// Returns a reference to the cached text, whose content changes with a later recalculation or
// reset; copy it to keep it.
const std::string& SkillAssessmentTargetSetup::TendencyString() { CheckCalculated(); return _tendencyString; }
float SkillAssessmentTargetSetup::FarthestDistance() { CheckCalculated(); return _farthestDistance; }
std::int32_t SkillAssessmentTargetSetup::FarthestShotIndex1() { CheckCalculated(); return _farthestShotIndex1; }
std::int32_t SkillAssessmentTargetSetup::FarthestShotIndex2() { CheckCalculated(); return _farthestShotIndex2; }
engine::Vector2 SkillAssessmentTargetSetup::EllipseCenterPoint() { CheckCalculated(); return _ellipseCenterPoint; }
float SkillAssessmentTargetSetup::EllipseAYards() { CheckCalculated(); return _ellipseAYards; }
float SkillAssessmentTargetSetup::EllipseBYards() { CheckCalculated(); return _ellipseBYards; }
float SkillAssessmentTargetSetup::EllipseAngle() { CheckCalculated(); return _ellipseAngle; }
bool SkillAssessmentTargetSetup::HasEllipse() { CheckCalculated(); return _hasEllipse; }
float SkillAssessmentTargetSetup::AvgHandicapValue() { CheckCalculated(); return _avgHandicapValue; }

// Reads the fields without CheckCalculated, so the figures must be calculated first. Half-axes of
// 2.5 and 3 give 6; with fewer than three shots both are 0 and so is the result.
float SkillAssessmentTargetSetup::Dispersion() const { return 2.0f * std::max(_ellipseAYards, _ellipseBYards); }

float SkillAssessmentTargetSetup::ApplyHandicapLimits(float calculatedHandicap)
{
    if (calculatedHandicap < MinHandicap)
        return MinHandicap;
    if (calculatedHandicap > MaxHandicap)
        return MaxHandicap;
    return calculatedHandicap;
}

// Handicaps below zero are shown with a plus sign, such as -2.34 as +2.3. Values below MinHandicap
// show that limit as a whole number, and values from MaxHandicap up show that limit without
// decimals.
std::string SkillAssessmentTargetSetup::GetHandicapString(float calculatedHandicap)
{
    if (calculatedHandicap < MinHandicap)
        return engine::Format("+{0}", static_cast<int>(-MinHandicap));
    if (calculatedHandicap >= MaxHandicap)
        return engine::Format("{0:F0}", MaxHandicap);
    if (calculatedHandicap < 0.0f)
        return engine::Format("+{0:F1}", std::fabs(calculatedHandicap));
    return engine::Format("{0:F1}", calculatedHandicap);
}

// Zero counts as left and as short, so a perfectly centred average still gets both words.
std::string SkillAssessmentTargetSetup::GetTendency(float leftRight, float shortLong)
{
    const std::string side =
        app::LocalizationManager::GetLocalizedString(leftRight <= 0.0f ? "SkillsAssessment_Left" : "SkillsAssessment_Right");
    const std::string length = app::LocalizationManager::GetLocalizedString(shortLong <= 0.0f ? "SkillsAssessment_Short"
                                                                                                : "SkillsAssessment_Long");
    return side + "/" + length;
}

// ---- Game --------------------------------------------------------------------------------------

SAGameData::SAGameData(std::vector<SkillAssessmentTargetSetup> targets, engine::DateTime gameStartTime)
    : Targets(std::move(targets)), GameStartTime(gameStartTime)
{
}

void SAGameData::ResetLocalValues()
{
    _avgTargetDistance = 0.0f;
    _avgDistanceToPin = 0.0f;
    _avgLeftRight = 0.0f;
    _avgShortLong = 0.0f;
    _avgAccuracy = 0.0f;
    _avgDispersion = 0.0f;
    _avgHandicap = 0.0f;
}

void SAGameData::CheckCalculated()
{
    if (!_isCalculated)
        CalculatePerformance();
}

// The fields first serve as running sums, hence the reset, and are divided at the end. Each target
// weighs the same whatever its number of shots: accuracies of 1.0 and 0.5 average 0.75. Without
// targets the early return avoids a division by zero and leaves the flag clear.
void SAGameData::CalculatePerformance()
{
    ResetLocalValues();
    if (Targets.empty())
        return;
    for (SkillAssessmentTargetSetup& target : Targets)
    {
        // Brings the target up to date for Dispersion, which does not trigger a calculation
        // itself.
        target.CheckCalculated();
        _avgTargetDistance += target.Distance;
        _avgDistanceToPin += target.AvgDistanceToPin();
        _avgLeftRight += target.AvgLeftRight();
        _avgShortLong += target.AvgShortLong();
        _avgAccuracy += target.GreenAccuracy();
        _avgDispersion += target.Dispersion();
        _avgHandicap += target.AvgHandicapValue();
    }
    const auto count = static_cast<float>(Targets.size());
    _avgTargetDistance /= count;
    _avgDistanceToPin /= count;
    _avgLeftRight /= count;
    _avgShortLong /= count;
    _avgAccuracy /= count;
    _avgDispersion /= count;
    _avgHandicap /= count;
    _isCalculated = true;
}

float SAGameData::AvgTargetDistance() { CheckCalculated(); return _avgTargetDistance; }
float SAGameData::AvgDistanceToPin() { CheckCalculated(); return _avgDistanceToPin; }
float SAGameData::AvgLeftRight() { CheckCalculated(); return _avgLeftRight; }
float SAGameData::AvgShortLong() { CheckCalculated(); return _avgShortLong; }
float SAGameData::AvgAccuracy() { CheckCalculated(); return _avgAccuracy; }
float SAGameData::AvgDispersion() { CheckCalculated(); return _avgDispersion; }
float SAGameData::AvgHandicap() { CheckCalculated(); return _avgHandicap; }

// The copy takes over distance and club only and does not touch the target's shots. When the
// helper returns false, the cached averages are kept.
bool SAGameData::UpdateSetup(const std::vector<SkillAssessmentTargetSetup>& targetSetups)
{
    if (!UpdatePointsSetup(
            Targets, targetSetups,
            [](SkillAssessmentTargetSetup& target, const SkillAssessmentTargetSetup& setup)
            {
                target.Distance = setup.Distance;
                target.ClubInfo = setup.ClubInfo;
            },
            "Skills Assessment setup update refused: {0} targets for a game of {1}"))
        return false;
    _isCalculated = false;
    return true;
}

void SAGameData::Reset()
{
    ResetLocalValues();
    ResetPoints(Targets, GameStartTime);
    _isCalculated = false;
}

} // namespace games
