#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace simulation
{

/// Catalogue order of a club, used for sorting.
enum class ClubNamesOrder : std::int32_t
{
    Undefined = 0,
    Driver = 1,
    Wood2 = 2,
    Wood3 = 3,
    Wood4 = 4,
    Wood5 = 5,
    Wood6 = 6,
    Wood7 = 7,
    Wood8 = 8,
    Wood9 = 9,
    Hybrid1 = 10,
    Hybrid2 = 11,
    Hybrid3 = 12,
    Hybrid4 = 13,
    Hybrid5 = 14,
    Hybrid6 = 15,
    Hybrid7 = 16,
    Hybrid8 = 17,
    Hybrid9 = 18,
    Iron1 = 19,
    Iron2 = 20,
    Iron3 = 21,
    Iron4 = 22,
    Iron5 = 23,
    Iron6 = 24,
    Iron7 = 25,
    Iron8 = 26,
    Iron9 = 27,
    PW = 28,
    GW = 29,
    SW = 30,
    LW = 31,
    W50 = 32,
    W52 = 33,
    W54 = 34,
    W56 = 35,
    W58 = 36,
    W60 = 37,
    W64 = 38,
    Putter = 39,
};

/// Which club a shot, a user club, a bag or a display refers to. A plain value, copied by value.
/// The empty record (no texts, numbers 0) is a club the catalogue does not know; it is not the
/// catalogue's undefined club.
struct ClubInfo
{
    /// Catalogue name such as "7 IRON"; a club picked twice in a comparison carries "#" and a number.
    std::optional<std::string> ClubName;
    /// "Undefined", "Driver", "Wood", "Hybrid", "Iron", "Wedge" or "Putter"; empty in the empty record.
    std::string ClubType;
    /// Short id such as "DR", "7I", "54/W"; empty in the empty record.
    std::string ClubId;
    /// Model and brand of a user's own club; absent in catalogue entries.
    std::optional<std::string> ClubModel;
    std::optional<std::string> ClubBrand;
    float ClubLoft = 0.0f; ///< degrees
    float ClubMass = 0.0f; ///< grams
    ClubNamesOrder ClubOrder = ClubNamesOrder::Undefined;
    std::int32_t UserClubId = 0; ///< database id of the user's club; 0 in catalogue entries

    /// Texts equal (absent equals absent), loft and mass within 1e-10, same user club id.
    /// The catalogue order takes no part.
    [[nodiscard]] bool Equals(const ClubInfo& other) const;
    bool operator==(const ClubInfo& other) const { return Equals(other); }

    /// Name, brand and model joined by single spaces, trailing spaces removed.
    [[nodiscard]] std::string UniqueId() const;
    /// Sign of the difference of the catalogue orders.
    [[nodiscard]] int CompareTo(const ClubInfo& other) const;

    /// Upper-cased brand and model, cut to maxLength characters (the last three "...").
    [[nodiscard]] std::string GetLimitedBrandModelString(int maxLength) const;
    /// Localised name, brand and model, upper-cased, cut to maxLength characters.
    [[nodiscard]] std::string GetLimitedFullNameString(int maxLength) const;
};

} // namespace simulation
