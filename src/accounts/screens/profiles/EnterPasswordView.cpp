/*
 * Signs a user in through LoginManager's quiet login and then makes that user active.
 * EnterPasswordFor prepares the prompt for a nickname and OnLoginClick sends the typed password,
 * while AutoLoginUser tries the same with a session instead. Both routes subscribe to the two
 * quiet events and show the wait panel before they call the login manager. A ready user with the
 * expected nickname is activated and the screen goes back after a short delay; a failure is
 * written to the error text and the prompt stays open for another try.
 */
#include "accounts/screens/profiles/EnterPasswordView.h"

#include "accounts/LoginManager.h"
#include "accounts/screens/AccountTexts.h"
#include "accounts/screens/users/AccountFormWidgets.h"
#include "accounts/screens/users/AddUserDialogView.h"
#include "app/network/SystemBrowser.h"
#include "app/screens/ScreenController.h"
#include "app/screens/ShowHideExpandAnimationController.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "data/User.h"
#include "engine/routine/Waits.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace accounts
{

namespace
{

namespace ui = app::ShellWidgets;
namespace form = AccountFormWidgets;

} // namespace

EnterPasswordView& EnterPasswordView::Build(engine::SceneObject& parent)
{
    engine::Image& scrim = ui::Panel("EnterPasswordView", parent, {0.0f, 0.0f, 0.0f, 0.55f});
    ui::Stretch(scrim.Owner());
    // Built switched off, so the component wakes once its references are set.
    scrim.Owner().SetActive(false);
    auto* view = scrim.Owner().AddComponent<EnterPasswordView>();
    engine::Image& card = form::Card(scrim.Owner(), "Card", {560.0f, 360.0f});
    view->_titleText = &form::Title(card.Owner(), "MAccounts_EnterPassword");
    engine::Button& close = ui::FlatButton("CloseButton", card.Owner(), "X", {48.0f, 48.0f}, false);
    ui::Place(close.Owner(), {1.0f, 1.0f}, {-20.0f, -18.0f}, {48.0f, 48.0f});
    view->AddBackButton(&close.Owner());
    view->_passwordField =
        &form::Field(card.Owner(), "PasswordInput", "MAccounts_Password", {32.0f, -84.0f}, {496.0f, 52.0f}, true);
    view->_rememberPasswordToggle =
        &form::Switch(card.Owner(), "RememberToggle", "MAccounts_SwitchWithoutPasswordNextTime", {32.0f, -150.0f});
    view->_errorText = &form::ErrorText(card.Owner(), {32.0f, -190.0f}, 496.0f);
    engine::Button& forgot =
        ui::LocalizedButton("ForgotPasswordButton", card.Owner(), "MAccounts_ForgotPassword", {220.0f, 52.0f}, false);
    ui::Place(forgot.Owner(), {0.0f, 0.0f}, {32.0f, 28.0f}, {220.0f, 52.0f});
    view->_forgotPasswordButton = &forgot;
    engine::Button& login =
        ui::LocalizedButton("LoginButton", card.Owner(), "MAccounts_SignIn", {220.0f, 52.0f}, true);
    ui::Place(login.Owner(), {1.0f, 0.0f}, {-32.0f, 28.0f}, {220.0f, 52.0f});
    view->_loginButton = &login;
    view->_waitPanel = &form::WaitPanel(card.Owner());
    // Added to the scrim because Show and Hide look it up on their own object; the panel it
    // animates is the card.
    auto* expand = scrim.Owner().AddComponent<app::ShowHideExpandAnimationController>();
    expand->_panel = card.Owner().GetComponent<engine::RectTransform>();
    scrim.Owner().SetActive(false);
    return *view;
}

void EnterPasswordView::Awake()
{
    if (engine::Button* button = _loginButton.Get())
        form::Wire(*button, this, &EnterPasswordView::OnLoginClick);
    if (engine::Button* button = _forgotPasswordButton.Get())
        form::Wire(*button, this, &EnterPasswordView::OnForgotPasswordClick);
}

void EnterPasswordView::OnDestroy() { Unsubscribe(); }

// Prepares the prompt but neither opens it nor signs in. The field and the switch are reset so
// that nothing entered for the previous user carries over to this one.
void EnterPasswordView::EnterPasswordFor(const std::string& nickName)
{
    if (engine::Text* error = _errorText.Get())
        error->text.clear();
    _nickName = nickName;
    if (engine::Text* title = _titleText.Get())
        AccountTexts::ShowKey(*title, "MAccounts_PasswordOf", {nickName});
    if (engine::InputField* field = _passwordField.Get())
        field->SetText("");
    if (engine::Toggle* remember = _rememberPasswordToggle.Get())
        remember->SetIsOn(false);
}

void EnterPasswordView::OnLoginClick()
{
    if (engine::Text* error = _errorText.Get())
        error->text.clear();
    engine::InputField* field = _passwordField.Get();
    if (field == nullptr || field->GetText().empty())
        return;
    // Subscribed and waiting before the calls below, since an answer raised inside them has to
    // find the listeners, and its handler closes the panel again.
    Subscribe();
    ShowWait(true);
    const engine::Toggle* remember = _rememberPasswordToggle.Get();
    LoginManager::RememberUserForAutoSwitch(_nickName, remember != nullptr && remember->IsOn());
    LoginManager::AuthenticateSubUser(_nickName, field->GetText());
}

// The route without a typed password: it skips the title, the field and the switch, and its result
// arrives through the same two events.
void EnterPasswordView::AutoLoginUser(const std::string& nickName)
{
    _nickName = nickName;
    Subscribe();
    ShowWait(true);
    LoginManager::AuthenticateUserUsingSession(nickName, false, false);
}

void EnterPasswordView::LoginManager_OnQuietUserReady(data::User* user)
{
    // The event may concern another quiet login. While waiting for "Ben", a ready "Mia" is ignored
    // and the subscriptions stay in place for Ben's answer.
    if (user == nullptr || user->NickName != _nickName)
        return;
    // Listening ends before the activation, so IsWaiting is already false while the wait panel
    // stays up for the closing delay.
    Unsubscribe();
    LoginManager::ActivateUser(_nickName, false);
    StartRoutine(WaitAndHide());
}

engine::Routine EnterPasswordView::WaitAndHide()
{
    // The delay is 0.5 seconds. The panel is then switched off before going back, so it is not
    // still showing when the prompt opens next.
    co_await engine::WaitForSecondsRealtime(kCloseDelaySeconds);
    ShowWait(false);
    if (app::ScreenController* screens = app::ScreenController::Instance())
        screens->Back();
}

void EnterPasswordView::LoginManager_OnQuietUserNotReady(const data::AuthenticateCallbackError& error)
{
    ShowWait(false);
    if (engine::Text* text = _errorText.Get())
        text->text = error.ErrorMessage.empty() ? std::string(data::AuthErrorCodeName(error.ErrorCode)) : error.ErrorMessage;
    Unsubscribe();
}

void EnterPasswordView::OnForgotPasswordClick() { app::SystemBrowser::OpenUrl(AddUserDialogView::ForgotPasswordUrl()); }

void EnterPasswordView::Subscribe()
{
    // Keeps at most one pair of listeners: signing in again replaces the earlier pair instead of
    // adding a second, which would handle each event twice.
    Unsubscribe();
    const engine::Ref<EnterPasswordView> self(this);
    _quietReady = LoginManager::OnQuietUserReady.Subscribe(
        [self](data::User* user)
        {
            if (EnterPasswordView* live = self.Get())
                live->LoginManager_OnQuietUserReady(user);
        });
    _quietNotReady = LoginManager::OnQuietUserNotReady.Subscribe(
        [self](const data::AuthenticateCallbackError& error)
        {
            if (EnterPasswordView* live = self.Get())
                live->LoginManager_OnQuietUserNotReady(error);
        });
}

void EnterPasswordView::Unsubscribe()
{
    if (_quietReady != 0)
        LoginManager::OnQuietUserReady.Unsubscribe(_quietReady);
    if (_quietNotReady != 0)
        LoginManager::OnQuietUserNotReady.Unsubscribe(_quietNotReady);
    // Zero stands for not subscribed; IsWaiting reads _quietReady this way, and a repeated call
    // finds nothing to remove.
    _quietReady = 0;
    _quietNotReady = 0;
}

void EnterPasswordView::ShowWait(const bool show)
{
    if (engine::SceneObject* wait = _waitPanel.Get())
        wait->SetActive(show);
}

void EnterPasswordView::Show()
{
    app::UIScreen::Show();
    // Without the controller the screen still opens, just without the animation; Hide follows the
    // same rule and starts the closing animation before the base class hides the screen.
    if (auto* expand = Owner().GetComponent<app::ShowHideExpandAnimationController>())
        expand->ExpandFromCentreShow(true, kExpandFactor, kExpandSeconds, kExpandSecondarySeconds);
}

void EnterPasswordView::Hide()
{
    if (auto* expand = Owner().GetComponent<app::ShowHideExpandAnimationController>())
        expand->ExpandFromCentreShow(false, kExpandFactor, kExpandSeconds, kExpandSecondarySeconds);
    app::UIScreen::Hide();
}

} // namespace accounts
