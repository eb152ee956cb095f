/*
 * Checks how user fields are encrypted into Base64 text and read back, and how salts and salted
 * hashes are made. The fixture gives a test its own log capture and the entropy bytes 00 to 0f;
 * the results are compared with values worked out beforehand, with the decoded bytes, with the
 * entropy buffer after a read and with the captured log lines. The two directions fail
 * differently: protecting throws, while reading logs and returns the stored text. The salt and
 * hash tests need neither log nor entropy and run without the fixture.
 */
#include "app/log/LogCapture.h"
#include "app/security/EncryptionUtility.h"
#include "platform/crypto/Base64.h"

#include <gtest/gtest.h>

#include <array>
#include <numeric>

namespace app
{
namespace
{

// The bytes count up from first and would wrap after ff. Size 16 with first 0x80 gives 80 to 8f,
// which shares no byte with the default run 00 to 0f.
std::vector<std::uint8_t> CountingEntropy(std::size_t size, std::uint8_t first = 0)
{
    std::vector<std::uint8_t> entropy(size);
    std::iota(entropy.begin(), entropy.end(), first);
    return entropy;
}

struct ProtectedCase
{
    const char* text;
    // Holds the entropy followed directly by the ciphertext, with no length in between: "Jane Doe"
    // pads from 8 to 16 bytes, so 16 + 16 = 32 bytes make 44 Base64 characters. The 16 entropy
    // bytes settle the first 21 characters, which is why the rows differ only from the 22nd on.
    const char* field;
};

// Entropy 00 01 ... 0f. The fields were worked out with a separate PBKDF2-HMAC-SHA1 and DES-CBC
// implementation: key = first 8 bytes of PBKDF2(entropy, entropy, 555), vector = entropy[0..8).
const ProtectedCase kProtectedCases[] = {
    {"Jane Doe", "AAECAwQFBgcICQoLDA0OD7vYFXWbvogxdlf/bBo+ZGc="},
    {"M\xC3\xBCller", "AAECAwQFBgcICQoLDA0OD2LCM+x0uGYk"},
    {"jane.doe@example.com", "AAECAwQFBgcICQoLDA0OD4rsE8FyI+LpW6sLDoqOi4tuqbq3aZYVlg=="},
};

class EncryptionUtilityTest : public testing::Test
{
  protected:
    test::LogCapture _log;
    // Not const, because reading writes the entropy found in the field into the caller's buffer.
    // The fields read into it here hold the same 16 bytes, so it keeps its value from one loop
    // pass to the next.
    std::vector<std::uint8_t> _entropy = CountingEntropy(16);
};

TEST_F(EncryptionUtilityTest, ProtectsFieldsInTheStoredFormatAndReadsThemBack)
{
    for (const ProtectedCase& c : kProtectedCases)
    {
        EXPECT_EQ(EncryptionUtility::ProtectUserData(c.text, _entropy), c.field);
        EXPECT_EQ(EncryptionUtility::UnprotectUserData(c.field, _entropy), c.text);
    }
    // Success is silent in both directions; only failures write a log line.
    EXPECT_TRUE(_log.Lines().empty());
}

TEST_F(EncryptionUtilityTest, SameTextAndEntropyGiveTheSameFieldLedByTheEntropy)
{
    // Key and vector both come from the entropy and nothing random is added, so equal input must
    // give an equal field.
    const auto first = EncryptionUtility::ProtectUserData("someone@example.com", _entropy);
    const auto second = EncryptionUtility::ProtectUserData("someone@example.com", _entropy);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first, second);
    const auto bytes = platform::Base64::Decode(*first);
    ASSERT_TRUE(bytes.has_value());
    // Only the leading 16 bytes are compared; the ciphertext comes after them.
    EXPECT_TRUE(std::equal(_entropy.begin(), _entropy.end(), bytes->begin()));
}

TEST_F(EncryptionUtilityTest, ReadingUsesTheStoredEntropyAndHandsItBack)
{
    // Filled with 80 to 8f on purpose: a key derived from the caller's bytes instead of the stored
    // ones could not give back "Jane Doe".
    std::vector<std::uint8_t> other = CountingEntropy(16, 0x80);
    EXPECT_EQ(EncryptionUtility::UnprotectUserData(kProtectedCases[0].field, other), "Jane Doe");
    EXPECT_EQ(other, _entropy);
}

TEST_F(EncryptionUtilityTest, LongerEntropyIsStoredWholeAndStillReadsBack)
{
    const std::vector<std::uint8_t> entropy = CountingEntropy(24, 7);
    const auto field = EncryptionUtility::ProtectUserData("Jane", entropy);
    ASSERT_TRUE(field.has_value());
    // Must be as long as the entropy that was stored, since the field does not say where the
    // entropy ends. The zeros in it are replaced by 07 to 1e.
    std::vector<std::uint8_t> reader(24);
    EXPECT_EQ(EncryptionUtility::UnprotectUserData(field, reader), "Jane");
    EXPECT_EQ(reader, entropy);
}

// An empty text counts as absent: it comes back as nullopt, not as an empty string, so callers
// cannot tell the two apart afterwards.
TEST_F(EncryptionUtilityTest, AbsentAndEmptyFieldsStayAbsent)
{
    EXPECT_EQ(EncryptionUtility::ProtectUserData(std::nullopt, _entropy), std::nullopt);
    EXPECT_EQ(EncryptionUtility::ProtectUserData("", _entropy), std::nullopt);
    EXPECT_EQ(EncryptionUtility::UnprotectUserData(std::nullopt, _entropy), std::nullopt);
    EXPECT_EQ(EncryptionUtility::UnprotectUserData("", _entropy), std::nullopt);
}

TEST_F(EncryptionUtilityTest, AFailedProtectionIsReportedAndNeverStoresTheText)
{
    // One byte short of the 8 that the DES vector takes from the entropy.
    const std::vector<std::uint8_t> tooShort = CountingEntropy(7);
    EXPECT_THROW((void)EncryptionUtility::ProtectUserData("Jane Doe", tooShort), UserDataProtectionError);
    EXPECT_THROW((void)EncryptionUtility::ProtectUserData("Jane Doe", std::span<const std::uint8_t>{}),
                 UserDataProtectionError);
    // One line per failed call. The line tells of the failure but must not carry the plain text,
    // hence the search for "Jane" below.
    ASSERT_EQ(_log.Lines().size(), 2u);
    EXPECT_TRUE(_log.Contains("Encrypt Exception: "));
    EXPECT_FALSE(_log.Contains("Jane"));
}

TEST_F(EncryptionUtilityTest, UnreadableFieldsAreLoggedAndReturnedAsStored)
{
    // Not Base64; shorter than the entropy; a good field with its last byte changed (bad padding);
    // nothing after the entropy; and a field stored as plain text.
    std::string badPadding = kProtectedCases[0].field;
    // The field ends in "ZGc=", so this is the G. Turning it into A changes the low four bits it
    // gives to the last byte, 67 to 07, and leaves the byte before it at 64. The text stays valid
    // Base64 of the same length, so the failure comes from decryption and not from decoding.
    badPadding[badPadding.size() - 3] = badPadding[badPadding.size() - 3] == 'A' ? 'B' : 'A';
    // "Jane" happens to be valid Base64 for 3 bytes, so like "AAECAwQF" with its 6 bytes it fails
    // for being shorter than the entropy.
    const std::string unreadable[] = {"not base64!", "AAECAwQF", badPadding, "AAECAwQFBgcICQoLDA0ODw==", "Jane"};
    for (const std::string& stored : unreadable)
    {
        // A new copy per pass, so that whatever a failed read does to the buffer cannot reach the
        // next case.
        std::vector<std::uint8_t> entropy = _entropy;
        EXPECT_EQ(EncryptionUtility::UnprotectUserData(stored, entropy), stored);
    }
    const std::vector<std::string> lines = _log.Lines();
    ASSERT_EQ(lines.size(), std::size(unreadable));
    for (const std::string& line : lines)
    {
        EXPECT_NE(line.find("Decrypt Exception: "), std::string::npos) << line;
    }
}

TEST_F(EncryptionUtilityTest, AByteOrderMarkSelectsTheEncodingOfTheReadText)
{
    // The stored bytes of the field are "Hi" in UTF-16 little-endian behind its mark, and "Hi"
    // in UTF-8 behind the UTF-8 mark.
    using namespace std::string_view_literals;
    // The sv suffix keeps the zero bytes: the first text is 6 bytes long, while a plain C string
    // would end after the H.
    for (const std::string_view bytes : {"\xFF\xFEH\0i\0"sv, "\xEF\xBB\xBFHi"sv})
    {
        const auto field = EncryptionUtility::ProtectUserData(bytes, _entropy);
        EXPECT_EQ(EncryptionUtility::UnprotectUserData(field, _entropy), "Hi");
    }
}

TEST(EncryptionUtility, RandomSaltIsBase64OfFreshBytes)
{
    const std::string salt = EncryptionUtility::GetRandomSalt(16);
    // 16 bytes make five groups of three and one byte over: 6 * 4 = 24 characters, the last two
    // being padding.
    ASSERT_EQ(salt.size(), 24u);
    EXPECT_EQ(salt.substr(22), "==");
    EXPECT_EQ(platform::Base64::Decode(salt)->size(), 16u);
    EXPECT_NE(EncryptionUtility::GetRandomSalt(16), salt);
    EXPECT_EQ(EncryptionUtility::GetRandomSalt(0), "");
    EXPECT_THROW((void)EncryptionUtility::GetRandomSalt(-1), std::invalid_argument);
}

TEST(EncryptionUtility, HashIsSha512OfSaltThenTextInUpperCaseDashedHex)
{
    // Worked out separately: SHA-512 of the ASCII bytes "salttext", and of "s?lt" + "t?xt?" for
    // the text with an accented letter and a character beyond the basic plane.
    const std::string hash = EncryptionUtility::GetHash("text", "salt");
    // 64 bytes as two hex digits each plus 63 dashes: 128 + 63 = 191.
    EXPECT_EQ(hash.size(), 191u);
    EXPECT_EQ(hash, "16-23-E7-FB-D3-1B-E5-82-9B-F9-8B-CB-F9-5C-4A-15-77-9E-22-6B-C3-36-3C-4B-1C-EB-F2-E6-A4-A5-98-DF-"
                    "8A-CC-CB-E0-6B-6E-17-7F-08-12-BE-1D-0E-A3-08-15-79-CF-73-30-FD-E9-F6-BB-E7-10-0F-82-C0-F1-FF-F6");
    // A character outside ASCII becomes one question mark however many UTF-8 bytes it has: two for
    // the accented letters, four for the last character of the text.
    EXPECT_EQ(EncryptionUtility::GetHash("t\xC3\xABxt\xF0\x9F\x98\x80", "s\xC3\xA4lt"),
              "2A-F9-64-23-95-2D-14-63-00-1A-FB-00-56-47-5E-53-3E-2D-C1-B1-09-6E-DB-CF-91-C4-6A-31-62-79-5B-8C-"
              "75-D9-82-7E-CE-56-88-DF-4B-7E-80-9E-41-C5-0E-96-6D-7D-38-E8-39-1D-A9-D8-60-E3-8C-C5-25-FA-21-74");
}

} // namespace
} // namespace app
