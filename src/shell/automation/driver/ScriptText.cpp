/*
 * Prepares script text for failure messages and reads the numbers in command arguments. Quote
 * first cuts the text by characters and then passes the kept part to EscapeControls, so an escape
 * is never cut in half. The parsers give a value only when the whole text is a number within its
 * range. OptionalSeconds builds on ParseSeconds and turns its empty result into a ScriptError that
 * quotes the word.
 */
#include "shell/automation/driver/ScriptText.h"

#include "shell/automation/driver/ScriptError.h"

#include <charconv>
#include <cmath>

namespace app::automation
{

namespace
{

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7f; }

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The byte 0x1b has the high half 1 and the low half 11, so it is written as "\x1b".
void AppendEscaped(std::string& out, unsigned char c)
{
    switch (c)
    {
    case '\t':
        out += "\\t";
        return;
    case '\r':
        out += "\\r";
        return;
    case '\n':
        out += "\\n";
        return;
    default:
        break;
    }
    constexpr char kHex[] = "0123456789abcdef";
    out += "\\x";
    out += kHex[c >> 4];
    out += kHex[c & 0x0F];
}

} // namespace

std::string ScriptText::EscapeControls(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text)
    {
        // As an unsigned value a UTF-8 byte such as 0xC3 is 195, well above the control range, and
        // passes unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (IsControl(byte))
            AppendEscaped(out, byte);
        else
            out += c;
    }
    return out;
}

std::string ScriptText::Quote(std::string_view text)
{
    // Find where the allowed number of characters ends; a character's continuation bytes stay with it.
    std::size_t end = 0;
    for (std::size_t characters = 0; end < text.size(); ++characters)
    {
        // Tested before the next character is taken, so a text of exactly the limit ends the loop
        // at its end and gets no "...".
        if (characters == kMaxQuotedCharacters)
            break;
        ++end;
        while (end < text.size() && IsContinuation(static_cast<unsigned char>(text[end])))
            ++end;
    }
    return "'" + EscapeControls(text.substr(0, end)) + (end < text.size() ? "...'" : "'");
}

std::optional<long long> ScriptText::ParseCount(std::string_view text, long long max)
{
    if (text.empty())
        return std::nullopt;
    long long value = 0;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value);
    // "5x" stops before the end, "-1" parses but is negative, and a number too large for long long
    // sets the error.
    if (error != std::errc{} || end != last || value < 0 || value > max)
        return std::nullopt;
    return value;
}

std::optional<float> ScriptText::ParseFloat(std::string_view text)
{
    // std::from_chars takes no leading '+'. A lone "+" becomes empty here and is refused below.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    float value = 0.0f;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value);
    // std::from_chars reads "inf" and "nan" as numbers, so they have to be turned away here.
    if (error != std::errc{} || end != last || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> ScriptText::ParseSeconds(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    double value = 0.0;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value);
    // The negated test also turns NaN away.
    if (error != std::errc{} || end != last || !(value >= 0.0 && value <= kMaxSeconds))
        return std::nullopt;
    return value;
}

double ScriptText::OptionalSeconds(const std::vector<std::string>& words, double fallback)
{
    if (words.size() > 1)
        throw ScriptError("needs '[SECONDS]'");
    if (words.empty())
        return fallback;
    const std::optional<double> parsed = ParseSeconds(words[0]);
    if (!parsed)
        throw ScriptError(Quote(words[0]) + " is not a number of seconds");
    return *parsed;
}

} // namespace app::automation
