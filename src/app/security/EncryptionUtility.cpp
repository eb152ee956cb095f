/*
 * Turns personal fields into self-contained Base64 texts and back, and produces random salts and
 * salted hashes. Both directions build their key and vector through the same parameter type, so a
 * change there affects reading as well as writing. The public methods filter out empty input,
 * leave the byte work to the helpers and decide what a failure means. Writing fails loudly with an
 * exception, while reading falls back to the stored text.
 */
#include "app/security/EncryptionUtility.h"

#include "app/log/AppLog.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/CryptoError.h"
#include "platform/crypto/DesCbc.h"
#include "platform/crypto/Pbkdf2HmacSha1.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/crypto/SecureWipe.h"
#include "platform/crypto/Sha512.h"
#include "platform/crypto/TextEncoding.h"

#include <algorithm>
#include <vector>

namespace app
{
namespace
{

using platform::CryptoError;
using platform::DesCbc;

std::span<const std::uint8_t> BytesOf(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Key and initialisation vector both come from the entropy alone, so one text and one entropy
// always give the same field.
struct DesParameters
{
    DesCbc::Key key{};
    DesCbc::Iv iv{};

    explicit DesParameters(std::span<const std::uint8_t> entropy)
    {
        // The vector takes the first block's worth of entropy, so a shorter span would make the
        // copy below read past its end.
        if (entropy.size() < DesCbc::kBlockBytes)
        {
            throw CryptoError("The entropy must hold at least 8 bytes");
        }
        // Entropy serves as both password and salt. These arguments and the round count are part
        // of the stored format: changing one makes existing fields undecipherable.
        std::vector<std::uint8_t> derived =
            platform::Pbkdf2HmacSha1::Derive(entropy, entropy, EncryptionUtility::Iterations, DesCbc::kKeyBytes);
        std::copy_n(derived.begin(), DesCbc::kKeyBytes, key.begin());
        // The key member has its own copy by now, and the destructor wipes that one. The vector
        // needs no wiping, since its bytes stand unenciphered at the front of the field.
        platform::SecureWipe(derived);
        std::copy_n(entropy.begin(), DesCbc::kBlockBytes, iv.begin());
    }
    ~DesParameters() { platform::SecureWipe(key); }
    // Not copyable, so there is a single key to wipe.
    DesParameters(const DesParameters&) = delete;
    DesParameters& operator=(const DesParameters&) = delete;
};

std::string Protect(std::string_view text, std::span<const std::uint8_t> entropy)
{
    const DesParameters parameters(entropy);
    const std::vector<std::uint8_t> ciphertext = DesCbc::Encrypt(parameters.key, parameters.iv, BytesOf(text));
    // Entropy goes first because Unprotect reads it back from there. With 16 entropy bytes, a
    // 5-byte text is padded to 8, making 24 bytes or 32 Base64 characters; an 8-byte text gains a
    // whole padding block, making 32 bytes or 44 characters.
    std::vector<std::uint8_t> field(entropy.begin(), entropy.end());
    field.insert(field.end(), ciphertext.begin(), ciphertext.end());
    return platform::Base64::Encode(field);
}

std::string Unprotect(std::string_view stored, std::span<std::uint8_t> entropy)
{
    const std::optional<std::vector<std::uint8_t>> field = platform::Base64::Decode(stored);
    if (!field)
    {
        throw CryptoError("The input is not a valid Base64 text");
    }
    // Keeps the copy and the subspan below within the decoded bytes.
    if (field->size() < entropy.size())
    {
        throw CryptoError("The protected field is shorter than its entropy");
    }
    // This must precede the key derivation, which needs the stored entropy. The caller's buffer is
    // therefore changed even when a later step throws.
    std::copy_n(field->begin(), entropy.size(), entropy.begin());
    const DesParameters parameters(entropy);
    const std::span<const std::uint8_t> ciphertext = std::span(*field).subspan(entropy.size());
    std::vector<std::uint8_t> plain = DesCbc::Decrypt(parameters.key, parameters.iv, ciphertext);
    std::string text = platform::TextEncoding::DecodeDetectingByteOrderMark(plain);
    platform::SecureWipe(plain);
    return text;
}

} // namespace

std::string EncryptionUtility::GetRandomSalt(int size)
{
    // Checked before the cast, which would turn -1 into an enormous unsigned size.
    if (size < 0)
    {
        throw std::invalid_argument("GetRandomSalt needs a size of zero or more bytes");
    }
    std::vector<std::uint8_t> bytes = platform::SecureRandom::Bytes(static_cast<std::size_t>(size));
    std::string text = platform::Base64::Encode(bytes);
    platform::SecureWipe(bytes);
    return text;
}

std::string EncryptionUtility::GetHash(std::string_view str, std::string_view salt)
{
    // The salt goes first; swapping the two would change the resulting hashes.
    const std::string input = platform::TextEncoding::ToAscii(salt) + platform::TextEncoding::ToAscii(str);
    const platform::Sha512::Digest digest = platform::Sha512::Hash(BytesOf(input));

    constexpr std::string_view kHex = "0123456789ABCDEF";
    std::string text;
    // Each of the 64 digest bytes takes two digits, with a dash between neighbours: 64 * 3 - 1 =
    // 191 characters.
    text.reserve(digest.size() * 3 - 1);
    for (const std::uint8_t byte : digest)
    {
        if (!text.empty())
        {
            text += '-';
        }
        // The high four bits come first, so 0xA7 is written as "A7".
        text += kHex[byte >> 4];
        text += kHex[byte & 0x0F];
    }
    return text;
}

std::optional<std::string> EncryptionUtility::ProtectUserData(std::optional<std::string_view> data,
                                                              std::span<const std::uint8_t> entropy)
{
    // Empty input returns before the entropy is looked at, so even a too short entropy raises no
    // error here.
    if (!data || data->empty())
    {
        return std::nullopt;
    }
    try
    {
        return Protect(*data, entropy);
    }
    catch (const std::exception& exception)
    {
        // The cause names the failing step only; the field's text is never part of it.
        AppLog::LogError(std::string("Encrypt Exception: ").append(exception.what()));
        throw UserDataProtectionError(std::string("A personal field could not be protected: ") + exception.what());
    }
}

std::optional<std::string> EncryptionUtility::UnprotectUserData(std::optional<std::string_view> data,
                                                                std::span<std::uint8_t> entropy)
{
    if (!data || data->empty())
    {
        return std::nullopt;
    }
    try
    {
        return Unprotect(*data, entropy);
    }
    catch (const std::exception& exception)
    {
        // Rows written before protection existed hold their text as it stands; they stay readable.
        AppLog::LogError(std::string("Decrypt Exception: ").append(exception.what()));
        // An old plain text may happen to be valid Base64. "John" decodes to 3 bytes, which is
        // less than a 16-byte entropy, so the size check throws and "John" comes back unchanged.
        return std::string(*data);
    }
}

} // namespace app
