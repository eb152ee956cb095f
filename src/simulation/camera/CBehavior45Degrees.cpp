#include "simulation/camera/CBehavior45Degrees.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene3d/Camera.h"
#include "simulation/flight/TFlightData.h"
#include "simulation/game/models/FlightsModel.h"
#include "simulation/range/CBall.h"

#include <algorithm>

namespace simulation
{

CBehavior45Degrees::CBehavior45Degrees(engine::Transform& cameraTransform) : IBehaviorInterface(cameraTransform) {}

void CBehavior45Degrees::Init(CBall* ball, FlightsModel* model)
{
    flightDataStorage = model;
    if (ball == nullptr)
        return;
    targetBall = ball;
    _isPositionCalculated = false;
    if (_isFirstInit)
    {
        _cameraNewPosition = m_initialPosition;
        _cameraNewRotation = engine::Quaternion::Euler(m_worldLook);
        _isFirstInit = false;
    }
    m_cameraTransform->SetPosition(_cameraNewPosition);
    m_cameraTransform->SetRotation(_cameraNewRotation);
}

void CBehavior45Degrees::CameraUpdate()
{
    const CBall* ball = targetBall.Get();
    if (ball == nullptr)
        return;
    const bool hasTrajectory = ball->GetTrajectory() != nullptr;
    if (!_isPositionCalculated || (_isLastPositionFromHistory && hasTrajectory))
        TryNewGoal();
    if (!_isPositionCalculated)
        return;
    const float dt = engine::Time::DeltaTime();
    const engine::Vector3 position = m_cameraTransform->Position();
    const float f = engine::Mathf::Clamp01(dt * CameraPositionSmoothing);
    m_cameraTransform->SetPosition(position + (_cameraNewPosition - position) * f);
    m_cameraTransform->SetRotation(engine::Quaternion::Lerp(m_cameraTransform->Rotation(), _cameraNewRotation,
                                                            engine::Mathf::Clamp01(dt * CameraRotationSmoothing)));
}

void CBehavior45Degrees::TryNewGoal()
{
    const CBall* ball = targetBall.Get();
    if (const BallTrajectory* trajectory = ball->GetTrajectory())
    {
        if (!trajectory->HasPoints())
            return;
        CalculateGoal(trajectory->StartPosition(), trajectory->EndPosition(), trajectory->MaxHeight());
        _isLastPositionFromHistory = false;
        return;
    }
    const auto flight = flightDataStorage != nullptr ? flightDataStorage->GetMostRecentFlight() : nullptr;
    if (flight == nullptr || flight->trajectory.empty())
        return;
    float height = flight->trajectory.front().location.y;
    for (const TFlightPoint& point : flight->trajectory)
        height = std::max(height, point.location.y);
    CalculateGoal(flight->trajectory.front().location, flight->trajectory.back().location, height);
    _isLastPositionFromHistory = true;
}

void CBehavior45Degrees::CalculateGoal(const engine::Vector3& start, const engine::Vector3& end, float height)
{
    const engine::Camera* camera = m_cameraTransform->Owner().GetComponent<engine::Camera>();
    if (camera == nullptr)
        camera = engine::Camera::Main();
    const float aspect = camera != nullptr ? camera->Aspect() : 16.0f / 9.0f;
    const float fov = camera != nullptr ? camera->fieldOfView : 60.0f;

    const float d = engine::Mathf::Min(end.z - start.z + ExtraZLenght, MaxZDistanceLimit);
    const float h = engine::Mathf::Clamp(height, CameraMinYPos, 2147483648.0f);
    const engine::Vector3 direction{-(d / aspect * 0.5f) / engine::Mathf::Tan(fov * 0.5f * engine::Mathf::Deg2Rad),
                                    start.y - h, d * 0.5f + 0.5f};
    _cameraNewRotation = engine::Quaternion::LookRotation(direction, engine::Vector3::Up());
    const float pitch = engine::Mathf::Repeat(_cameraNewRotation.EulerAngles().x, 360.0f);
    const float x =
        engine::Mathf::Clamp(start.x + d * engine::Mathf::Tan((LastCameraAngle - pitch) * engine::Mathf::Deg2Rad),
                             MinXPositionLimit, MaxXPositionLimit);
    _cameraNewPosition = {x, h, CameraZOffset};
    _isPositionCalculated = true;
}

} // namespace simulation
