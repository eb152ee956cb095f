#pragma once

#include <memory>

namespace data
{
class User;
}

namespace accounts::ScreenUsers
{

/// The shared owner of a user the account screens show: the current user, the master or one of
/// the master's friends; null for any other.
[[nodiscard]] std::shared_ptr<data::User> SharedUser(const data::User* user);

} // namespace accounts::ScreenUsers
