#pragma once

#include "engine/assets/Gradient.h"
#include "engine/assets/Material.h"
#include "engine/math/FloatCurve.h"
#include "engine/scene/Component.h"
#include "engine/scene3d/LineRenderer.h"

#include <deque>
#include <memory>

namespace engine
{

/// A ribbon left behind by its moving object: a point is sampled whenever the object has moved
/// `minVertexDistance` from the last one, and points older than `time` seconds fall away. Width
/// (curve times multiplier) and colour run over the trail's length from its head, the object's
/// current position (0), to its tail, the oldest point (1). Switching the trail off stops the
/// sampling and the drawing but keeps the points.
class TrailRenderer : public Cloneable<TrailRenderer>
{
  public:
    struct Point
    {
        Vector3 position;
        double time = 0.0; ///< game time when sampled
    };

    /// Seconds a point lives; infinite keeps every point.
    float time = 5.0f;
    float minVertexDistance = 0.1f;
    FloatCurve widthCurve = FloatCurve::Constant(0.0f, 1.0f, 1.0f);
    float widthMultiplier = 0.1f;
    Gradient colorGradient;
    bool emitting = true;
    LineAlignment alignment = LineAlignment::View;
    std::shared_ptr<Material> sharedMaterial = Material::Ribbon("Trail");

    /// Removes every point.
    void Clear() { _points.clear(); }
    void AddPosition(const Vector3& position);
    [[nodiscard]] int PositionCount() const { return static_cast<int>(_points.size()); }
    [[nodiscard]] Vector3 GetPosition(int index) const;
    [[nodiscard]] const std::deque<Point>& Points() const { return _points; }

    /// The ribbon to draw this frame, head first.
    [[nodiscard]] TrailRibbon Ribbon() const;

  protected:
    void OnEnable() override;
    void LateUpdate() override;

  private:
    void Sample();

    std::deque<Point> _points; // oldest first
};

} // namespace engine
