#include "simulation/camera/CBehaviorDynamic.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"
#include "simulation/range/CBall.h"

namespace simulation
{

void CBehaviorDynamic::Init(CBall* ball, FlightsModel* model)
{
    flightDataStorage = model;
    if (ball == nullptr)
        return;
    targetBall = ball;
    _ballIsLanded = false;
    _isPointsUpdated = false;
    _isPointed = false;
    m_initialPosition = ball->GetTransform().Position();
}

void CBehaviorDynamic::ResetCameraAnchorPosition(const engine::Transform& newTransform)
{
    m_initialPosition = newTransform.Position();
}

void CBehaviorDynamic::UpdateCameraPoints()
{
    if (const BallTrajectory* trajectory = targetBall.Get()->GetTrajectory();
        trajectory != nullptr && trajectory->HasPoints())
    {
        _lastGoodStartLocation = trajectory->StartPosition();
        _lastGoodBallLanding = trajectory->FirstBouncePosition();
        _lastGoodBallResting = trajectory->EndPosition();
    }
    const engine::Vector3& s = _lastGoodStartLocation;
    const engine::Vector3& landing = _lastGoodBallLanding;
    const engine::Vector3& rest = _lastGoodBallResting;
    const bool landingNearer = (landing - s).Magnitude() < (rest - s).Magnitude();
    const engine::Vector3 p = landingNearer ? landing : rest;
    const engine::Vector3 q = landingNearer ? rest : landing;
    const float length = (q - p).Magnitude();
    const engine::Vector3 v = length > 0.00001f ? (q - p) / length : engine::Vector3::Zero();
    _ballCarryMidpoint = p + v * (0.5f * length);
    engine::Vector3 side = engine::Vector3::Cross(engine::Vector3::Up(), v);
    if (_ballCarryMidpoint.x > s.x)
        side = side * -1.0f;
    _offsetVector = side * CameraOffsetMultiplier;
    _isPointsUpdated = true;
}

void CBehaviorDynamic::CameraUpdate()
{
    const CBall* ball = targetBall.Get();
    if (ball == nullptr)
        return;
    if (!_isPointsUpdated)
        UpdateCameraPoints();

    const float dt = engine::Time::DeltaTime();
    const engine::Vector3 b = BallPosition();
    const float near = (_lastGoodStartLocation - _lastGoodBallLanding).Magnitude() * CameraChangeDistance / 100.0f;
    if ((b - _lastGoodBallLanding).Magnitude() < near)
    {
        float height = StartCameraHeight;
        const float c = m_cameraTransform->Position().y;
        if ((b - m_cameraTransform->Position()).Magnitude() < StartCameraLiftingDistance || _ballIsLanded)
        {
            _ballIsLanded = true;
            const float f = engine::Mathf::Clamp01(dt * CameraLiftSmoothing);
            height = engine::Mathf::Min(c + (EndCameraHeight - c) * f, EndCameraHeight);
        }
        _offsetVector.y = height;
        m_cameraTransform->SetPosition(_ballCarryMidpoint + _offsetVector);
        if (!_isPointed)
        {
            LookAtPoint(b);
            _isPointed = true;
        }
    }
    const engine::Quaternion look = LookAt(m_cameraTransform->Position(), b, m_cameraTransform->Rotation());
    m_cameraTransform->SetRotation(
        engine::Quaternion::Slerp(m_cameraTransform->Rotation(), look, dt * CameraLookAtSpeed));
}

} // namespace simulation
