#pragma once

#include "engine/math/Color.h"

namespace accounts
{

/// The colours of the registration form's texts, rule texts and error frames.
namespace RegistrationColors
{

[[nodiscard]] inline engine::Color NormalTextColor() { return engine::Color::FromBytes(50, 50, 50, 180); }
[[nodiscard]] inline engine::Color CorrectPasswordRuleColor() { return engine::Color::FromBytes(96, 190, 109, 255); }
[[nodiscard]] inline engine::Color ErrorPasswordRuleColor() { return engine::Color::FromBytes(255, 152, 152, 255); }
/// The same as the normal text colour: a field in error is told by its frame.
[[nodiscard]] inline engine::Color ErrorTextColor() { return NormalTextColor(); }
[[nodiscard]] inline engine::Color ErrorFillColor() { return engine::Color::FromBytes(255, 152, 152, 180); }

} // namespace RegistrationColors

} // namespace accounts
