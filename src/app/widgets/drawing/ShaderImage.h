#pragma once

#include "engine/ui/Image.h"

#include <string_view>

namespace app
{

/// An image drawn by one of the interface shaders of the application when its material names one,
/// and as a plain image otherwise. The shaders read their inputs from the material:
///
/// - "UI/Ellipse": fills an ellipse over the image. "_TexSize" (W, H, 0, 0); "_EllipseA" and
///   "_EllipseB", the semi-axes as fractions of W; "_EllipseAngle", degrees counter-clockwise on
///   screen; "_EllipseCenter" (x, y, 0, 0), the centre as fractions of W and H from the lower-left
///   corner; "_EllipseColor". Outside the ellipse nothing is drawn.
/// - "UI/CircularFill": the image colour, with a disc of "_FillColor" from the centre whose
///   radius is "_FillRadius" times half the image's diagonal (1 covers it).
/// - "UI/TwoSidesFill": the image colour, with "_FillColor" growing from the left and right edges
///   towards the middle; "_FillFactor" 0 shows none of it, 0.5 (and more) covers the image.
class ShaderImage : public engine::Cloneable<ShaderImage, engine::Image>
{
  public:
    static constexpr std::string_view kEllipseShader = "UI/Ellipse";
    static constexpr std::string_view kCircularFillShader = "UI/CircularFill";
    static constexpr std::string_view kTwoSidesFillShader = "UI/TwoSidesFill";

    /// Points of the polygons that stand for curves.
    static constexpr int kCurveSegments = 96;

    void Paint(engine::UiPainter& painter, float alpha) override;

  private:
    void PaintEllipse(engine::UiPainter& painter, float alpha) const;
    void PaintCircularFill(engine::UiPainter& painter, float alpha) const;
    void PaintTwoSidesFill(engine::UiPainter& painter, float alpha) const;
    void PaintBackground(engine::UiPainter& painter, float alpha) const;
};

} // namespace app
