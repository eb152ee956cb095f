#pragma once

#include "engine/format/DateTime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace data
{

/// The one text form of every stored value, both ways. The readers throw `FormatException` with
/// the text that failed ("Couldn't parse int: 'abc'"); the writers are culture-free ("." as decimal
/// point, no digit grouping, colons in times).
class StringParsing
{
  public:
    StringParsing() = delete;

    /// Decimal integers with an optional sign and surrounding white space.
    [[nodiscard]] static std::int32_t ParseInt(std::string_view text);
    [[nodiscard]] static std::int16_t ParseShort(std::string_view text);
    [[nodiscard]] static std::int64_t ParseLong(std::string_view text);
    /// "True" or "False" in any letter case, with surrounding white space.
    [[nodiscard]] static bool ParseBool(std::string_view text);
    /// The written form "yyyy-MM-dd HH:mm:ss" and the usual ISO and invariant date forms.
    [[nodiscard]] static engine::DateTime ParseDateTime(std::string_view text);
    /// Sign, decimal point and exponent; "," is a group separator and skipped ("1,2.5" is 12.5).
    [[nodiscard]] static float ParseFloat(std::string_view text);
    [[nodiscard]] static double ParseDouble(std::string_view text);
    /// As ParseFloat, but a text that does not read gives nothing instead of an error.
    [[nodiscard]] static std::optional<float> ParseNullableFloat(std::string_view text);

    /// At most 7 significant digits; exponent form ("1E-05") below 1E-04 and from 1E+07.
    [[nodiscard]] static std::string FormatFloat(float value);
    /// At most 15 significant digits; exponent form below 1E-04 and from 1E+15.
    [[nodiscard]] static std::string FormatDouble(double value);
    /// "yyyy-MM-dd HH:mm:ss" whatever the culture.
    [[nodiscard]] static std::string FormatDateTime(const engine::DateTime& value);
};

} // namespace data
