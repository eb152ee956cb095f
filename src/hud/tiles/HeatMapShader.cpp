/*
 * Adds a gaussian for each hit point to a float buffer with one cell per picture pixel, then has
 * Ramp turn the summed heat into colours that go to the texture in one upload. Points are summed
 * before any colouring, so overlapping hits grow hotter. Nothing is kept between calls except the
 * caller's target texture.
 */
#include "hud/tiles/HeatMapShader.h"

#include "engine/assets/Material.h"
#include "engine/assets/Texture2D.h"
#include "engine/math/Color.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace hud
{

namespace
{

/// Map half-height in map units: 265 / 187.
constexpr float kHalfHeight = 265.0f / 187.0f;

// A heat of 2 gives t = 0.5, half way between the stops at 0.35 and 0.65, so green and yellow mix
// evenly at an alpha of 0.85. From a heat of 4 on, the colour stays at the last stop.
engine::Color32 Ramp(float heat)
{
    // Heat of one full point is about 2 at its centre.
    const float t = std::clamp(heat / 4.0f, 0.0f, 1.0f);
    // Alpha starts at 0.35, so without this cut pixels with no heat would tint the whole map.
    if (t <= 0.01f)
        return {0, 0, 0, 0};
    struct Stop
    {
        float at;
        float r, g, b;
    };
    constexpr std::array<Stop, 4> stops{
        Stop{0.0f, 0.0f, 0.2f, 1.0f}, Stop{0.35f, 0.0f, 0.9f, 0.3f}, Stop{0.65f, 1.0f, 0.9f, 0.0f},
        Stop{1.0f, 1.0f, 0.1f, 0.0f}};
    // The search ends at the last stop at the latest, so both neighbours exist. The positions must
    // rise strictly, because their difference is a divisor below.
    std::size_t i = 1;
    while (i + 1 < stops.size() && t > stops[i].at)
        ++i;
    const Stop& a = stops[i - 1];
    const Stop& b = stops[i];
    const float k = std::clamp((t - a.at) / (b.at - a.at), 0.0f, 1.0f);
    const auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    const float alpha = std::min(1.0f, 0.35f + t);
    return {byte(a.r + (b.r - a.r) * k), byte(a.g + (b.g - a.g) * k), byte(a.b + (b.b - a.b) * k), byte(alpha)};
}

} // namespace

void HeatMapShader::Render(const engine::Material& material, std::shared_ptr<engine::Texture2D>& target)
{
    if (!target)
        target = std::make_shared<engine::Texture2D>(kWidth, kHeight);
    const std::vector<float>& hits = material.GetFloatArray("_Hits");
    std::vector<engine::Color32> pixels(static_cast<std::size_t>(kWidth * kHeight), engine::Color32{0, 0, 0, 0});
    std::vector<float> heat(pixels.size(), 0.0f);
    const float inverse = 1.0f / (kRadius * kRadius);
    // At three radii the gaussian has fallen to exp(-9), about 0.0001, so cells farther out are
    // skipped.
    const float reach = kRadius * 3.0f;
    for (std::size_t p = 0; p + 2 < hits.size(); p += 3)
    {
        const float px = hits[p];
        const float py = hits[p + 1];
        const float weight = hits[p + 2];
        // Parked points lie far outside the map.
        if (px < -1.0f - reach || px > 1.0f + reach || py < -kHalfHeight - reach || py > kHalfHeight + reach)
            continue;
        // A point at px = 0 covers columns 30 to 64 of 94. The clamps keep points near an edge
        // inside the buffer.
        const int x0 = std::max(0, static_cast<int>((px - reach + 1.0f) * 0.5f * kWidth));
        const int x1 = std::min(kWidth - 1, static_cast<int>((px + reach + 1.0f) * 0.5f * kWidth) + 1);
        const int y0 = std::max(0, static_cast<int>((py - reach + kHalfHeight) / (2.0f * kHalfHeight) * kHeight));
        const int y1 =
            std::min(kHeight - 1, static_cast<int>((py + reach + kHalfHeight) / (2.0f * kHalfHeight) * kHeight) + 1);
        for (int y = y0; y <= y1; ++y)
        {
            const float my = (static_cast<float>(y) + 0.5f) / kHeight * 2.0f * kHalfHeight - kHalfHeight;
            for (int x = x0; x <= x1; ++x)
            {
                const float mx = (static_cast<float>(x) + 0.5f) / kWidth * 2.0f - 1.0f;
                const float d2 = (mx - px) * (mx - px) + (my - py) * (my - py);
                heat[static_cast<std::size_t>(y * kWidth + x)] += weight * std::exp(-d2 * inverse);
            }
        }
    }
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = Ramp(heat[i]);
    target->SetPixels32(pixels);
    target->Apply();
}

} // namespace hud
