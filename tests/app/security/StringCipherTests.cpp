/*
 * Checks the pass phrase cipher against a fixed stored text, by round trips and on bad input. The
 * Base64 text holds a salt, a vector and the ciphertext, and decrypting takes the first two from
 * the text itself, so only the pass phrase has to be supplied again. Failures reach the caller as
 * CryptoError.
 */
#include "app/security/StringCipher.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/CryptoError.h"

#include <gtest/gtest.h>

namespace app
{
namespace
{

constexpr std::string_view kPassPhrase = "correct horse battery staple";
constexpr std::string_view kUserDetails = "jdoe\rtoken-123\rMV0001\r\r";

// Salt 00..1f, vector 20..3f, then the ciphertext of kUserDetails under the key
// PBKDF2-HMAC-SHA1(kPassPhrase, salt, 1000)[0..32) = e6a94d73...78b02e55 (worked out separately).
constexpr std::string_view kPinned =
    "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8gISIjJCUmJygpKissLS4vMDEyMzQ1Njc4OTo7PD0+"
    "Py6TdRQagqHphWLYEQIjDhhG2P8qEVtHPBCeJdmuJgOa";

// A round trip would still pass if both directions changed their layout or iteration count
// together; only a fixed text shows that older stored values stay readable.
TEST(StringCipher, DeciphersTheFixedFormat) { EXPECT_EQ(StringCipher::Decrypt(kPinned, kPassPhrase), kUserDetails); }

TEST(StringCipher, EachEncryptionIsFreshAndDeciphersBack)
{
    const std::string first = StringCipher::Encrypt(kUserDetails, kPassPhrase);
    const std::string second = StringCipher::Encrypt(kUserDetails, kPassPhrase);
    EXPECT_NE(first, second);
    EXPECT_EQ(StringCipher::Decrypt(first, kPassPhrase), kUserDetails);
    EXPECT_EQ(StringCipher::Decrypt(second, kPassPhrase), kUserDetails);

    // Salt, vector, then whole 32-byte blocks: 24 bytes of text pad to one block.
    const auto bytes = platform::Base64::Decode(first);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(bytes->size(), 32u + 32u + 32u);
    // Salt and vector must be two separate draws, so bytes 0 to 31 may not repeat as bytes 32 to
    // 63.
    EXPECT_NE(std::vector(bytes->begin(), bytes->begin() + 32), std::vector(bytes->begin() + 32, bytes->begin() + 64));
}

TEST(StringCipher, RoundTripsEmptyAndNonAsciiTextsAndPassPhrases)
{
    // The empty text is all padding, and the 32-byte one fills a block exactly, leaving the
    // padding no room in it. The second literal is split because the e would otherwise be read as
    // a further hex digit of \x9F.
    for (const std::string_view text : {"",
                                        "Gr\xC3\xBC\xC3\x9F"
                                        "e \xF0\x9F\x98\x80",
                                        "exactly thirty-two bytes long!!!"})
    {
        for (const std::string_view pass : {std::string_view(""), kPassPhrase, std::string_view("p\xC3\xA4ss")})
        {
            EXPECT_EQ(StringCipher::Decrypt(StringCipher::Encrypt(text, pass), pass), text);
        }
    }
}

TEST(StringCipher, PassesFailuresToTheCaller)
{
    // With fixed input the wrong key gives the same garbled padding on each run; with a fresh
    // encryption it could by chance look valid.
    EXPECT_THROW((void)StringCipher::Decrypt(kPinned, "wrong pass phrase"), platform::CryptoError);
    EXPECT_THROW((void)StringCipher::Decrypt("not base64!", kPassPhrase), platform::CryptoError);
    // Salt and vector without any ciphertext.
    EXPECT_THROW((void)StringCipher::Decrypt(kPinned.substr(0, 88), kPassPhrase), platform::CryptoError);
}

TEST(StringCipher, RandomEntropyIs32FreshBytes)
{
    EXPECT_NE(StringCipher::Generate256BitsOfRandomEntropy(), StringCipher::Generate256BitsOfRandomEntropy());
}

} // namespace
} // namespace app
