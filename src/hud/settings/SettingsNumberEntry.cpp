/*
 * Converts between the number typed or shown in a field and the value stored in feet or
 * Fahrenheit. ParseEntry rewrites the text with a point for decimals and then parses it
 * independently of the culture; the other functions are plain conversions without state. No range
 * limit is applied here, so callers get the number as typed.
 */
#include "hud/settings/SettingsNumberEntry.h"

#include "engine/format/Culture.h"
#include "engine/format/Format.h"
#include "engine/format/NumberParser.h"

namespace hud::settings_number_entry
{

namespace
{

bool IsDecimalSeparator(std::string_view text, std::size_t at, const engine::Culture& culture)
{
    if (text[at] == '.')
        return true;
    const std::string& own = culture.Number().decimalSeparator;
    // An empty separator would match at every position, so it is ruled out first.
    return !own.empty() && text.substr(at, own.size()) == own;
}

} // namespace

std::optional<double> ParseEntry(std::string_view text, const engine::Culture& culture)
{
    // Written out with the point, so that "1,5" reads as one and a half where the comma is the
    // culture's decimal separator, and the group separator never swallows a decimal point.
    std::string normalised;
    bool separatorSeen = false;
    for (std::size_t i = 0; i < text.size();)
    {
        if (IsDecimalSeparator(text, i, culture))
        {
            // A second separator makes the entry unreadable: with a decimal comma, "1.234,5" gives
            // nullopt.
            if (separatorSeen)
                return std::nullopt;
            separatorSeen = true;
            normalised += '.';
            // The culture's separator may be longer than one char, so its full length is skipped.
            i += text[i] == '.' ? 1 : culture.Number().decimalSeparator.size();
            continue;
        }
        normalised += text[i];
        ++i;
    }
    if (normalised == "." || normalised == "-.")
        return std::nullopt;
    return engine::number_parse::ParseDouble(normalised, engine::Culture::Invariant());
}

double AltitudeToStored(double shown, bool metric) { return metric ? shown / kMetresPerFoot : shown; }

double AltitudeToShown(double feet, bool metric) { return metric ? feet * kMetresPerFoot : feet; }

// 20 Celsius is stored as 20 * 1.8 + 32 = 68 Fahrenheit.
double TemperatureToStored(double shown, bool celsius) { return celsius ? shown * 1.8 + 32.0 : shown; }

double TemperatureToShown(double fahrenheit, bool celsius) { return celsius ? (fahrenheit - 32.0) / 1.8 : fahrenheit; }

std::string ShowWhole(double value) { return engine::Format("{0:F0}", value); }

} // namespace hud::settings_number_entry
