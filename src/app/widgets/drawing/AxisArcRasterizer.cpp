/*
 * Draws smoothed concentric arcs, one per axis distance, into a buffer of float colours and
 * converts that to a byte image. The calls build on each other: `PrepareLayout` fixes the scale
 * and size, `MakeBuffer` allocates to that size, and `GenerateArcs` places the common centre and
 * has `DrawArc` plot the rings of each distance. Pixels go through `WritePixel`, which clips them
 * and settles overlaps. The layout is usable only when `PrepareLayout` returned true.
 */
#include "app/widgets/drawing/AxisArcRasterizer.h"

#include "engine/math/Rounding.h"

#include <cmath>
#include <cstdint>

namespace app
{
namespace
{

std::uint8_t ToByte(float channel)
{
    const float clamped = channel < 0.0f ? 0.0f : (channel > 1.0f ? 1.0f : channel);
    return static_cast<std::uint8_t>(engine::rounding::RoundHalfEvenToInt(clamped * 255.0f));
}

} // namespace

engine::RgbaImage AxisArcPixels::ToImage() const
{
    engine::RgbaImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            const auto& color = colors[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * width];
            // Rows are flipped: in a buffer 10 high, row 0 goes to image row 9.
            image.Set(x, height - 1 - y, {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)});
        }
    }
    return image;
}

bool AxisArcRasterizer::PrepareLayout(const AxisArcRequest& request, AxisArcLayout& r_layout)
{
    // An empty distance range would make the scale below divide by zero. On refusal `r_layout`
    // keeps its old content.
    if (request.sizeX <= 0 || request.sizeY <= 0 || request.maxDistance <= request.minDistance)
        return false;
    r_layout = {};
    r_layout.sizeX = request.sizeX;
    r_layout.sizeY = request.sizeY;
    const bool horizontal = request.direction == AxisDirection::Horizontal;
    const float alongPixels = static_cast<float>(horizontal ? request.sizeX : request.sizeY);
    r_layout.distanceToPixelsKoef = alongPixels / static_cast<float>(request.maxDistance - request.minDistance);
    if (!request.axisDistances.empty() && request.axisDistances.back() == request.maxDistance)
    {
        // Makes room for an arc lying exactly on the far edge by adding one distance unit. For 100
        // pixels over distances 0 to 10 the scale is 10, so the side grows to 110 and the arc at
        // pixel 100 fits. The scale itself stays as computed from the requested size.
        const int grow = engine::rounding::RoundHalfEvenToInt(r_layout.distanceToPixelsKoef);
        (horizontal ? r_layout.sizeX : r_layout.sizeY) += grow;
    }
    return true;
}

AxisArcPixels AxisArcRasterizer::MakeBuffer(const AxisArcLayout& layout)
{
    AxisArcPixels pixels;
    pixels.width = layout.sizeX;
    pixels.height = layout.sizeY;
    // The zero alpha matters: `WritePixel` replaces a pixel only with a higher alpha, so the first
    // visible write takes effect.
    pixels.colors.assign(static_cast<std::size_t>(layout.sizeX) * layout.sizeY, engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
    return pixels;
}

void AxisArcRasterizer::GenerateArcs(const AxisArcRequest& request, AxisArcLayout& r_layout, AxisArcPixels& r_pixels)
{
    // Radii are measured from distance 0, so the centre is moved back until the minimum distance
    // falls on pixel 0. With a scale of 10 and a minimum of 2 the centre is at -20, and distance
    // 5, radius 50, meets the axis at pixel 30.
    const int belowEdge = -static_cast<int>(std::floor(r_layout.distanceToPixelsKoef * static_cast<float>(request.minDistance)));
    if (request.direction == AxisDirection::Vertical)
    {
        r_layout.circleCenterX = r_layout.sizeX / 2;
        r_layout.circleCenterY = belowEdge;
    }
    else
    {
        r_layout.circleCenterX = belowEdge;
        r_layout.circleCenterY = r_layout.sizeY / 2;
    }
    const std::size_t count = request.axisDistances.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        // One arc gives 0 / 0: its span is then taken as 0 (apex pixels only).
        const float step = static_cast<float>(i) / static_cast<float>(count - 1);
        const float distancePixels = r_layout.distanceToPixelsKoef * static_cast<float>(request.axisDistances[i]);
        const int radius = engine::rounding::RoundHalfEvenToInt(distancePixels);
        DrawArc(request, r_layout, radius, step, r_pixels);
    }
}

void AxisArcRasterizer::DrawArc(const AxisArcRequest& request, const AxisArcLayout& layout, int radius, float step,
                                AxisArcPixels& r_pixels)
{
    const bool vertical = request.direction == AxisDirection::Vertical;
    const float alpha = request.axisColor.a;
    // Length along the axis over length across it, taken from the layout's size, including any
    // growth.
    const float ratio = vertical ? static_cast<float>(layout.sizeY) / static_cast<float>(layout.sizeX)
                                 : static_cast<float>(layout.sizeX) / static_cast<float>(layout.sizeY);
    const int cx = layout.circleCenterX;
    const int cy = layout.circleCenterY;
    for (int j = 0; j < request.thickness; ++j)
    {
        // Rings around the arc's radius: offsets 0, -1, +1, -2, +2, ...
        const int offset = j % 2 == 0 ? j / 2 : -(j / 2 + 1);
        const int ring = radius + offset;
        const float e = static_cast<float>(ring * ring);
        if (e == 0.0f)
            continue; // a ring of radius 0 has no 45-degree point and draws nothing
        // This equals the ring's radius divided by the root of 2, the sideways reach at 45
        // degrees: for 100 it is 70.71, rounded to 71.
        const float diagonal = e / std::sqrt(2.0f * e);
        const int q = engine::rounding::RoundHalfEvenToInt(diagonal);
        // Later arcs get a narrower span, as `step` rises from 0 to 1. With a reach of 71 and a
        // ratio of 1, the first arc spans 71 / 0.8, cut to 88, and the last 71 / 1.8, cut to 39.
        // The 0.8 also keeps the span within the ring's radius, so the root below never gets a
        // negative argument.
        const float spanValue = static_cast<float>(q) / (ratio * step + 0.8f);
        const int span = std::isnan(spanValue) ? 0 : static_cast<int>(std::trunc(spanValue));
        for (int t = 0; t <= span; ++t)
        {
            // Height of the circle at sideways offset t, split between the two pixels it falls
            // between. For ring 100 and t = 50 it is 86.6: pixel 86 gets 0.4 of the alpha and
            // pixel 87 gets 0.6.
            const float f = std::sqrt(1.0f - static_cast<float>(t * t) / e) * static_cast<float>(ring);
            const float floored = std::floor(f);
            const int k = static_cast<int>(floored);
            const float w = f - floored;
            const float nearAlpha = alpha - w * alpha;
            const float farAlpha = w * alpha;
            if (vertical)
            {
                // Both halves are plotted from one computation. At t = 0 they hit the same pixels,
                // which does no harm because `WritePixel` keeps the larger alpha instead of
                // adding.
                WritePixel(r_pixels, cx + t, cy + k, request.axisColor, nearAlpha);
                WritePixel(r_pixels, cx + t, cy + k + 1, request.axisColor, farAlpha);
                WritePixel(r_pixels, cx - t, cy + k, request.axisColor, nearAlpha);
                WritePixel(r_pixels, cx - t, cy + k + 1, request.axisColor, farAlpha);
            }
            else
            {
                // Same plot with the axes exchanged: the height runs along x and the offset along
                // y.
                WritePixel(r_pixels, cx + k, cy + t, request.axisColor, nearAlpha);
                WritePixel(r_pixels, cx + k + 1, cy + t, request.axisColor, farAlpha);
                WritePixel(r_pixels, cx + k, cy - t, request.axisColor, nearAlpha);
                WritePixel(r_pixels, cx + k + 1, cy - t, request.axisColor, farAlpha);
            }
        }
    }
}

void AxisArcRasterizer::WritePixel(AxisArcPixels& r_pixels, int x, int y, const engine::Color& color, float alpha)
{
    // Arcs may reach past the buffer, and the centre may lie outside it, so such pixels are
    // dropped here and `DrawArc` needs no bounds of its own.
    if (x < 0 || y < 0 || x >= r_pixels.width || y >= r_pixels.height)
        return;
    auto& stored = r_pixels.colors[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * r_pixels.width];
    // Overlapping rings and arcs keep the most opaque value.
    if (alpha > stored.a)
        stored = engine::Color(color.r, color.g, color.b, alpha);
}

} // namespace app
