#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine
{
class Text;
}

namespace accounts
{

/// Second page of the password-reset form: the text telling that the reset message was sent.
class ForgotPasswordScreen2 final : public engine::Cloneable<ForgotPasswordScreen2>
{
  public:
    ForgotPasswordScreen2() = default;
    ForgotPasswordScreen2(const ForgotPasswordScreen2& other) : Cloneable(other), PasswordSentLabel(other.PasswordSentLabel) {}

    engine::Ref<engine::Text> PasswordSentLabel;
};

} // namespace accounts
