#include "engine/scene3d/TrailRenderer.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"

#include <cmath>

namespace engine
{

void TrailRenderer::AddPosition(const Vector3& position) { _points.push_back({position, Time::GameTimeSeconds()}); }

Vector3 TrailRenderer::GetPosition(int index) const
{
    if (index < 0 || index >= static_cast<int>(_points.size()))
        return {};
    return _points[static_cast<std::size_t>(index)].position;
}

void TrailRenderer::OnEnable()
{
    // Switched back on, the trail keeps what it had drawn (a hidden ribbon shown again is whole)
    // and goes on from where the object now is; `Clear` starts it afresh.
    Sample();
}

void TrailRenderer::LateUpdate() { Sample(); }

void TrailRenderer::Sample()
{
    const double now = Time::GameTimeSeconds();
    if (std::isfinite(time))
        while (!_points.empty() && now - _points.front().time > static_cast<double>(time))
            _points.pop_front();
    if (!emitting)
        return;
    const Vector3 position = GetTransform().Position();
    if (_points.empty() || Vector3::Distance(_points.back().position, position) >= minVertexDistance)
        _points.push_back({position, now});
}

TrailRibbon TrailRenderer::Ribbon() const
{
    std::vector<Vector3> points;
    if (emitting)
        points.push_back(GetTransform().Position());
    for (auto it = _points.rbegin(); it != _points.rend(); ++it)
        if (points.empty() || Vector3::Distance(points.back(), it->position) > 1e-4f)
            points.push_back(it->position);
    return RibbonAlongLength(points, widthCurve, widthMultiplier, colorGradient, alignment, GetTransform());
}

} // namespace engine
