#pragma once

#include <cstdint>

namespace simulation
{

/// RGBA colour with one byte per channel (tracer and club colours).
struct Color32
{
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    bool operator==(const Color32&) const = default;
};

} // namespace simulation
