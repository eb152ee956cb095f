#pragma once

#include <memory>

namespace data
{
class User;
}

namespace accounts::ScreenUsers
{

/// A shared owner of a user the account screens show; null for a user no shared owner holds.
[[nodiscard]] std::shared_ptr<data::User> SharedUser(const data::User* user);

} // namespace accounts::ScreenUsers
