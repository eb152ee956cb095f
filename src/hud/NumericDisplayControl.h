#pragma once

#include <cstdint>

namespace hud
{

/// The kinds of value a numeric tile of the bottom panels shows.
class NumericDisplayControl
{
  public:
    enum class DisplayType : std::int32_t
    {
        LaunchAngle = 0,
        BackSpin = 1,
        DescentAngle = 2,
        MaxHeight = 3,
        SmashFactor = 4,
        BallSpeed = 5,
        ClubSpeed = 6,
        SideAngle = 7,
        SideSpin = 8,
        ClubPath = 9,
        FaceToPath = 10,
        FaceToTarget = 11,
        ShotScore = 12,
        ShotRemaining = 13,
        TotalSpin = 14,
        SpinAxis = 15,
    };
};

} // namespace hud
