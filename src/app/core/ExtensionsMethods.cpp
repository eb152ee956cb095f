/*
 * Small stateless conversions and comparisons, plus setters that tie a text element to a
 * localisation key. Setters given a bare text element go through one helper that reuses its
 * LocalizedText or adds one, then hand the key on to that component. Both speed overloads multiply
 * by one shared factor, worked out anew at each call, so a change of unit or language counts from
 * the next call. The only state kept here is the random generator behind the RANDOM wind
 * direction.
 */
#include "app/core/ExtensionsMethods.h"

#include "app/localization/LocalizedText.h"
#include "app/settings/UnitsConverter.h"
#include "engine/math/Rounding.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <random>

namespace app
{

namespace
{

std::mt19937& RandomSource()
{
    // Seeded once, on the first call; later draws continue the same sequence. The generator is
    // shared without a lock.
    static std::mt19937 source{std::random_device{}()};
    return source;
}

float SpeedFactor()
{
    if (!UnitsConverter::Instance().IsKPHEnabled())
        return 1.0f;
    return LocalizationManager::CurrentLocalization() == LocalizationManager::Localization::Japanese
               ? UnitsConverter::MPH_TO_MPS
               : ExtensionsMethods::MILES_TO_KILOMETERS;
}

LocalizedText& LocalizedTextOf(engine::Text& text)
{
    if (auto* localized = text.GetComponent<LocalizedText>())
        return *localized;
    return *text.Owner().AddComponent<LocalizedText>();
}

} // namespace

void ExtensionsMethods::SetLocalizedText(engine::Text& text, std::string_view locKey)
{
    LocalizedTextOf(text).UpdateLocalization(locKey);
}

void ExtensionsMethods::SetLocalizedText(LocalizedText& locText, std::string_view locKey)
{
    locText.UpdateLocalization(locKey);
}

void ExtensionsMethods::SetLocalizedTextFormat(engine::Text& text, std::string_view locKey,
                                               std::vector<engine::FormatArg> args)
{
    LocalizedTextOf(text).UpdateLocalizationFormat(locKey, std::move(args));
}

void ExtensionsMethods::ResetLocalization(engine::Text& text)
{
    // Looks the component up directly, because the helper used by the setters would add one just
    // to reset it.
    if (auto* localized = text.GetComponent<LocalizedText>())
        localized->ResetLocalization();
}

bool ExtensionsMethods::NearEquals(float a, float b, int decimalPlaces)
{
    // Two places give a tolerance of 0.01, so 1.0 and 1.005 match while 1.0 and 1.02 do not. A NaN
    // on either side never matches.
    const float tolerance = 1.0f / std::pow(10.0f, static_cast<float>(decimalPlaces));
    return std::fabs(a - b) < tolerance;
}

bool ExtensionsMethods::NearEquals(const engine::Color& a, const engine::Color& b, int decimalPlaces)
{
    return NearEquals(a.r, b.r, decimalPlaces) && NearEquals(a.g, b.g, decimalPlaces) &&
           NearEquals(a.b, b.b, decimalPlaces) && NearEquals(a.a, b.a, decimalPlaces);
}

int ExtensionsMethods::GetDegrees(simulation::WeatherManager::WindDirection direction)
{
    using D = simulation::WeatherManager::WindDirection;
    switch (direction)
    {
    case D::EAST:
        return 0;
    case D::NORTH_EAST:
        return 45;
    case D::NORTH:
        return 90;
    case D::NORTH_WEST:
        return 135;
    case D::WEST:
        return 180;
    case D::SOUTH_WEST:
        return 225;
    case D::SOUTH_EAST:
        return 315;
    case D::RANDOM:
        // Both bounds are included, so the draw runs from 0 to 315 and can never give 360, which
        // would repeat east.
        return 45 * std::uniform_int_distribution<int>(0, 7)(RandomSource());
    case D::SOUTH:
    case D::NONE:
    default:
        return 270;
    }
}

bool ExtensionsMethods::IsEqualUpToSeconds(const engine::DateTime& date, const engine::DateTime& other)
{
    // Whole seconds of the difference, the fraction dropped toward zero.
    return (date.Ticks() - other.Ticks()) / engine::DateTime::kTicksPerSecond == 0;
}

std::optional<std::string> ExtensionsMethods::CheckNULL(std::optional<std::string> val)
{
    if (val && *val == "NULL")
        return std::string();
    return val;
}

float ExtensionsMethods::GetSpeed(float value) { return value * SpeedFactor(); }

int ExtensionsMethods::GetSpeed(int value)
{
    // With kilometres per hour on, 100 becomes 160.9344 and is returned as 161.
    return engine::rounding::RoundHalfEvenToInt(static_cast<float>(value) * SpeedFactor());
}

std::string ExtensionsMethods::ShowURL(std::string_view value)
{
#ifdef NDEBUG
    (void)value;
    return "Hide";
#else
    return std::string(value);
#endif
}

} // namespace app
