/*
 * Answers every unit question at call time from one of two sources: the logged-in user's settings,
 * or the guest flags when there are none. A setter updates the user's settings if present, then
 * the guest flag, and raises the change event last, so a listener that calls back reads the new
 * value. Numbers and unit texts are converted by separate methods that read the same flags, so a
 * caller showing both should take both in the same refresh. A shown word becomes a key first, and
 * that key is then swapped through the tables and localised.
 */
#include "app/settings/UnitsConverter.h"

#include "accounts/LoginManager.h"
#include "app/localization/LocalizationManager.h"
#include "data/User.h"

#include <array>
#include <utility>

namespace app
{

namespace
{

// The logged-in user's settings, or null for a guest.
UserSettings* LoggedInSettings()
{
    if (!accounts::LoginManager::IsUserLoggedIn())
        return nullptr;
    data::User* user = accounts::LoginManager::CurrentUserData();
    // The result points into the user object, so it is fetched anew for each call and not kept
    // across a login change. A login without user data counts as a guest.
    return user != nullptr ? &user->Settings() : nullptr;
}

bool IsJapanese() { return LocalizationManager::CurrentLocalization() == LocalizationManager::Localization::Japanese; }

// One row of a swap table: the key asked for and its answer in each system. Both systems' keys
// appear as `given`, so a caller may pass either.
struct UnitSwap
{
    std::string_view given;
    std::string_view metric;
    std::string_view imperial;
};

// The swap cannot always be undone: "Units_Feet" becomes "Units_MetersAbbr" in metric, but that
// key leads back to "Units_YardsAbbr". Callers therefore keep the key they started with and swap
// from it each time.
constexpr std::array kDistanceSwaps{
    UnitSwap{"Units_YardsAbbr", "Units_MetersAbbr", "Units_YardsAbbr"},
    UnitSwap{"Units_MetersAbbr", "Units_MetersAbbr", "Units_YardsAbbr"},
    UnitSwap{"Units_Yards", "Units_Meters", "Units_Yards"},
    UnitSwap{"Units_Meters", "Units_Meters", "Units_Yards"},
    UnitSwap{"Units_Feet", "Units_MetersAbbr", "Units_Feet"},
    UnitSwap{"Units_OfflineYards", "Units_OfflineMeters", "Units_OfflineYards"},
    UnitSwap{"Units_OfflineMeters", "Units_OfflineMeters", "Units_OfflineYards"},
    UnitSwap{"Units_Offline", "Units_OfflineMeters", "Units_OfflineYards"},
    UnitSwap{"Units_Yardage", "Units_Metric", "Units_Yardage"},
    UnitSwap{"Units_Metric", "Units_Metric", "Units_Yardage"},
};

// Metric speeds are metres per second in Japanese; the table holds the other languages' unit.
constexpr std::array kSpeedSwaps{
    UnitSwap{"Units_MPH", "Units_KPH", "Units_MPH"},
    UnitSwap{"Units_KPH", "Units_KPH", "Units_MPH"},
    UnitSwap{"/ MPH", "/ Units_KPH", "/ Units_MPH"},
    UnitSwap{"/ KPH", "/ Units_KPH", "/ Units_MPH"},
};

// The count is written out, so it must be raised together with a new row.
constexpr std::array<std::pair<std::string_view, std::string_view>, 12> kUnitWords{{
    {"YD", "Units_YardsAbbr"},
    {"M", "Units_MetersAbbr"},
    {"YARDS", "Units_Yards"},
    {"METERS", "Units_Meters"},
    {"FEET", "Units_Feet"},
    {"OFFLINE", "Units_Offline"},
    {"OFFLINE (yd)", "Units_OfflineYards"},
    {"OFFLINE (m)", "Units_OfflineMeters"},
    {"YARDAGE", "Units_Yardage"},
    {"METRIC", "Units_Metric"},
    {"MPH", "Units_MPH"},
    {"KPH", "Units_KPH"},
}};

} // namespace

UnitsConverter& UnitsConverter::Instance()
{
    // A function-local static is initialised once even when several threads arrive here first
    // together.
    static UnitsConverter instance;
    return instance;
}

bool UnitsConverter::IsMetricsEnabled() const
{
    const UserSettings* settings = LoggedInSettings();
    return settings != nullptr ? settings->IsMetricDistancesEnabled : _guestIsMetricDistance.load();
}

void UnitsConverter::SetIsMetricsEnabled(bool value)
{
    // The comparison avoids saving the user when the stored value is already the requested one;
    // the guest flag and the event below do not depend on it.
    if (UserSettings* settings = LoggedInSettings(); settings != nullptr && settings->IsMetricDistancesEnabled != value)
    {
        settings->IsMetricDistancesEnabled = value;
        accounts::LoginManager::UpdateUser();
    }
    // Written for logged-in users as well, so the last choice stays in force when the user logs
    // out.
    _guestIsMetricDistance.store(value);
    // Comes after both stores because listeners run inside this call and read the flag back
    // through the getters.
    OnUnitsChanged.Invoke();
}

bool UnitsConverter::IsKPHEnabled() const
{
    const UserSettings* settings = LoggedInSettings();
    return settings != nullptr ? settings->IsMetricSpeedsEnabled : _guestIsMetricSpeed.load();
}

void UnitsConverter::SetIsKPHEnabled(bool value)
{
    if (UserSettings* settings = LoggedInSettings(); settings != nullptr)
    {
        settings->IsMetricSpeedsEnabled = value;
        accounts::LoginManager::UpdateUser();
    }
    _guestIsMetricSpeed.store(value);
    OnUnitsChanged.Invoke();
}

bool UnitsConverter::IsCelsiusTemperatureEnabled() const
{
    const UserSettings* settings = LoggedInSettings();
    return settings != nullptr ? settings->IsCelsiusTemperatureEnabled : _isCelsiusTemperature.load();
}

void UnitsConverter::SetIsCelsiusTemperatureEnabled(bool value)
{
    if (UserSettings* settings = LoggedInSettings();
        settings != nullptr && settings->IsCelsiusTemperatureEnabled != value)
    {
        settings->IsCelsiusTemperatureEnabled = value;
        accounts::LoginManager::UpdateUser();
    }
    // The same flag serves as the fallback once nobody is logged in.
    _isCelsiusTemperature.store(value);
    OnUnitsChanged.Invoke();
}

float UnitsConverter::GetDistance(float yards) const { return IsMetricsEnabled() ? ConvertToMeters(yards) : yards; }

float UnitsConverter::GetSpeed(float mphSpeed) const
{
    if (!IsKPHEnabled())
        return mphSpeed;
    // The language test must match the one in `GetUnitsKey`, or the number and its unit would
    // disagree. For 100 mph this gives about 160.93 in kilometres per hour, or 44.704 in metres
    // per second for Japanese.
    return mphSpeed * (IsJapanese() ? MPH_TO_MPS : MILES_TO_KILOMETERS);
}

// Each table is governed by its own flag, so metric distances can stand beside imperial speeds.
// The first row whose `given` equals the whole text decides.
std::string UnitsConverter::GetUnitsKey(std::string_view currentValue) const
{
    for (const UnitSwap& swap : kDistanceSwaps)
    {
        if (swap.given == currentValue)
            return std::string(IsMetricsEnabled() ? swap.metric : swap.imperial);
    }
    for (const UnitSwap& swap : kSpeedSwaps)
    {
        if (swap.given != currentValue)
            continue;
        if (!IsKPHEnabled())
            return std::string(swap.imperial);
        if (!IsJapanese())
            return std::string(swap.metric);
        // The table has no column for metres per second, so the key is built here, keeping a
        // leading slash: "/ MPH" finds "/ Units_KPH" and returns "/ Units_MPS".
        return swap.metric.starts_with("/ ") ? "/ Units_MPS" : "Units_MPS";
    }
    return std::string(currentValue);
}

std::string UnitsConverter::GetUnits(std::string_view currentValue) const
{
    return LocalizationManager::GetLocalizedString(GetUnitsKey(currentValue));
}

std::string UnitsConverter::GetLocalizationKeyByString(std::string_view str)
{
    for (const auto& [word, key] : kUnitWords)
    {
        if (word == str)
            return std::string(key);
    }
    return std::string(str);
}

// The yard key is only the starting point; with metric distances on, the swap turns it into
// "Units_MetersAbbr" before the lookup.
std::string UnitsConverter::CurrentDistanceUnitsShort() { return Instance().GetUnits(YardsAbbrKey); }

std::string UnitsConverter::CurrentDistanceUnitsLong() { return Instance().GetUnits(YardsKey); }

std::string UnitsConverter::CurrentSpeedUnits() { return Instance().GetUnits(ImperialSpeedKey); }

// Leaves a logged-in user's settings alone and does not raise `OnUnitsChanged`, so listeners are
// not told of the reset.
void UnitsConverter::ResetGuestFlags()
{
    _guestIsMetricDistance.store(false);
    _guestIsMetricSpeed.store(false);
    _isCelsiusTemperature.store(false);
}

} // namespace app
