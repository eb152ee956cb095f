#pragma once

#include "engine/core/Event.h"

#include <atomic>
#include <string>
#include <string_view>

namespace app
{

/// The units service: whether distances, speeds and temperatures are shown in metric units, the
/// conversions from the held units (yards, mph, °F) and the unit text keys of the current units.
///
/// The flags come from the logged-in user's settings, or from guest flags when nobody is logged
/// in. They are set on the main thread; worker threads may read them and convert. Nothing here
/// rounds: display code rounds the converted values.
class UnitsConverter
{
  public:
    static constexpr std::string_view MetersAbbrKey = "Units_MetersAbbr";
    static constexpr std::string_view YardsAbbrKey = "Units_YardsAbbr";
    static constexpr std::string_view MetersKey = "Units_Meters";
    static constexpr std::string_view YardsKey = "Units_Yards";
    static constexpr std::string_view FeetKey = "Units_Feet";
    static constexpr std::string_view OfflineYardsKey = "Units_OfflineYards";
    static constexpr std::string_view OfflineMetersKey = "Units_OfflineMeters";
    static constexpr std::string_view OfflineKey = "Units_Offline";
    static constexpr std::string_view MetricSpeedKey = "Units_KPH";
    static constexpr std::string_view ImperialSpeedKey = "Units_MPH";
    static constexpr std::string_view MPSSpeedKey = "Units_MPS";
    static constexpr std::string_view YardageKey = "Units_Yardage";
    static constexpr std::string_view MetricKey = "Units_Metric";

    static constexpr float MILES_TO_KILOMETERS = 1.609344f;
    static constexpr float MPH_TO_MPS = 0.44704f;
    static constexpr float kMetersPerYard = 0.9144f;

    /// The single instance, made on first use.
    [[nodiscard]] static UnitsConverter& Instance();

    UnitsConverter(const UnitsConverter&) = delete;
    UnitsConverter& operator=(const UnitsConverter&) = delete;

    /// Raised by every flag setter, also when the value did not change; listeners run in the
    /// setter's call.
    engine::Event<> OnUnitsChanged;

    /// Metric distances.
    [[nodiscard]] bool IsMetricsEnabled() const;
    /// Stores the flag in the logged-in user's settings and saves the user when it changed.
    void SetIsMetricsEnabled(bool value);
    /// Metric speeds (metres per second in Japanese, kilometres per hour otherwise).
    [[nodiscard]] bool IsKPHEnabled() const;
    /// Stores the flag in the logged-in user's settings and saves the user, changed or not.
    void SetIsKPHEnabled(bool value);
    /// Temperatures in degrees Celsius.
    [[nodiscard]] bool IsCelsiusTemperatureEnabled() const;
    /// Stores the flag in the logged-in user's settings and saves the user when it changed.
    void SetIsCelsiusTemperatureEnabled(bool value);

    /// Yards in the current distance unit.
    [[nodiscard]] float GetDistance(float yards) const;
    /// Miles per hour in the current speed unit.
    [[nodiscard]] float GetSpeed(float mphSpeed) const;
    [[nodiscard]] static float ConvertToMeters(float yards) { return yards * kMetersPerYard; }
    [[nodiscard]] static float ConvertToYards(float meters) { return meters / kMetersPerYard; }
    /// The temperature conversions ignore the flags; the caller decides.
    [[nodiscard]] static float ConvertToCelsius(float fahrenheit) { return (fahrenheit - 32.0f) / 1.8f; }
    [[nodiscard]] static float ConvertToFahrenheit(float celsius) { return celsius * 1.8f + 32.0f; }

    /// The localised text of the current units' key for a unit key of either system ("Units_Yards"
    /// gives the text of "Units_Meters" with metric distances); any other text is looked up as it
    /// stands.
    [[nodiscard]] std::string GetUnits(std::string_view currentValue) const;
    /// The key swap of `GetUnits` without the lookup.
    [[nodiscard]] std::string GetUnitsKey(std::string_view currentValue) const;
    /// The unit key of a shown unit word ("YD" gives "Units_YardsAbbr"); exact, case-sensitive
    /// match of the whole text, any other text comes back unchanged.
    [[nodiscard]] static std::string GetLocalizationKeyByString(std::string_view str);

    [[nodiscard]] static std::string CurrentDistanceUnitsShort();
    [[nodiscard]] static std::string CurrentDistanceUnitsLong();
    [[nodiscard]] static std::string CurrentSpeedUnits();

    /// Guest flags back to false (a new start of the application).
    void ResetGuestFlags();

  private:
    UnitsConverter() = default;

    std::atomic<bool> _guestIsMetricDistance{false};
    std::atomic<bool> _guestIsMetricSpeed{false};
    std::atomic<bool> _isCelsiusTemperature{false};
};

} // namespace app
