#include "accounts/PasswordVerifier.h"

#include "platform/crypto/Base64.h"
#include "platform/crypto/CryptoError.h"
#include "platform/crypto/OpenSslProviders.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/crypto/SecureWipe.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <charconv>
#include <cstdint>
#include <vector>

namespace accounts
{

namespace
{

constexpr std::string_view kScheme = "pbkdf2-sha256";
constexpr int kMaxIterations = 10000000;

std::vector<std::uint8_t> Derive(std::string_view password, const std::vector<std::uint8_t>& salt, int iterations)
{
    platform::OpenSslProviders::RequireDefault();
    std::vector<std::uint8_t> derived(PasswordVerifier::kHashBytes);
    static const char kEmpty = 0;
    if (PKCS5_PBKDF2_HMAC(password.empty() ? &kEmpty : password.data(), static_cast<int>(password.size()),
                          salt.data(), static_cast<int>(salt.size()), iterations, EVP_sha256(),
                          static_cast<int>(derived.size()), derived.data()) != 1)
        throw platform::CryptoError("PBKDF2-HMAC-SHA256 failed");
    return derived;
}

std::vector<std::string_view> Split(std::string_view text)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true)
    {
        const std::size_t end = text.find('$', start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

} // namespace

std::string PasswordVerifier::Create(std::string_view password)
{
    const std::vector<std::uint8_t> salt = platform::SecureRandom::Bytes(kSaltBytes);
    std::vector<std::uint8_t> hash = Derive(password, salt, kIterations);
    std::string text = std::string(kScheme) + "$" + std::to_string(kIterations) + "$" + platform::Base64::Encode(salt) +
                       "$" + platform::Base64::Encode(hash);
    platform::SecureWipe(hash);
    return text;
}

bool PasswordVerifier::Matches(std::string_view password, std::string_view stored)
{
    const std::vector<std::string_view> parts = Split(stored);
    if (parts.size() != 4 || parts[0] != kScheme)
        return false;
    int iterations = 0;
    const auto [end, error] = std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), iterations);
    if (error != std::errc() || end != parts[1].data() + parts[1].size() || iterations < 1 ||
        iterations > kMaxIterations)
        return false;
    const auto salt = platform::Base64::Decode(parts[2]);
    const auto expected = platform::Base64::Decode(parts[3]);
    if (!salt || salt->empty() || !expected || expected->size() != kHashBytes)
        return false;
    try
    {
        std::vector<std::uint8_t> actual = Derive(password, *salt, iterations);
        const bool same = CRYPTO_memcmp(actual.data(), expected->data(), kHashBytes) == 0;
        platform::SecureWipe(actual);
        return same;
    }
    catch (const platform::CryptoError&)
    {
        return false;
    }
}

} // namespace accounts
