#pragma once

#include <array>

namespace simulation
{

/// One target green of the range: an ellipse on the ground, scene metres.
struct RangeGreen
{
    float x = 0.0f;
    float z = 0.0f;
    float radiusX = 8.0f;
    float radiusZ = 8.0f;
};

/// Where the range's furniture stands, in scene metres (x across, z down the range from the tee).
struct RangeLayout
{
    static constexpr float kTeeX = 118.5399f;
    static constexpr float kTeeZ = 0.0f;
    /// The ground's extent.
    static constexpr float kGroundMinX = -90.0f;
    static constexpr float kGroundMaxX = 330.0f;
    static constexpr float kGroundMinZ = -60.0f;
    static constexpr float kGroundMaxZ = 470.0f;
    /// Half the fairway's width at the tee, and how much it widens per metre down the range.
    static constexpr float kFairwayHalfWidth = 38.0f;
    static constexpr float kFairwayWidening = 0.11f;
    /// Width of one mowing stripe, metres down the range.
    static constexpr float kStripeLength = 9.0f;

    /// Target greens a little beyond the 50, 100, 150, 200 and 250 yard boards, between the board
    /// rows so that no board stands on a green; the flag stands on the third.
    static constexpr std::array<RangeGreen, 5> kGreens{{
        {110.0f, 66.0f, 7.0f, 6.0f},
        {131.0f, 113.0f, 9.0f, 7.5f},
        {112.0f, 160.0f, 11.0f, 9.0f},
        {130.0f, 205.0f, 12.0f, 10.0f},
        {106.0f, 252.0f, 14.0f, 11.0f},
    }};
    static constexpr std::size_t kPinGreen = 2;
};

} // namespace simulation
