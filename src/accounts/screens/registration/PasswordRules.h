#pragma once

#include "engine/math/Color.h"

#include <array>
#include <string_view>

namespace accounts
{

/// The four rules a new password must meet, each shown on the form as a text that turns
/// `CorrectPasswordRuleColor` while the rule holds and `ErrorPasswordRuleColor` while it does not.
/// Shared by the registration and the password-change screens.
class PasswordRules
{
  public:
    static constexpr std::size_t kRuleCount = 4;
    /// At least one upper-case letter A to Z.
    static constexpr std::string_view _firstRule = "^(?=.*[A-Z]).*";
    /// At least one digit.
    static constexpr std::string_view _secondRule = "^(?=.*[0-9]).*";
    /// At least one of # ? ! @ $ % ^ & * -.
    static constexpr std::string_view _thirdRule = "^(?=.*?[#?!@$%^&*-]).*";
    /// At least 8 characters.
    static constexpr std::string_view _forthRule = ".{8,}";

    using Results = std::array<bool, kRuleCount>;

    PasswordRules() = delete;

    /// Which of the four rules the password meets, in the order above.
    [[nodiscard]] static Results Check(std::string_view password);
    [[nodiscard]] static bool AllHold(std::string_view password);
    /// The colour of a rule's text for its result.
    [[nodiscard]] static engine::Color RuleColor(bool holds);
};

} // namespace accounts
