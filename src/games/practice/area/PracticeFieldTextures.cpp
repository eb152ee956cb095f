/*
 * Computes the pictures of the practice targets in code: green masks, rough ground and dog-leg
 * fairways. A green's outline is a polar curve, and OutlineRatio tells how far a picture point
 * lies from the centre relative to that curve. IsOnGreen and GreenMask both rest on this ratio,
 * which keeps the hit test and the drawn shape in agreement. Masks and ground are built on first
 * use and then shared, while PaintDogLeg repaints the texture it is given. The grain comes from a
 * repeatable hash, so the same input paints the same picture.
 */
#include "games/practice/area/PracticeFieldTextures.h"

#include "engine/assets/Texture2D.h"
#include "games/practice/fairways/DogTargetHelper.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace games::practice
{

namespace
{

using engine::Color32;

constexpr float kPi = std::numbers::pi_v<float>;

/// One green's outline in polar form: r(phi) = 1 + sum of a_k cos(k phi + p_k), stretched by
/// (sx, sz) and normalised so that its farthest point reaches the picture's green extent.
struct GreenShape
{
    float sx;
    float sz;
    // The amplitudes of one shape must add up to less than 1, or the radius could reach zero and
    // OutlineRatio would divide by it. The largest sum in the table is Hard3's 0.45, which leaves
    // a radius of at least 0.55.
    std::array<float, 4> amplitude; // harmonics 2..5
    std::array<float, 4> phase;
};

/// Easy greens are broad and round, medium ones lobed, hard ones narrow with deep waists.
constexpr std::array<GreenShape, kFieldCount> kShapes{{
    {1.00f, 0.86f, {0.05f, 0.00f, 0.00f, 0.00f}, {0.0f, 0.0f, 0.0f, 0.0f}}, // Easy1: wide oval
    {1.00f, 0.80f, {0.10f, 0.07f, 0.00f, 0.00f}, {0.3f, 1.2f, 0.0f, 0.0f}}, // Easy2: kidney
    {0.92f, 1.00f, {0.08f, 0.00f, 0.04f, 0.00f}, {1.6f, 0.0f, 0.5f, 0.0f}}, // Easy3: rounded square
    {0.90f, 1.00f, {0.18f, 0.10f, 0.00f, 0.00f}, {0.0f, 0.6f, 0.0f, 0.0f}}, // Med1: pear
    {1.00f, 0.72f, {0.22f, 0.00f, 0.06f, 0.00f}, {0.0f, 0.0f, 0.9f, 0.0f}}, // Med2: peanut
    {1.00f, 0.90f, {0.06f, 0.16f, 0.05f, 0.00f}, {2.1f, 0.4f, 1.0f, 0.0f}}, // Med3: three lobes
    {0.62f, 1.00f, {0.20f, 0.08f, 0.08f, 0.00f}, {0.0f, 1.0f, 0.3f, 0.0f}}, // Hard1: long and narrow
    {1.00f, 0.70f, {0.14f, 0.05f, 0.12f, 0.06f}, {0.8f, 0.2f, 1.9f, 0.7f}}, // Hard2: four lobes
    {0.80f, 1.00f, {0.28f, 0.12f, 0.00f, 0.05f}, {1.2f, 2.4f, 0.0f, 0.3f}}, // Hard3: deep waist
}};

// A value that is no field gets the first shape, Easy1. OutlineRatio and GreenMask use the same
// fallback for their own indices, so shape, reach and cache entry belong together.
[[nodiscard]] const GreenShape& ShapeOf(PracticeAreaFieldType field)
{
    return kShapes[static_cast<std::size_t>(IsKnownField(field) ? ToIndex(field) : 0)];
}

[[nodiscard]] float PolarRadius(const GreenShape& shape, float phi)
{
    float r = 1.0f;
    // Entry 0 is harmonic 2, hence k + 2. Easy1 has only that one, at 0.05: the radius is 1.05 at
    // angle 0 and 0.95 at a quarter turn.
    for (std::size_t k = 0; k < shape.amplitude.size(); ++k)
        r += shape.amplitude[k] * std::cos(static_cast<float>(k + 2) * phi + shape.phase[k]);
    return r;
}

/// The outline's farthest reach along either axis, so every shape fills its picture alike.
[[nodiscard]] float ShapeReach(const GreenShape& shape)
{
    float reach = 0.0f;
    // Samples the outline every half degree and takes the largest stretched x or z. Easy1 reaches
    // 1.05 along x but only 0.95 * 0.86 = 0.817 along z, so its reach is 1.05.
    for (int step = 0; step < 720; ++step)
    {
        const float phi = static_cast<float>(step) * 2.0f * kPi / 720.0f;
        const float r = PolarRadius(shape, phi);
        reach = std::max({reach, std::fabs(r * std::cos(phi) * shape.sx), std::fabs(r * std::sin(phi) * shape.sz)});
    }
    return reach;
}

/// A repeatable hash of a texel, 0..1.
[[nodiscard]] float Noise(int x, int y, std::uint32_t seed)
{
    // Unsigned arithmetic wraps by definition, so large products are fine. The seed keeps the
    // patterns of different textures apart.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u ^ seed;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // Uses the low 16 bits, so both ends, 0 and 1, can occur.
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

// Scales the colour but takes alpha from the argument, ignoring c.a. The clamp is needed because a
// factor above 1 can pass 255, and converting an out-of-range float to a byte is undefined.
// Fractions are cut off: 126 * 0.94 = 118.44 gives 118.
[[nodiscard]] Color32 Shade(Color32 c, float s, std::uint8_t alpha)
{
    const auto channel = [s](std::uint8_t v)
    { return static_cast<std::uint8_t>(std::clamp(static_cast<float>(v) * s, 0.0f, 255.0f)); };
    return {channel(c.r), channel(c.g), channel(c.b), alpha};
}

constexpr Color32 kGreenLight{126, 204, 90, 255};
constexpr Color32 kGreenDark{110, 186, 78, 255};
constexpr Color32 kFringe{84, 150, 58, 255};
constexpr Color32 kRough{58, 104, 40, 255};
constexpr Color32 kFairwayLight{118, 186, 78, 255};
constexpr Color32 kFairwayDark{96, 160, 62, 255};
constexpr Color32 kBorder{236, 236, 228, 255};
constexpr Color32 kMarker{250, 250, 250, 255};

/// Width of one mowing stripe of the fairway target, texture units (about 9 m).
constexpr float kStripe = 9.0f / DogLegParams::kFieldSize;

} // namespace

// Returns 0 at the centre, 1 on the outline and more than 1 outside. The point is moved into the
// shape's unstretched space, then its distance is divided by the outline radius at the same angle.
// For Easy1 at v = 0.5, the outline is met where u * 2 - 1 equals kGreenExtent: x is then 1.05,
// the radius there.
float PracticeFieldTextures::OutlineRatio(PracticeAreaFieldType field, float u, float v)
{
    const GreenShape& shape = ShapeOf(field);
    // The reaches depend only on the constant shapes, so they are worked out once, on the first
    // call, rather than for each texel.
    static const std::array<float, kFieldCount> reach = []
    {
        std::array<float, kFieldCount> values{};
        for (std::size_t i = 0; i < values.size(); ++i)
            values[i] = ShapeReach(kShapes[i]);
        return values;
    }();
    // Dividing by the reach brings shapes of different size to the same extent in the picture.
    const float scale = kGreenExtent / reach[static_cast<std::size_t>(IsKnownField(field) ? ToIndex(field) : 0)];
    // Picture coordinates from its centre, -1..1, undone by the shape's stretch.
    const float x = (u * 2.0f - 1.0f) / (shape.sx * scale);
    const float z = (v * 2.0f - 1.0f) / (shape.sz * scale);
    const float distance = std::sqrt(x * x + z * z);
    if (distance == 0.0f)
        return 0.0f;
    return distance / PolarRadius(shape, std::atan2(z, x));
}

// The outline itself counts as on the green; GreenMask paints the green with the same limit, while
// the fringe beyond it is not a hit.
bool PracticeFieldTextures::IsOnGreen(PracticeAreaFieldType field, float u, float v)
{
    return OutlineRatio(field, u, v) <= 1.0f;
}

// Each field's mask is painted once and the same texture object goes to every caller, so a change
// made by one would show for all. The cache fills without a lock, which calls for a single thread.
std::shared_ptr<engine::Texture2D> PracticeFieldTextures::GreenMask(PracticeAreaFieldType field)
{
    static std::array<std::shared_ptr<engine::Texture2D>, kFieldCount> cache;
    const auto index = static_cast<std::size_t>(IsKnownField(field) ? ToIndex(field) : 0);
    if (cache[index] != nullptr)
        return cache[index];
    // Turned back from the index, so an unknown value is named and painted as Easy1, matching the
    // cache entry it fills.
    const PracticeAreaFieldType shapeField = FromIndexToPracticeAreaField(static_cast<int>(index));

    auto texture = std::make_shared<engine::Texture2D>(kGreenTextureSize, kGreenTextureSize);
    texture->name = "TargetGreen" + std::string(FieldName(shapeField));
    texture->wrapMode = engine::TextureWrapMode::Clamp;
    // Point sampling keeps the mask's edge exact for the hit test and the drawn picture alike.
    texture->filterMode = engine::FilterMode::Point;
    const float size = static_cast<float>(kGreenTextureSize);
    for (int row = 0; row < kGreenTextureSize; ++row)
        for (int col = 0; col < kGreenTextureSize; ++col)
        {
            const float u = static_cast<float>(col) / size;
            const float v = static_cast<float>(row) / size;
            const float ratio = OutlineRatio(shapeField, u, v);
            // Brightness varies from 0.94 to 1.02 per texel.
            const float grain = 0.94f + 0.08f * Noise(col, row, 71u);
            Color32 pixel{0, 0, 0, 0};
            if (ratio <= 1.0f)
            {
                // Twelve vertical stripes cross the whole picture, not the green alone: u = 0.1
                // gives 1.2, stripe 1, which is dark.
                const bool light = static_cast<int>(std::floor(u * 12.0f)) % 2 == 0;
                pixel = Shade(light ? kGreenLight : kGreenDark, grain, kGreenAlpha);
            }
            else if (ratio <= 1.0f + kFringeWidth / kGreenExtent)
                pixel = Shade(kFringe, grain, kFringeAlpha);
            texture->SetPixel32(col, row, pixel);
        }
    texture->Apply();
    cache[index] = texture;
    return texture;
}

// Builds the ground on the first call and returns the same shared texture from then on.
std::shared_ptr<engine::Texture2D> PracticeFieldTextures::RoughGround()
{
    static std::shared_ptr<engine::Texture2D> texture;
    if (texture != nullptr)
        return texture;
    constexpr int kSize = 512;
    texture = std::make_shared<engine::Texture2D>(kSize, kSize);
    texture->name = "RoughGround";
    texture->wrapMode = engine::TextureWrapMode::Clamp;
    texture->filterMode = engine::FilterMode::Trilinear;
    for (int row = 0; row < kSize; ++row)
        for (int col = 0; col < kSize; ++col)
        {
            // The integer division gives each block of 16 by 16 texels one shared value, so 512
            // texels make 32 patches a side. The patches range from 0.88 to 1, and the finer grain
            // is multiplied on top.
            const float patches = 0.88f + 0.12f * Noise(col / 16, row / 16, 5u);
            const float grain = 0.94f + 0.1f * Noise(col, row, 9u);
            texture->SetPixel32(col, row, Shade(kRough, patches * grain, kRoughAlpha));
        }
    texture->Apply();
    return texture;
}

// Overwrites every texel of the texture, including transparent ones outside the target, so nothing
// of an earlier picture remains. The fairway is tested first, then the border, and the marker is
// painted over both.
void PracticeFieldTextures::PaintDogLeg(engine::Texture2D& texture, const DogLegParams& params, float markerSize1,
                                        float markerSize2)
{
    // The border is the same shape, wider by the border on each side.
    DogLegParams outer = params;
    // Both sides gain one border: a width of 0.20 with a border of 0.02 becomes 0.24.
    outer.width = params.width + 2.0f * params.borderWidth;
    outer.borderWidth = 0.0f;

    // The v position of the marker's centre, measured in texture units like the other parameters;
    // its u is fixed at 0.5.
    const float bend = params.distance + params.width / 2.0f + params.borderWidth + params.firstBoneLength;
    const int width = texture.Width();
    const int height = texture.Height();
    std::vector<Color32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row)
    {
        // The half-texel offset samples the middle of each texel; with four rows, row 0 is tested
        // at v = 0.125.
        const float v = (static_cast<float>(row) + 0.5f) / static_cast<float>(height);
        for (int col = 0; col < width; ++col)
        {
            const float u = (static_cast<float>(col) + 0.5f) / static_cast<float>(width);
            Color32 pixel{0, 0, 0, 0};
            if (DogTargetHelper::CheckTarget(params, u, v))
            {
                // Stripes are counted from v = 0 rather than from the fairway's start, so they run
                // across the direction of v and stay in place when the distance changes.
                const bool light = static_cast<int>(std::floor(v / kStripe)) % 2 == 0;
                pixel = Shade(light ? kFairwayLight : kFairwayDark, 0.95f + 0.07f * Noise(col, row, 3u), 255);
            }
            else if (params.borderWidth > 0.0f && DogTargetHelper::CheckTarget(outer, u, v))
                pixel = kBorder;
            // A markerSize1 of 0 or less switches off the whole marker, whatever markerSize2 says.
            if (markerSize1 > 0.0f)
            {
                const float distance = std::hypot(u - 0.5f, v - bend);
                // Draws a filled disc of radius markerSize2 and a ring covering the outer 30
                // percent of markerSize1: for 0.10 the ring runs from 0.07 to 0.10.
                if (distance <= markerSize2 || (distance <= markerSize1 && distance >= markerSize1 * 0.7f))
                    pixel = kMarker;
            }
            // Texels are stored row by row, so the index is row * width + col; in a texture 8
            // wide, row 2, column 3 is entry 19.
            pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(col)] =
                pixel;
        }
    }
    texture.SetPixels32(pixels);
    texture.Apply();
}

} // namespace games::practice
