#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app::automation
{

/// How script failures quote what the script said, and how command arguments are read.
/// A script line may hold anything (binary junk, terminal escapes, megabytes without a line
/// break), so a message quotes only the start of it and never passes a control byte on to the
/// terminal that shows it.
class ScriptText
{
  public:
    ScriptText() = delete;

    /// Characters of script text a message quotes at most.
    static constexpr std::size_t kMaxQuotedCharacters = 200;
    /// The longest duration a command accepts: one day.
    static constexpr double kMaxSeconds = 86400.0;

    /// `text` between single quotes: at most `kMaxQuotedCharacters` characters (UTF-8 sequences
    /// count as one and are never cut), then "..." when there was more; control bytes escaped.
    [[nodiscard]] static std::string Quote(std::string_view text);
    /// Every control byte (below 0x20, and 0x7f) as "\t", "\r", "\n" or "\xNN"; all else unchanged.
    [[nodiscard]] static std::string EscapeControls(std::string_view text);

    /// A whole number from 0 to `max`; nothing for any other text ("1e3", "+5", "-1", "5x").
    [[nodiscard]] static std::optional<long long> ParseCount(std::string_view text, long long max);
    /// A finite decimal number (a leading '+' allowed); nothing for "inf", "nan" or a number
    /// beyond the float range.
    [[nodiscard]] static std::optional<float> ParseFloat(std::string_view text);
    /// A number of seconds from 0 to `kMaxSeconds`.
    [[nodiscard]] static std::optional<double> ParseSeconds(std::string_view text);
    /// The optional "[SECONDS]" argument of a waiting command: `fallback` without words, the
    /// number of seconds of one word; throws ScriptError for anything else.
    [[nodiscard]] static double OptionalSeconds(const std::vector<std::string>& words, double fallback);
};

} // namespace app::automation
