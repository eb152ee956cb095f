#pragma once

#include "engine/math/FloatCurve.h"
#include "engine/scene/Component.h"

namespace engine
{
class Camera;
}

namespace simulation
{

/// Narrows the camera's vertical field of view as the ball moves away: at distance d the view
/// closes by `_zoomCurve`(d / `_maxZoomDistance`) of the way from the default to the narrowest.
class CameraZoomTool : public engine::Cloneable<CameraZoomTool>
{
  public:
    float _defaultFieldOfView = 67.0f; ///< degrees
    float _minFieldOfView = 15.0f;
    float _maxZoomDistance = 300.0f; ///< metres
    /// Share of the zoom over the normalised distance 0..1.
    engine::FloatCurve _zoomCurve = engine::FloatCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);

    void SetTargetDistance(float distance);
    /// Field of view back to the default.
    void Reset();
    [[nodiscard]] engine::Camera* TargetCamera() const { return _camera; }

  protected:
    void Start() override;

  private:
    engine::Camera* _camera = nullptr;
};

} // namespace simulation
