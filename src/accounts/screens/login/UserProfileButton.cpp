/*
 * Keeps a button's picture colour and name text in step with the signed-in user. Start subscribes
 * one shared handler to five account events and then paints once; each event runs Refresh, which
 * reads the login state afresh instead of taking data from the event.
 */
#include "accounts/screens/login/UserProfileButton.h"

#include "accounts/ColorSettings.h"
#include "accounts/FriendManager.h"
#include "accounts/LoginManager.h"
#include "data/User.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace accounts
{

// Leaves _unsubscribe behind, since a copied list would let the copy remove the original's
// handlers.
UserProfileButton::UserProfileButton(const UserProfileButton& other)
    : Cloneable(other), _profilePicture(other._profilePicture), _nameText(other._nameText)
{
}

UserProfileButton::~UserProfileButton() { Unsubscribe(); }

void UserProfileButton::OnDestroy() { Unsubscribe(); }

void UserProfileButton::Unsubscribe()
{
    for (const auto& remove : _unsubscribe)
        remove();
    // Emptying the list turns a second call into a no-op, which matters when the destructor
    // follows OnDestroy.
    _unsubscribe.clear();
}

void UserProfileButton::Start()
{
    const engine::Ref<UserProfileButton> self(this);
    auto refresh = [self]
    {
        if (UserProfileButton* live = self.Get())
            live->Refresh();
    };
    for (engine::Event<>* event : {&LoginManager::OnCurrentUserChanged, &LoginManager::OnUserLogInComplete,
                                   &LoginManager::OnUserLoggedOut, &FriendManager::OnUserChangedColor(),
                                   &LoginManager::OnUpdateNickName})
    {
        const auto id = event->Subscribe(refresh);
        _unsubscribe.push_back([event, id] { event->Unsubscribe(id); });
    }
    Refresh();
}

void UserProfileButton::Refresh()
{
    const data::User* user = LoginManager::IsUserLoggedIn() ? LoginManager::CurrentUserData() : nullptr;
    // The colour is looked up in the master's settings, so a signed-in user without a master still
    // gets the offline colour.
    data::User* master = LoginManager::MasterUser();
    if (engine::Image* picture = _profilePicture.Get())
        picture->color = user != nullptr && master != nullptr
                             ? master->Settings().GetUserColor(std::string_view(user->MorvaneId))
                             : ColorSettings::OfflineColor;
    if (engine::Text* name = _nameText.Get())
        name->text = user != nullptr ? user->NickName : std::string();
}

} // namespace accounts
