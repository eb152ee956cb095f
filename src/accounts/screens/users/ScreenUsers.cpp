#include "accounts/screens/users/ScreenUsers.h"

#include "accounts/FriendManager.h"
#include "accounts/LoginManager.h"
#include "data/User.h"

namespace accounts::ScreenUsers
{

std::shared_ptr<data::User> SharedUser(const data::User* user)
{
    if (user == nullptr)
        return nullptr;
    if (auto current = LoginManager::CurrentUserShared(); current.get() == user)
        return current;
    if (auto master = LoginManager::MasterUserShared(); master.get() == user)
        return master;
    for (const auto& friendUser : FriendManager::FriendList())
        if (friendUser.get() == user)
            return friendUser;
    return nullptr;
}

} // namespace accounts::ScreenUsers
