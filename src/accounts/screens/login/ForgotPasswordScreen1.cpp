/*
 * Checks the address typed for a password reset and switches the form's error state. CheckErrors
 * takes the old error away before it tests the trimmed text; on a bad address it shows the frame,
 * colours its images and hands a text key to ShowError. ResetScreen clears both the error and the
 * input. The widget references are optional: a missing one is skipped, and a missing input field
 * counts as an empty address.
 */
#include "accounts/screens/login/ForgotPasswordScreen1.h"

#include "accounts/screens/login/PasswordRules.h"
#include "app/core/ExtensionsMethods.h"
#include "app/security/Validator.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

#include <string>

namespace accounts
{

namespace
{

std::string Trimmed(std::string_view text)
{
    constexpr std::string_view kBlanks = " \t\r\n\f\v";
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(kBlanks) - first + 1));
}

} // namespace

ForgotPasswordScreen1::ForgotPasswordScreen1(const ForgotPasswordScreen1& other)
    : Cloneable(other), ResetPasswordEmail(other.ResetPasswordEmail), _resetPasswordError(other._resetPasswordError),
      _resetPasswordCaption(other._resetPasswordCaption), _resetPasswordText(other._resetPasswordText),
      _errorLabel(other._errorLabel)
{
}

bool ForgotPasswordScreen1::CheckErrors()
{
    DisableErrors();
    const std::string address = Trimmed(ResetPasswordEmail ? ResetPasswordEmail->GetText() : std::string());
    if (!address.empty() && app::Validator::EmailIsValid(address))
        return false;
    if (engine::SceneObject* frame = _resetPasswordError.Get())
    {
        frame->SetActive(true);
        for (engine::Image* image : frame->GetComponentsInChildren<engine::Image>(true))
            image->color = PasswordRules::ErrorFillColor;
    }
    // The error text colour of the forms is the normal text colour.
    for (const auto& text : {_resetPasswordCaption, _resetPasswordText})
        if (engine::Text* live = text.Get())
            live->color = PasswordRules::NormalTextColor;
    ShowError(WrongEmailErrorText);
    return true;
}

void ForgotPasswordScreen1::DisableErrors()
{
    // Hiding the frame is enough: the fill colour stays on its images until the next error sets it
    // again.
    if (engine::SceneObject* frame = _resetPasswordError.Get())
        frame->SetActive(false);
    for (const auto& text : {_resetPasswordCaption, _resetPasswordText})
        if (engine::Text* live = text.Get())
            live->color = PasswordRules::NormalTextColor;
    if (engine::Text* label = _errorLabel.Get())
        label->Owner().SetActive(false);
}

void ForgotPasswordScreen1::ShowError(std::string_view key)
{
    if (engine::Text* label = _errorLabel.Get())
    {
        label->Owner().SetActive(true);
        app::ExtensionsMethods::SetLocalizedText(*label, key);
    }
}

void ForgotPasswordScreen1::ResetScreen()
{
    DisableErrors();
    ClearInputs();
}

void ForgotPasswordScreen1::ClearInputs()
{
    // Set without notifying, so that listeners of the field do not take the reset for typing.
    if (engine::InputField* field = ResetPasswordEmail.Get())
        field->SetTextWithoutNotify("");
}

} // namespace accounts
