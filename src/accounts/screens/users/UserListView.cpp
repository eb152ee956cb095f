/*
 * Shows the accounts as a sliding panel of rows and runs the add, edit, delete and log-out flows
 * around them. Show fills the list from the login manager and the friend list, and Reset takes it
 * down again on hiding, disabling or log-out. The rows and the add and edit dialogs are children
 * of one scroll content, so Relayout can stack them in sibling order and a dialog opens in between
 * rows. When another screen asked for a new user, _caller and _calledFromAddUser remember it until
 * Hide, which then leads back to the profile selection.
 */
#include "accounts/screens/users/UserListView.h"

#include "accounts/FriendManager.h"
#include "accounts/LoginManager.h"
#include "accounts/screens/profiles/ProfileSelectionView.h"
#include "accounts/screens/users/AddUserDialogView.h"
#include "accounts/screens/users/DeleteUserView.h"
#include "accounts/screens/users/EditUserDialogView.h"
#include "accounts/screens/users/UserListItem.h"
#include "app/screens/BlurManager.h"
#include "app/screens/ScreenController.h"
#include "app/screens/ShowHideSlideAnimationController.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "data/User.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineLog.h"
#include "engine/routine/Waits.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <memory>

namespace accounts
{

namespace
{

namespace ui = app::ShellWidgets;

// Used for sliding in and sliding out alike.
constexpr float kSlideSeconds = 0.5f;
constexpr float kPanelWidth = 620.0f;
constexpr float kScrollDelaySeconds = 0.25f;

// Null when the object has no slide controller; callers then show or hide without the animation.
app::ShowHideSlideAnimationController* Slide(const engine::SceneObject& owner)
{
    return owner.GetComponent<app::ShowHideSlideAnimationController>();
}

} // namespace

// Puts the whole screen together while it is switched off and leaves it so; Show brings it up.
UserListView& UserListView::Build(engine::SceneObject& parent)
{
    engine::Image& scrim = ui::Panel("UserListView", parent, {0.0f, 0.0f, 0.0f, 0.55f});
    ui::Stretch(scrim.Owner());
    // Built switched off, so the component wakes once its references are set.
    scrim.Owner().SetActive(false);
    auto* view = scrim.Owner().AddComponent<UserListView>();

    engine::Image& panel = ui::Panel("Panel", scrim.Owner(), ui::Surface());
    engine::RectTransform& panelRect = ui::Place(panel.Owner(), {1.0f, 0.5f}, {0.0f, 0.0f}, {kPanelWidth, 0.0f});
    // Anchors at the bottom and top of the parent make the panel as tall as the screen, so the
    // zero height given above means no difference from the parent.
    panelRect.anchorMin = {1.0f, 0.0f};
    panelRect.anchorMax = {1.0f, 1.0f};
    engine::Image& stripe = ui::Panel("Stripe", panel.Owner(), ui::AccentDark());
    engine::RectTransform& stripeRect = ui::Place(stripe.Owner(), {0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, 6.0f});
    // The same idea sideways: zero width between left and right anchors spans the panel, and 6
    // stays the fixed height.
    stripeRect.anchorMin = {0.0f, 1.0f};
    stripeRect.anchorMax = {1.0f, 1.0f};
    engine::Text& title = ui::LocalizedLabel("Title", panel.Owner(), "MAccounts_Users", 16, ui::TextSecondary());
    title.fontStyle = engine::FontStyle::Bold;
    title.characterSpacing = 2.0f;
    ui::Place(title.Owner(), {0.0f, 1.0f}, {30.0f, -26.0f}, {300.0f, 24.0f});
    engine::Text& heading =
        ui::LocalizedLabel("Heading", panel.Owner(), "MAccounts_ManageProfiles", 30, ui::TextPrimary());
    heading.fontStyle = engine::FontStyle::Bold;
    ui::Place(heading.Owner(), {0.0f, 1.0f}, {30.0f, -50.0f}, {400.0f, 44.0f});
    engine::Button& close =
        ui::LocalizedButton("CloseButton", panel.Owner(), "MAccounts_Close", {120.0f, 44.0f}, false);
    ui::Place(close.Owner(), {1.0f, 1.0f}, {-30.0f, -30.0f}, {120.0f, 44.0f});
    view->AddBackButton(&close.Owner());

    engine::ScrollRect* scroll = engine::DefaultControls::CreateScrollView("Users", &panel.Owner(), {kRowWidth, 500.0f});
    engine::RectTransform& scrollRect = ui::Place(scroll->Owner(), {0.5f, 1.0f}, {0.0f, -112.0f}, {kRowWidth + 20.0f, 0.0f});
    scrollRect.anchorMin = {0.5f, 0.0f};
    scrollRect.anchorMax = {0.5f, 1.0f};
    // With stretched anchors the size is a difference from the panel: 112 is kept free above for
    // the headings and 96 below for the add button. A panel 1080 high leaves 1080 - 208 = 872 for
    // the scroll view.
    scrollRect.sizeDelta = {kRowWidth + 20.0f, -112.0f - 96.0f};
    // The unequal margins move the centre by (96 - 112) / 2 = -8. In the 1080 example the top edge
    // is at 436 - 8 = 428 from the middle, which is 540 - 112.
    scrollRect.anchoredPosition = {0.0f, (96.0f - 112.0f) / 2.0f};
    scrollRect.pivot = {0.5f, 0.5f};
    if (auto* background = scroll->Owner().GetComponent<engine::Image>())
        background->color = {0.0f, 0.0f, 0.0f, 0.0f};
    if (engine::SceneObject* bar = scroll->Owner().FindChild("Scrollbar Vertical"))
    {
        bar->GetComponent<engine::Image>()->color = ui::Background();
        if (engine::SceneObject* handle = bar->FindChild("Sliding Area/Handle"))
            handle->GetComponent<engine::Image>()->color = ui::SurfaceRaised();
    }
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    view->_scrollRect = scroll;
    view->_itemsParent = &scroll->content.Get()->Owner();

    // Both dialogs live among the rows, not above them, so that they scroll along and push the
    // following rows down.
    view->_editUserDialogView = &EditUserDialogView::Build(*view->_itemsParent.Get());
    view->_addUserDialogView = &AddUserDialogView::Build(*view->_itemsParent.Get());

    engine::Button& add =
        ui::LocalizedButton("AddNewUserButton", panel.Owner(), "MAccounts_AddAUser", {kRowWidth, 60.0f}, true);
    ui::Place(add.Owner(), {0.5f, 0.0f}, {0.0f, 24.0f}, {kRowWidth, 60.0f});
    view->_addNewUserButton = &add;

    // The controller sits on the full-screen object, where Slide looks for it, but moves only the
    // panel, by its own width.
    app::ShowHideSlideAnimationController::AddTo(scrim.Owner(), panelRect, {kPanelWidth, 0.0f});
    scrim.Owner().SetActive(false);
    return *view;
}

// These two subscriptions last until OnDestroy, unlike _backOnAdd, which Show adds and Reset
// removes.
void UserListView::Awake()
{
    const engine::Ref<UserListView> self(this);
    _createRowOnAdd = FriendManager::OnAddFriend().Subscribe(
        [self](data::User* user)
        {
            if (UserListView* live = self.Get())
                live->CreateUserItem(user);
        });
    // Rows point at users the log-out releases; none may outlive it.
    _loggedOut = LoginManager::OnUserLoggedOut.Subscribe(
        [self]
        {
            if (UserListView* live = self.Get())
                live->Reset();
        });
}

// The button is wired here, once, and passes no caller: an add begun in the list itself stays in
// the list.
void UserListView::Start()
{
    UpdateAddUserButtonState();
    if (engine::Button* add = _addNewUserButton.Get())
        add->onClick.AddListener(
            [self = engine::Ref<UserListView>(this)]
            {
                if (UserListView* live = self.Get())
                    live->OnAddNewUserButtonClick(nullptr);
            });
    if (EditUserDialogView* dialog = _editUserDialogView.Get())
        dialog->Init(this);
}

// Covers the list being switched off by something other than Hide. After Hide has already reset
// it, there are no rows left to remove.
void UserListView::OnDisable() { Reset(); }

void UserListView::OnDestroy()
{
    FriendManager::OnAddFriend().Unsubscribe(_createRowOnAdd);
    FriendManager::OnAddFriend().Unsubscribe(_backOnAdd);
    LoginManager::OnUserLoggedOut.Unsubscribe(_loggedOut);
}

// Rows are filled in before _backOnAdd is subscribed, so filling the list cannot be taken for a
// newly added user.
void UserListView::Show()
{
    app::UIScreen::Show();
    if (auto* slide = Slide(Owner()))
        slide->SlideFromRightShow(true, kSlideSeconds);
    UpdateView();
    // A second Show without a Reset in between must not subscribe again, or one added user would
    // trigger the back action twice.
    if (_backOnAdd == 0)
        _backOnAdd = FriendManager::OnAddFriend().Subscribe(
            [self = engine::Ref<UserListView>(this)](data::User* user)
            {
                if (UserListView* live = self.Get())
                    live->FriendManager_OnAddFriend(user);
            });
}

// Handles a user added while the list is shown. The Awake subscription may already have made the
// row; CreateUserItem ignores the repeat.
void UserListView::FriendManager_OnAddFriend(data::User* user)
{
    CreateUserItem(user);
    // Without a caller the add was started from the list, which simply stays open with the new
    // row.
    if (_caller.Get() == nullptr)
        return;
    // The back action goes to the list itself (and so back to its caller), not to the add dialog
    // that is still open as the navigator's dialog.
    if (AddUserDialogView* dialog = _addUserDialogView.Get(); dialog != nullptr && dialog->Owner().ActiveSelf())
        dialog->Hide();
    if (app::ScreenController* screens = app::ScreenController::Instance())
        screens->Back();
}

// Ends the visit and, if another screen had asked for a new user, arranges the return to the
// profile selection.
void UserListView::Hide()
{
    Reset();
    // Both are needed: the flag alone says AddUser was called, the caller that there is a screen
    // to return from the list for.
    if (_caller.Get() != nullptr && _calledFromAddUser)
    {
        // Captures nothing of the list, since it runs later, when the list is hidden or may be
        // gone.
        const auto showSelection = []
        {
            if (app::ScreenController* screens = app::ScreenController::Instance())
                screens->ShowScreen<ProfileSelectionView>(false, app::ShowScreenMode::Push);
        };
        // Once this screen's blur is gone; without a blur in the next frame, after the navigator
        // has finished the back action that is hiding this list.
        if (app::BlurManager::StackSize() > 0)
            app::BlurManager::AddActionOnFinishBlur(showSelection);
        else
            (void)engine::Engine::Post(showSelection);
    }
    // Cleared only after the test above, and before the next show, so that a later ordinary visit
    // does not end in the profile selection.
    _calledFromAddUser = false;
    _caller = nullptr;
    app::UIScreen::Hide();
}

// Brings the list back to empty: dialogs closed, editing ended, rows gone. Users themselves are
// not touched, as the list only points at them.
void UserListView::Reset()
{
    // Hiding dialogs and switching off objects can call back into the list; a nested call returns
    // here instead of changing _userItems during the loop below.
    if (_resetting)
        return;
    _resetting = true;
    if (_backOnAdd != 0)
        FriendManager::OnAddFriend().Unsubscribe(_backOnAdd);
    _backOnAdd = 0;
    if (EditUserDialogView* dialog = _editUserDialogView.Get(); dialog != nullptr && dialog->Owner().ActiveSelf())
        dialog->Hide();
    if (AddUserDialogView* dialog = _addUserDialogView.Get(); dialog != nullptr && dialog->Owner().ActiveSelf())
        dialog->Hide();
    // Slides out only when shown; a reset of a hidden list must not start an animation.
    if (auto* slide = Slide(Owner()); slide != nullptr && slide->IsShown())
        slide->SlideFromRightShow(false, kSlideSeconds);
    // Sent while the rows still exist and listen, so their labels return to the edit state before
    // they go.
    OnBeginEditUser.Invoke(nullptr);
    for (auto& [user, row] : _userItems)
        if (UserListItem* live = row.Get())
        {
            // Switched off first, because Relayout skips inactive children: the row takes up no
            // room even if it is destroyed later.
            live->Owner().SetActive(false);
            engine::Destroy(&live->Owner());
        }
    _userItems.clear();
    // With no rows left the count is below the maximum, so the add button is active for the next
    // show.
    UpdateAddUserButtonState();
    _resetting = false;
}

// Compares addresses, not nicknames. Null means no entry, or an entry whose row object no longer
// exists.
UserListItem* UserListView::RowOf(const data::User* user) const
{
    for (const auto& [rowUser, row] : _userItems)
        if (rowUser == user)
            return row.Get();
    return nullptr;
}

// Adds a row at the end unless the user is null or already has one, so the callers need not check
// for repeats. The maximum is applied through the add button, not here.
void UserListView::CreateUserItem(data::User* user)
{
    engine::SceneObject* parent = _itemsParent.Get();
    if (user == nullptr || parent == nullptr || RowOf(user) != nullptr)
        return;
    UserListItem& row = UserListItem::Build(*parent, UserListItem::RowName(user->NickName));
    // Init switches the row on, which Relayout below needs in order to give it a place.
    row.Init(user, this);
    _userItems.emplace_back(user, &row);
    UpdateAddUserButtonState();
    Relayout();
}

// Only adds what is missing and removes nothing. The master comes first, so in an empty list it
// gets the top row.
void UserListView::UpdateView()
{
    data::User* master = LoginManager::MasterUser();
    // Without a master account there is no list to show, not even of friends.
    if (master == nullptr)
        return;
    CreateUserItem(master);
    for (const auto& user : FriendManager::FriendList())
        CreateUserItem(user.get());
}

void UserListView::UpdateAddUserButtonState()
{
    // The master counts too: with a maximum of 8, the master and six sub users leave the button
    // visible, and a seventh hides it.
    if (engine::Button* add = _addNewUserButton.Get())
        add->Owner().SetActive(_userItems.size() < MaximumUsersInList);
}

// Acts as a toggle: a click on the row being edited closes the dialog, a click on another row
// moves it there.
void UserListView::OnEditUser(UserListItem* item)
{
    EditUserDialogView* dialog = _editUserDialogView.Get();
    if (dialog == nullptr || item == nullptr)
        return;
    if (dialog->Owner().ActiveSelf() && dialog->User() == item->User())
    {
        dialog->Hide();
        OnBeginEditUser.Invoke(nullptr);
        Relayout();
        return;
    }
    // Moved to the end first so that it no longer shifts the row's index. With children dialog, A,
    // B, row A has index 1; after this step it has 0, and the dialog goes to 1, right under A.
    // Taking 1 + 1 = 2 straight away would put it under B.
    dialog->Owner().SetAsLastSibling();
    dialog->Owner().SetSiblingIndex(item->Owner().SiblingIndex() + 1);
    dialog->ShowForUser(item);
    OnBeginEditUser.Invoke(item);
    Relayout();
}

// Only asks. The deletion itself waits for the answer, and without a confirmation view, a
// navigator or a user nothing is asked.
void UserListView::DeleteUser(data::User* user, EditUserDialogView* dialog, UserListItem* item)
{
    // Keeps the row marked as being edited while the confirmation is open.
    OnBeginEditUser.Invoke(item);
    DeleteUserView* confirmation = _deleteUserView.Get();
    app::ScreenController* screens = app::ScreenController::Instance();
    if (confirmation == nullptr || screens == nullptr || user == nullptr)
        return;
    // The callback is handed over before the screen is shown, so the answer has somewhere to go
    // from the start.
    confirmation->Initialization(
        user->NickName,
        [self = engine::Ref<UserListView>(this), user, dialogRef = engine::Ref<EditUserDialogView>(dialog)](bool answer)
        {
            if (UserListView* live = self.Get())
                live->OnAnswerDeleteUser(user, dialogRef.Get(), answer);
        },
        dialog);
    screens->ShowScreen<DeleteUserView>(false, app::ShowScreenMode::Push);
}

// Carries out a confirmed deletion for a user in the friend list; a refusal or an unknown user
// changes nothing.
void UserListView::OnAnswerDeleteUser(data::User* user, EditUserDialogView*, const bool answer)
{
    if (!answer)
        return;
    const auto& friends = FriendManager::FriendList();
    // The pointer is only compared here, not followed, since the user may have left the list while
    // the question was open.
    const auto found = std::find_if(friends.begin(), friends.end(), [user](const auto& f) { return f.get() == user; });
    if (found == friends.end())
        return;
    // Held by the callback: the removal takes the user out of the friend list.
    const std::shared_ptr<data::User> removed = *found;
    FriendManager::DeleteFriend(
        removed,
        [self = engine::Ref<UserListView>(this), removed]
        {
            UserListView* live = self.Get();
            if (live == nullptr)
                return;
            // Looked up before the entry is erased below, because RowOf finds rows only through
            // _userItems.
            if (UserListItem* row = live->RowOf(removed.get()))
            {
                row->Owner().SetActive(false);
                engine::Destroy(&row->Owner());
                if (EditUserDialogView* dialog = live->_editUserDialogView.Get(); dialog != nullptr && dialog->Owner().ActiveSelf())
                    dialog->Hide();
            }
            // Done even when the row object was already gone; a leftover entry would still count
            // towards the maximum.
            std::erase_if(live->_userItems, [&](const auto& entry) { return entry.first == removed.get(); });
            live->UpdateAddUserButtonState();
            live->Relayout();
        },
        [](const std::string& error) { engine::EngineLog::Error(error); });
}

// Removes no row itself: the OnUserLoggedOut handler from Awake resets the list.
void UserListView::LogOutUser(data::User* user)
{
    OnBeginEditUser.Invoke(nullptr);
    if (user != nullptr)
        LoginManager::DeleteUser(*user);
}

// Entry for other screens that want a new user: leaves the current screen, opens the list and goes
// straight on to the add dialog.
void UserListView::AddUser(app::UIScreen* caller)
{
    _calledFromAddUser = true;
    app::ScreenController* screens = app::ScreenController::Instance();
    if (screens == nullptr)
        return;
    screens->Back();
    screens->ShowScreen<UserListView>(false, app::ShowScreenMode::Push);
    // Comes after the navigation so that the caller is set last; Hide clears it.
    OnAddNewUserButtonClick(caller);
}

// The caller is null for a click on the list's own button, which also replaces any caller from
// before.
void UserListView::OnAddNewUserButtonClick(app::UIScreen* caller)
{
    _caller = caller;
    if (AddUserDialogView* dialog = _addUserDialogView.Get())
    {
        // As last child the dialog is laid out below the rows, which is why the list then scrolls
        // to its end.
        dialog->Owner().SetAsLastSibling();
        dialog->ShowAddNewUser(_calledFromAddUser);
    }
    Relayout();
    StartRoutine(ScrollToBottomAfter(kScrollDelaySeconds));
}

// The wait gives the opened dialog time to be laid out, so that the end scrolled to includes it.
// It runs in real time, regardless of the time scale.
engine::Routine UserListView::ScrollToBottomAfter(const float seconds)
{
    co_await engine::WaitForSecondsRealtime(seconds);
    if (engine::ScrollRect* scroll = _scrollRect.Get())
        scroll->SetVerticalNormalizedPosition(0.0f);
}

// Repeated each frame because a dialog can change its height or close without telling the list.
void UserListView::LateUpdate() { Relayout(); }

// Stacks the active children from the top down in sibling order. Three rows of 76 with a gap of 8
// land at 0, -84 and -168.
void UserListView::Relayout()
{
    engine::SceneObject* parent = _itemsParent.Get();
    if (parent == nullptr)
        return;
    float y = 0.0f;
    for (engine::SceneObject* child : parent->Children())
    {
        if (child == nullptr || !child->ActiveSelf())
            continue;
        auto* rect = child->GetComponent<engine::RectTransform>();
        if (rect == nullptr)
            continue;
        // Anchor and pivot at the top left make y a plain distance from the content's top,
        // whatever the content's height.
        rect->anchorMin = rect->anchorMax = {0.0f, 1.0f};
        rect->pivot = {0.0f, 1.0f};
        rect->anchoredPosition = {0.0f, -y};
        y += rect->sizeDelta.y + kRowGap;
    }
    // The gap after the last child is taken off: three rows give 252 - 8 = 244. With no active
    // child, y - kRowGap would be -8, hence the lower limit of 0.
    if (auto* content = parent->GetComponent<engine::RectTransform>())
        content->sizeDelta = {content->sizeDelta.x, std::max(0.0f, y - kRowGap)};
}

} // namespace accounts
