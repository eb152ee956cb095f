#pragma once

#include <string>
#include <string_view>

namespace accounts
{

/// A local check of a password for signing in offline: PBKDF2-HMAC-SHA256 with a per-user random
/// salt. The stored text is "pbkdf2-sha256$<iterations>$<salt>$<hash>" (Base64). Neither the
/// password nor the stored text is ever logged.
class PasswordVerifier
{
  public:
    static constexpr int kIterations = 100000;
    static constexpr std::size_t kSaltBytes = 16;
    static constexpr std::size_t kHashBytes = 32;

    PasswordVerifier() = delete;

    /// A new verifier of the password with a fresh salt.
    [[nodiscard]] static std::string Create(std::string_view password);
    /// True when the password matches the stored verifier; false for an empty or malformed one.
    [[nodiscard]] static bool Matches(std::string_view password, std::string_view stored);
};

} // namespace accounts
