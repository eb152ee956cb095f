#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <string_view>

namespace engine
{
class InputField;
class SceneObject;
class Text;
} // namespace engine

namespace accounts
{

/// First page of the password-reset form: the e-mail address the reset message goes to, with its
/// error frame, caption, text and error label. The forgotten-password buttons open the member
/// portal instead; the page stands ready for an in-app reset.
class ForgotPasswordScreen1 final : public engine::Cloneable<ForgotPasswordScreen1>
{
  public:
    static constexpr std::string_view WrongEmailErrorText = "CreateAccount_ValidEmail";

    ForgotPasswordScreen1() = default;
    ForgotPasswordScreen1(const ForgotPasswordScreen1& other);

    engine::Ref<engine::InputField> ResetPasswordEmail;
    engine::Ref<engine::SceneObject> _resetPasswordError;
    engine::Ref<engine::Text> _resetPasswordCaption;
    engine::Ref<engine::Text> _resetPasswordText;
    engine::Ref<engine::Text> _errorLabel;

    /// True when the address is not acceptable (blank after trimming, or no valid e-mail
    /// address); the field is then put in error with "CreateAccount_ValidEmail".
    [[nodiscard]] bool CheckErrors();
    void DisableErrors();
    void ShowError(std::string_view key);
    void ResetScreen();
    void ClearInputs();
};

} // namespace accounts
