#include "accounts/screens/users/ScreenUsers.h"

#include "data/User.h"

namespace accounts::ScreenUsers
{

std::shared_ptr<data::User> SharedUser(const data::User* user)
{
    if (user == nullptr)
        return nullptr;
    // Users reach the screens from shared owners (the login state, the friend list); a row made
    // otherwise has none.
    auto owner = std::const_pointer_cast<data::DataEntry>(user->weak_from_this().lock());
    return std::static_pointer_cast<data::User>(owner);
}

} // namespace accounts::ScreenUsers
