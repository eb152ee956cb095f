/*
 * Enciphers text under a pass phrase into one Base64 message that carries all the receiver needs
 * besides that phrase. Encrypt draws a salt and a vector, derives the key from phrase and salt,
 * and puts both in front of the ciphertext. Decrypt cuts the message at the same fixed offsets and
 * derives the same key again. The two methods must therefore change together.
 */
#include "app/security/StringCipher.h"

#include "platform/crypto/Base64.h"
#include "platform/crypto/CryptoError.h"
#include "platform/crypto/Pbkdf2HmacSha1.h"
#include "platform/crypto/Rijndael256Cbc.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/crypto/SecureWipe.h"
#include "platform/crypto/TextEncoding.h"

#include <optional>
#include <span>
#include <vector>

namespace app
{
namespace
{

// 256 / 8 = 32 bytes. One constant sizes the salt, vector and key and also sets the message
// offsets; the assertion stops the build if the cipher's sizes ever differ.
constexpr std::size_t kPartBytes = StringCipher::Keysize / 8;
static_assert(kPartBytes == platform::Rijndael256::kKeyBytes && kPartBytes == platform::Rijndael256::kBlockBytes);

std::span<const std::uint8_t> BytesOf(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Owns the derived key bytes for the length of one operation and wipes them on leaving scope, also
// when the cipher throws. Copying is disabled so that no second buffer needs wiping.
class DerivedKey
{
  public:
    DerivedKey(std::string_view passPhrase, std::span<const std::uint8_t> salt)
        : _bytes(platform::Pbkdf2HmacSha1::Derive(BytesOf(passPhrase), salt, StringCipher::DerivationIterations,
                                                  kPartBytes))
    {
    }
    ~DerivedKey() { platform::SecureWipe(_bytes); }
    DerivedKey(const DerivedKey&) = delete;
    DerivedKey& operator=(const DerivedKey&) = delete;

    [[nodiscard]] platform::Rijndael256Cbc::Key Get() const
    {
        return platform::Rijndael256Cbc::Key(_bytes.data(), kPartBytes);
    }

  private:
    std::vector<std::uint8_t> _bytes;
};

} // namespace

std::string StringCipher::Encrypt(std::string_view plainText, std::string_view passPhrase)
{
    // Two separate draws, so salt and vector are independent, and enciphering the same text twice
    // gives different messages.
    const std::array<std::uint8_t, kPartBytes> salt = Generate256BitsOfRandomEntropy();
    const std::array<std::uint8_t, kPartBytes> iv = Generate256BitsOfRandomEntropy();
    const DerivedKey key(passPhrase, salt);
    const std::vector<std::uint8_t> ciphertext = platform::Rijndael256Cbc::Encrypt(key.Get(), iv, BytesOf(plainText));

    std::vector<std::uint8_t> message;
    // Salt and vector take 64 bytes. A 10-byte text is padded to one 32-byte block, so the message
    // is 96 bytes, or 128 Base64 characters.
    message.reserve(2 * kPartBytes + ciphertext.size());
    message.insert(message.end(), salt.begin(), salt.end());
    message.insert(message.end(), iv.begin(), iv.end());
    message.insert(message.end(), ciphertext.begin(), ciphertext.end());
    return platform::Base64::Encode(message);
}

std::string StringCipher::Decrypt(std::string_view cipherText, std::string_view passPhrase)
{
    const std::optional<std::vector<std::uint8_t>> message = platform::Base64::Decode(cipherText);
    if (!message)
    {
        throw platform::CryptoError("The enciphered text is not valid Base64");
    }
    // Padding gives even an empty text one full block, so 96 bytes is the smallest message Encrypt
    // can produce. The check also keeps the slices below in range.
    if (message->size() < 2 * kPartBytes + platform::Rijndael256::kBlockBytes)
    {
        throw platform::CryptoError("The enciphered text is too short to hold salt, vector and one block");
    }
    const std::span<const std::uint8_t> all(*message);
    const DerivedKey key(passPhrase, all.first(kPartBytes));
    // Bytes 0 to 31 are the salt, 32 to 63 the vector, and the ciphertext starts at 64.
    std::vector<std::uint8_t> plain = platform::Rijndael256Cbc::Decrypt(
        key.Get(), platform::Rijndael256Cbc::Iv(all.subspan(kPartBytes, kPartBytes).data(), kPartBytes),
        all.subspan(2 * kPartBytes));
    std::string text = platform::TextEncoding::DecodeUtf8(plain);
    // The text holds its own copy by now, so the intermediate buffer can be cleared.
    platform::SecureWipe(plain);
    return text;
}

std::array<std::uint8_t, StringCipher::Keysize / 8> StringCipher::Generate256BitsOfRandomEntropy()
{
    std::array<std::uint8_t, kPartBytes> bytes{};
    platform::SecureRandom::Fill(bytes);
    return bytes;
}

} // namespace app
