#pragma once

#include "accounts/screens/login/AccountRegisterHandler.h"
#include "app/screens/UIScreen.h"
#include "data/web/AuthenticateCallback.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine
{
class Button;
class Image;
class InputField;
class SceneObject;
class Text;
class Toggle;
} // namespace engine

namespace app
{
class InputFieldFocusModifier;
class ShowHideSlideAnimationController;
} // namespace app

namespace accounts
{

/// The main menu's login screen: user name, password, remember-me, the error text and a loading
/// panel while a sign-in runs. It signs in through `LoginManager` and follows its login events; a
/// failed sign-in brings the form back with the inputs in red. Closing it without a login makes
/// the application a guest until `LogOut`.
///
/// The steps after a login that belong to other screens come in as hooks, set by the menu's
/// composition: the profile-name dialog for a master that signed in with an e-mail address, the
/// profile selection, and the in-app registration.
class LoginScreenView final : public engine::Cloneable<LoginScreenView, app::UIScreen>
{
  public:
    static constexpr std::string_view NoNetwork = "CreateAccount_NoInternet";
    static constexpr std::string_view BlankData = "CreateAccount_UsernameEmpty";
    static constexpr std::string_view CredentialsFailed = "CreateAccount_UsernameInvalid";
    static constexpr std::string_view UserNotInDB = "CreateAccount_UsernameNotMatch";
    /// Seconds the form takes to slide in or out.
    static constexpr float kSlideSeconds = 0.5f;
    /// The inputs' background while a login error shows: pure red at half opacity.
    static constexpr engine::Color kErrorInputColor{1.0f, 0.0f, 0.0f, 0.5f};

    /// Builds the screen, hidden, under `parent` (the menu's canvas, before its screen controller wakes).
    static LoginScreenView& Build(engine::SceneObject& parent);

    LoginScreenView() = default;
    LoginScreenView(const LoginScreenView& other);
    ~LoginScreenView() override;

    /// Called once by the composition root right after it showed the screen as the first one.
    void Init();

    void Show() override;
    void Hide() override;
    void Submit();
    void ForgotPassword();
    void CreateAccount();
    void ShowMasterAccountHint(bool show);
    void UpdateRememberMeToggle(bool on);
    void ShowHideAnimation(bool show, float duration);
    /// Logs out: the form comes back empty, then the login state, the synchronisations and the
    /// web request queue are reset and remember-me is switched off.
    void LogOut();

    /// Shows (`error`) or clears the error: the inputs' background, the feedback text from `key`.
    void AuthenticationError(bool error, std::string_view key);

    /// The profile-name step after a master login: given the name and password, calls `done` when it ends.
    using ProfileNameStep =
        std::function<void(const std::string& name, const std::string& password, std::function<void()> done)>;
    ProfileNameStep profileNameStep;
    /// Runs after the profile-name step: shows the profile selection when it is enabled.
    std::function<void()> profileSelectionStep;
    /// The in-app registration; it calls back with the new account's name and password.
    using RegistrationStart = std::function<void(std::function<void(std::string, std::string)> created)>;
    RegistrationStart registrationStart;

    // Set by `Build`.
    engine::Ref<engine::InputField> _userNameInput;
    engine::Ref<engine::InputField> _passwordInput;
    /// Keep each field's placeholder in step with its focus.
    engine::Ref<app::InputFieldFocusModifier> _userNameFocus;
    engine::Ref<app::InputFieldFocusModifier> _passwordFocus;
    engine::Ref<engine::Toggle> _rememberMeToggle;
    engine::Ref<engine::Text> _feedbackText;
    engine::Ref<engine::SceneObject> _loadingPanel;
    engine::Ref<engine::SceneObject> _accountHintObject;
    engine::Ref<engine::Button> _accountHintButton;
    engine::Ref<engine::Button> _accountHintCloseButton;
    engine::Ref<engine::Button> _submitButton;
    engine::Ref<engine::Button> _forgotPasswordButton;
    engine::Ref<engine::Button> _createAccountButton;
    engine::Ref<engine::Button> _continueAsGuestButton;
    engine::Ref<app::ShowHideSlideAnimationController> _slideAnimation;

    /// The name and password of the last submission.
    [[nodiscard]] const std::string& UserName() const { return _userName; }

  protected:
    void OnDestroy() override;

  private:
    void Listen();
    void StopListening();
    void OnStartAuthProcess(const std::string& nickName);
    void OnUserLogInFail(data::AuthErrorCode code, const std::string& message);
    void OnUserLogInComplete();
    void OnPasswordSubmitted(const std::string& text);
    void SetInputsColor(engine::Color color);

    engine::Color _inputsNormalColor;
    std::string _userName;
    std::string _password;
    bool _justLaunched = true;
    std::unique_ptr<AccountRegisterHandler> _accountRegisterHandler;
    engine::SubscriptionId _startListener = 0;
    engine::SubscriptionId _completeListener = 0;
    engine::SubscriptionId _failListener = 0;
    bool _listening = false;
};

} // namespace accounts
