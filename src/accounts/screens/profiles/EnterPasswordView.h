#pragma once

#include "app/screens/UIScreen.h"
#include "data/web/AuthenticateCallback.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

#include <string>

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

/// The password prompt of a sub user that may not switch without one: its sign-in runs quietly
/// beside the master's login and, on success, makes it the active user.
class EnterPasswordView : public app::UIScreen
{
  public:
    static constexpr float kExpandFactor = 1.1f;
    static constexpr float kExpandSeconds = 0.42f;
    static constexpr float kExpandSecondarySeconds = 0.08f;
    static constexpr float kCloseDelaySeconds = 0.5f;

    engine::Ref<engine::Button> _loginButton;
    engine::Ref<engine::Button> _forgotPasswordButton;
    engine::Ref<engine::InputField> _passwordField;
    engine::Ref<engine::Toggle> _rememberPasswordToggle;
    engine::Ref<engine::SceneObject> _waitPanel;
    engine::Ref<engine::Text> _errorText;
    engine::Ref<engine::Text> _titleText;

    void EnterPasswordFor(const std::string& nickName);
    void OnLoginClick();
    void AutoLoginUser(const std::string& nickName);
    void OnForgotPasswordClick();
    void LoginManager_OnQuietUserReady(data::User* user);
    void LoginManager_OnQuietUserNotReady(const data::AuthenticateCallbackError& error);
    engine::Routine WaitAndHide();

    void Show() override;
    void Hide() override;

    [[nodiscard]] const std::string& NickName() const { return _nickName; }
    [[nodiscard]] bool IsWaiting() const { return _quietReady != 0; }

    /// Builds the prompt, hidden, under `parent` (a screen of the navigator there).
    static EnterPasswordView& Build(engine::SceneObject& parent);

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void Subscribe();
    void Unsubscribe();
    void ShowWait(bool show);

    std::string _nickName;
    engine::SubscriptionId _quietReady = 0;
    engine::SubscriptionId _quietNotReady = 0;
};

} // namespace accounts
