#pragma once

#include "support/AccountServiceTestServer.h"
#include "support/ExecutableRun.h"

#include <string>

namespace test
{

/// The executable run end to end against a loopback account service: the web hosts, the
/// developer key, the password salt, the shop address and the internet check all point at it,
/// and the check finds it online.
class AccountServiceRun : public ExecutableRun
{
  public:
    static constexpr const char* kDevKey = "AB12C-DE34F-5678A-BCDEF";
    static constexpr const char* kSalt = "e2e-salt";
    static constexpr const char* kPassword = "Pa55-e2e-SECRET";

    /// `password` hashed as the application hashes it with the runs' salt.
    [[nodiscard]] static std::string PasswordHash(const std::string& password);

  protected:
    void SetUp() override;

    /// An account `name` (its nickname too, e-mail "name@example.org") with the password
    /// `kPassword`; the caller adds it to the server.
    [[nodiscard]] static AccountServiceTestServer::Account MakeAccount(const std::string& name, const std::string& token);

    AccountServiceTestServer server;
};

} // namespace test
