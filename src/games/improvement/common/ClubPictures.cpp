/*
 * Paints a small picture for each kind of club in code and hands it out as a sprite. Of looks the
 * kind up in a cache and calls Draw on the first request; Draw takes the head's outline from
 * ShapeOf and asks PixelOf for the colour of each pixel. All geometry is in a unit square with y
 * pointing up, so the shapes do not depend on the picture's size.
 */
#include "games/improvement/common/ClubPictures.h"

#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <span>

namespace games
{

namespace
{

struct Point
{
    float x;
    float y;
};

constexpr engine::Color32 kBackground{34, 41, 53, 255};
constexpr engine::Color32 kShaft{176, 184, 196, 255};
constexpr engine::Color32 kHead{236, 240, 245, 255};
constexpr engine::Color32 kGroove{110, 120, 135, 255};
constexpr engine::Color32 kNone{140, 152, 170, 255};

/// The outline of a club kind's head in the unit square (y up), with the hosel the shaft meets.
struct HeadShape
{
    /// An ellipse head (woods) when `radii` is set, else the convex `corners`.
    Point centre{0.0f, 0.0f};
    // A positive x radius is what selects the ellipse; corners are then ignored.
    Point radii{0.0f, 0.0f};
    // Order matters: bottom left, bottom right, top right, top left. InsideQuad needs the
    // anticlockwise turn, and the grooves are measured between corners 0 and 3 and between corners
    // 1 and 2.
    std::array<Point, 4> corners{};
    Point hosel{0.0f, 0.0f};
    int grooves = 0;
};

float DistanceToSegment(Point p, Point a, Point b)
{
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float lengthSquared = dx * dx + dy * dy;
    // Clamping keeps the nearest point on the segment: for a segment from (0, 0) to (1, 0) and the
    // point (2, 0), t falls from 2 to 1 and the distance is 1. A segment of zero length uses t =
    // 0, the distance to its start.
    const float t = lengthSquared > 0.0f ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared, 0.0f, 1.0f)
                                         : 0.0f;
    const float cx = a.x + t * dx - p.x;
    const float cy = a.y + t * dy - p.y;
    return std::sqrt(cx * cx + cy * cy);
}

/// Inside a convex quadrilateral given anticlockwise.
bool InsideQuad(Point p, const std::array<Point, 4>& corners)
{
    for (std::size_t i = 0; i < corners.size(); ++i)
    {
        const Point a = corners[i];
        const Point b = corners[(i + 1) % corners.size()];
        // The cross product is negative when p lies to the right of an edge. Points exactly on an
        // edge count as inside.
        if ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) < 0.0f)
            return false;
    }
    return true;
}

bool InsideRoundedSquare(Point p, float radius)
{
    // Measures how far p lies beyond the inner square, whose half side is 0.5 - radius. With
    // radius 0.18 that is 0.32: (0.99, 0.5) gives 0.17 and 0, which is inside, while (0.99, 0.99)
    // gives 0.17 twice, and 0.0578 exceeds 0.0324.
    const float qx = std::max(std::abs(p.x - 0.5f) - (0.5f - radius), 0.0f);
    const float qy = std::max(std::abs(p.y - 0.5f) - (0.5f - radius), 0.0f);
    return qx * qx + qy * qy <= radius * radius;
}

HeadShape ShapeOf(simulation::ClubIconType kind)
{
    using simulation::ClubIconType;
    switch (kind)
    {
    case ClubIconType::Driver:
        return {.centre = {0.42f, 0.27f}, .radii = {0.27f, 0.15f}, .hosel = {0.64f, 0.34f}};
    case ClubIconType::Wood:
        return {.centre = {0.45f, 0.26f}, .radii = {0.21f, 0.11f}, .hosel = {0.62f, 0.31f}};
    case ClubIconType::Hybrid:
        return {.centre = {0.47f, 0.25f}, .radii = {0.17f, 0.09f}, .hosel = {0.6f, 0.29f}};
    case ClubIconType::Iron:
        return {.corners = {{{0.24f, 0.15f}, {0.62f, 0.19f}, {0.61f, 0.33f}, {0.28f, 0.29f}}},
                .hosel = {0.61f, 0.32f},
                .grooves = 2};
    case ClubIconType::Wedge:
        return {.corners = {{{0.26f, 0.13f}, {0.6f, 0.17f}, {0.59f, 0.41f}, {0.31f, 0.37f}}},
                .hosel = {0.59f, 0.39f},
                .grooves = 4};
    case ClubIconType::Putter:
        return {.corners = {{{0.2f, 0.15f}, {0.66f, 0.15f}, {0.66f, 0.25f}, {0.2f, 0.25f}}}, .hosel = {0.45f, 0.25f}};
    case ClubIconType::Undefined:
        break;
    }
    // The undefined kind gets an empty shape, which is not used because PixelOf handles that kind
    // before looking at the shape.
    return {};
}

engine::Color32 PixelOf(simulation::ClubIconType kind, const HeadShape& shape, Point p)
{
    constexpr engine::Color32 kClear{0, 0, 0, 0};
    if (!InsideRoundedSquare(p, 0.18f))
        return kClear;
    if (kind == simulation::ClubIconType::Undefined)
    {
        // No club: a ring crossed by a bar.
        const float ring = std::abs(std::hypot(p.x - 0.5f, p.y - 0.5f) - 0.26f);
        const bool bar = DistanceToSegment(p, {0.32f, 0.32f}, {0.68f, 0.68f}) < 0.035f;
        // The ring has radius 0.26 and covers distances from 0.225 to 0.295 from the centre.
        return ring < 0.035f || bar ? kNone : kBackground;
    }
    // The head is tested before the shaft, so it covers the shaft where they overlap.
    if (shape.radii.x > 0.0f)
    {
        const float ex = (p.x - shape.centre.x) / shape.radii.x;
        const float ey = (p.y - shape.centre.y) / shape.radii.y;
        if (ex * ex + ey * ey <= 1.0f)
            return kHead;
    }
    else if (InsideQuad(p, shape.corners))
    {
        // Grooves: lines across the face, parallel to its sole.
        for (int groove = 1; groove <= shape.grooves; ++groove)
        {
            // Spaces the grooves evenly between sole and top edge: two grooves lie at 1/3 and 2/3,
            // four at 0.2, 0.4, 0.6 and 0.8. The 0.04 and 0.06 below pull their ends in from the
            // sides of the face.
            const float share = static_cast<float>(groove) / static_cast<float>(shape.grooves + 1);
            const Point from{shape.corners[0].x + (shape.corners[3].x - shape.corners[0].x) * share + 0.04f,
                             shape.corners[0].y + (shape.corners[3].y - shape.corners[0].y) * share};
            const Point to{shape.corners[1].x + (shape.corners[2].x - shape.corners[1].x) * share - 0.06f,
                           shape.corners[1].y + (shape.corners[2].y - shape.corners[1].y) * share};
            if (DistanceToSegment(p, from, to) < 0.01f)
                return kGroove;
        }
        return kHead;
    }
    // The shaft runs from the hosel to a fixed point near the top right, the same for every kind.
    if (DistanceToSegment(p, shape.hosel, {0.8f, 0.9f}) < 0.028f)
        return kShaft;
    return kBackground;
}

std::shared_ptr<engine::Sprite> Draw(simulation::ClubIconType kind)
{
    auto texture = std::make_shared<engine::Texture2D>(ClubPictures::kSide, ClubPictures::kSide);
    const HeadShape shape = ShapeOf(kind);
    for (int y = 0; y < ClubPictures::kSide; ++y)
        for (int x = 0; x < ClubPictures::kSide; ++x)
        {
            // Samples the middle of the pixel; without the half, the picture would sit half a
            // pixel off centre.
            const Point p{(static_cast<float>(x) + 0.5f) / ClubPictures::kSide,
                          (static_cast<float>(y) + 0.5f) / ClubPictures::kSide};
            texture->SetPixel32(x, y, PixelOf(kind, shape, p));
        }
    texture->wrapMode = engine::TextureWrapMode::Clamp;
    texture->Apply();
    return engine::Sprite::FromTexture(std::move(texture));
}

} // namespace

std::shared_ptr<engine::Sprite> ClubPictures::Of(simulation::ClubIconType kind)
{
    // Drawn on the main thread only, like every picture the interface shows.
    static std::map<simulation::ClubIconType, std::shared_ptr<engine::Sprite>> drawn;
    // A new kind gets an empty entry here, filled through the reference below. Later calls return
    // the same sprite, so a change to it shows everywhere it is used.
    auto& sprite = drawn[kind];
    if (!sprite)
        sprite = Draw(kind);
    return sprite;
}

std::shared_ptr<engine::Sprite> ClubPictures::OfClub(std::string_view clubName)
{
    // Clubs with the same icon type share one picture.
    return Of(simulation::Club::GetIconType(clubName));
}

void ClubPictures::Show(engine::Image& image, std::string_view clubName)
{
    image.sprite = OfClub(clubName);
    // Clears any tint left on the image, so the picture shows in its own colours.
    image.color = engine::Color::White();
}

} // namespace games
