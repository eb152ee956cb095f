#pragma once

#include "engine/math/Color.h"

namespace simulation
{
class TFlightData;
}

namespace hud
{

class NumericData;

/// The shot values the numeric panels put on their tiles, already in display units, with the
/// maximum and centre zone of each tile.
namespace ShotTileValues
{

inline constexpr int kMaxYardage = 400;
inline constexpr int kSideAngleMax = 60;
inline constexpr int kLaunchAngleMax = 90;
inline constexpr int kSpinMaxCap = 10000;
inline constexpr int kSpeedMaxCap = 250;
inline constexpr int kOfflineMaxCap = 200;
inline constexpr int kHeightMaxCap = 200;

/// Speed in the user's unit; the maximum of speed tiles is `SpeedMax()`.
[[nodiscard]] float Speed(float mph);
[[nodiscard]] int SpeedMax();
/// Yards in the user's distance unit.
[[nodiscard]] float Distance(float yards);
/// The club speed of a shot: the partner's club head speed when it has one.
[[nodiscard]] float ClubSpeed(const simulation::TFlightData& flight);
/// The text colour of the club speed: the partner's colour with a partner speed, else `defColor`.
[[nodiscard]] engine::Color ClubSpeedColor(const simulation::TFlightData& flight, engine::Color defColor);
/// Carry and carry + roll, each converted and rounded half to even.
struct Distances
{
    int carry = 0;
    int total = 0;
};
[[nodiscard]] Distances RoundedDistances(const simulation::TFlightData* flight);

/// Shows or counts up a tile; nothing when the tile is absent.
void Show(NumericData* tile, float value, int maximum, engine::Color color, float centre = 0.0f,
          bool canCenter = false);
void Count(NumericData* tile, float value, int maximum, engine::Color color, float centre = 0.0f,
           bool canCenter = false);
void ResetTile(NumericData* tile);

} // namespace ShotTileValues

} // namespace hud
