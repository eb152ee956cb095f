#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace app
{

/// Enciphers a text under a pass phrase for a receiver that holds the same pass phrase. The format
/// is sent, so it is fixed to the byte: Base64( salt[32] || iv[32] || Rijndael-256-CBC-PKCS#7(UTF-8
/// text) ), with a 256-bit block (not AES) and the key the first 32 bytes of
/// PBKDF2-HMAC-SHA1(UTF-8 pass phrase, salt, DerivationIterations). Salt and vector are new for every
/// call. Failures reach the caller as platform::CryptoError. Stateless; callable from any thread.
class StringCipher
{
  public:
    /// Bits of key and of block.
    static constexpr int Keysize = 256;
    static constexpr int DerivationIterations = 1000;

    [[nodiscard]] static std::string Encrypt(std::string_view plainText, std::string_view passPhrase);
    /// The reverse of Encrypt. Throws platform::CryptoError for a text that is not Base64, too short,
    /// or does not decipher under the pass phrase (bad padding).
    [[nodiscard]] static std::string Decrypt(std::string_view cipherText, std::string_view passPhrase);
    [[nodiscard]] static std::array<std::uint8_t, Keysize / 8> Generate256BitsOfRandomEntropy();
};

} // namespace app
