/*
 * Compares, orders and labels club records. Identity and ordering are separate: equality ignores
 * the catalogue order, while sorting looks at nothing else. The display strings are upper-cased,
 * joined and then shortened by whole UTF-8 characters, so a cut never leaves half a character.
 */
#include "simulation/clubs/ClubInfo.h"

#include "simulation/clubs/Club.h"

#include <cmath>

namespace simulation
{

namespace
{

// Far below the spacing of floats at ordinary lofts and masses (about 0.000001 near 10), so there
// it amounts to exact equality.
constexpr double kLoftMassTolerance = 1e-10;

// Bytes outside a to z, including those of multi-byte characters, pass unchanged, whatever the
// locale.
std::string ToUpperAscii(std::string text)
{
    for (char& c : text)
    {
        if (c >= 'a' && c <= 'z')
        {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

// Number of characters (UTF-8 code points) in the text.
std::size_t CharacterCount(const std::string& text)
{
    std::size_t count = 0;
    for (const char c : text)
    {
        // Continuation bytes have the bit form 10xxxxxx and are skipped, so a two-byte letter
        // counts once.
        if ((static_cast<unsigned char>(c) & 0xC0U) != 0x80U)
        {
            ++count;
        }
    }
    return count;
}

// The first `characters` characters of the text, never splitting a UTF-8 sequence.
std::string FirstCharacters(const std::string& text, std::size_t characters)
{
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if ((static_cast<unsigned char>(text[i]) & 0xC0U) != 0x80U)
        {
            // Tested at the start of the next character, so the last one kept retains its
            // continuation bytes.
            if (seen == characters)
            {
                return text.substr(0, i);
            }
            ++seen;
        }
    }
    return text;
}

// With a limit of 10, a text of 15 characters keeps 7 and gains "...". A limit of 3 or less leaves
// only the dots.
std::string Limited(const std::string& text, int maxLength)
{
    if (text.empty() || static_cast<long long>(CharacterCount(text)) <= maxLength)
    {
        return text;
    }
    const int keep = maxLength - 3;
    return FirstCharacters(text, keep > 0 ? static_cast<std::size_t>(keep) : 0) + "...";
}

} // namespace

bool ClubInfo::Equals(const ClubInfo& other) const
{
    return ClubName == other.ClubName && ClubType == other.ClubType && ClubId == other.ClubId &&
           ClubModel == other.ClubModel && ClubBrand == other.ClubBrand &&
           std::fabs(static_cast<double>(ClubLoft) - other.ClubLoft) < kLoftMassTolerance &&
           std::fabs(static_cast<double>(ClubMass) - other.ClubMass) < kLoftMassTolerance &&
           UserClubId == other.UserClubId;
}

// Without brand and model, "7 IRON" gets two trailing spaces, which are trimmed. Without only the
// brand, both spaces stay between name and model.
std::string ClubInfo::UniqueId() const
{
    std::string id = ClubName.value_or("");
    id += ' ';
    id += ClubBrand.value_or("");
    id += ' ';
    id += ClubModel.value_or("");
    const std::size_t end = id.find_last_not_of(' ');
    id.erase(end == std::string::npos ? 0 : end + 1);
    return id;
}

// Driver (1) against Putter (39) gives -38, returned as -1. Zero means the same order, not equal
// clubs.
int ClubInfo::CompareTo(const ClubInfo& other) const
{
    const auto difference = static_cast<std::int32_t>(ClubOrder) - static_cast<std::int32_t>(other.ClubOrder);
    return (difference > 0) - (difference < 0);
}

std::string ClubInfo::GetLimitedBrandModelString(int maxLength) const
{
    const std::string text = ToUpperAscii(ClubBrand.value_or("")) + " " + ToUpperAscii(ClubModel.value_or(""));
    return Limited(text, maxLength);
}

std::string ClubInfo::GetLimitedFullNameString(int maxLength) const
{
    // The name is upper-cased before the lookup, and an absent name is passed on as absent, not as
    // an empty text.
    const std::optional<std::string> upperName =
        ClubName ? std::optional<std::string>(ToUpperAscii(*ClubName)) : std::nullopt;
    const std::string text = Club::GetLocalizedClubName(upperName).value_or("") + " " +
                             ToUpperAscii(ClubBrand.value_or("")) + " " + ToUpperAscii(ClubModel.value_or(""));
    return Limited(text, maxLength);
}

} // namespace simulation
