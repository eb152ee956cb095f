/*
 * Turns the ball's distance into the camera's field of view through a curve, once Start has found
 * the camera.
 */
#include "simulation/camera/CameraZoomTool.h"

#include "engine/math/Mathf.h"
#include "engine/scene3d/Camera.h"

namespace simulation
{

void CameraZoomTool::Start()
{
    _camera = GetComponent<engine::Camera>();
    _minFieldOfView = engine::Mathf::Clamp(_minFieldOfView, 0.0f, _defaultFieldOfView);
}

void CameraZoomTool::SetTargetDistance(float distance)
{
    if (_camera == nullptr)
        return;
    // A maximum of zero or less counts as full distance and avoids the division. A curve value of
    // 0.5 gives 67 - 0.5 * 52 = 41 degrees.
    const float t = _maxZoomDistance > 0.0f ? engine::Mathf::Clamp01(distance / _maxZoomDistance) : 1.0f;
    _camera->fieldOfView = _defaultFieldOfView - _zoomCurve.Evaluate(t) * (_defaultFieldOfView - _minFieldOfView);
}

void CameraZoomTool::Reset()
{
    if (_camera != nullptr)
        _camera->fieldOfView = _defaultFieldOfView;
}

} // namespace simulation
