#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Graphic.h"

#include <string>
#include <vector>

namespace history
{

/// The line of the profile statistics: one point per period in the middle of its column of a
/// graph area 1754 units wide and 862 high, drawn scaled into the graphic's rectangle.
class StatsGraph : public engine::Cloneable<StatsGraph, engine::Graphic>
{
  public:
    static constexpr float kGraphWidth = 1754.0f;
    static constexpr float kGraphHeight = 862.0f;

    std::string sortingLayer = "Forest";
    /// Interface units.
    float lineWidth = 4.0f;

    /// Draws the line through the points (x: 1-based period, y: count) with `maxYValue` at the
    /// top; nothing for no points or a span that is not positive. A span too long to count in
    /// hours is logged and drawn all the same.
    void CreateGraph(const std::vector<engine::Vector2>& points, double spanSeconds, int maxYValue);
    void Clear() { _positions.clear(); }

    /// The line's positions in graph units, in ascending x.
    [[nodiscard]] const std::vector<engine::Vector3>& Positions() const { return _positions; }

    void Paint(engine::UiPainter& painter, float alpha) override;

  private:
    std::vector<engine::Vector3> _positions;
};

} // namespace history
