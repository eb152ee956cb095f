#pragma once

#include "engine/math/Vector2.h"
#include "engine/ui/Graphic.h"

#include <vector>

namespace hud
{

/// A line through points given in the element's own coordinates, measured from its lower-left
/// corner, drawn in the element's colour.
class UiPolyline : public engine::Cloneable<UiPolyline, engine::Graphic>
{
  public:
    float lineWidth = 3.0f;

    void SetPoints(std::vector<engine::Vector2> points) { _points = std::move(points); }
    [[nodiscard]] const std::vector<engine::Vector2>& Points() const { return _points; }

    void Paint(engine::UiPainter& painter, float alpha) override;

  private:
    std::vector<engine::Vector2> _points;
};

} // namespace hud
