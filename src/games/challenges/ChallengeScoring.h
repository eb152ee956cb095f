#pragma once

#include <cstdint>

namespace games::challenges
{

/// Fairway width of long drive in the display unit (yards, or metres with metric distances).
enum class LONGDRIVE_DIFFICULTY : std::int32_t
{
    EASY = 100,
    MEDIUM = 75,
    HARD = 50,
};

enum class TARGET_DIFFICULTY : std::int32_t
{
    EASY = 0,
    MEDIUM = 1,
    HARD = 2,
};

enum class TARGET_RINGS : std::int32_t
{
    BULLSEYE = 0,
    RING1 = 1,
    RING2 = 2,
    OB_NOGLOW = 3,
};

/// The result of one long drive.
struct LongDriveScore
{
    bool inBounds = false;
    /// Carry and roll each rounded half to even in the display unit, summed; 0 out of bounds. This
    /// is what the score card and the player see.
    float displayScore = 0.0f;
    /// The same score in yards, the unit of every stored distance, so a later change of units
    /// does not mix yards and metres in one history.
    float storedYards = 0.0f;
};

/// True when the ball rests strictly inside the fairway: pin x - w/2 < ball x < pin x + w/2, the x
/// values lateral scene metres, w the width in the display unit turned into metres.
[[nodiscard]] bool IsInsideLongDriveFairway(float ballXMeters, float pinXMeters, float fieldWidthDisplay,
                                            bool metricDistances);

/// Scores a long drive from the shot's carry and roll (yards) and where the ball rests.
[[nodiscard]] LongDriveScore ScoreLongDrive(float carryYards, float rollYards, float ballXMeters, float pinXMeters,
                                            float fieldWidthDisplay, bool metricDistances);

/// The three target radii of target practice, yards.
struct TargetRadii
{
    float bullseyeYards = 0.0f;
    float ring1Yards = 0.0f;
    float ring2Yards = 0.0f;

    /// The radii for a difficulty: R = 30, 15 or 7.5 yards, scaled by the ring scalars.
    [[nodiscard]] static TargetRadii ForDifficulty(TARGET_DIFFICULTY difficulty);
    /// The outer radius R of a difficulty, yards.
    [[nodiscard]] static float OuterRadiusYards(TARGET_DIFFICULTY difficulty);
};

/// The points of a target-practice shot and the ring that lights up.
struct TargetShotScore
{
    int points = 0;
    TARGET_RINGS ring = TARGET_RINGS::OB_NOGLOW;
};

/// 100 inside the bullseye, 50 inside ring 1, 25 inside ring 2, else 0 (every bound strict).
[[nodiscard]] TargetShotScore CalculateShotScore(float distanceYards, const TargetRadii& radii);

/// The horizontal distance between two scene points (x, z in metres), in yards; height ignored.
[[nodiscard]] float HorizontalDistanceYards(float ax, float az, float bx, float bz);

} // namespace games::challenges
