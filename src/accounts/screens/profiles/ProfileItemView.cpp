/*
 * Builds one profile card and keeps its border, active label and picture in step with the account
 * state. Build makes an inactive card that can serve as a template, CloneItself builds a fresh one
 * beside it, and Initialize binds a user and subscribes to the current-user and colour events.
 * Both events then lead to UpdateActiveLabel and UpdateColor, which read the user stored in the
 * card, until OnDestroy ends the subscriptions.
 */
#include "accounts/screens/profiles/ProfileItemView.h"

#include "accounts/FriendManager.h"
#include "accounts/LoginManager.h"
#include "accounts/screens/profiles/ProfileImageView.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "data/User.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace accounts
{

namespace ui = app::ShellWidgets;

std::string ProfileItemView::ItemName(const std::string& nickName)
{
    std::string name = "Profile_" + nickName;
    // A nickname "a/b" gives the object name "Profile_a_b".
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
}

ProfileItemView& ProfileItemView::Build(engine::SceneObject& parent, const std::string& name)
{
    // The border is the item's own panel; the card sits inside it.
    engine::Image& border = ui::Panel(name, parent, ui::SurfaceRaised());
    ui::Place(border.Owner(), {0.0f, 1.0f}, {0.0f, 0.0f}, {kWidth, kHeight});
    auto* item = border.Owner().AddComponent<ProfileItemView>();
    item->_borderImage = &border;
    engine::Image& card = ui::Panel("Card", border.Owner(), ui::Surface());
    ui::Stretch(card.Owner(), 4.0f);
    // The card covers nearly all of the border, so it must let the pointer through to the border,
    // which is the button's target graphic.
    card.raycastTarget = false;
    auto* button = border.Owner().AddComponent<engine::Button>();
    button->targetGraphic = &border;
    item->_button = button;
    ProfileImageView& picture = ProfileImageView::Build(card.Owner(), "ProfileImage", 104.0f, ui::Surface());
    ui::Place(picture.Owner(), {0.5f, 1.0f}, {0.0f, -28.0f}, {104.0f, 104.0f});
    item->_profileImage = &picture;
    engine::Text& nick = ui::Label("Name", card.Owner(), "", 20, ui::TextPrimary());
    nick.fontStyle = engine::FontStyle::Bold;
    nick.alignment = engine::TextAnchor::MiddleCenter;
    ui::Place(nick.Owner(), {0.5f, 0.0f}, {0.0f, 52.0f}, {kWidth - 20.0f, 32.0f});
    item->_nameText = &nick;
    engine::Image& active = ui::Panel("ActiveLabel", card.Owner(), ui::Accent());
    ui::Place(active.Owner(), {0.5f, 0.0f}, {0.0f, 16.0f}, {96.0f, 26.0f});
    active.raycastTarget = false;
    engine::Text& activeText = ui::LocalizedLabel("Text", active.Owner(), "MAccounts_Active", 13, ui::Background());
    activeText.fontStyle = engine::FontStyle::Bold;
    activeText.alignment = engine::TextAnchor::MiddleCenter;
    ui::Stretch(activeText.Owner());
    item->_activeLabel = &active.Owner();
    active.Owner().SetActive(false);
    // OnClick is looked up at click time, so it may be assigned after Build; while it is empty, a
    // click does nothing.
    button->onClick.AddListener(
        [ref = engine::Ref<ProfileItemView>(item)]
        {
            if (ProfileItemView* live = ref.Get(); live != nullptr && live->OnClick)
                live->OnClick();
        });
    border.Owner().SetActive(false);
    return *item;
}

ProfileItemView* ProfileItemView::CloneItself() const
{
    engine::SceneObject* parent = Owner().Parent();
    if (parent == nullptr)
        return nullptr;
    // Running Build again gives the copy its own widgets and click listener. Only the two border
    // colours are carried over: the user, OnClick and the subscriptions are not, so the caller has
    // to call Initialize on the copy.
    ProfileItemView& copy = Build(*parent, Owner().Name());
    copy._activeBorderColor = _activeBorderColor;
    copy._notActiveBorderColor = _notActiveBorderColor;
    copy.Owner().SetActive(true);
    return &copy;
}

void ProfileItemView::Initialize(data::User* user)
{
    // The pointer is not owned, so the item must be destroyed or given another user before this
    // one is released.
    _user = user;
    if (engine::Text* name = _nameText.Get(); name != nullptr && user != nullptr)
        name->text = user->NickName;
    UpdateActiveLabel();
    UpdateColor();
    // A second call only swaps the user. The handlers below read _user when they run, so the first
    // subscriptions still serve.
    if (_currentUserChanged != 0)
        return;
    const engine::Ref<ProfileItemView> self(this);
    _currentUserChanged = LoginManager::OnCurrentUserChanged.Subscribe(
        [self]
        {
            if (ProfileItemView* live = self.Get())
                live->UpdateActiveLabel();
        });
    _colorChanged = FriendManager::OnUserChangedColor().Subscribe(
        [self]
        {
            if (ProfileItemView* live = self.Get())
                live->UpdateColor();
        });
}

void ProfileItemView::OnDestroy()
{
    LoginManager::OnCurrentUserChanged.Unsubscribe(_currentUserChanged);
    FriendManager::OnUserChangedColor().Unsubscribe(_colorChanged);
    _currentUserChanged = _colorChanged = 0;
}

void ProfileItemView::UpdateActiveLabel()
{
    // Users are compared by address, not by nickname. The null test keeps an item without a user
    // inactive even when nobody is logged in.
    const bool active = _user != nullptr && _user == LoginManager::CurrentUserData();
    if (engine::SceneObject* label = _activeLabel.Get())
        label->SetActive(active);
    if (engine::Image* border = _borderImage.Get())
        border->color = active ? _activeBorderColor : _notActiveBorderColor;
}

void ProfileItemView::UpdateColor()
{
    if (_user == nullptr)
        return;
    if (ProfileImageView* picture = _profileImage.Get())
        picture->UpdateView(ProfileImageView::UserColor(*_user));
}

} // namespace accounts
