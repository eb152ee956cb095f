#pragma once

#include "engine/math/Color.h"
#include "engine/render/RgbaImage.h"

#include <span>
#include <vector>

namespace app
{

/// Direction in which distance grows on a coordinate-axis texture.
enum class AxisDirection
{
    Horizontal = 0,
    Vertical = 1,
};

/// What a coordinate-axis texture is asked to draw: concentric distance arcs around a common centre.
struct AxisArcRequest
{
    int sizeX = 0; ///< texture width, pixels
    int sizeY = 0; ///< texture height, pixels
    int minDistance = 0;
    int maxDistance = 0;
    std::vector<int> axisDistances; ///< increasing; the last normally equals `maxDistance`
    AxisDirection direction = AxisDirection::Vertical;
    engine::Color axisColor;
    int thickness = 0; ///< one-pixel rings per arc
};

/// The texture's final size and the arcs' geometry, worked out on the main thread before drawing.
struct AxisArcLayout
{
    int sizeX = 0;
    int sizeY = 0;
    float distanceToPixelsKoef = 0.0f; ///< pixels per distance unit
    int circleCenterX = 0;             ///< may lie outside the texture
    int circleCenterY = 0;
};

/// Pixel buffer of an axis texture: index x + y * width, row 0 at the bottom.
struct AxisArcPixels
{
    int width = 0;
    int height = 0;
    std::vector<engine::Color> colors;

    /// The buffer as an image with rows top first, channels rounded to bytes.
    [[nodiscard]] engine::RgbaImage ToImage() const;
};

/// Draws anti-aliased distance arcs into a pixel buffer. Pure functions: the drawing runs on a
/// worker thread, touching nothing but the buffer it is given.
class AxisArcRasterizer
{
  public:
    AxisArcRasterizer() = delete;

    /// Pixels per distance unit along the direction, and the texture grown by one unit's pixels
    /// when the last arc sits at the maximum distance (so that arc still fits). False when the
    /// distance range is empty or the size is not positive (false: nothing can be drawn).
    [[nodiscard]] static bool PrepareLayout(const AxisArcRequest& request, AxisArcLayout& r_layout);
    /// A buffer of the layout's size filled with transparent white.
    [[nodiscard]] static AxisArcPixels MakeBuffer(const AxisArcLayout& layout);
    /// Fixes the arcs' centre in the layout and draws every arc of the request into the buffer.
    static void GenerateArcs(const AxisArcRequest& request, AxisArcLayout& r_layout, AxisArcPixels& r_pixels);

  private:
    static void DrawArc(const AxisArcRequest& request, const AxisArcLayout& layout, int radius, float step,
                        AxisArcPixels& r_pixels);
    static void WritePixel(AxisArcPixels& r_pixels, int x, int y, const engine::Color& color, float alpha);
};

} // namespace app
