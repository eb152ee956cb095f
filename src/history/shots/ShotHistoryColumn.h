/*
 * Gives each value cell of a shot row a compile-time identity and a script name. The enumerators
 * carry no explicit values, so they count from 0 and serve as indices into the name table; the
 * lookup by name walks that table and casts the index back. The enum, the count and the names must
 * therefore change together and keep one order.
 */
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace history
{

/// The 26 value cells of a shot history row, in the row's order.
enum class ShotHistoryColumn
{
    BallSpeed,
    LaunchAngle,
    BackSpin,
    SideSpin,
    SideAngle,
    Offline,
    Carry,
    Roll,
    Total,
    FlightTime,
    DescentAngle,
    Height,
    ClubSpeed,
    Pti,
    ClubPath,
    VImpact,
    HImpact,
    AngleOfAttack,
    DynamicLoft,
    SwingPath,
    FaceToPath3p,
    FaceToPath,
    VerticalImpact,
    HorizontalImpact,
    FaceToTarget,
    ShotScore,
};

// With fewer names than this the table still compiles and ends in empty names; with more it does
// not compile.
inline constexpr std::size_t kShotHistoryColumnCount = 26;

/// The short names of the columns ("ball-speed", "carry", ...), as the script driver names them.
inline constexpr std::array<std::string_view, kShotHistoryColumnCount> kShotHistoryColumnNames{
    "ball-speed",     "launch-angle",  "back-spin",       "side-spin",         "side-angle",   "offline",
    "carry",          "roll",          "total",           "flight-time",       "descent-angle", "height",
    "club-speed",     "pti",           "club-path",       "v-impact",          "h-impact",     "angle-of-attack",
    "dynamic-loft",   "swing-path",    "face-to-path-3p", "face-to-path",      "vertical-impact",
    "horizontal-impact", "face-to-target", "shot-score",
};

[[nodiscard]] constexpr std::string_view ShotHistoryColumnName(ShotHistoryColumn column)
{
    // Carry is enumerator 6, so it reads "carry".
    return kShotHistoryColumnNames[static_cast<std::size_t>(column)];
}

[[nodiscard]] constexpr std::optional<ShotHistoryColumn> ShotHistoryColumnByName(std::string_view name)
{
    // The match is exact and case-sensitive: "carry" gives Carry, "Carry" gives nullopt.
    for (std::size_t i = 0; i < kShotHistoryColumnNames.size(); ++i)
        if (kShotHistoryColumnNames[i] == name)
            return static_cast<ShotHistoryColumn>(i);
    return std::nullopt;
}

} // namespace history
