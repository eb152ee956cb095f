/*
 * Tests a password against the four rules in one pass over its code points, without stopping at
 * the first failure.
 */
#include "accounts/screens/login/PasswordRules.h"

#include "engine/ui/TextMetrics.h"

namespace accounts
{

PasswordRules PasswordRules::Check(std::string_view password)
{
    PasswordRules rules;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < password.size();)
    {
        const char32_t c = engine::TextMetrics::NextCodepoint(password, i);
        ++characters;
        rules.firstRule = rules.firstRule || (c >= U'A' && c <= U'Z');
        rules.secondRule = rules.secondRule || (c >= U'0' && c <= U'9');
        // The range test must precede the cast: cut to one byte, U+0123 would become 0x23, which
        // is the listed '#'.
        rules.thirdRule = rules.thirdRule || (c < 0x80 && kSpecialCharacters.find(static_cast<char>(c)) !=
                                                               std::string_view::npos);
    }
    rules.forthRule = characters >= static_cast<std::size_t>(kMinimumLength);
    return rules;
}

} // namespace accounts
