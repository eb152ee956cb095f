#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace device
{

/// One row of a batch file: a club and a launch in mph, degrees and rpm. A positive back spin is a
/// normal back spin that lifts the ball, in both spin modes.
struct BatchShotData
{
    std::string ClubID;
    float ClubLoft = 0.0f;
    float Speed = 0.0f;
    float LaunchAngle = 0.0f;
    float LaunchDirection = 0.0f;
    float BackSpin = 0.0f;
    float SideSpin = 0.0f;
    float TotalSpin = 0.0f;
    float SpinAxis = 0.0f;
    /// The row's line in its file, counted from 1; 0 for a row that came from no file.
    int LineNumber = 0;

    /// The row as club id, speed, launch angle, direction and two spin fields, split at blanks (or
    /// at commas when blanks give fewer than six fields); with `useTotalSpin` the spin fields are
    /// total spin and spin axis. Nothing for a rejected row, with `reason` saying why: too few
    /// fields, a field that is not a finite number, a club the catalogue does not hold, a ball
    /// speed not above 0, spins whose total is not finite, a negative loft.
    [[nodiscard]] static std::optional<BatchShotData> CreateShot(std::string_view line, bool useTotalSpin,
                                                                 std::string& reason);
    [[nodiscard]] static std::optional<BatchShotData> CreateShot(std::string_view line, bool useTotalSpin);

    /// totalSpin = sqrt(back² + side²); spinAxis = atan2(side, back) × -57.29578 degrees.
    static void BackSpinToTotalSpin(float backSpin, float sideSpin, float& totalSpin, float& spinAxis);
    /// backSpin = total × cos(axis), sideSpin = total × sin(axis), the axis in degrees.
    static void TotalSpinToBackSpin(float totalSpin, float spinAxis, float& backSpin, float& sideSpin);
};

} // namespace device
