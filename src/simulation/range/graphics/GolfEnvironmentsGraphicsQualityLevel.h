#pragma once

#include <cstdint>

namespace simulation
{

/// The platform family whose graphics levels the range offers.
enum class GolfEnvironmentsType : std::int32_t
{
    PcType = 0,
    MobileType = 1,
};

/// The graphics levels of both families, highest first within each.
enum class GolfEnvironmentsGraphicsQualityLevel : std::int32_t
{
    PcMaximum = 0,
    PcHigh = 1,
    PcMedium = 2,
    PcMediumLow = 3,
    PcLow = 4,
    MobileMaximum = 5,
    MobileHigh = 6,
    MobileMedium = 7,
    MobileMediumLow = 8,
    MobileLow = 9,
};

/// True for the ten named levels.
[[nodiscard]] constexpr bool IsKnownLevel(GolfEnvironmentsGraphicsQualityLevel level)
{
    const auto value = static_cast<std::int32_t>(level);
    return value >= 0 && value <= 9;
}

/// The platform-free quality index of a named level, 0 (lowest) to 4 (highest): what the key-value
/// store keeps and the settings list shows.
[[nodiscard]] constexpr int ToQualityIndex(GolfEnvironmentsGraphicsQualityLevel level)
{
    return 4 - static_cast<int>(level) % 5;
}

} // namespace simulation
