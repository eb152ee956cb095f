#include "games/challenges/ChallengeScoring.h"

#include "simulation/game/models/ChallengeGameModel.h"

#include <cmath>

namespace games::challenges
{

namespace
{

constexpr float kMetersPerYard = 0.9144f;
constexpr float kYardsPerMeter = 1.09361f;

/// Whole display units, halves to even (the display rule of every shown distance).
float RoundHalfToEven(float value) { return std::nearbyint(value); }

} // namespace

bool IsInsideLongDriveFairway(float ballXMeters, float pinXMeters, float fieldWidthDisplay, bool metricDistances)
{
    const float halfWidth = fieldWidthDisplay * (metricDistances ? 1.0f : kMetersPerYard) / 2.0f;
    return pinXMeters - halfWidth < ballXMeters && ballXMeters < pinXMeters + halfWidth;
}

LongDriveScore ScoreLongDrive(float carryYards, float rollYards, float ballXMeters, float pinXMeters,
                              float fieldWidthDisplay, bool metricDistances)
{
    LongDriveScore result;
    result.inBounds = IsInsideLongDriveFairway(ballXMeters, pinXMeters, fieldWidthDisplay, metricDistances);
    if (!result.inBounds)
    {
        return result;
    }
    const float toDisplay = metricDistances ? kMetersPerYard : 1.0f;
    result.displayScore = RoundHalfToEven(carryYards * toDisplay) + RoundHalfToEven(rollYards * toDisplay);
    result.storedYards = result.displayScore / toDisplay;
    return result;
}

float TargetRadii::OuterRadiusYards(TARGET_DIFFICULTY difficulty)
{
    switch (difficulty)
    {
    case TARGET_DIFFICULTY::EASY:
        return simulation::ChallengeGameModel::RadiusEasy;
    case TARGET_DIFFICULTY::MEDIUM:
        return simulation::ChallengeGameModel::RadiusMedium;
    case TARGET_DIFFICULTY::HARD:
        return simulation::ChallengeGameModel::RadiusHard;
    }
    return simulation::ChallengeGameModel::RadiusEasy;
}

TargetRadii TargetRadii::ForDifficulty(TARGET_DIFFICULTY difficulty)
{
    const double r = OuterRadiusYards(difficulty);
    return {static_cast<float>(simulation::ChallengeGameModel::BullseyeRadiusScalar * r),
            static_cast<float>(simulation::ChallengeGameModel::Ring01_RadiusScalar * r),
            static_cast<float>(simulation::ChallengeGameModel::Ring02_RadiusScalar * r)};
}

TargetShotScore CalculateShotScore(float distanceYards, const TargetRadii& radii)
{
    if (distanceYards < radii.bullseyeYards)
    {
        return {100, TARGET_RINGS::BULLSEYE};
    }
    if (distanceYards < radii.ring1Yards)
    {
        return {50, TARGET_RINGS::RING1};
    }
    if (distanceYards < radii.ring2Yards)
    {
        return {25, TARGET_RINGS::RING2};
    }
    return {0, TARGET_RINGS::OB_NOGLOW};
}

float HorizontalDistanceYards(float ax, float az, float bx, float bz)
{
    return std::hypot(ax - bx, az - bz) * kYardsPerMeter;
}

} // namespace games::challenges
