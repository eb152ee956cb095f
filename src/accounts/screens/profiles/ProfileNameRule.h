#pragma once

#include <string_view>

namespace accounts
{

/// The rule a profile name (nickname) follows on this device and on the account service: ASCII
/// letters and digits, each optionally followed by one dot (so no leading dot, no two dots in a
/// row, no blank, no "@"), and at least `MinimalCharactersCount` characters once trimmed.
///
/// The character rule is the expression `^([a-zA-Z0-9][.]{0,1})+$`, checked by a plain scan: a
/// backtracking matcher recurses once per character and would exhaust the stack on long input.
class ProfileNameRule
{
  public:
    static constexpr std::size_t MinimalCharactersCount = 6;

    static constexpr std::string_view AtSignError = "MAccounts_ProfileCannotContain";
    static constexpr std::string_view ProfileNameLess6 = "MAccounts_ProfileNameLess6";
    static constexpr std::string_view ProfileNameLetters = "MAccounts_ProfileNameLetters";

    ProfileNameRule() = delete;

    /// Whether the whole text matches the character rule (an empty text does not).
    [[nodiscard]] static bool MatchesExpression(std::string_view name);
    /// The text without leading and trailing blanks (space, tab, line breaks).
    [[nodiscard]] static std::string_view Trim(std::string_view text);
    /// The character rule holds and the trimmed text has at least `MinimalCharactersCount` characters.
    [[nodiscard]] static bool IsValid(std::string_view name);
    /// The localisation key of what is wrong with a new name, by precedence: an "@", then a length
    /// under six, then the character rule; empty when nothing is.
    [[nodiscard]] static std::string_view ErrorKey(std::string_view name);
};

} // namespace accounts
