#pragma once

#include "hud/NumericDisplayControl.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace simulation
{
class TFlightData;
}

namespace hud
{

/// Pure rules of the bottom numeric tiles: what a tile kind shows, its text, sign arrow, running
/// average and deviation.
namespace TileRules
{

using DisplayType = NumericDisplayControl::DisplayType;

inline constexpr std::string_view kArrowRemaining = "<sprite=1>";
inline constexpr std::string_view kArrowNegative = "<sprite=2>";
inline constexpr std::string_view kArrowPositive = "<sprite=3>";

/// The kind's name as used in localisation keys and help resources ("LaunchAngle").
[[nodiscard]] std::string_view KindName(DisplayType type);
/// Decimals shown: 2 for smash factor, 1 for club path and the face values, else 0.
[[nodiscard]] int Decimals(DisplayType type);
/// Kinds whose sign is carried by an arrow (side angle, side spin, club path, face values, spin axis).
[[nodiscard]] bool IsSigned(DisplayType type);
/// Localisation key of a small tile's unit text; empty for none.
[[nodiscard]] std::string_view UnitKey(DisplayType type);
/// The help topic a tile opens; none for total spin and spin axis.
[[nodiscard]] std::optional<DisplayType> HelpTopic(DisplayType type, bool wideTile);

/// The value the kind shows for a shot, speeds and heights in the user's units.
[[nodiscard]] float ValueOf(const simulation::TFlightData& flight, DisplayType type);
/// Magnitude rounded half to even to `decimals` and written with exactly that many.
[[nodiscard]] std::string ValueText(float value, int decimals);
/// "<sprite=2>" below zero, "<sprite=3>" above, empty when the value rounds to zero.
[[nodiscard]] std::string_view SignArrow(float value, int decimals);

/// The arrow a tile of the kind shows: the sign arrow for signed kinds, none for the others.
[[nodiscard]] std::string_view ArrowText(DisplayType type, float value);

/// Average over the flights up to and including the last one whose shot id is `shownShotId`.
/// Shot scores count only when non-zero; kinds without an average give 0.
[[nodiscard]] float Average(std::span<const simulation::TFlightData* const> flights, std::int32_t shownShotId,
                            DisplayType type);
/// The kind's values of all flights (shot scores only when non-zero).
[[nodiscard]] std::vector<float> ValuesOf(std::span<const simulation::TFlightData* const> flights, DisplayType type);
/// Population standard deviation; 0 for an empty list.
[[nodiscard]] float StandardDeviation(std::span<const float> values);
/// Average and deviation are rounded like this before they are shown.
[[nodiscard]] float RoundForKind(float value, DisplayType type);

} // namespace TileRules

} // namespace hud
