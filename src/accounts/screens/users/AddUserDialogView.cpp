/*
 * Signs a further account in from a small form inside the user list. A login click validates the
 * input, shows the wait panel, subscribes to FriendManager's two result events and then starts the
 * request; whichever event arrives takes the panel down and ends both subscriptions. Success
 * closes the dialog, after passing an account entered by e-mail on to the profile name view, while
 * failure leaves it open with the message. Build must store the control references before the
 * object is first activated, because Awake wires the clicks and records the normal field colours
 * from them.
 */
#include "accounts/screens/users/AddUserDialogView.h"

#include "accounts/FriendManager.h"
#include "accounts/LoginManager.h"
#include "accounts/screens/AccountTexts.h"
#include "accounts/screens/profiles/CreateProfileNameView.h"
#include "accounts/screens/users/AccountFormWidgets.h"
#include "accounts/screens/users/UserListView.h"
#include "app/log/AppLog.h"
#include "app/network/SystemBrowser.h"
#include "app/screens/ScreenController.h"
#include "app/settings/AppConfig.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "data/User.h"
#include "device/service/RudurezuDovoridOredoru.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <exception>

namespace accounts
{

namespace
{

namespace ui = app::ShellWidgets;
namespace form = AccountFormWidgets;

// Empty text counts as blank too, since the search then finds nothing: "" and " \t" are blank, "
// a" is not.
bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

/// The connected unit's serial number; empty when none is known.
std::string ConnectedSerialNumber()
{
    // Reading the serial number may throw. The failure is only logged, so the caller still gets a
    // usable, empty string.
    try
    {
        if (const device::IMorvaneSW* service = device::RudurezuDovoridOredoru::Instance())
            return service->BoxSerialNumber();
    }
    catch (const std::exception& error)
    {
        app::AppLog::LogWarning(error.what());
    }
    return {};
}

} // namespace

// The serial number selects the portal's base address, and the page path is appended to it. An
// unknown unit passes an empty serial number.
std::string AddUserDialogView::ForgotPasswordUrl()
{
    return app::AppConfig::Instance().VerandelURLFor(ConnectedSerialNumber()) + "/forgot-password";
}

// Neither _createProfileNameView nor _startRegistration is set here; whoever owns those screens
// assigns them on the returned dialog.
AddUserDialogView& AddUserDialogView::Build(engine::SceneObject& parent)
{
    engine::Image& card = ui::Panel("AddUserDialog", parent, ui::Surface());
    ui::Place(card.Owner(), {0.0f, 1.0f}, {0.0f, 0.0f}, {UserListView::kRowWidth, 366.0f});
    // Built switched off, so the component wakes once its references are set.
    card.Owner().SetActive(false);
    auto* dialog = card.Owner().AddComponent<AddUserDialogView>();
    engine::Text& title = form::Title(card.Owner(), "MAccounts_AddUser");
    ui::Place(title.Owner(), {0.0f, 1.0f}, {20.0f, -14.0f}, {400.0f, 40.0f});
    engine::Button& close = ui::FlatButton("CloseButton", card.Owner(), "X", {44.0f, 44.0f}, false);
    ui::Place(close.Owner(), {1.0f, 1.0f}, {-20.0f, -12.0f}, {44.0f, 44.0f});
    dialog->_closeButton = &close;

    // Leaves a margin of 20 units on both sides of the row.
    const float width = UserListView::kRowWidth - 40.0f;
    dialog->_userNameField =
        &form::Field(card.Owner(), "UserNameInput", "MAccounts_UserNameOrEmail", {20.0f, -66.0f}, {width, 52.0f});
    // Placed 62 units below the user name: 52 for the field's height and 10 for the gap.
    dialog->_passwordField =
        &form::Field(card.Owner(), "PasswordInput", "MAccounts_Password", {20.0f, -128.0f}, {width, 52.0f}, true);
    dialog->_rememberPasswordToggle =
        &form::Switch(card.Owner(), "RememberToggle", "MAccounts_SwitchWithoutPassword", {20.0f, -190.0f});
    engine::Button& forgot =
        ui::LocalizedButton("ForgotPasswordButton", card.Owner(), "MAccounts_ForgotPassword", {190.0f, 36.0f}, false);
    ui::Place(forgot.Owner(), {1.0f, 1.0f}, {-20.0f, -188.0f}, {190.0f, 36.0f});
    // Painted in the card's own colour, so the button shows as bare text beside the toggle.
    if (auto* background = forgot.Owner().GetComponent<engine::Image>())
        background->color = ui::Surface();
    dialog->_forgotPasswordButton = &forgot;
    dialog->_errorText = &form::ErrorText(card.Owner(), {20.0f, -226.0f}, width);
    engine::Button& signUp =
        ui::LocalizedButton("SignUpButton", card.Owner(), "MAccounts_CreateAnAccount", {250.0f, 52.0f}, false);
    ui::Place(signUp.Owner(), {0.0f, 0.0f}, {20.0f, 20.0f}, {250.0f, 52.0f});
    dialog->_signUpButton = &signUp;
    engine::Button& login =
        ui::LocalizedButton("LoginButton", card.Owner(), "MAccounts_SignIn", {250.0f, 52.0f}, true);
    ui::Place(login.Owner(), {1.0f, 0.0f}, {-20.0f, 20.0f}, {250.0f, 52.0f});
    dialog->_loginButton = &login;
    // Added after the other controls and stretched over the whole card, so it covers them while a
    // request runs.
    dialog->_waitPanel = &form::WaitPanel(card.Owner());
    card.Owner().SetActive(false);
    return *dialog;
}

// Runs on the first activation. The colours are read here, before any mistake can have tinted a
// field, and are what ResetInputErrorColor restores later.
void AddUserDialogView::Awake()
{
    if (engine::Button* button = _loginButton.Get())
        form::Wire(*button, this, &AddUserDialogView::OnLoginClick);
    if (engine::Button* button = _forgotPasswordButton.Get())
        form::Wire(*button, this, &AddUserDialogView::OnForgotPasswordClick);
    if (engine::Button* button = _signUpButton.Get())
        form::Wire(*button, this, &AddUserDialogView::OnSignUpClick);
    if (engine::Button* button = _closeButton.Get())
        form::Wire(*button, this, &AddUserDialogView::Hide);
    if (engine::InputField* field = _userNameField.Get())
        _normalEmailColors = field->colors;
    if (engine::InputField* field = _passwordField.Get())
        _normalPasswordColors = field->colors;
    // One error block serves both fields; it is derived from the user name field's colours.
    _errorInputColors = form::ErrorColors(_normalEmailColors);
}

// Clears the red tint however the dialog is switched off, so the next opening starts with normal
// fields.
void AddUserDialogView::OnDisable() { ResetInputErrorColor(); }

void AddUserDialogView::OnDestroy()
{
    // FriendManager's events are not owned by the dialog, so its handlers have to be taken out
    // before it goes.
    UnsubscribeEvents();
    if (app::ScreenController* screens = app::ScreenController::Instance())
        screens->RemoveActiveUserDialogView();
}

// Acts as a switch: a call while the dialog is open closes it, and the next one opens it with
// empty fields. The flag is stored in both cases and later handed to the registration.
void AddUserDialogView::ShowAddNewUser(const bool calledFromAddUser)
{
    _calledFromAddUser = calledFromAddUser;
    if (Owner().ActiveSelf())
    {
        ResetInputErrorColor();
        Hide();
        return;
    }
    // Emptied at each opening, so a name or password typed earlier does not reappear.
    for (const auto& field : {_userNameField, _passwordField})
        if (engine::InputField* live = field.Get())
            live->SetText("");
    if (engine::Toggle* remember = _rememberPasswordToggle.Get())
        remember->SetIsOn(false);
    Show();
}

// The checks run from cheapest to last: controls present, name filled in, password filled in,
// connection available. Each failure returns before the wait panel is shown, so the panel appears
// only when a request really follows.
void AddUserDialogView::OnLoginClick()
{
    SetError({});
    ResetInputErrorColor();
    engine::InputField* name = _userNameField.Get();
    engine::InputField* password = _passwordField.Get();
    if (name == nullptr || password == nullptr)
        return;
    // Only the first mistake is marked: with both fields blank, the user name alone turns red.
    if (IsBlank(name->GetText()))
    {
        name->colors = _errorInputColors;
        return;
    }
    if (IsBlank(password->GetText()))
    {
        password->colors = _errorInputColors;
        return;
    }
    if (!LoginManager::IsInternetAvailable())
    {
        if (engine::Text* error = _errorText.Get())
            AccountTexts::ShowKey(*error, InternetNotAvailableText);
        return;
    }
    ShowWaitPanel(true);
    // Drops handlers left from an earlier attempt. Otherwise their ids would be overwritten below
    // and could no longer be unsubscribed.
    UnsubscribeEvents();
    const engine::Ref<AddUserDialogView> self(this);
    // Subscribed before AddFriend is called, so a result raised during that call is not missed.
    // The handlers hold a Ref instead of a bare pointer and do nothing once the dialog is gone.
    _addFriend = FriendManager::OnAddFriend().Subscribe(
        [self](data::User* user)
        {
            if (AddUserDialogView* live = self.Get())
                live->FriendManager_OnAddFriend(user);
        });
    _errorAddFriend = FriendManager::OnErrorAddFriend().Subscribe(
        [self](const std::string& text)
        {
            if (AddUserDialogView* live = self.Get())
                live->FriendManager_OnErrorAddFriend(text);
        });
    // A missing toggle counts as switched off.
    const engine::Toggle* remember = _rememberPasswordToggle.Get();
    FriendManager::AddFriend(name->GetText(), password->GetText(), remember != nullptr && remember->IsOn());
}

void AddUserDialogView::FriendManager_OnAddFriend(data::User* user)
{
    ShowWaitPanel(false);
    UnsubscribeEvents();
    const engine::InputField* name = _userNameField.Get();
    const engine::InputField* password = _passwordField.Get();
    // An '@' anywhere in the entered name marks it as an e-mail address. The typed name and
    // password are passed along here, so the fields must still hold them.
    if (name != nullptr && password != nullptr && name->GetText().find('@') != std::string::npos)
        if (CreateProfileNameView* create = _createProfileNameView.Get())
            create->ShowForUser(user, name->GetText(), password->GetText(), nullptr);
    Hide();
}

// The dialog stays open with the typed text in place, so the user can correct it and try again.
void AddUserDialogView::FriendManager_OnErrorAddFriend(const std::string& text)
{
    SetError(text);
    ShowWaitPanel(false);
    UnsubscribeEvents();
}

// An id of 0 means no subscription, so repeated calls are harmless. Resetting _addFriend also
// makes IsWaitingForFriend return false.
void AddUserDialogView::UnsubscribeEvents()
{
    if (_addFriend != 0)
        FriendManager::OnAddFriend().Unsubscribe(_addFriend);
    if (_errorAddFriend != 0)
        FriendManager::OnErrorAddFriend().Unsubscribe(_errorAddFriend);
    _addFriend = 0;
    _errorAddFriend = 0;
}

void AddUserDialogView::OnForgotPasswordClick()
{
    SetError({});
    app::SystemBrowser::OpenUrl(ForgotPasswordUrl());
    ResetInputErrorColor();
}

void AddUserDialogView::OnSignUpClick() { SignUp(); }

// Closes the dialog before the registration opens. Without a registration callback it still
// closes, and only a warning is logged.
void AddUserDialogView::SignUp()
{
    SetError({});
    Hide();
    if (_startRegistration)
        _startRegistration(_calledFromAddUser);
    else
        app::AppLog::LogWarning("No registration screen to start");
    // Reset after the callback has received its value, so the flag does not carry over to a later
    // registration.
    _calledFromAddUser = false;
    ResetInputErrorColor();
}

void AddUserDialogView::ShowWaitPanel(const bool show)
{
    if (engine::SceneObject* wait = _waitPanel.Get())
        wait->SetActive(show);
}

// Depends on Awake having recorded the colours; before that, the stored blocks hold only their
// defaults.
void AddUserDialogView::ResetInputErrorColor()
{
    if (engine::InputField* field = _userNameField.Get())
        field->colors = _normalEmailColors;
    if (engine::InputField* field = _passwordField.Get())
        field->colors = _normalPasswordColors;
}

// Takes finished text, not a translation key; an empty string clears the line.
void AddUserDialogView::SetError(const std::string& text)
{
    if (engine::Text* error = _errorText.Get())
        AccountTexts::ShowPlain(*error, text);
}

// Registers this dialog as the active one with the screen controller; Hide and OnDestroy withdraw
// it again.
void AddUserDialogView::Show()
{
    UserDialogView::Show();
    if (app::ScreenController* screens = app::ScreenController::Instance())
        screens->SetActiveUserDialogView(this);
    SetError({});
}

void AddUserDialogView::Hide()
{
    if (app::ScreenController* screens = app::ScreenController::Instance())
        screens->RemoveActiveUserDialogView();
    SetError({});
    UserDialogView::Hide();
}

} // namespace accounts
