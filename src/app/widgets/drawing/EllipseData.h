#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace app
{

/// One dispersion ellipse: semi-axes and centre in the drawing component's local units (the centre
/// measured from the middle of its rectangle), rotation in degrees and fill colour.
class EllipseData
{
  public:
    /// Blue at 10 % opacity.
    static constexpr engine::Color defaultEllipseColor{0.0f, 0.0f, 1.0f, 0.1f};

    EllipseData(float a, float b, float angle, engine::Vector2 center)
        : EllipseA(a), EllipseB(b), RotateAngle(angle), CenterPoint(center)
    {
    }

    float EllipseA = 0.0f; ///< along the rotated x direction
    float EllipseB = 0.0f; ///< across it
    float RotateAngle = 0.0f;
    engine::Vector2 CenterPoint;

    [[nodiscard]] const engine::Color& EllipseColor() const { return _ellipseColor; }
    void SetEllipseColor(const engine::Color& color) { _ellipseColor = color; }

  private:
    engine::Color _ellipseColor = defaultEllipseColor;
};

} // namespace app
