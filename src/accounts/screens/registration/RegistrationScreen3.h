#pragma once

#include "accounts/screens/registration/RegistrationForm.h"
#include "accounts/screens/registration/RegistrationWidgets.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class Button;
class Text;
class Toggle;
} // namespace engine

namespace accounts
{

/// Page 3 of the registration: profile name, password (with its four rules coloured while it is
/// typed), the retyped password and the terms. Continue is usable only while the name, the
/// password and the retyped password are all valid.
class RegistrationScreen3 : public engine::Cloneable<RegistrationScreen3>
{
  public:
    FormField ProfileNameInput;
    FormField RegistrationPassword;
    FormField RegistrationPasswordRetype;
    engine::Ref<engine::Toggle> TOS;
    engine::Ref<engine::SceneObject> _tosError;
    engine::Ref<engine::Text> _errorText;
    engine::Ref<engine::Button> _privacyPolicyButton;
    /// Both open the privacy-policy address.
    engine::Ref<engine::Button> _termsButton;
    /// Opens the terms reader (`OnTermsRequested`).
    engine::Ref<engine::Button> _readTermsButton;
    engine::Ref<engine::Button> _continueButton;
    engine::Ref<engine::Button> _backButton;
    /// The check block with the four rule texts, in the order of `PasswordRules`.
    engine::Ref<engine::SceneObject> _passwordCheckBlock;
    std::array<engine::Ref<engine::Text>, 4> _ruleTexts;

    /// The read-terms button's action: the screen opens the terms reader.
    std::function<void()> OnTermsRequested;

    [[nodiscard]] bool ProfileNameValid() const { return _profileNameValid; }
    [[nodiscard]] bool PasswordValid() const { return _passwordValid; }
    [[nodiscard]] bool PasswordRetypeValid() const { return _passwordRetypeValid; }

    void OnProfileNameValueChanged(const std::string& text);
    void OnPasswordValueChanged(const std::string& text);
    void OnPasswordRetypeValueChanged(const std::string& text);
    void OnTOSValueChanged(bool on);
    void OpenPrivacyPolicy();
    void SetTOSErrorMode(bool on);
    void SetProfileNameErrorMode(bool on);
    void SetPasswordErrorMode(bool on);
    void SetPasswordRetypeErrorMode(bool on);
    /// Puts the profile-name field in error and shows the message.
    void SetEmailError(const std::string& message);
    /// Clears every error; true (with the terms in error) only when the terms are not accepted.
    bool CheckErrors();
    void DisableErrors();
    void ClearScreen();
    /// Empties the fields and forgets the name and password flags.
    void ClearInput();
    void SetActiveUIElements(bool active);
    /// Page 3's part of the form.
    void FillForm(RegistrationForm& form) const;
    /// Focuses the profile-name field.
    void FocusProfileName();

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    [[nodiscard]] std::string TextOf(const FormField& field) const;
    void SetErrorText(const std::string& text);
    void SetContinue(bool usable);
    void ShowCheckBlock(bool shown);
    /// Runs the password's or the retyped password's check again and puts its field in error.
    void RecheckPasswords();
    void RecheckName();
    void Subscribe();
    void Unsubscribe();

    bool _profileNameValid = false;
    bool _passwordValid = false;
    bool _passwordRetypeValid = false;
    /// Ends each of the field, button and toggle listeners of the enabled page.
    std::vector<std::function<void()>> _listeners;
};

} // namespace accounts
