/*
 * Imitates a few fill shaders by painting polygons on the CPU, with inputs read from the image's
 * material. Paint picks the painter by the material's name and leaves any other name to the
 * ordinary image. Each painter works in pixels from the image's lower-left corner, and
 * PaintLocalPolygon alone converts to screen space. The two fills paint the tinted background
 * first and their own colour over it, while the ellipse is painted without a background.
 */
#include "app/widgets/drawing/ShaderImage.h"

#include "engine/assets/Material.h"
#include "engine/math/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectGeometry.h"
#include "engine/ui/UiPainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace app
{
namespace
{

// An array too short for the index reads as 0 instead of running past its end.
float VectorPart(const engine::Material& material, std::string_view property, std::size_t index)
{
    const auto& values = material.GetFloatArray(property);
    return index < values.size() ? values[index] : 0.0f;
}

// Works channel by channel, opacity included: a fill at 0.1 under a tint at 0.5 is drawn at 0.05.
engine::Color Multiply(const engine::Color& a, const engine::Color& b)
{
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

/// Draws a polygon given in the image's own space (points from its lower-left corner).
void PaintLocalPolygon(engine::UiPainter& painter, const engine::SceneObject& object, const engine::Rect& local,
                       std::span<const engine::Vector2> points, const engine::Color& color)
{
    const auto toScreen = engine::RectGeometry::LocalToScreen(object);
    std::vector<engine::Vector2> screen;
    std::vector<engine::Vector2> uvs;
    screen.reserve(points.size());
    uvs.reserve(points.size());
    for (const auto& point : points)
    {
        // The rectangle's own origin depends on where its local zero lies: with local.x at -100, a
        // point 50 from the left edge becomes -50 before the transform.
        screen.push_back(toScreen.Apply({local.x + point.x, local.y + point.y}));
        // The polygon has no texture, but the coordinate list is kept as long as the point list.
        uvs.push_back({0.0f, 0.0f});
    }
    painter.Polygon(screen, uvs, color, nullptr);
}

void PaintLocalRect(engine::UiPainter& painter, const engine::SceneObject& object, const engine::Rect& local, float x0,
                    float x1, const engine::Color& color)
{
    // The corners go round the outline, since listing them crosswise would make the polygon
    // intersect itself.
    const std::array<engine::Vector2, 4> corners{
        engine::Vector2{x0, 0.0f}, {x0, local.height}, {x1, local.height}, {x1, 0.0f}};
    PaintLocalPolygon(painter, object, local, corners, color);
}

} // namespace

void ShaderImage::Paint(engine::UiPainter& painter, float alpha)
{
    // The special painters use the material without testing it for null, so they must be reached
    // only through this name match.
    const std::string_view shader = material ? std::string_view(material->name) : std::string_view();
    if (shader == kEllipseShader)
        PaintEllipse(painter, alpha);
    else if (shader == kCircularFillShader)
        PaintCircularFill(painter, alpha);
    else if (shader == kTwoSidesFillShader)
        PaintTwoSidesFill(painter, alpha);
    else
        engine::Image::Paint(painter, alpha);
}

void ShaderImage::PaintBackground(engine::UiPainter& painter, float alpha) const
{
    const auto local = engine::RectGeometry::LocalRect(Owner());
    PaintLocalRect(painter, Owner(), local, 0.0f, local.width, DrawColor(alpha));
}

void ShaderImage::PaintEllipse(engine::UiPainter& painter, float alpha) const
{
    const auto local = engine::RectGeometry::LocalRect(Owner());
    // The shader's inputs are fractions of the size it was given, drawn over the image's own size.
    const float width = local.width;
    const float height = local.height;
    // Both semi-axes scale with the width, matching how EllipseImage divides them. Using the
    // height for the second would distort the ellipse on a rectangle that is not square.
    const float a = material->GetFloat("_EllipseA") * width;
    const float b = material->GetFloat("_EllipseB") * width;
    // The negated comparisons also reject values that are not numbers. EllipseImage::CalcEllipseB
    // can yield these, or infinity, for a point at or beyond the end of the major axis.
    if (!(a > 0.0f) || !(b > 0.0f) || !std::isfinite(a) || !std::isfinite(b))
        return;
    const float cx = VectorPart(*material, "_EllipseCenter", 0) * width;
    const float cy = VectorPart(*material, "_EllipseCenter", 1) * height;
    const float angle = material->GetFloat("_EllipseAngle") * engine::Mathf::Deg2Rad;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    std::array<engine::Vector2, kCurveSegments> points{};
    for (int i = 0; i < kCurveSegments; ++i)
    {
        const float t = 2.0f * engine::Mathf::PI * static_cast<float>(i) / static_cast<float>(kCurveSegments);
        const float x = a * std::cos(t);
        const float y = b * std::sin(t);
        // Rotates about the ellipse's centre first and shifts afterwards. At 90 degrees the point
        // (a, 0) lands at (cx, cy + a).
        points[static_cast<std::size_t>(i)] = {cx + x * c - y * s, cy + x * s + y * c};
    }
    PaintLocalPolygon(painter, Owner(), local, points,
                      Multiply(material->GetColor("_EllipseColor"), DrawColor(alpha)));
}

void ShaderImage::PaintCircularFill(engine::UiPainter& painter, float alpha) const
{
    PaintBackground(painter, alpha);
    const auto local = engine::RectGeometry::LocalRect(Owner());
    const float halfDiagonal = 0.5f * std::sqrt(local.width * local.width + local.height * local.height);
    // A fill radius of 1 reaches the corners: an image of 300 by 400 has a half diagonal of 250,
    // so 0.5 gives a disc of radius 125. Negative values count as 0 and leave just the background.
    const float radius = std::max(0.0f, material->GetFloat("_FillRadius")) * halfDiagonal;
    if (radius <= 0.0f)
        return;
    // The disc is clipped to the image: its rim beyond the edges is dropped point by point.
    std::array<engine::Vector2, kCurveSegments> points{};
    for (int i = 0; i < kCurveSegments; ++i)
    {
        const float t = 2.0f * engine::Mathf::PI * static_cast<float>(i) / static_cast<float>(kCurveSegments);
        // With that image and a radius of 250, the rightmost point would lie at 400 and is pulled
        // back to the edge at 300.
        const float x = std::clamp(local.width * 0.5f + radius * std::cos(t), 0.0f, local.width);
        const float y = std::clamp(local.height * 0.5f + radius * std::sin(t), 0.0f, local.height);
        points[static_cast<std::size_t>(i)] = {x, y};
    }
    const auto tint = DrawColor(alpha);
    // Only the opacity of the tint reaches the fill, so the image's colour changes the background
    // and not the disc.
    PaintLocalPolygon(painter, Owner(), local, points,
                      Multiply(material->GetColor("_FillColor"), {1.0f, 1.0f, 1.0f, tint.a}));
}

void ShaderImage::PaintTwoSidesFill(engine::UiPainter& painter, float alpha) const
{
    PaintBackground(painter, alpha);
    const auto local = engine::RectGeometry::LocalRect(Owner());
    // The cap of one half lets the bands meet in the middle but never overlap, which would darken
    // a translucent colour. At width 200, a factor of 0.25 paints 0 to 50 and 150 to 200.
    const float band = std::clamp(material->GetFloat("_FillFactor"), 0.0f, 0.5f) * local.width;
    if (band <= 0.0f)
        return;
    const auto color = Multiply(material->GetColor("_FillColor"), {1.0f, 1.0f, 1.0f, DrawColor(alpha).a});
    PaintLocalRect(painter, Owner(), local, 0.0f, band, color);
    PaintLocalRect(painter, Owner(), local, local.width - band, local.width, color);
}

} // namespace app
