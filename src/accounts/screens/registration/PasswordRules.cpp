/*
 * Runs a password through four compiled patterns, so that Check gives one result per rule, AllHold
 * reduces these to a single answer and RuleColor turns one into a text colour.
 */
#include "accounts/screens/registration/PasswordRules.h"

#include "accounts/screens/registration/RegistrationColors.h"
#include "app/security/Validator.h"

namespace accounts
{

namespace
{

// The patterns are built once, on the first call. Their order decides which result belongs to
// which rule, and raising kRuleCount without adding a pattern would leave a null pointer for Check
// to dereference.
const std::array<const app::Pcre2Pattern*, PasswordRules::kRuleCount>& Patterns()
{
    static const app::Pcre2Pattern first(PasswordRules::_firstRule, false);
    static const app::Pcre2Pattern second(PasswordRules::_secondRule, false);
    static const app::Pcre2Pattern third(PasswordRules::_thirdRule, false);
    static const app::Pcre2Pattern forth(PasswordRules::_forthRule, false);
    static const std::array<const app::Pcre2Pattern*, PasswordRules::kRuleCount> patterns{&first, &second, &third,
                                                                                          &forth};
    return patterns;
}

} // namespace

// "Abcdefg1" gives true, true, false, true: only the third rule fails.
PasswordRules::Results PasswordRules::Check(std::string_view password)
{
    Results results{};
    for (std::size_t i = 0; i < kRuleCount; ++i)
        results[i] = Patterns()[i]->IsMatch(password);
    return results;
}

bool PasswordRules::AllHold(std::string_view password)
{
    for (const bool holds : Check(password))
        if (!holds)
            return false;
    return true;
}

engine::Color PasswordRules::RuleColor(bool holds)
{
    return holds ? RegistrationColors::CorrectPasswordRuleColor() : RegistrationColors::ErrorPasswordRuleColor();
}

} // namespace accounts
