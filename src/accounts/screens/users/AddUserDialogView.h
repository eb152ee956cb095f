#pragma once

#include "accounts/UserDialogView.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

#include <functional>
#include <string>
#include <string_view>

namespace data
{
class User;
}

namespace engine
{
class Button;
class InputField;
class SceneObject;
class Text;
class Toggle;
} // namespace engine

namespace accounts
{

class CreateProfileNameView;

/// Adds a sub user by signing in with that account's name (or e-mail) and password, inside the
/// user list. An account entered by e-mail is then asked for a profile name.
class AddUserDialogView : public UserDialogView
{
  public:
    static constexpr std::string_view InternetNotAvailableText = "MAccounts_InternetNotAvailable";

    engine::Ref<engine::Button> _loginButton;
    engine::Ref<engine::Button> _forgotPasswordButton;
    engine::Ref<engine::Button> _signUpButton;
    engine::Ref<engine::Button> _closeButton;
    engine::Ref<engine::InputField> _userNameField;
    engine::Ref<engine::InputField> _passwordField;
    engine::Ref<engine::Toggle> _rememberPasswordToggle;
    engine::Ref<engine::Text> _errorText;
    engine::Ref<engine::SceneObject> _waitPanel;
    engine::Ref<CreateProfileNameView> _createProfileNameView;
    /// Opens the registration; the argument is true when the list was opened from the profile
    /// selection. Set by the screen that owns the registration.
    std::function<void(bool calledFromAddUser)> _startRegistration;

    void ShowAddNewUser(bool calledFromAddUser);
    void OnLoginClick();
    void OnForgotPasswordClick();
    void OnSignUpClick();
    void SignUp();
    void ShowWaitPanel(bool show);
    void ResetInputErrorColor();
    void FriendManager_OnAddFriend(data::User* user);
    void FriendManager_OnErrorAddFriend(const std::string& text);
    void UnsubscribeEvents();

    void Show() override;
    void Hide() override;

    [[nodiscard]] bool IsWaitingForFriend() const { return _addFriend != 0; }

    /// The member portal's forgotten-password page for the connected unit (the Japanese portal for
    /// a serial number ending in "JP").
    [[nodiscard]] static std::string ForgotPasswordUrl();

    /// Builds the dialog, hidden, under `parent` (the list's rows).
    static AddUserDialogView& Build(engine::SceneObject& parent);

  protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void SetError(const std::string& text);

    bool _calledFromAddUser = false;
    engine::ColorBlock _normalEmailColors;
    engine::ColorBlock _normalPasswordColors;
    engine::ColorBlock _errorInputColors;
    engine::SubscriptionId _addFriend = 0;
    engine::SubscriptionId _errorAddFriend = 0;
};

} // namespace accounts
