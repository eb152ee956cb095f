/*
 * Checks profile names with one forward scan and a trim that allocates nothing, and turns the
 * first broken rule into a message key.
 */
#include "accounts/screens/profiles/ProfileNameRule.h"

namespace accounts
{

namespace
{

// The bytes of a non-ASCII UTF-8 letter lie outside all three ranges, so accented letters are
// refused.
[[nodiscard]] bool IsAsciiLetterOrDigit(const char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

[[nodiscard]] bool IsBlank(const char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

} // namespace

bool ProfileNameRule::MatchesExpression(const std::string_view name)
{
    // Each group is one letter or digit and at most one dot after it.
    bool previousWasDot = true; // a dot may not open the name
    // "a.b" and "ab." pass, while ".ab" and "a..b" stop at the dot that follows no letter or
    // digit.
    for (const char c : name)
    {
        if (IsAsciiLetterOrDigit(c))
            previousWasDot = false;
        else if (c == '.' && !previousWasDot)
            previousWasDot = true;
        else
            return false;
    }
    return !name.empty();
}

std::string_view ProfileNameRule::Trim(std::string_view text)
{
    // The result points into the caller's text and must not outlive it.
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool ProfileNameRule::IsValid(const std::string_view name)
{
    return MatchesExpression(name) && Trim(name).size() >= MinimalCharactersCount;
}

std::string_view ProfileNameRule::ErrorKey(const std::string_view name)
{
    if (name.find('@') != std::string_view::npos)
        return AtSignError;
    if (Trim(name).size() < MinimalCharactersCount)
        return ProfileNameLess6;
    if (!MatchesExpression(name))
        return ProfileNameLetters;
    return {};
}

} // namespace accounts
