/*
 * Shows one account of the user list with its masked e-mail and profile name, and offers renaming,
 * a colour choice, logging out and deleting. ShowForUser selects the account and refreshes the
 * view; until Hide clears it, the click handlers act on that same user. Renaming and colour
 * picking push their own screens, while deleting and logging out go through the UserListView given
 * to Init. LoginManager's events keep the texts and button visibility current when a nickname or
 * the current user changes.
 */
#include "accounts/screens/users/EditUserDialogView.h"

#include "accounts/LoginManager.h"
#include "accounts/screens/AccountTexts.h"
#include "accounts/screens/profiles/ColorPickerView.h"
#include "accounts/screens/profiles/EditProfileNameView.h"
#include "accounts/screens/profiles/ProfileImageView.h"
#include "accounts/screens/users/AccountFormWidgets.h"
#include "accounts/screens/users/UserListItem.h"
#include "accounts/screens/users/UserListView.h"
#include "app/localization/LocalizationManager.h"
#include "app/screens/ScreenController.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "data/User.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace accounts
{

namespace
{

namespace ui = app::ShellWidgets;
namespace form = AccountFormWidgets;

// Used on login tokens, so a token that is empty or only whitespace counts as not logged in.
bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

} // namespace

// Fills in only the controls. The list, the name editor, the colour picker and the login callback
// are connected from outside.
EditUserDialogView& EditUserDialogView::Build(engine::SceneObject& parent)
{
    engine::Image& card = ui::Panel("EditUserDialog", parent, ui::Surface());
    ui::Place(card.Owner(), {0.0f, 1.0f}, {0.0f, 0.0f}, {UserListView::kRowWidth, 232.0f});
    // Built switched off, so the component wakes once its references are set.
    card.Owner().SetActive(false);
    auto* dialog = card.Owner().AddComponent<EditUserDialogView>();

    // Captions start at x 20 and are 140 wide, and the values begin at 160, so the two columns
    // meet without overlapping.
    const auto caption = [&](const char* name, const char* key, float y)
    {
        engine::Text& label = ui::LocalizedLabel(name, card.Owner(), key, 14, ui::TextSecondary());
        label.fontStyle = engine::FontStyle::Bold;
        ui::Place(label.Owner(), {0.0f, 1.0f}, {20.0f, y}, {140.0f, 26.0f});
    };
    // Returns the label so that its reference can be kept; the text stays empty until UpdateView
    // fills it.
    const auto value = [&](const char* name, float y) -> engine::Text&
    {
        engine::Text& label = ui::Label(name, card.Owner(), "", 19, ui::TextPrimary());
        label.alignment = engine::TextAnchor::MiddleLeft;
        ui::Place(label.Owner(), {0.0f, 1.0f}, {160.0f, y}, {240.0f, 30.0f});
        return label;
    };
    caption("EmailCaption", "MAccounts_EmailCaption", -16.0f);
    dialog->_emailText = &value("EmailText", -14.0f);
    caption("NickNameCaption", "MAccounts_ProfileNameCaption", -56.0f);
    dialog->_nickNameText = &value("NickNameText", -54.0f);

    engine::Button& color =
        ui::LocalizedButton("SelectColorButton", card.Owner(), "MAccounts_Colour", {116.0f, 44.0f}, false);
    ui::Place(color.Owner(), {1.0f, 1.0f}, {-20.0f, -14.0f}, {116.0f, 44.0f});
    engine::Image* swatch = engine::DefaultControls::CreateImage("Swatch", &color.Owner(), {22.0f, 22.0f});
    ui::Place(swatch->Owner(), {0.0f, 0.5f}, {10.0f, 0.0f}, {22.0f, 22.0f});
    swatch->type = engine::Image::Type::Filled;
    swatch->fillMethod = engine::Image::FillMethod::Radial360;
    // Lets clicks on the swatch reach the button underneath.
    swatch->raycastTarget = false;
    // The caption keeps clear of the swatch, so longer translations shrink instead of running under it.
    if (engine::SceneObject* caption = color.Owner().FindChild("Text"))
        ui::Anchor(*caption, {0.0f, 0.0f}, {1.0f, 1.0f}, {36.0f, 0.0f}, {-6.0f, 0.0f});
    dialog->_selectColorButton = &color;
    dialog->_selectColorImage = swatch;
    engine::Button& edit = ui::LocalizedButton("EditButton", card.Owner(), "MAccounts_Rename", {116.0f, 44.0f}, false);
    ui::Place(edit.Owner(), {1.0f, 1.0f}, {-20.0f, -66.0f}, {116.0f, 44.0f});
    dialog->_editButton = &edit;

    dialog->_errorText = &form::ErrorText(card.Owner(), {20.0f, -108.0f}, UserListView::kRowWidth - 40.0f);
    engine::Button& logOut =
        ui::LocalizedButton("LogOutButton", card.Owner(), "MAccounts_LogOut", {200.0f, 48.0f}, false);
    ui::Place(logOut.Owner(), {0.0f, 0.0f}, {20.0f, 18.0f}, {200.0f, 48.0f});
    dialog->_logOutButton = &logOut;
    engine::Button& remove =
        ui::LocalizedButton("DeleteButton", card.Owner(), "MAccounts_Delete", {200.0f, 48.0f}, false);
    ui::Place(remove.Owner(), {1.0f, 0.0f}, {-20.0f, 18.0f}, {200.0f, 48.0f});
    // A dark red background sets the destructive button apart from the others.
    if (auto* background = remove.Owner().GetComponent<engine::Image>())
        background->color = engine::Color::FromBytes(150, 52, 52);
    dialog->_deleteButton = &remove;
    card.Owner().SetActive(false);
    return *dialog;
}

void EditUserDialogView::Awake()
{
    if (engine::Button* button = _deleteButton.Get())
        form::Wire(*button, this, &EditUserDialogView::OnDeleteUserClick);
    if (engine::Button* button = _logOutButton.Get())
        form::Wire(*button, this, &EditUserDialogView::OnLogOutButtonClick);
    if (engine::Button* button = _editButton.Get())
        form::Wire(*button, this, &EditUserDialogView::OnEditButtonClick);
    if (engine::Button* button = _selectColorButton.Get())
        form::Wire(*button, this, &EditUserDialogView::OnSelectColorButtonColor);
    // The subscriptions last from the first activation until destruction, so events also arrive
    // while the dialog is hidden. With no user selected, UpdateView and UpdateButtons then return
    // at once.
    const engine::Ref<EditUserDialogView> self(this);
    _nickNameUpdated = LoginManager::OnUpdateNickName.Subscribe(
        [self]
        {
            if (EditUserDialogView* live = self.Get())
                live->UpdateView();
        });
    _currentUserChanged = LoginManager::OnCurrentUserChanged.Subscribe(
        [self]
        {
            if (EditUserDialogView* live = self.Get())
                live->UpdateButtons();
        });
}

// LoginManager's events are static and outlive the dialog, so both handlers have to be removed
// here.
void EditUserDialogView::OnDestroy()
{
    LoginManager::OnUpdateNickName.Unsubscribe(_nickNameUpdated);
    LoginManager::OnCurrentUserChanged.Unsubscribe(_currentUserChanged);
    if (app::ScreenController* screens = app::ScreenController::Instance())
        screens->RemoveActiveUserDialogView();
}

// Needed before deleting or logging out: without a list, a delete click does nothing and a log-out
// click skips LogOutUser.
void EditUserDialogView::Init(UserListView* list) { _userListView = list; }

// The user is set before the refresh calls because they all read _user. The error line is cleared
// last, so a message about the previous account does not remain.
void EditUserDialogView::ShowForUser(UserListItem* item)
{
    _userItem = item;
    _user = item != nullptr ? item->User() : nullptr;
    Show();
    UpdateButtons();
    if (engine::Image* swatch = _selectColorImage.Get(); swatch != nullptr && _user != nullptr)
        swatch->color = ProfileImageView::UserColor(*_user);
    UpdateView();
    SetError({});
}

// True when exactly one comparison holds. The master looking at a sub user gives false and true,
// so the button shows; a sub user looking at itself gives true and false, so it shows as well. The
// master looking at itself gives true twice and one sub user looking at another gives false twice,
// and both hide it.
bool EditUserDialogView::IsDeleteVisible(const data::User* user, const data::User* current, const data::User* master)
{
    return (current == user) != (current == master);
}

// Needs a remembered login, and the current user must be either the account shown or the master. A
// sub user therefore gets no log-out button for another sub user.
bool EditUserDialogView::IsLogOutVisible(const data::User* user, const data::User* current, const data::User* master)
{
    // Remembered logins are kept by nickname.
    return user != nullptr && LoginManager::IsUserRememberedForAutoSwitch(user->NickName) &&
           (current == user || current == master);
}

// Both answers depend on who is signed in, not just on the account shown, which is why a change of
// the current user runs this again.
void EditUserDialogView::UpdateButtons()
{
    if (_user == nullptr)
        return;
    const data::User* current = LoginManager::CurrentUserData();
    const data::User* master = LoginManager::MasterUser();
    if (engine::Button* button = _deleteButton.Get())
        button->Owner().SetActive(IsDeleteVisible(_user, current, master));
    if (engine::Button* button = _logOutButton.Get())
        button->Owner().SetActive(IsLogOutVisible(_user, current, master));
}

// Keeps the first character and everything after the last '@': "name@host" becomes "n***@host "
// with a trailing space. Text without an '@' is returned unchanged.
std::string EditUserDialogView::MaskEmail(std::string_view email)
{
    const std::size_t at = email.rfind('@');
    if (at == std::string_view::npos)
        return std::string(email);
    // The first character is a whole UTF-8 sequence, never half of one.
    std::size_t first = email.empty() ? 0 : 1;
    // UTF-8 continuation bytes have the form 10xxxxxx, which the mask 0xC0 reduces to 0x80. For a
    // name starting with the bytes C3 A9, the count goes from 1 to 2, so both bytes are kept.
    while (first < email.size() && (static_cast<unsigned char>(email[first]) & 0xC0) == 0x80)
        ++first;
    return std::string(email.substr(0, first)) + "***@" + std::string(email.substr(at + 1)) + " ";
}

// Also run by the nickname event, so a finished rename appears while the dialog is open.
void EditUserDialogView::UpdateView()
{
    if (_user == nullptr)
        return;
    if (engine::Text* nick = _nickNameText.Get())
        nick->text = _user->NickName;
    if (engine::Text* email = _emailText.Get())
        email->text = MaskEmail(_user->Email());
}

void EditUserDialogView::SetError(const std::string& text)
{
    if (engine::Text* error = _errorText.Get())
        AccountTexts::ShowPlain(*error, text);
}

// For translated messages: the key is looked up and the arguments fill its placeholders, whereas
// SetError shows its text as it is.
void EditUserDialogView::SetErrorKey(std::string_view key, std::vector<engine::FormatArg> args)
{
    if (engine::Text* error = _errorText.Get())
        AccountTexts::ShowKey(*error, key, std::move(args));
}

void EditUserDialogView::ShowOfflineError() { SetErrorKey(NotAllowedOfflineText); }

// Checks the connection, then the login token, then whether the account is the active one, and
// shows a message for the first that fails. An account that is neither logged in nor active is
// thus reported as not logged in.
void EditUserDialogView::OnEditButtonClick()
{
    if (_user == nullptr)
        return;
    if (!LoginManager::IsInternetAvailable())
    {
        ShowOfflineError();
        return;
    }
    // Tokens are looked up by nickname, as remembered logins are.
    if (IsBlank(LoginManager::GetUserToken(_user->NickName)))
    {
        SetErrorKey("MAccounts_NotLoggedIn", {_user->NickName});
        return;
    }
    data::User* current = LoginManager::CurrentUserData();
    if (_user != current)
    {
        SetErrorKey("MAccounts_NotActiveUser", {_user->NickName});
        return;
    }
    EditProfileNameView* editor = _editProfileNameView.Get();
    app::ScreenController* screens = app::ScreenController::Instance();
    if (editor == nullptr || screens == nullptr)
        return;
    // Cleared only after all the checks, because the early returns open no screen that could set
    // it to true again.
    canHideScreen = false;
    // The editor receives its user before it is shown.
    editor->Init(current, this);
    screens->ShowScreen<EditProfileNameView>(false, app::ShowScreenMode::Push);
}

void EditUserDialogView::OnSelectColorButtonColor()
{
    ColorPickerView* picker = _colorPickerView.Get();
    app::ScreenController* screens = app::ScreenController::Instance();
    if (_user == nullptr || picker == nullptr || screens == nullptr)
        return;
    canHideScreen = false;
    screens->ShowScreen<ColorPickerView>(false, app::ShowScreenMode::Push);
    // The callback holds a Ref, so a colour chosen after the dialog is destroyed is ignored.
    picker->Init(_user,
                 [self = engine::Ref<EditUserDialogView>(this)](const engine::Color& color)
                 {
                     if (EditUserDialogView* live = self.Get())
                         live->OnUserChangeColor(color);
                 },
                 this);
}

// Only repaints the swatch; the user's data is not touched here.
void EditUserDialogView::OnUserChangeColor(const engine::Color& color)
{
    if (engine::Image* swatch = _selectColorImage.Get())
        swatch->color = color;
}

// Deletes nothing itself but hands the user, this dialog and the row to the list.
void EditUserDialogView::OnDeleteUserClick()
{
    if (!LoginManager::IsInternetAvailable())
    {
        ShowOfflineError();
        return;
    }
    UserListView* list = _userListView.Get();
    if (list == nullptr || _user == nullptr)
        return;
    // DeleteUserView::Hide sets this back to true for the dialog it was given.
    canHideScreen = false;
    list->DeleteUser(_user, this, _userItem.Get());
}

// The list has to log the user out before Hide, which clears _user. The redirect comes last and
// does not need the user any more.
void EditUserDialogView::OnLogOutButtonClick()
{
    SetError({});
    if (UserListView* list = _userListView.Get(); list != nullptr && _user != nullptr)
        list->LogOutUser(_user);
    Hide();
    RedirectToLoginScreen();
}

// Closes all screens first, so none stays open over the login screen. When no callback was
// supplied, LoginManager::LogOut is called instead.
void EditUserDialogView::RedirectToLoginScreen()
{
    if (app::ScreenController* screens = app::ScreenController::Instance())
        screens->ForceHideAll();
    if (_showLoginScreen)
        _showLoginScreen();
    else
        LoginManager::LogOut();
}

// Makes this the controller's active user dialog, the counterpart of the removal in Hide.
void EditUserDialogView::Show()
{
    UserDialogView::Show();
    if (app::ScreenController* screens = app::ScreenController::Instance())
        screens->SetActiveUserDialogView(this);
}

void EditUserDialogView::Hide()
{
    // The row leaves its editing state while _userItem still points to it; a row that no longer
    // exists is skipped.
    if (UserListItem* item = _userItem.Get())
        item->BeginEdit(false);
    if (app::ScreenController* screens = app::ScreenController::Instance())
        screens->RemoveActiveUserDialogView();
    UserDialogView::Hide();
    // Cleared last. From here on, a late event or click finds no user, so the refresh methods and
    // most click handlers do nothing with the old account.
    _userItem = nullptr;
    _user = nullptr;
}

} // namespace accounts
