/*
 * Shows the master user and the friends as a grid of profile cards and switches the active user
 * when one is tapped. Show rebuilds the grid through UpdateView, which clears the old cards and
 * calls AddUserProfile for each user; every added card triggers Relayout. A tap reaches
 * OnProfileClick, which goes back, activates the user and closes after a short wait, opens the
 * password prompt, or shows an error. Cards hold bare user pointers, so a log-out clears them.
 */
#include "accounts/screens/profiles/ProfileSelectionView.h"

#include "accounts/FriendManager.h"
#include "accounts/LoginManager.h"
#include "accounts/screens/profiles/EnterPasswordView.h"
#include "accounts/screens/profiles/ProfileItemView.h"
#include "accounts/screens/users/AccountFormWidgets.h"
#include "accounts/screens/users/UserListView.h"
#include "app/screens/ScreenController.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "data/User.h"
#include "engine/routine/Waits.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace accounts
{

namespace
{

namespace ui = app::ShellWidgets;
namespace form = AccountFormWidgets;

constexpr float kGap = 20.0f;
// Four columns in the two rows that Build reserves give eight cells, which matches
// ProfileMaxItems.
constexpr int kColumns = 4;

} // namespace

bool ProfileSelectionView::IsSelected()
{
    return engine::KeyValueStore::Instance().GetInt(ShowProfileSelectionScreen, 1) == 1;
}

void ProfileSelectionView::SetIsSelected(const bool selected)
{
    // Saved at once, so the choice does not depend on a later save; the result of Save is ignored.
    engine::KeyValueStore::Instance().SetInt(ShowProfileSelectionScreen, selected ? 1 : 0);
    (void)engine::KeyValueStore::Instance().Save();
}

ProfileSelectionView& ProfileSelectionView::Build(engine::SceneObject& parent, UserListView* userList,
                                                  EnterPasswordView* enterPassword)
{
    auto& root = engine::DefaultControls::CreateRect("ProfileSelectionView", &parent)->Owner();
    ui::Stretch(root);
    // Built switched off, so the component wakes once its references are set.
    root.SetActive(false);
    auto* view = root.AddComponent<ProfileSelectionView>();
    // Either view may be null, because the references are checked on use; the add button or the
    // password prompt then simply does nothing.
    view->_userListView = userList;
    view->_enterPasswordView = enterPassword;
    engine::Image& background = ui::Panel("Background", root, ui::Background());
    ui::Stretch(background.Owner());
    view->_background = &background.Owner();
    engine::Image& blur = ui::Panel("BlurEffect", root, {0.0f, 0.0f, 0.0f, 0.35f});
    ui::Stretch(blur.Owner());
    blur.raycastTarget = false;
    view->_blurEffect = &blur.Owner();

    engine::Text& title = ui::LocalizedLabel("Title", root, "MAccounts_WhoIsPlaying", 16, ui::TextSecondary());
    title.fontStyle = engine::FontStyle::Bold;
    title.characterSpacing = 2.0f;
    title.alignment = engine::TextAnchor::MiddleCenter;
    ui::Place(title.Owner(), {0.5f, 1.0f}, {0.0f, -40.0f}, {600.0f, 24.0f});
    engine::Text& heading = ui::LocalizedLabel("Heading", root, "MAccounts_ChooseYourProfile", 40, ui::TextPrimary());
    heading.fontStyle = engine::FontStyle::Bold;
    heading.alignment = engine::TextAnchor::MiddleCenter;
    ui::Place(heading.Owner(), {0.5f, 1.0f}, {0.0f, -70.0f}, {800.0f, 56.0f});
    engine::Button& close = ui::LocalizedButton("CloseButton", root, "MAccounts_Close", {120.0f, 44.0f}, false);
    ui::Place(close.Owner(), {1.0f, 1.0f}, {-32.0f, -32.0f}, {120.0f, 44.0f});
    view->AddBackButton(&close.Owner());

    // Four cards of 200 and three gaps of 20 make a width of 860; two rows of 230 and one gap make
    // a height of 480.
    const float width = kColumns * ProfileItemView::kWidth + (kColumns - 1) * kGap;
    auto& profiles = engine::DefaultControls::CreateRect("Profiles", &root, {width, 2 * ProfileItemView::kHeight + kGap})->Owner();
    ui::Place(profiles, {0.5f, 1.0f}, {0.0f, -150.0f}, {width, 2 * ProfileItemView::kHeight + kGap});
    // The template stays inactive inside "Profiles", because CloneItself puts each copy under the
    // template's own parent.
    view->_profileItemTemplate = &ProfileItemView::Build(profiles, "ProfileItemTemplate");

    engine::Button& add = ui::FlatButton("AddUserButton", profiles, "+", {ProfileItemView::kWidth, ProfileItemView::kHeight}, false);
    // Only a starting position: Relayout moves the button to the cell after the last card.
    ui::Place(add.Owner(), {0.0f, 1.0f}, {0.0f, 0.0f}, {ProfileItemView::kWidth, ProfileItemView::kHeight});
    if (engine::SceneObject* caption = add.Owner().FindChild("Text"))
        caption->GetComponent<engine::Text>()->fontSize = 64;
    engine::Text& addText =
        ui::LocalizedLabel("Caption", add.Owner(), "MAccounts_AddUserShort", 18, ui::TextSecondary());
    addText.alignment = engine::TextAnchor::MiddleCenter;
    ui::Place(addText.Owner(), {0.5f, 0.0f}, {0.0f, 24.0f}, {ProfileItemView::kWidth, 30.0f});
    view->_addUserButton = &add;

    engine::Text& notLoggedIn =
        ui::LocalizedLabel("NotLoggedInText", root, "MAccounts_ProfileNotSignedIn", 19, ui::Warning());
    notLoggedIn.alignment = engine::TextAnchor::MiddleCenter;
    ui::Place(notLoggedIn.Owner(), {0.5f, 0.0f}, {0.0f, 96.0f}, {900.0f, 30.0f});
    view->_notLoggedInErrorText = &notLoggedIn;
    engine::Toggle& toggle = form::Switch(root, "ShowThisScreenToggle", "MAccounts_ShowThisScreen", {0.0f, 0.0f});
    ui::Place(toggle.Owner(), {0.5f, 0.0f}, {0.0f, 40.0f}, {360.0f, 32.0f});
    view->_showThisScreenToggle = &toggle;

    // Added last and fully transparent, it covers the whole screen. Unlike the blur it keeps its
    // raycast target, and WaitAndClose switches it on while the screen is closing.
    engine::Image& block = ui::Panel("BlockPanel", root, {0.0f, 0.0f, 0.0f, 0.0f});
    ui::Stretch(block.Owner());
    view->_blockPanel = &block.Owner();
    block.Owner().SetActive(false);
    root.SetActive(false);
    return *view;
}

void ProfileSelectionView::Awake()
{
    if (engine::Toggle* toggle = _showThisScreenToggle.Get())
    {
        // The stored value is put in without notifying and before the listener is added, so
        // opening the screen does not write the setting back.
        toggle->SetIsOnWithoutNotify(IsSelected());
        toggle->onValueChanged.AddListener(
            [self = engine::Ref<ProfileSelectionView>(this)](bool on)
            {
                if (ProfileSelectionView* live = self.Get())
                    live->OnShowThisScreenPressed(on);
            });
    }
    if (engine::Button* add = _addUserButton.Get())
        form::Wire(*add, this, &ProfileSelectionView::OnAddUserClick);
    // Items point at users the log-out releases; none may outlive it.
    _loggedOut = LoginManager::OnUserLoggedOut.Subscribe(
        [self = engine::Ref<ProfileSelectionView>(this)]
        {
            if (ProfileSelectionView* live = self.Get())
                live->ClearPreviousView();
        });
}

void ProfileSelectionView::OnDestroy() { LoginManager::OnUserLoggedOut.Unsubscribe(_loggedOut); }

void ProfileSelectionView::OnShowThisScreenPressed(const bool on) { SetIsSelected(on); }

void ProfileSelectionView::OnAddUserClick()
{
    if (UserListView* list = _userListView.Get())
        list->AddUser(this);
}

// An error left from an earlier visit is cleared first. The cards are rebuilt on every Show, so
// users added or removed since the last one are picked up.
void ProfileSelectionView::Show()
{
    if (engine::Text* text = _notLoggedInErrorText.Get())
        text->Owner().SetActive(false);
    for (const auto& object : {_background, _blurEffect})
        if (engine::SceneObject* live = object.Get())
            live->SetActive(true);
    app::UIScreen::Show();
    UpdateView();
}

// The cards are not cleared here; they stay until ClearPreviousView runs, on the next Show or on a
// log-out.
void ProfileSelectionView::Hide()
{
    if (engine::Text* text = _notLoggedInErrorText.Get())
        text->Owner().SetActive(false);
    for (const auto& object : {_background, _blurEffect})
        if (engine::SceneObject* live = object.Get())
            live->SetActive(false);
    app::UIScreen::Hide();
}

// Switches off the same objects as Hide, for the case where the screen's object is disabled
// without Hide being called.
void ProfileSelectionView::OnDisable()
{
    if (engine::Text* text = _notLoggedInErrorText.Get())
        text->Owner().SetActive(false);
    for (const auto& object : {_background, _blurEffect})
        if (engine::SceneObject* live = object.Get())
            live->SetActive(false);
}

void ProfileSelectionView::ClearPreviousView()
{
    for (const auto& item : _currentProfiles)
        if (ProfileItemView* live = item.Get())
        {
            // Deactivated first, so the card is out of sight whenever Destroy gets to remove it.
            live->Owner().SetActive(false);
            engine::Destroy(&live->Owner());
        }
    // Emptied in full, because AddUserProfile compares the size of this list with the item limit.
    _currentProfiles.clear();
}

void ProfileSelectionView::UpdateView()
{
    ClearPreviousView();
    // Without a current user the grid stays empty, and the add button is hidden as well.
    if (LoginManager::CurrentUserData() == nullptr)
    {
        if (engine::Button* add = _addUserButton.Get())
            add->Owner().SetActive(false);
        return;
    }
    // The master user comes first and so takes the top left cell; the friends follow in list
    // order.
    AddUserProfile(LoginManager::MasterUser());
    for (const auto& user : FriendManager::FriendList())
        AddUserProfile(user.get());
}

void ProfileSelectionView::AddUserProfile(data::User* user)
{
    engine::Button* add = _addUserButton.Get();
    // Hidden up front and shown again below only if there is room, so the button stays hidden when
    // this call returns early.
    if (add != nullptr)
        add->Owner().SetActive(false);
    ProfileItemView* itemTemplate = _profileItemTemplate.Get();
    if (user == nullptr || itemTemplate == nullptr)
        return;
    ProfileItemView* item = itemTemplate->CloneItself();
    if (item == nullptr)
        return;
    // The copy carries the template's name until here; the new name lets it be found by nickname.
    item->Owner().SetName(ProfileItemView::ItemName(user->NickName));
    item->Initialize(user);
    // Both references are checked at click time. If the card has gone by then, OnProfileClick
    // receives null and only hides the error text.
    item->OnClick = [self = engine::Ref<ProfileSelectionView>(this), ref = engine::Ref<ProfileItemView>(item)]
    {
        if (ProfileSelectionView* live = self.Get())
            live->OnProfileClick(ref.Get());
    };
    _currentProfiles.emplace_back(item);
    // With seven cards the button takes the eighth cell; the eighth card uses that cell itself,
    // and the button stays hidden.
    if (add != nullptr && _currentProfiles.size() < ProfileMaxItems)
    {
        add->Owner().SetAsLastSibling();
        add->Owner().SetActive(true);
    }
    // Must come after the button's state is settled, since Relayout gives it a cell only while it
    // is active.
    Relayout();
}

void ProfileSelectionView::Relayout()
{
    std::vector<engine::SceneObject*> placed;
    for (const auto& item : _currentProfiles)
        if (ProfileItemView* live = item.Get())
            placed.push_back(&live->Owner());
    // ActiveSelf looks at the button's own switch, so the layout also works while the screen
    // itself is still hidden.
    if (engine::Button* add = _addUserButton.Get(); add != nullptr && add->Owner().ActiveSelf())
        placed.push_back(&add->Owner());
    for (std::size_t i = 0; i < placed.size(); ++i)
    {
        auto* rect = placed[i]->GetComponent<engine::RectTransform>();
        // Cells fill row by row. Index 5 gives column 1 and row 1, so the position is x = 220 and
        // y = -250.
        const auto column = static_cast<float>(i % kColumns);
        const auto row = static_cast<float>(i / kColumns);
        // With anchors and pivot at the parent's top left corner, x grows to the right and rows go
        // down through negative y.
        rect->anchorMin = rect->anchorMax = rect->pivot = {0.0f, 1.0f};
        rect->anchoredPosition = {column * (ProfileItemView::kWidth + kGap), -row * (ProfileItemView::kHeight + kGap)};
    }
}

void ProfileSelectionView::OnProfileClick(ProfileItemView* item)
{
    if (engine::Text* text = _notLoggedInErrorText.Get())
        text->Owner().SetActive(false);
    data::User* user = item != nullptr ? item->User() : nullptr;
    app::ScreenController* screens = app::ScreenController::Instance();
    if (user == nullptr || screens == nullptr)
        return;
    const data::User* current = LoginManager::CurrentUserData();
    // Tapping the profile already in use changes nothing and just leaves the screen; the match is
    // by nickname.
    if (current != nullptr && user->NickName == current->NickName)
    {
        screens->Back();
        return;
    }
    const std::string nickName = user->NickName;
    // On success the screen closes through the routine, and the checks below are for a refused
    // switch only.
    if (LoginManager::ActivateUser(nickName, true))
    {
        StartRoutine(WaitAndClose());
        return;
    }
    // The prompt opens when there is internet, or offline when the user's Gender or Dexterity is
    // filled in. Offline with both empty, the error text appears instead.
    if (LoginManager::IsInternetAvailable() || !user->Gender.empty() || !user->Dexterity.empty())
    {
        if (EnterPasswordView* prompt = _enterPasswordView.Get())
        {
            // The prompt is told the nickname before it is shown, so it opens for the right user.
            prompt->EnterPasswordFor(nickName);
            screens->ShowScreen<EnterPasswordView>(false, app::ShowScreenMode::Push);
        }
        return;
    }
    if (engine::Text* text = _notLoggedInErrorText.Get())
        text->Owner().SetActive(true);
}

engine::Routine ProfileSelectionView::WaitAndClose()
{
    if (engine::SceneObject* block = _blockPanel.Get())
        block->SetActive(true);
    co_await engine::WaitForSeconds(WaitTime);
    // The panel and the controller are fetched again after the wait, because either may have gone
    // in the meantime.
    if (engine::SceneObject* block = _blockPanel.Get())
        block->SetActive(false);
    if (app::ScreenController* screens = app::ScreenController::Instance())
        screens->Back();
}

} // namespace accounts
