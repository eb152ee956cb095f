/*
 * Draws the club pictures in code instead of loading them. HeadAndShaft gives each kind a test
 * that says whether a point lies inside the silhouette, Draw samples that test over the whole
 * texture and stores the coverage as alpha, and Sprite keeps the result for later calls. The
 * colour stays white throughout, so whoever shows a picture can tint it without a second copy.
 */
#include "accounts/bag/editor/ClubIconArt.h"

#include "accounts/bag/editor/ClubItemViews.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/math/Color.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace accounts
{

namespace
{

using Shape = std::function<bool(float x, float y)>;

/// Whether (x, y) lies within `halfWidth` of the segment from a to b.
bool NearSegment(float x, float y, float ax, float ay, float bx, float by, float halfWidth)
{
    const float dx = bx - ax;
    const float dy = by - ay;
    // `t` is the place of the nearest point along the segment, clamped so that the ends are round
    // caps. The two ends must differ, or the division is by zero. From (0, 0) to (10, 0), the
    // point (12, 1) gives 1.2, clamped to 1, and is measured from (10, 0).
    const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    const float px = ax + t * dx - x;
    const float py = ay + t * dy - y;
    return px * px + py * py <= halfWidth * halfWidth;
}

bool InEllipse(float x, float y, float cx, float cy, float rx, float ry)
{
    const float u = (x - cx) / rx;
    const float v = (y - cy) / ry;
    return u * u + v * v <= 1.0f;
}

/// The head of each kind, in texels from the bottom-left, with the shaft meeting it.
Shape HeadAndShaft(ClubIconKind kind)
{
    switch (kind)
    {
    case ClubIconKind::Driver:
        return [](float x, float y)
        { return InEllipse(x, y, 20.0f, 15.0f, 16.0f, 11.0f) || NearSegment(x, y, 30.0f, 20.0f, 52.0f, 60.0f, 2.2f); };
    case ClubIconKind::Wood:
        return [](float x, float y)
        { return InEllipse(x, y, 21.0f, 13.0f, 12.0f, 8.0f) || NearSegment(x, y, 28.0f, 17.0f, 52.0f, 60.0f, 2.2f); };
    case ClubIconKind::Hybrid:
        return [](float x, float y)
        {
            // The ellipse reaches from y 6 to y 20; cutting it at 7 gives the head a flat sole.
            return (InEllipse(x, y, 22.0f, 13.0f, 11.0f, 7.0f) && y >= 7.0f) ||
                   NearSegment(x, y, 28.0f, 16.0f, 52.0f, 60.0f, 2.2f);
        };
    case ClubIconKind::Iron:
        return [](float x, float y)
        {
            // A blade leaning back: wider at the sole than at the top line.
            const bool blade =
                y >= 6.0f && y <= 24.0f && x >= 10.0f + (y - 6.0f) * 0.35f && x <= 34.0f - (y - 6.0f) * 0.2f;
            // The blade spans x 10 to 34 at the sole (y 6) and about 16.3 to 30.4 at the top (y
            // 24).
            return blade || NearSegment(x, y, 30.0f, 20.0f, 52.0f, 60.0f, 2.2f);
        };
    case ClubIconKind::Putter:
        return [](float x, float y)
        {
            const bool head = y >= 8.0f && y <= 17.0f && x >= 10.0f && x <= 44.0f;
            return head || NearSegment(x, y, 38.0f, 16.0f, 46.0f, 60.0f, 2.2f);
        };
    case ClubIconKind::None:
        break;
    }
    return [](float, float) { return false; };
}

std::shared_ptr<engine::Sprite> Draw(ClubIconKind kind)
{
    const Shape shape = HeadAndShaft(kind);
    auto texture = std::make_shared<engine::Texture2D>(ClubIconArt::kSize, ClubIconArt::kSize);
    // Four samples per texel soften the edges.
    constexpr std::array<float, 2> kOffsets{0.25f, 0.75f};
    for (int y = 0; y < ClubIconArt::kSize; ++y)
        for (int x = 0; x < ClubIconArt::kSize; ++x)
        {
            // Counts the samples inside the shape; three of four give an alpha of 0.75.
            int inside = 0;
            for (float oy : kOffsets)
                for (float ox : kOffsets)
                    inside += shape(static_cast<float>(x) + ox, static_cast<float>(y) + oy) ? 1 : 0;
            texture->SetPixel(x, y, engine::Color(1.0f, 1.0f, 1.0f, static_cast<float>(inside) / 4.0f));
        }
    texture->Apply();
    return engine::Sprite::FromTexture(std::move(texture));
}

} // namespace

std::shared_ptr<engine::Sprite> ClubIconArt::Sprite(ClubIconKind kind)
{
    if (kind == ClubIconKind::None)
        return nullptr;
    // Shared by all callers and kept until the program ends, so changing a returned sprite would
    // change it everywhere. `at` throws for a kind whose value is beyond 5.
    static std::array<std::shared_ptr<engine::Sprite>, 6> drawn;
    std::shared_ptr<engine::Sprite>& sprite = drawn.at(static_cast<std::size_t>(kind));
    if (!sprite)
        sprite = Draw(kind);
    return sprite;
}

} // namespace accounts
