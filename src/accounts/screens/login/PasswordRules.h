#pragma once

#include "engine/math/Color.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace accounts
{

/// The four rules a new password must meet, each shown on the form by a text coloured by whether it
/// holds: an upper-case letter A to Z, a digit, one of # ? ! @ $ % ^ & * - , and at least 8
/// characters (code points, so a non-Latin letter counts once). Shared by the registration, the
/// password change and the forgotten-password forms.
struct PasswordRules
{
    bool firstRule = false;  ///< an upper-case letter A to Z
    bool secondRule = false; ///< a digit 0 to 9
    bool thirdRule = false;  ///< one of # ? ! @ $ % ^ & * -
    bool forthRule = false;  ///< at least 8 characters

    static constexpr std::string_view kSpecialCharacters = "#?!@$%^&*-";
    static constexpr int kMinimumLength = 8;
    static constexpr std::size_t kRuleCount = 4;
    /// The four results in the order above.
    using Results = std::array<bool, kRuleCount>;

    /// The rule colours of the forms (red, green, blue, alpha out of 255).
    static constexpr engine::Color CorrectPasswordRuleColor{96.0f / 255.0f, 190.0f / 255.0f, 109.0f / 255.0f, 1.0f};
    static constexpr engine::Color ErrorPasswordRuleColor{1.0f, 152.0f / 255.0f, 152.0f / 255.0f, 1.0f};
    static constexpr engine::Color NormalTextColor{50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 180.0f / 255.0f};
    static constexpr engine::Color ErrorFillColor{1.0f, 152.0f / 255.0f, 152.0f / 255.0f, 180.0f / 255.0f};

    [[nodiscard]] static PasswordRules Check(std::string_view password);
    [[nodiscard]] static bool AllHold(std::string_view password) { return Check(password).AllHold(); }
    [[nodiscard]] bool AllHold() const { return firstRule && secondRule && thirdRule && forthRule; }
    [[nodiscard]] Results Held() const { return {firstRule, secondRule, thirdRule, forthRule}; }
    /// The colour of a rule's text for its result.
    [[nodiscard]] static constexpr engine::Color RuleColor(bool holds)
    {
        return holds ? CorrectPasswordRuleColor : ErrorPasswordRuleColor;
    }
};

} // namespace accounts
