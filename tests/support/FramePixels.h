#pragma once

#include "engine/assets/Rect.h"
#include "engine/assets/Texture2D.h"

#include <functional>

namespace test
{

/// Pixels of a captured frame inside `rect` (screen pixels, clipped to the frame) that pass `test`.
inline int CountFramePixels(const engine::Texture2D& frame, const engine::Rect& rect,
                            const std::function<bool(engine::Color32)>& test)
{
    int count = 0;
    for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.height); ++y)
        for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.width); ++x)
            if (x >= 0 && y >= 0 && x < frame.Width() && y < frame.Height() && test(frame.GetPixel32(x, y)))
                ++count;
    return count;
}

} // namespace test
