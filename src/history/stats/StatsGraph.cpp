/*
 * Maps counted points into a fixed graph space and paints them as a joined line with square dots.
 * CreateGraph replaces the stored positions and sorts them by x; Paint scales them to the
 * graphic's rectangle each time it runs, so a resize needs no new CreateGraph.
 */
#include "history/stats/StatsGraph.h"

#include "app/log/AppLog.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/RectGeometry.h"
#include "engine/ui/UiPainter.h"

#include <array>
#include <cmath>
#include <utility>

namespace history
{

void StatsGraph::CreateGraph(const std::vector<engine::Vector2>& points, double spanSeconds, int maxYValue)
{
    // Cleared before the checks, so a call with no points or a bad span also removes the old line.
    // The negated test below catches NaN as well.
    _positions.clear();
    if (points.empty() || !(spanSeconds > 0.0))
        return;
    if (std::isinf(spanSeconds / 3600.0))
        app::AppLog::Log("Number calculated too large to use.");

    const float n = static_cast<float>(points.size());
    // A maximum of 0 or less puts the points on the base line instead of dividing by it.
    const float yScale = maxYValue > 0 ? kGraphHeight / static_cast<float>(maxYValue) : 0.0f;
    // With 12 points, x = 1 lands at 0.5 * 1754 / 12, about 73; a count of 25 under a maximum of
    // 50 lands at 431.
    for (const engine::Vector2& point : points)
        _positions.push_back({(point.x - 0.5f) * kGraphWidth / n, point.y * yScale, 0.0f});

    // Exchange passes until nothing moves, so equal columns keep their order.
    bool swapped = true;
    while (swapped)
    {
        swapped = false;
        for (std::size_t i = 1; i < _positions.size(); ++i)
        {
            if (_positions[i].x < _positions[i - 1].x)
            {
                std::swap(_positions[i], _positions[i - 1]);
                swapped = true;
            }
        }
    }
}

void StatsGraph::Paint(engine::UiPainter& painter, float alpha)
{
    if (_positions.empty())
        return;
    const engine::Rect local = engine::RectGeometry::LocalRect(Owner());
    const auto toScreen = engine::RectGeometry::LocalToScreen(Owner());
    const auto toLocal = [&](const engine::Vector3& p) -> engine::Vector2
    { return {local.x + p.x / kGraphWidth * local.width, local.y + p.y / kGraphHeight * local.height}; };
    const engine::Color drawn = DrawColor(alpha);
    const float half = lineWidth * 0.5f;
    const std::array<engine::Vector2, 4> uvs{};
    for (std::size_t i = 1; i < _positions.size(); ++i)
    {
        const engine::Vector2 a = toLocal(_positions[i - 1]);
        const engine::Vector2 b = toLocal(_positions[i]);
        const engine::Vector2 dir{b.x - a.x, b.y - a.y};
        const float length = std::sqrt(dir.x * dir.x + dir.y * dir.y);
        // Coinciding points have no direction, and the normal below divides by the length.
        if (length <= 0.0f)
            continue;
        const engine::Vector2 normal{-dir.y / length * half, dir.x / length * half};
        painter.Quad(
            {toScreen.Apply({a.x - normal.x, a.y - normal.y}), toScreen.Apply({a.x + normal.x, a.y + normal.y}),
             toScreen.Apply({b.x + normal.x, b.y + normal.y}), toScreen.Apply({b.x - normal.x, b.y - normal.y})},
            uvs, drawn, nullptr);
    }
    // A square dot on every point, so a single period still shows.
    const float dot = lineWidth * 1.5f;
    // Each dot reaches 1.5 line widths either way, so a width of 4 gives a 12-unit square.
    for (const engine::Vector3& position : _positions)
    {
        const engine::Vector2 p = toLocal(position);
        painter.Quad({toScreen.Apply({p.x - dot, p.y - dot}), toScreen.Apply({p.x - dot, p.y + dot}),
                      toScreen.Apply({p.x + dot, p.y + dot}), toScreen.Apply({p.x + dot, p.y - dot})},
                     uvs, drawn, nullptr);
    }
}

} // namespace history
