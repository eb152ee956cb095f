#pragma once

#include "engine/math/Color.h"
#include "simulation/flight/TFlightPoint.h"

#include <optional>
#include <vector>

namespace simulation
{
struct OptimalShotRanges;
struct TFlightData;
} // namespace simulation

namespace hud
{

/// Where a launch value lies against its club's optimal range.
enum class RangeColor
{
    Grey,   ///< no range to compare with (reset, or no row for the club speed)
    Green,  ///< inside the optimal range
    Yellow, ///< just outside it, within the close margin
    Red,    ///< outside the close margin
};

/// The three launch values that are compared with the optimal ranges.
enum class RangeValue
{
    LaunchAngle,
    BackSpin,
    DescentAngle,
};

/// The green band and the close margins of one launch value.
struct RangeBand
{
    float greenLow = 0.0f;
    float greenHigh = 0.0f;
    float closeLow = 0.0f;  ///< green low less yellow low
    float closeHigh = 0.0f; ///< yellow high less green high
};

/// Pure rules of the club data screen and its graphs: range colouring and the graphs' axes.
namespace ClubDataRules
{

/// The face-to-path angle the screen shows: the partner device's value when the shot has one,
/// else the launch monitor's face angle.
[[nodiscard]] float FaceToPathOf(const simulation::TFlightData& flight);

/// The band of one value in a range row.
[[nodiscard]] RangeBand BandOf(const simulation::OptimalShotRanges& ranges, RangeValue value);

/// Value and green limits are rounded to whole numbers (halves to even); the margins are compared
/// unrounded. Yellow when the value lies above 0 and at most the margin outside the band, green
/// inside it, red otherwise.
[[nodiscard]] RangeColor ColorFor(float value, const RangeBand& band);

/// The colour for a looked-up row; without a row the value stays uncoloured (grey).
[[nodiscard]] RangeColor ColorFor(float value, const std::optional<simulation::OptimalShotRanges>& ranges,
                                  RangeValue which);

/// Axis step: the smallest multiple of minStep above maxPoint / sliceCount, one more when the area
/// would keep less than 0.8 of a step beyond the end. Integer divisions truncate towards zero.
[[nodiscard]] int GetStep(int maxPoint, int sliceCount, int minStep);

/// The points drawn of a trajectory: with more than 150 points the divisor is count / 150, else 1;
/// the first point, then every point whose index is a multiple of the divisor (index 0 included).
/// An empty trajectory gives an empty subset.
[[nodiscard]] std::vector<simulation::TFlightPoint> TrajectorySubset(const std::vector<simulation::TFlightPoint>& all);

/// Background colour of a range result: green #03AC13, amber #E19405, red #C00000, grey (169, 169, 169).
[[nodiscard]] engine::Color ColorValue(RangeColor color);

/// Metres to the user's distance unit for the graphs: 1 in metric, 1.09361 otherwise.
[[nodiscard]] float GraphUnitFactor(bool metric);

} // namespace ClubDataRules

} // namespace hud
