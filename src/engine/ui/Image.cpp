#include "engine/ui/Image.h"

#include "engine/math/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectGeometry.h"
#include "engine/ui/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine
{

namespace
{

/// Where a ray from `centre` at `degrees` leaves the unit square.
Vector2 SquareExit(Vector2 centre, float degrees)
{
    const float radians = degrees * Mathf::Deg2Rad;
    const float dx = std::cos(radians);
    const float dy = std::sin(radians);
    float t = 1e9f;
    if (dx > 1e-6f)
        t = std::min(t, (1.0f - centre.x) / dx);
    else if (dx < -1e-6f)
        t = std::min(t, -centre.x / dx);
    if (dy > 1e-6f)
        t = std::min(t, (1.0f - centre.y) / dy);
    else if (dy < -1e-6f)
        t = std::min(t, -centre.y / dy);
    if (t > 1e8f)
        t = 0.0f;
    return {std::clamp(centre.x + dx * t, 0.0f, 1.0f), std::clamp(centre.y + dy * t, 0.0f, 1.0f)};
}

struct RadialSetup
{
    Vector2 centre;
    float start = 0.0f; // degrees, counter-clockwise from +x
    float span = 360.0f;
};

RadialSetup Radial(Image::FillMethod method, int origin, bool clockwise)
{
    RadialSetup setup;
    origin = std::max(origin, 0);
    switch (method)
    {
    case Image::FillMethod::Radial90:
    {
        static constexpr Vector2 kCorners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        setup.centre = kCorners[origin % 4];
        setup.span = 90.0f;
        setup.start = 90.0f - 90.0f * static_cast<float>(origin % 4);
        if (!clockwise)
            setup.start -= 90.0f;
        break;
    }
    case Image::FillMethod::Radial180:
    {
        static constexpr Vector2 kEdges[] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        setup.centre = kEdges[origin % 4];
        setup.span = 180.0f;
        setup.start = 180.0f - 90.0f * static_cast<float>(origin % 4);
        if (!clockwise)
            setup.start -= 180.0f;
        break;
    }
    default:
        setup.centre = {0.5f, 0.5f};
        setup.span = 360.0f;
        setup.start = -90.0f + 90.0f * static_cast<float>(origin % 4);
        break;
    }
    return setup;
}

void PaintQuad(UiPainter& painter, const Affine2D& toScreen, const Rect& local, Vector2 uvMin, Vector2 uvMax,
               const Color& color, const Texture2D* texture)
{
    const std::array<Vector2, 4> corners{
        toScreen.Apply({local.XMin(), local.YMin()}), toScreen.Apply({local.XMin(), local.YMax()}),
        toScreen.Apply({local.XMax(), local.YMax()}), toScreen.Apply({local.XMax(), local.YMin()})};
    const std::array<Vector2, 4> uvs{Vector2{uvMin.x, uvMin.y}, Vector2{uvMin.x, uvMax.y}, Vector2{uvMax.x, uvMax.y},
                                     Vector2{uvMax.x, uvMin.y}};
    painter.Quad(corners, uvs, color, texture);
}

Rect FitAspect(const Rect& rect, Vector2 spriteSize)
{
    if (spriteSize.x <= 0.0f || spriteSize.y <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f)
        return rect;
    const float spriteAspect = spriteSize.x / spriteSize.y;
    const float rectAspect = rect.width / rect.height;
    if (spriteAspect > rectAspect)
    {
        const float height = rect.width / spriteAspect;
        return {rect.x, rect.y + (rect.height - height) * 0.5f, rect.width, height};
    }
    const float width = rect.height * spriteAspect;
    return {rect.x + (rect.width - width) * 0.5f, rect.y, width, rect.height};
}

} // namespace

void Image::SetFillAmount(float amount) { _fillAmount = std::isfinite(amount) ? Mathf::Clamp01(amount) : 0.0f; }

Vector2 Image::PreferredSize() const
{
    if (!sprite)
        return {0.0f, 0.0f};
    return sprite->Size();
}

void Image::Paint(UiPainter& painter, float alpha)
{
    const Color drawn = DrawColor(alpha);
    if (drawn.a <= 0.0f)
        return;
    Rect local = RectGeometry::LocalRect(Owner());
    const Affine2D toScreen = RectGeometry::LocalToScreen(Owner());
    const Texture2D* texture = sprite ? sprite->Texture().get() : nullptr;
    const Vector2 uvMin = sprite ? sprite->UvMin() : Vector2{0.0f, 0.0f};
    const Vector2 uvMax = sprite ? sprite->UvMax() : Vector2{1.0f, 1.0f};
    if (preserveAspect && sprite)
        local = FitAspect(local, sprite->Size());

    if (type != Type::Filled || (_fillAmount >= 1.0f && fillMethod != FillMethod::Radial360))
    {
        PaintQuad(painter, toScreen, local, uvMin, uvMax, drawn, texture);
        return;
    }
    if (_fillAmount <= 0.0f)
        return;
    const auto lerpUv = [&](Vector2 f) {
        return Vector2{uvMin.x + (uvMax.x - uvMin.x) * f.x, uvMin.y + (uvMax.y - uvMin.y) * f.y};
    };
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical)
    {
        const bool horizontal = fillMethod == FillMethod::Horizontal;
        const bool fromFar = fillOrigin == 1;
        Vector2 from{0.0f, 0.0f};
        Vector2 to{1.0f, 1.0f};
        float& lo = horizontal ? from.x : from.y;
        float& hi = horizontal ? to.x : to.y;
        if (fromFar)
            lo = 1.0f - _fillAmount;
        else
            hi = _fillAmount;
        const Rect part(local.x + local.width * from.x, local.y + local.height * from.y, local.width * (to.x - from.x),
                        local.height * (to.y - from.y));
        PaintQuad(painter, toScreen, part, lerpUv(from), lerpUv(to), drawn, texture);
        return;
    }

    const RadialSetup setup = Radial(fillMethod, fillOrigin, fillClockwise);
    const float sweep = setup.span * _fillAmount;
    const float direction = fillClockwise ? -1.0f : 1.0f;
    std::vector<float> angles;
    constexpr float kStep = 5.0f;
    for (float swept = 0.0f; swept < sweep; swept += kStep)
        angles.push_back(setup.start + direction * swept);
    angles.push_back(setup.start + direction * sweep);
    std::vector<Vector2> unit{setup.centre};
    for (const float angle : angles)
        unit.push_back(SquareExit(setup.centre, angle));
    std::vector<Vector2> points;
    std::vector<Vector2> uvs;
    points.reserve(unit.size());
    uvs.reserve(unit.size());
    for (const Vector2& f : unit)
    {
        points.push_back(toScreen.Apply({local.x + local.width * f.x, local.y + local.height * f.y}));
        uvs.push_back(lerpUv(f));
    }
    painter.Polygon(points, uvs, drawn, texture);
}

Vector2 RawImage::PreferredSize() const
{
    if (!texture)
        return {0.0f, 0.0f};
    return {texture->Width() * uvRect.width, texture->Height() * uvRect.height};
}

void RawImage::Paint(UiPainter& painter, float alpha)
{
    const Color drawn = DrawColor(alpha);
    if (drawn.a <= 0.0f)
        return;
    PaintQuad(painter, RectGeometry::LocalToScreen(Owner()), RectGeometry::LocalRect(Owner()), uvRect.Min(),
              uvRect.Max(), drawn, texture.get());
}

bool Image::IsRaycastLocationValid(Vector2 screenPoint) const
{
    if (!Graphic::IsRaycastLocationValid(screenPoint))
        return false;
    if (alphaHitTestMinimumThreshold <= 0.0f)
        return true;
    const Texture2D* texture = sprite ? sprite->Texture().get() : nullptr;
    if (texture == nullptr)
        return color.a >= alphaHitTestMinimumThreshold;
    // The point as a fraction of the rectangle, then as a texel of the sprite's part of the texture.
    const Rect local = RectGeometry::LocalRect(Owner());
    const Vector2 point = RectGeometry::ScreenToLocal(Owner(), screenPoint);
    if (local.width <= 0.0f || local.height <= 0.0f)
        return false;
    const float u = (point.x - local.x) / local.width;
    const float v = (point.y - local.y) / local.height;
    const Rect& part = sprite->TextureRect();
    const int px = std::clamp(static_cast<int>(part.x + u * part.width), 0, texture->Width() - 1);
    const int py = std::clamp(static_cast<int>(part.y + v * part.height), 0, texture->Height() - 1);
    return texture->GetPixel(px, py).a * color.a >= alphaHitTestMinimumThreshold;
}

} // namespace engine
