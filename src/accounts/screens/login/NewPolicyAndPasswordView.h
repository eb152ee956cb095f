#pragma once

#include "app/screens/UIScreen.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <array>
#include <string>
#include <string_view>

namespace data
{
class WebServiceResponse;
}

namespace engine
{
class Button;
class Image;
class InputField;
class SceneObject;
class Text;
class Toggle;
} // namespace engine

namespace accounts
{

/// The screen a sign-in stops at when the account service asks for new terms of use or a new
/// password. The policy step accepts the privacy policy, the new-password step chooses a password
/// that meets `PasswordRules` and resumes the parked login with it; when the sign-in itself was
/// refused, the update-on-the-web step only points to the web shop's password page and ends the
/// login attempt. Every hide clears the fields, flags and listeners.
///
/// Addresses come from the settings "web.privacy_policy_url", "account.help_url" and the shop's
/// base "web.shop_url" (followed by "/updatepassword").
class NewPolicyAndPasswordView final : public engine::Cloneable<NewPolicyAndPasswordView, app::UIScreen>
{
  public:
    static constexpr std::string_view PasswordsMismatch = "CreteAccount_PasswordMismatch";

    /// Builds the screen, hidden, under `parent`; it opens itself (pushed) whenever a login
    /// process asks for the policy step.
    static NewPolicyAndPasswordView& Build(engine::SceneObject& parent);

    NewPolicyAndPasswordView() = default;
    NewPolicyAndPasswordView(const NewPolicyAndPasswordView& other);
    ~NewPolicyAndPasswordView() override;

    void Show() override;
    void Hide() override;
    void AddListeners();
    void RemoveListeners();
    void ShowPrivacy(bool on);
    void ShowCredentials(bool on);
    void ShowNoESN(bool on);
    void SetFixedName();
    void OnAgreeToggleChangeValue(bool on);
    void OpenPrivacyPolicy();
    void OnPrivacyNextButtonClick();
    void HandlePrivacyResponse(const data::WebServiceResponse& response);
    void OnProfileNameValueChanged(const std::string& text);
    void OnPasswordValueChanged(const std::string& text);
    void OnPasswordRetypeValueChanged(const std::string& text);
    void OnSubmitCredentialsButtonClick();
    void HandleSubmitCredentialsResponse(const data::WebServiceResponse& response);
    void OnHelpButtonClick();
    void OnUpdatePasswordButtonClick();
    void ClearInput();

    [[nodiscard]] static std::string PrivacyURL();
    [[nodiscard]] static std::string HelpURL();
    [[nodiscard]] static std::string UpdatePasswordURL();

    // Set by `Build`.
    engine::Ref<engine::SceneObject> _mainHolder;
    engine::Ref<engine::SceneObject> _privacyPolicyItems;
    engine::Ref<engine::SceneObject> _credentialsItems;
    engine::Ref<engine::SceneObject> _noESNItems;
    engine::Ref<engine::Toggle> _agreeToggle;
    engine::Ref<engine::Button> _privacyPolicyButton;
    engine::Ref<engine::Button> _privacyNextButton;
    engine::Ref<engine::Text> _policyErrorText;
    engine::Ref<engine::InputField> _profileNameInputField;
    engine::Ref<engine::InputField> _passwordInputField;
    engine::Ref<engine::SceneObject> _passwordError;
    engine::Ref<engine::InputField> _retypePasswordInputField;
    engine::Ref<engine::SceneObject> _passwordRetypeError;
    engine::Ref<engine::Button> _submitCredentialsButton;
    engine::Ref<engine::SceneObject> _passwordCheckBlock;
    /// The texts of the four rules, in the order of `PasswordRules`.
    std::array<engine::Ref<engine::Text>, 4> _ruleTexts;
    engine::Ref<engine::Text> _credentialsErrorText;
    engine::Ref<engine::Button> _helpButton;
    engine::Ref<engine::Button> _updatePasswordButton;

    [[nodiscard]] bool ProfileNameValid() const { return _profileNameValid; }
    [[nodiscard]] bool PasswordValid() const { return _passwordValid; }
    [[nodiscard]] bool PasswordRetypeValid() const { return _passwordRetypeValid; }

  protected:
    void OnDestroy() override;

  private:
    void ListenForPolicyStep();
    void SetSubmitEnabled(bool enabled);
    void CheckName(bool showError);
    void CheckPassword(bool showError);
    void CheckRetype(bool showError);
    void SetErrorText(std::string_view text);

    bool _profileNameValid = false;
    bool _passwordValid = false;
    bool _passwordRetypeValid = false;
    bool _listening = false;
    engine::SubscriptionId _policyStepListener = 0;
    /// Click and change listeners added by `AddListeners`, removed by `RemoveListeners`.
    std::vector<std::function<void()>> _removeListeners;
};

} // namespace accounts
