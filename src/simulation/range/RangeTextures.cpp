/*
 * Paints the range's textures in code, texel by texel: ground, green, tee turf, distance boards,
 * chevrons and flag. The turf painters choose a base colour from the texel's position, roughen it
 * with repeatable noise and convert it to bytes at the end, so the same input gives the same
 * picture. Ground, GreenSurface and TeeTurf paint once, under a lock, and share the result with
 * later callers; the others make a new texture on each call. PaintGround takes its geometry from
 * RangeLayout, which keeps the painted fairway and tee in step with those figures.
 */
#include "simulation/range/RangeTextures.h"

#include "engine/assets/Texture2D.h"
#include "simulation/range/RangeLayout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <mutex>

namespace simulation
{

namespace
{

using engine::Color32;

/// A repeatable hash of a texel, 0..1.
float Noise(int x, int y, std::uint32_t seed)
{
    // Unsigned arithmetic wraps in a defined way, so negative cell numbers can be hashed as well;
    // the seed gives each use its own pattern.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u ^ seed;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

/// Smooth noise over cells of `cell` texels.
float SmoothNoise(float x, float y, float cell, std::uint32_t seed)
{
    const float fx = x / cell;
    const float fy = y / cell;
    // Using floor and not a plain cast keeps the cells right below zero: x = -90 with cell 12
    // gives -7.5, so cell -8 and tx 0.5.
    const int x0 = static_cast<int>(std::floor(fx));
    const int y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - static_cast<float>(x0);
    const float ty = fy - static_cast<float>(y0);
    // Easing flattens the slope at cell borders, so neighbouring cells join without a crease: tx
    // 0.25 becomes 0.15625.
    const float sx = tx * tx * (3.0f - 2.0f * tx);
    const float sy = ty * ty * (3.0f - 2.0f * ty);
    const float a = Noise(x0, y0, seed);
    const float b = Noise(x0 + 1, y0, seed);
    const float c = Noise(x0, y0 + 1, seed);
    const float d = Noise(x0 + 1, y0 + 1, seed);
    const float top = a + (b - a) * sx;
    const float bottom = c + (d - c) * sx;
    return top + (bottom - top) * sy;
}

struct Rgb
{
    float r, g, b;
};

Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

Rgb Scale(Rgb c, float s) { return {c.r * s, c.g * s, c.b * s}; }

Color32 ToColor32(Rgb c, std::uint8_t alpha)
{
    // The clamp is needed because converting an out-of-range float to a byte is undefined; the
    // fraction is cut off, so 95.68 becomes 95.
    const auto channel = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f)); };
    return {channel(c.r), channel(c.g), channel(c.b), alpha};
}

constexpr Rgb kRough{58.0f, 104.0f, 40.0f};
constexpr Rgb kFairwayLight{104.0f, 168.0f, 70.0f};
constexpr Rgb kFairwayDark{80.0f, 142.0f, 54.0f};
constexpr Rgb kGreenLight{122.0f, 196.0f, 86.0f};
constexpr Rgb kGreenDark{108.0f, 182.0f, 76.0f};
constexpr Rgb kCollar{86.0f, 150.0f, 58.0f};
constexpr Rgb kTeeLight{112.0f, 176.0f, 74.0f};
constexpr Rgb kTeeDark{92.0f, 156.0f, 62.0f};

/// 5 x 7 digits, rows top first, bit 4 the leftmost column.
constexpr std::array<std::array<std::uint8_t, 7>, 10> kDigits{{
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E},
    {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F},
    {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E},
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02},
    {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E},
    {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E},
    {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C},
}};

/// How far inside a green's ellipse a point lies: below 1 inside, 1 on the rim.
float EllipseRadius(const RangeGreen& green, float x, float z)
{
    // Dividing by the radii turns the ellipse into a unit circle: with radiusX 11, a point 5.5 m
    // to the side of the centre gives 0.5. The radii must not be 0.
    const float dx = (x - green.x) / green.radiusX;
    const float dz = (z - green.z) / green.radiusZ;
    return std::sqrt(dx * dx + dz * dz);
}

} // namespace

// Fills a square texture over the 420 by 530 m ground, row by row from kGroundMinZ outwards.
// Layers overwrite each other in a fixed order: rough, fairway, tee area, greens. At size 1000 a
// texel covers 0.42 by 0.53 m.
std::shared_ptr<engine::Texture2D> RangeTextures::PaintGround(std::span<const RangeGreen> greens, int size)
{
    auto texture = std::make_shared<engine::Texture2D>(size, size);
    texture->name = "RangeGround";
    texture->filterMode = engine::FilterMode::Trilinear;
    texture->wrapMode = engine::TextureWrapMode::Clamp;
    const float width = RangeLayout::kGroundMaxX - RangeLayout::kGroundMinX;
    const float depth = RangeLayout::kGroundMaxZ - RangeLayout::kGroundMinZ;
    const float metresPerTexelX = width / static_cast<float>(size);
    const float metresPerTexelZ = depth / static_cast<float>(size);
    for (int row = 0; row < size; ++row)
    {
        const float z = RangeLayout::kGroundMinZ + (static_cast<float>(row) + 0.5f) * metresPerTexelZ;
        // Behind the tee the width stays at its tee value; at z = 100 the half width is 38 + 11 =
        // 49 m.
        const float halfWidth = RangeLayout::kFairwayHalfWidth + std::max(0.0f, z) * RangeLayout::kFairwayWidening;
        // The floor and the test against 0 keep the stripes alternating across z = 0: z = 4 gives
        // 0, light, and z = -5 gives -1, dark.
        const bool lightStripe = static_cast<int>(std::floor(z / RangeLayout::kStripeLength)) % 2 == 0;
        for (int col = 0; col < size; ++col)
        {
            const float x = RangeLayout::kGroundMinX + (static_cast<float>(col) + 0.5f) * metresPerTexelX;
            const float grain = 0.92f + 0.16f * Noise(col, row, 11u);
            const float patches =
                0.9f + 0.2f * SmoothNoise(static_cast<float>(col), static_cast<float>(row), 24.0f, 7u);

            // Rough, blending into the fairway over a few metres at its edge.
            Rgb colour = Scale(kRough, patches);
            // Negative inside the fairway. The wobble shifts the border by up to 3 m either way,
            // and the blend then falls from 1 to 0 over 3 m: edge plus wobble of 1.5 gives 0.5.
            const float edge = std::abs(x - RangeLayout::kTeeX) - halfWidth;
            const float wobble = (SmoothNoise(x, z, 12.0f, 3u) - 0.5f) * 6.0f;
            const float fairway = std::clamp(1.0f - (edge + wobble) / 3.0f, 0.0f, 1.0f);
            if (fairway > 0.0f && z > -12.0f)
            {
                // The factor comes to 0.9 + 0.1 x patches, so the fairway varies by 1 % where the
                // rough varies by 10 %.
                const Rgb stripe = lightStripe ? kFairwayLight : kFairwayDark;
                colour = Mix(colour, Scale(stripe, 0.95f + 0.1f * patches - 0.05f), fairway);
            }
            // The tee area: short turf striped across the range.
            if (z > -12.0f && z < 10.0f && std::abs(x - RangeLayout::kTeeX) < 30.0f)
            {
                const bool teeStripe = static_cast<int>(std::floor((x - RangeLayout::kTeeX) / 3.0f)) % 2 == 0;
                colour = teeStripe ? kTeeLight : kTeeDark;
            }

            // Only texels within a green's ellipse get alpha 255; the collar keeps the off-green
            // value and so does not count as green.
            std::uint8_t alpha = kOffGreenAlpha;
            // The first green that claims a texel, by surface or by collar, wins, so list order
            // matters where greens overlap.
            for (const RangeGreen& green : greens)
            {
                const float r = EllipseRadius(green, x, z);
                // This is 1.5 m as a share of the smaller radius: radii 7 and 6 give 0.25, a
                // collar 1.5 m wide along z and 1.75 m along x.
                const float collarWidth = 1.5f / std::min(green.radiusX, green.radiusZ);
                if (r <= 1.0f)
                {
                    const bool fine = static_cast<int>(std::floor((x + z) / 1.6f)) % 2 == 0;
                    colour = fine ? kGreenLight : kGreenDark;
                    alpha = 255;
                    break;
                }
                if (r <= 1.0f + collarWidth)
                {
                    colour = kCollar;
                    break;
                }
            }
            // Grain is applied last and to colour alone, so it covers all the surfaces and leaves
            // the alpha mark intact.
            texture->SetPixel32(col, row, ToColor32(Scale(colour, grain), alpha));
        }
    }
    texture->Apply();
    return texture;
}

// The lock covers both the check and the painting, so callers arriving together get one texture
// and the later ones wait. The texture is shared: a change made by one holder shows for all.
std::shared_ptr<engine::Texture2D> RangeTextures::Ground()
{
    static std::mutex mutex;
    static std::shared_ptr<engine::Texture2D> ground;
    std::lock_guard lock(mutex);
    if (ground == nullptr)
        ground = PaintGround(RangeLayout::kGreens, kGroundTextureSize);
    return ground;
}

std::shared_ptr<engine::Texture2D> RangeTextures::GreenSurface()
{
    static std::mutex mutex;
    static std::shared_ptr<engine::Texture2D> texture;
    std::lock_guard lock(mutex);
    if (texture != nullptr)
        return texture;
    constexpr int size = 256;
    texture = std::make_shared<engine::Texture2D>(size, size);
    texture->name = "GreenSurface";
    texture->filterMode = engine::FilterMode::Trilinear;
    texture->wrapMode = engine::TextureWrapMode::Clamp;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            const float u = (static_cast<float>(x) + 0.5f) / size * 2.0f - 1.0f;
            const float v = (static_cast<float>(y) + 0.5f) / size * 2.0f - 1.0f;
            const float r = std::sqrt(u * u + v * v);
            const bool fine = static_cast<int>(std::floor((u + v) * 9.0f)) % 2 == 0;
            Rgb colour = fine ? kGreenLight : kGreenDark;
            // The corners lie outside the unit circle, with r up to about 1.41, and also take the
            // collar colour, leaving the texture opaque throughout.
            if (r > 0.9f)
                colour = kCollar;
            const float grain = 0.95f + 0.1f * Noise(x, y, 5u);
            texture->SetPixel32(x, y, ToColor32(Scale(colour, grain), 255));
        }
    texture->Apply();
    return texture;
}

std::shared_ptr<engine::Texture2D> RangeTextures::TeeTurf()
{
    static std::mutex mutex;
    static std::shared_ptr<engine::Texture2D> texture;
    std::lock_guard lock(mutex);
    if (texture != nullptr)
        return texture;
    constexpr int size = 128;
    texture = std::make_shared<engine::Texture2D>(size, size);
    texture->name = "TeeTurf";
    texture->filterMode = engine::FilterMode::Trilinear;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            // Stripes 16 texels wide make four light and dark pairs across 128, so the alternation
            // also continues when tiled.
            const bool stripe = (x / 16) % 2 == 0;
            const float grain = 0.9f + 0.2f * Noise(x, y, 9u);
            texture->SetPixel32(x, y, ToColor32(Scale(stripe ? kTeeLight : kTeeDark, grain), 255));
        }
    texture->Apply();
    return texture;
}

// Paints the frame and board first, then the digits over them. The number may have up to three
// characters, the most that fit the width: they take 3 x 45 + 2 x 9 = 153 texels and start at 19.
// An empty number leaves a blank board.
std::shared_ptr<engine::Texture2D> RangeTextures::BoardFace(std::string_view number, engine::Color board,
                                                            engine::Color digits)
{
    constexpr int width = 192;
    constexpr int height = 96;
    constexpr int frame = 6;
    auto texture = std::make_shared<engine::Texture2D>(width, height);
    texture->name = "Board" + std::string(number);
    texture->filterMode = engine::FilterMode::Trilinear;
    texture->wrapMode = engine::TextureWrapMode::Clamp;
    const Color32 boardColour = Color32::FromColor(board);
    const Color32 digitColour = Color32::FromColor(digits);
    const Color32 frameColour{245, 245, 240, 255};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const bool onFrame = x < frame || y < frame || x >= width - frame || y >= height - frame;
            texture->SetPixel32(x, y, onFrame ? frameColour : boardColour);
        }

    // Digits 9 texels per font cell, centred.
    constexpr int cell = 9;
    constexpr int glyphWidth = 5 * cell;
    constexpr int spacing = cell;
    const int count = static_cast<int>(number.size());
    const int totalWidth = count * glyphWidth + (count - 1) * spacing;
    const int left = (width - totalWidth) / 2;
    const int top = (height - 7 * cell) / 2; // from the top
    for (int i = 0; i < count; ++i)
    {
        const char c = number[static_cast<std::size_t>(i)];
        // Other characters are not drawn but still take up their place, since the position comes
        // from i.
        if (c < '0' || c > '9')
            continue;
        const auto& glyph = kDigits[static_cast<std::size_t>(c - '0')];
        for (int gy = 0; gy < 7; ++gy)
            for (int gx = 0; gx < 5; ++gx)
            {
                if ((glyph[static_cast<std::size_t>(gy)] & (0x10 >> gx)) == 0)
                    continue;
                for (int py = 0; py < cell; ++py)
                    for (int px = 0; px < cell; ++px)
                    {
                        const int x = left + i * (glyphWidth + spacing) + gx * cell + px;
                        const int yFromTop = top + gy * cell + py;
                        // The glyph rows count from the top and the texture's from the bottom, so
                        // the row is flipped: 16 from the top becomes 79.
                        texture->SetPixel32(x, height - 1 - yFromTop, digitColour);
                    }
            }
    }
    texture->Apply();
    return texture;
}

std::shared_ptr<engine::Texture2D> RangeTextures::Chevrons()
{
    constexpr int size = 64;
    auto texture = std::make_shared<engine::Texture2D>(size, size);
    texture->name = "DistanceLineChevrons";
    texture->wrapMode = engine::TextureWrapMode::Repeat;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            // This bends the bands into a V: u is 0 at the middle column and 0.5 at the left edge.
            // In row 0 the middle gives band 0, bright, and the left edge 0.5, dim. The fmod below
            // makes the pattern meet itself when repeated along y.
            const float u = std::abs(static_cast<float>(x) / size - 0.5f);
            const float band = std::fmod(static_cast<float>(y) / size + u, 1.0f);
            const bool on = band < 0.45f;
            texture->SetPixel32(x, y, on ? Color32{255, 255, 255, 230} : Color32{255, 255, 255, 70});
        }
    texture->Apply();
    return texture;
}

std::shared_ptr<engine::Texture2D> RangeTextures::Flag()
{
    constexpr int width = 64;
    constexpr int height = 48;
    auto texture = std::make_shared<engine::Texture2D>(width, height);
    texture->name = "Flag";
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // Bands of 8 rows give six in 48, starting with red at row 0.
            const bool band = (y / 8) % 2 == 0;
            texture->SetPixel32(x, y, band ? Color32{230, 40, 35, 255} : Color32{250, 210, 40, 255});
        }
    texture->Apply();
    return texture;
}

} // namespace simulation
