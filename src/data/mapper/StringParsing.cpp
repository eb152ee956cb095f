/*
 * Converts stored texts to typed values and back for the row mapper. The number and date readers
 * ask the engine's parsers for an optional result and turn an empty one into a `FormatException`
 * through `Fail`; the nullable float reader passes the empty result on instead. The writers use
 * fixed patterns with the invariant culture, so the user's language does not change what is
 * stored.
 */
#include "data/mapper/StringParsing.h"

#include "data/mapper/MapperErrors.h"
#include "engine/format/Culture.h"
#include "engine/format/DateFormatter.h"
#include "engine/format/NumberFormatter.h"
#include "engine/format/NumberParser.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace data
{

namespace
{

// Shared by `FormatDateTime` and `ParseDateTime`, so a change here affects how existing rows are
// read. The pattern ends at whole seconds, so any fraction of a second is lost on writing.
constexpr std::string_view kWrittenDateFormat = "yyyy'-'MM'-'dd HH':'mm':'ss";

[[noreturn]] void Fail(std::string_view kind, std::string_view text)
{
    throw FormatException("Couldn't parse " + std::string(kind) + ": '" + std::string(text) + "'");
}

std::string_view Trim(std::string_view text)
{
    // The character functions are undefined for negative values other than EOF, and bytes of
    // non-ASCII text can be negative as plain `char`; hence the cast.
    const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

std::int32_t StringParsing::ParseInt(std::string_view text)
{
    const std::optional<int> value = engine::number_parse::ParseInt32(text);
    if (!value)
        Fail("int", text);
    return *value;
}

std::int16_t StringParsing::ParseShort(std::string_view text)
{
    // Read as 64 bits and then checked against the 16-bit range, so "40000" fails instead of
    // wrapping to -25536 in the cast.
    const std::optional<std::int64_t> value = engine::number_parse::ParseInt64(text);
    if (!value || *value < std::numeric_limits<std::int16_t>::min() || *value > std::numeric_limits<std::int16_t>::max())
        Fail("short", text);
    return static_cast<std::int16_t>(*value);
}

std::int64_t StringParsing::ParseLong(std::string_view text)
{
    const std::optional<std::int64_t> value = engine::number_parse::ParseInt64(text);
    if (!value)
        Fail("long", text);
    return *value;
}

bool StringParsing::ParseBool(std::string_view text)
{
    const std::string_view trimmed = Trim(text);
    if (EqualsIgnoringCase(trimmed, "true"))
        return true;
    if (EqualsIgnoringCase(trimmed, "false"))
        return false;
    // The message quotes the text before trimming. `Fail` is `[[noreturn]]`, so no return value is
    // needed after it.
    Fail("bool", text);
}

engine::DateTime StringParsing::ParseDateTime(std::string_view text)
{
    const engine::Culture& invariant = engine::Culture::Invariant();
    // The written form is tried first, so the mapper's own texts do not depend on how the general
    // parser interprets them; that parser is the fallback for other forms.
    if (std::optional<engine::DateTime> exact = engine::date_format::ParseExact(text, kWrittenDateFormat, invariant))
        return *exact;
    if (std::optional<engine::DateTime> general = engine::date_format::Parse(text, invariant))
        return *general;
    Fail("DateTime", text);
}

float StringParsing::ParseFloat(std::string_view text)
{
    const std::optional<float> value = engine::number_parse::ParseFloat(text);
    if (!value)
        Fail("float", text);
    return *value;
}

double StringParsing::ParseDouble(std::string_view text)
{
    const std::optional<double> value = engine::number_parse::ParseDouble(text);
    if (!value)
        Fail("double", text);
    return *value;
}

std::optional<float> StringParsing::ParseNullableFloat(std::string_view text)
{
    // Without `Fail`, a text such as "abc" makes the mapper set the property to absent, where
    // `ParseFloat` would stop the load of the row.
    return engine::number_parse::ParseFloat(text);
}

std::string StringParsing::FormatFloat(float value)
{
    // Seven digits do not identify every float: 16777216 is written as "1.677722E+07" and reads
    // back as 16777220.
    return engine::number_format::Format(value, "G7", engine::Culture::Invariant());
}

std::string StringParsing::FormatDouble(double value)
{
    // Fifteen digits hide binary rounding noise, so the sum 0.1 + 0.2 is written as "0.3". Two
    // doubles that differ only beyond that get the same text.
    return engine::number_format::Format(value, "G15", engine::Culture::Invariant());
}

std::string StringParsing::FormatDateTime(const engine::DateTime& value)
{
    return engine::date_format::Format(value, kWrittenDateFormat, engine::Culture::Invariant());
}

} // namespace data
