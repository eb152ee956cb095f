#pragma once

#include <stb_image.h>

#include <cstddef>
#include <filesystem>
#include <memory>

namespace test
{

/// RGBA pixels of a picture file, rows from the top.
using RgbaPixels = std::unique_ptr<unsigned char, void (*)(void*)>;

/// The picture read as RGBA; null when it cannot be read.
inline RgbaPixels LoadRgba(const std::filesystem::path& file, int& width, int& height)
{
    int channels = 0;
    return RgbaPixels(stbi_load(file.string().c_str(), &width, &height, &channels, 4), stbi_image_free);
}

/// The pixels `keep(pixel)` accepts in a rectangle given from the picture's bottom-left; the part
/// outside the picture counts nothing.
template <typename Keep>
int CountPixels(const unsigned char* rgba, int width, int height, int x0, int y0, int w, int h, Keep keep)
{
    int count = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
        {
            const int row = height - 1 - y;
            if (x < 0 || x >= width || row < 0 || row >= height)
                continue;
            if (keep(rgba + (static_cast<std::size_t>(row) * width + x) * 4))
                ++count;
        }
    return count;
}

/// Pixels brighter than `threshold` in every colour channel, in a rectangle as for `CountPixels`.
inline int BrightPixels(const unsigned char* rgba, int width, int height, int x0, int y0, int w, int h, int threshold)
{
    return CountPixels(rgba, width, height, x0, y0, w, h,
                       [threshold](const unsigned char* p)
                       { return p[0] > threshold && p[1] > threshold && p[2] > threshold; });
}

} // namespace test
