#pragma once

#include "engine/format/Culture.h"
#include "engine/format/FormatArg.h"
#include "engine/format/FormatError.h"

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine
{

/// Culture and rounding rule for one formatting call.
struct FormatOptions
{
    /// nullptr: the current culture at the time of the call.
    const Culture* culture = nullptr;
    MidpointRounding rounding = MidpointRounding::AwayFromZero;

    [[nodiscard]] const Culture& CultureOrCurrent() const { return culture != nullptr ? *culture : Culture::Current(); }
    [[nodiscard]] static FormatOptions Invariant() { return {&Culture::Invariant(), MidpointRounding::AwayFromZero}; }
};

/// `text` with every occurrence of `from` replaced by `to`, left to right; an empty `from` changes nothing.
[[nodiscard]] std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

/// Composite formatting: "{index[,alignment][:format]}" items in the text are replaced by the
/// argument of that index written with the format (numbers: "F2", "N0", "P0", "0.000", ...;
/// dates: "d", "G", "yyyy-MM-dd", ...), padded with blanks to the alignment's width (right-aligned,
/// left-aligned when negative). "{{" and "}}" stand for braces. Without a format, numbers take
/// their default text (float "G7", double "G15", integers in full), flags "True"/"False", dates
/// "G". Throws `FormatError` for a malformed text or an index without argument; a text from
/// outside (a translation) is best formatted with `TryFormatWith`.
[[nodiscard]] std::string FormatWith(const FormatOptions& options, std::string_view format,
                                     std::span<const FormatArg> args);
/// Like FormatWith, but a malformed text comes back as nullopt instead of throwing.
[[nodiscard]] std::optional<std::string> TryFormatWith(const FormatOptions& options, std::string_view format,
                                                       std::span<const FormatArg> args);

/// `Format("{0:F1} yds", carry)`: the current culture, halves rounded away from zero.
template <typename... Args> [[nodiscard]] std::string Format(std::string_view format, const Args&... args)
{
    const FormatArg list[] = {FormatArg(args)..., FormatArg()};
    return FormatWith(FormatOptions{}, format, std::span<const FormatArg>(list, sizeof...(Args)));
}

/// `Format(options, "{0:F1}", value)` with an explicit culture or rounding rule.
template <typename... Args>
[[nodiscard]] std::string Format(const FormatOptions& options, std::string_view format, const Args&... args)
{
    const FormatArg list[] = {FormatArg(args)..., FormatArg()};
    return FormatWith(options, format, std::span<const FormatArg>(list, sizeof...(Args)));
}

/// `FormatInvariant("{0}", 1.5)` always writes "1.5".
template <typename... Args> [[nodiscard]] std::string FormatInvariant(std::string_view format, const Args&... args)
{
    return Format(FormatOptions::Invariant(), format, args...);
}

/// One value with one format ("F2", "0.0", "yyyy-MM-dd", or empty for the default text).
[[nodiscard]] std::string FormatValue(const FormatArg& value, std::string_view format,
                                      const FormatOptions& options = {});

/// The default text of a value in the current culture (float "G7", double "G15").
[[nodiscard]] std::string ToText(const FormatArg& value);
/// The default text in the invariant culture ("." as decimal point, no grouping).
[[nodiscard]] std::string ToInvariantText(const FormatArg& value);

} // namespace engine
