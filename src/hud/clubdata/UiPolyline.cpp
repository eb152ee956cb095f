/*
 * Draws each pair of neighbouring points as its own untextured quad, widened by half the line
 * width to either side and converted to screen coordinates at the end.
 */
#include "hud/clubdata/UiPolyline.h"

#include "engine/ui/RectGeometry.h"
#include "engine/ui/UiPainter.h"

#include <array>
#include <cmath>

namespace hud
{

void UiPolyline::Paint(engine::UiPainter& painter, float alpha)
{
    if (_points.size() < 2)
        return;
    const engine::Rect local = engine::RectGeometry::LocalRect(Owner());
    const auto toScreen = engine::RectGeometry::LocalToScreen(Owner());
    engine::Color drawn = color;
    drawn.a *= alpha;
    const float half = lineWidth * 0.5f;
    const std::array<engine::Vector2, 4> uvs{};
    for (std::size_t i = 1; i < _points.size(); ++i)
    {
        const engine::Vector2 a{local.x + _points[i - 1].x, local.y + _points[i - 1].y};
        const engine::Vector2 b{local.x + _points[i].x, local.y + _points[i].y};
        const engine::Vector2 dir{b.x - a.x, b.y - a.y};
        const float length = std::sqrt(dir.x * dir.x + dir.y * dir.y);
        // Coinciding points have no direction, and the division by the length below would fail.
        if (length <= 0.0f)
            continue;
        // The segment's normal, scaled to half the width: from (0,0) to (10,0) at width 3 it is
        // (0,1.5), so the quad spans y from -1.5 to 1.5.
        const engine::Vector2 n{-dir.y / length * half, dir.x / length * half};
        painter.Quad({toScreen.Apply({a.x - n.x, a.y - n.y}), toScreen.Apply({a.x + n.x, a.y + n.y}),
                      toScreen.Apply({b.x + n.x, b.y + n.y}), toScreen.Apply({b.x - n.x, b.y - n.y})},
                     uvs, drawn, nullptr);
    }
}

} // namespace hud
