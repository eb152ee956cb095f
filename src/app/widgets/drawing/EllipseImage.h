#pragma once

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

#include <vector>

namespace app
{

class EllipseData;
class ShaderImage;

/// Draws dispersion ellipses over the rectangle it sits on: ellipse i in pooled image i, cloned
/// from a template image whose material carries the ellipse shader (`ShaderImage`). Images are
/// only ever added to the pool and reused; an image that shows nothing is disabled.
/// Also holds the arithmetic the dispersion displays use to fit an ellipse to shot positions.
class EllipseImage : public engine::Cloneable<EllipseImage>
{
  public:
    /// The template image (switched off), set when the display is built.
    engine::Ref<ShaderImage> ellipseTemplate;

    /// Disables every pooled image, then draws the ellipse in image 0.
    void DrawEllipse(const EllipseData& ellipseData);
    /// Disables every pooled image, then draws ellipse i in image i, cloning images as needed.
    void DrawEllipses(const std::vector<EllipseData>& ellipseDatas);
    /// Draws in image `idx` only; `clubColorIndex` has no effect.
    void DrawEllipseWithIndex(int idx, int clubColorIndex, const EllipseData& ellipseData);
    /// Disables image `idx` when it exists.
    void HideEllipseWithIndex(int idx);
    /// Disables every pooled image.
    void Clear();
    [[nodiscard]] float Width() const;
    [[nodiscard]] float Height() const;
    [[nodiscard]] std::size_t PoolSize() const { return _activeEllipseImages.size(); }
    [[nodiscard]] ShaderImage* PooledImage(std::size_t index) const;

    void RemapReferences(const engine::CloneMap& map) override;

    /// Orientation in degrees, in [0, 180], of the line along `direction`: the angle from +x for a
    /// direction pointing up (y >= 0), of the opposite direction otherwise.
    [[nodiscard]] static float CalculateAngle(engine::Vector2 direction);
    /// Semi-minor axis of the ellipse centred at (h, k) with semi-major axis `ellipseA` along
    /// `angle` degrees (counter-clockwise from +x) that passes through (x, y). Infinite or not a
    /// number for a point at or beyond the end of the major axis; callers keep finite results.
    [[nodiscard]] static float CalcEllipseB(float x, float y, float h, float k, float angle, float ellipseA);

  private:
    ShaderImage& ImageForIndex(int idx);
    void Draw(int idx, const EllipseData& ellipseData);

    std::vector<engine::Ref<ShaderImage>> _activeEllipseImages;
};

} // namespace app
