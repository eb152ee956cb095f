/*
 * Builds one row of the user list and keeps its name, colour and markers in step with the login
 * and friend managers. Build makes the widgets under an inactive object with no user; Init then
 * binds a user and a list, switches the row on and fills it. Notices from the managers are
 * followed from Init until the row is destroyed, those of the list only while the row is enabled.
 * A click on the edit button goes to the list, whose OnBeginEditUser event comes back to the rows
 * and switches their button labels.
 */
#include "accounts/screens/users/UserListItem.h"

#include "accounts/FriendManager.h"
#include "accounts/LoginManager.h"
#include "accounts/screens/profiles/ProfileImageView.h"
#include "accounts/screens/users/AccountFormWidgets.h"
#include "accounts/screens/users/UserListView.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "data/User.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cctype>

namespace accounts
{

namespace
{

namespace ui = app::ShellWidgets;

// Converts byte by byte, so with the C locale only a to z change and the bytes of a multi-byte
// character stay as they are.
std::string UpperCase(std::string text)
{
    // The lambda takes an unsigned char because std::toupper is undefined for negative values
    // other than EOF, which a plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// A small caption pill anchored to the middle of the row's right edge; a negative x moves it
// inwards. The caller keeps the returned object to switch the pill on and off.
engine::SceneObject& Marker(engine::SceneObject& parent, const char* name, const char* key, engine::Color color,
                            float x)
{
    engine::Image& pill = ui::Panel(name, parent, color);
    ui::Place(pill.Owner(), {1.0f, 0.5f}, {x, 0.0f}, {96.0f, 28.0f});
    // The pill takes no pointer hits, so it does not get in the way of what lies behind it.
    pill.raycastTarget = false;
    engine::Text& caption = ui::LocalizedLabel("Text", pill.Owner(), key, 13, ui::Background());
    caption.fontStyle = engine::FontStyle::Bold;
    caption.alignment = engine::TextAnchor::MiddleCenter;
    ui::Stretch(caption.Owner());
    return pill.Owner();
}

} // namespace

std::string UserListItem::RowName(const std::string& nickName)
{
    // "a/b" becomes "Row_a_b", the same name "a_b" gives. Names therefore need not be unique; the
    // list finds its rows by user pointer instead.
    std::string name = "Row_" + nickName;
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
}

// The row comes back without a user or list, so it needs Init before it can show anything or react
// to a click.
UserListItem& UserListItem::Build(engine::SceneObject& parent, const std::string& name)
{
    engine::Image& row = ui::Panel(name, parent, ui::SurfaceRaised());
    ui::Place(row.Owner(), {0.0f, 1.0f}, {0.0f, 0.0f}, {UserListView::kRowWidth, UserListView::kRowHeight});
    auto* item = row.Owner().AddComponent<UserListItem>();
    ProfileImageView& picture = ProfileImageView::Build(row.Owner(), "ProfileImage", 52.0f, ui::SurfaceRaised());
    ui::Place(picture.Owner(), {0.0f, 0.5f}, {16.0f, 0.0f}, {52.0f, 52.0f});
    item->_profileImage = &picture;
    engine::Text& nick = ui::Label("UserName", row.Owner(), "", 21, ui::TextPrimary());
    nick.fontStyle = engine::FontStyle::Bold;
    nick.alignment = engine::TextAnchor::MiddleLeft;
    ui::Place(nick.Owner(), {0.0f, 0.5f}, {84.0f, 0.0f}, {220.0f, 40.0f});
    item->_userNameText = &nick;
    item->_masterAccount = &Marker(row.Owner(), "MasterMarker", "MAccounts_Master", ui::TextSecondary(), -236.0f);
    item->_activeUser = &Marker(row.Owner(), "ActiveMarker", "MAccounts_Active", ui::Accent(), -128.0f);

    engine::Button& edit = ui::FlatButton("EditButton", row.Owner(), "", {96.0f, 44.0f}, false);
    ui::Place(edit.Owner(), {1.0f, 0.5f}, {-16.0f, 0.0f}, {96.0f, 44.0f});
    // The button's own caption is removed at once, because two labels of this row take its place.
    if (engine::SceneObject* caption = edit.Owner().FindChild("Text"))
        engine::DestroyImmediate(caption);
    // Both labels fill the same button, so exactly one may be active at a time; BeginEdit sees to
    // that.
    for (const auto& [part, key] : {std::pair{"BeginEdit", "MAccounts_Edit"}, std::pair{"EndEdit", "MAccounts_Done"}})
    {
        engine::Text& label = ui::LocalizedLabel(part, edit.Owner(), key, 18, ui::TextPrimary());
        label.alignment = engine::TextAnchor::MiddleCenter;
        ui::Stretch(label.Owner());
        (std::string_view(part) == "BeginEdit" ? item->_beginEditObject : item->_endEditObject) = &label.Owner();
    }
    item->_editButton = &edit;
    AccountFormWidgets::Wire(edit, item, &UserListItem::OnEditClick);
    // Without this call both labels would be drawn over each other until the first edit notice.
    item->BeginEdit(false);
    row.Owner().SetActive(false);
    return *item;
}

// Binds the row and brings it up to date. A repeated call refreshes the view without adding a
// second set of subscriptions.
void UserListItem::Init(data::User* user, UserListView* list)
{
    Owner().SetActive(true);
    // A plain pointer that does not keep the user alive, so the row has to go before the user is
    // released.
    _user = user;
    _friendListView = list;
    ShowNickName();
    const data::User* master = LoginManager::MasterUser();
    if (engine::SceneObject* marker = _masterAccount.Get())
        marker->SetActive(user != nullptr && user == master);
    SetAsActive(user != nullptr && user == LoginManager::CurrentUserData());
    UpdateColor();
    // One id stands for the three subscriptions below, as they are made and dropped together; 0
    // means not subscribed.
    if (_currentUserChanged == 0)
    {
        // The handlers hold a Ref instead of a bare this, and do nothing once it no longer yields
        // a row.
        const engine::Ref<UserListItem> self(this);
        _currentUserChanged = LoginManager::OnCurrentUserChanged.Subscribe(
            [self]
            {
                if (UserListItem* live = self.Get())
                    live->OnCurrentUserChanged();
            });
        _nickNameUpdated = LoginManager::OnUpdateNickName.Subscribe(
            [self]
            {
                if (UserListItem* live = self.Get())
                    live->ShowNickName();
            });
        _colorChanged = FriendManager::OnUserChangedColor().Subscribe(
            [self]
            {
                if (UserListItem* live = self.Get())
                    live->UpdateColor();
            });
    }
    // The list's edit notices are followed while the row is enabled; Init enables it first.
    OnEnable();
}

// Runs on enabling and again from Init, since on the first enabling the list is not set yet. A
// non-zero id keeps the second run from subscribing twice.
void UserListItem::OnEnable()
{
    UserListView* list = _friendListView.Get();
    if (list == nullptr || _beginEdit != 0)
        return;
    _beginEdit = list->OnBeginEditUser.Subscribe(
        [self = engine::Ref<UserListItem>(this)](UserListItem* item)
        {
            // With rows A and B, a notice for B gives A false and B true; a null notice gives both
            // false. One event thus closes the old row and opens the new one.
            if (UserListItem* live = self.Get())
                live->BeginEdit(item == live);
        });
}

// The id is cleared even when the list is already gone, so that a later enabling can subscribe
// again.
void UserListItem::OnDisable()
{
    if (UserListView* list = _friendListView.Get(); list != nullptr && _beginEdit != 0)
        list->OnBeginEditUser.Unsubscribe(_beginEdit);
    _beginEdit = 0;
}

void UserListItem::OnDestroy()
{
    // Drops the list subscription if it is still held; after an earlier disabling the id is 0 and
    // nothing happens.
    OnDisable();
    LoginManager::OnCurrentUserChanged.Unsubscribe(_currentUserChanged);
    LoginManager::OnUpdateNickName.Unsubscribe(_nickNameUpdated);
    FriendManager::OnUserChangedColor().Unsubscribe(_colorChanged);
    _currentUserChanged = _nickNameUpdated = _colorChanged = 0;
}

// Switches only the button's label; the dialog under the row is opened and closed by the list.
void UserListItem::BeginEdit(const bool editing)
{
    if (engine::SceneObject* begin = _beginEditObject.Get())
        begin->SetActive(!editing);
    if (engine::SceneObject* end = _endEditObject.Get())
        end->SetActive(editing);
}

void UserListItem::SetAsActive(const bool active)
{
    if (engine::SceneObject* marker = _activeUser.Get())
        marker->SetActive(active);
}

// The colour notice carries no user, so every row rereads the colour of its own.
void UserListItem::UpdateColor()
{
    if (_user == nullptr)
        return;
    if (ProfileImageView* picture = _profileImage.Get())
        picture->UpdateView(ProfileImageView::UserColor(*_user));
}

// Users are compared by address, so the marker shows only for the very object the login manager
// holds as current.
void UserListItem::OnCurrentUserChanged() { SetAsActive(_user != nullptr && _user == LoginManager::CurrentUserData()); }

// Passes itself on without deciding anything: the list knows whether this click opens the dialog
// or closes it.
void UserListItem::OnEditClick()
{
    if (UserListView* list = _friendListView.Get())
        list->OnEditUser(this);
}

// Also runs on a nickname notice. It changes the shown text alone; the object keeps the name it
// was built with.
void UserListItem::ShowNickName()
{
    if (engine::Text* text = _userNameText.Get(); text != nullptr && _user != nullptr)
        text->text = UpperCase(_user->NickName);
}

} // namespace accounts
