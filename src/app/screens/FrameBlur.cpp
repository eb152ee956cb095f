/*
 * Shrinks a picture by averaging blocks of pixels, smooths it with repeated box passes and writes
 * the outcome to a new texture. The work is done on float channels, so nothing is rounded to whole
 * colour steps between passes. `Blur` prepares the reduced pixels and `BoxPass` smooths them in
 * place, one direction per call.
 */
#include "app/screens/FrameBlur.h"

#include "engine/assets/Texture2D.h"

#include <algorithm>
#include <array>
#include <vector>

namespace app
{
namespace
{

using Channels = std::array<float, 4>;

/// One box pass along rows (`horizontal`) or columns, clamping at the edges.
void BoxPass(std::vector<Channels>& pixels, int width, int height, int radius, bool horizontal)
{
    const int lines = horizontal ? height : width;
    const int length = horizontal ? width : height;
    // Results are collected here first, because the running sum still has to read the unblurred
    // values of the same line.
    std::vector<Channels> line(static_cast<std::size_t>(length));
    // The window spans the pixel and `radius` neighbours on each side: a radius of 4 averages 9
    // pixels.
    const float scale = 1.0f / static_cast<float>(2 * radius + 1);
    for (int l = 0; l < lines; ++l)
    {
        auto at = [&](int i) -> Channels&
        {
            const int clamped = std::clamp(i, 0, length - 1);
            const int x = horizontal ? clamped : l;
            const int y = horizontal ? l : clamped;
            return pixels[static_cast<std::size_t>(y) * width + x];
        };
        // The sum for position 0. Indices before the start repeat the edge pixel, which therefore
        // counts `radius + 1` times.
        Channels sum{};
        for (int i = -radius; i <= radius; ++i)
            for (int c = 0; c < 4; ++c)
                sum[c] += at(i)[c];
        for (int i = 0; i < length; ++i)
        {
            for (int c = 0; c < 4; ++c)
                line[static_cast<std::size_t>(i)][c] = sum[c] * scale;
            // Slides the window one step, so the cost per pixel does not grow with the radius.
            // With radius 1 at i = 2 the window 1..3 gains pixel 4 and loses pixel 1.
            for (int c = 0; c < 4; ++c)
                sum[c] += at(i + radius + 1)[c] - at(i - radius)[c];
        }
        for (int i = 0; i < length; ++i)
            at(i) = line[static_cast<std::size_t>(i)];
    }
}

} // namespace

std::shared_ptr<engine::Texture2D> FrameBlur::Blur(const engine::Texture2D* source, int radius, int downscale)
{
    if (source == nullptr || source->Width() <= 0 || source->Height() <= 0)
        return nullptr;
    // A downscale of at least 1 prevents a division by zero, and a negative radius means no blur.
    downscale = std::max(downscale, 1);
    radius = std::max(radius, 0);
    // The division rounds down: a width of 10 at downscale 4 gives 2, and the last two source
    // columns are not read. A width of 3 would give 0 and is raised to 1.
    const int width = std::max(source->Width() / downscale, 1);
    const int height = std::max(source->Height() / downscale, 1);
    std::vector<Channels> pixels(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // Average of the block the reduced pixel stands for.
            Channels sum{};
            // Counts the pixels really read. A source narrower than the block, such as 3 columns
            // at downscale 4, is averaged over those 3.
            int count = 0;
            for (int dy = 0; dy < downscale && y * downscale + dy < source->Height(); ++dy)
                for (int dx = 0; dx < downscale && x * downscale + dx < source->Width(); ++dx)
                {
                    const auto color = source->GetPixel(x * downscale + dx, y * downscale + dy);
                    sum[0] += color.r;
                    sum[1] += color.g;
                    sum[2] += color.b;
                    sum[3] += color.a;
                    ++count;
                }
            for (auto& channel : sum)
                channel /= static_cast<float>(std::max(count, 1));
            pixels[static_cast<std::size_t>(y) * width + x] = sum;
        }
    // A radius of 0 skips the passes and leaves only the reduced picture.
    for (int pass = 0; pass < 3 && radius > 0; ++pass)
    {
        BoxPass(pixels, width, height, radius, true);
        BoxPass(pixels, width, height, radius, false);
    }
    auto result = engine::Texture2D::Filled(width, height, engine::Color32{0, 0, 0, 255});
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const auto& p = pixels[static_cast<std::size_t>(y) * width + x];
            result->SetPixel(x, y, engine::Color(p[0], p[1], p[2], p[3]));
        }
    result->Apply();
    return result;
}

} // namespace app
