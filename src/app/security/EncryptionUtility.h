#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace app
{

/// Protecting a user field failed. The field must not be stored: storing its text instead would
/// keep personal data in the clear. The message names the cause, never the field's text.
class UserDataProtectionError : public std::runtime_error
{
  public:
    explicit UserDataProtectionError(const std::string& message) : std::runtime_error(message) {}
};

/// Protection of single personal fields of a stored user row, random salts and salted hashes.
/// The protected format is stored, so it is fixed to the byte:
/// Base64( entropy || DES-CBC-PKCS#7( UTF-8 text ) ), with the DES key the first 8 bytes of
/// PBKDF2-HMAC-SHA1(password = entropy, salt = entropy, Iterations) and the first 8 entropy bytes
/// as initialisation vector. Stateless; callable from any thread.
class EncryptionUtility
{
  public:
    /// Derivation rounds of the field protection.
    static constexpr int Iterations = 555;

    /// Base64 text of `size` bytes from the secure random source. Throws std::invalid_argument for a
    /// negative size and platform::CryptoError when the random source fails.
    [[nodiscard]] static std::string GetRandomSalt(int size);

    /// SHA-512 of the ASCII bytes of `salt` followed by `str` (characters outside ASCII become "?"),
    /// as 64 upper-case hexadecimal pairs joined by "-".
    [[nodiscard]] static std::string GetHash(std::string_view str, std::string_view salt);

    /// Nothing for an absent or empty text; otherwise the protected field. `entropy` must hold at
    /// least 8 bytes (user rows use 16). On failure logs "Encrypt Exception: " with the cause and
    /// throws UserDataProtectionError; it never returns the text unprotected.
    [[nodiscard]] static std::optional<std::string> ProtectUserData(std::optional<std::string_view> data,
                                                                    std::span<const std::uint8_t> entropy);

    /// Nothing for an absent or empty text; otherwise the field's text. The entropy stored in front
    /// of the field is the one used: it is copied into `entropy` (as many bytes as it holds), so the
    /// caller's bytes only give the length. A field that cannot be read (not Base64, too short, bad
    /// padding) is logged as "Decrypt Exception: " with the cause and returned as stored.
    [[nodiscard]] static std::optional<std::string> UnprotectUserData(std::optional<std::string_view> data,
                                                                      std::span<std::uint8_t> entropy);
};

} // namespace app
