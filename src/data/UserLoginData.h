#pragma once

#include <cstdint>
#include <string>

namespace data
{

/// The login data of one local user row as the account queries give it back. `Email` is never
/// filled by those queries.
struct UserLoginData
{
    /// The local `User` row id.
    std::int32_t Id = 0;
    std::string PennatelUserName;
    std::string Email;
    /// The account id.
    std::string MorvaneId;
    std::string SessionToken;
};

} // namespace data
