#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine
{
class Culture;
}

namespace hud
{

/// The number fields of the in-game settings screen (altitude, temperature): what a typed character
/// may be, how an entry is read and how the stored units map to the shown ones.
///
/// Altitude is stored in feet (the flight model reads feet) and shown in feet or, with metric
/// distances, in metres. Temperature is stored in degrees Fahrenheit and shown in Fahrenheit or
/// Celsius.
namespace settings_number_entry
{

inline constexpr double kMetresPerFoot = 0.3048;
inline constexpr int kAltitudeMaxFeet = 10000;
inline constexpr int kTemperatureMaxFahrenheit = 120;

/// The number in an entry; the point and the culture's decimal separator both mark decimals, and
/// the culture's group separator is not read as one. Nothing readable gives nullopt.
[[nodiscard]] std::optional<double> ParseEntry(std::string_view text, const engine::Culture& culture);

/// Feet from the shown altitude (metres when `metric`).
[[nodiscard]] double AltitudeToStored(double shown, bool metric);
/// The shown altitude (metres when `metric`) of stored feet.
[[nodiscard]] double AltitudeToShown(double feet, bool metric);
/// Fahrenheit from the shown temperature (Celsius when `celsius`).
[[nodiscard]] double TemperatureToStored(double shown, bool celsius);
[[nodiscard]] double TemperatureToShown(double fahrenheit, bool celsius);

/// A shown number without decimals.
[[nodiscard]] std::string ShowWhole(double value);

} // namespace settings_number_entry

} // namespace hud
