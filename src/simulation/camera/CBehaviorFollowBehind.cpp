#include "simulation/camera/CBehaviorFollowBehind.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"
#include "simulation/game/models/FlightsModel.h"
#include "simulation/range/CBall.h"

namespace simulation
{

CBehaviorFollowBehind::CBehaviorFollowBehind(engine::Transform& cameraTransform)
    : IBehaviorInterface(cameraTransform), m_initialPosition(cameraTransform.Position())
{
}

void CBehaviorFollowBehind::Init(CBall* ball, FlightsModel* model)
{
    flightDataStorage = model;
    _mostRecentFlight.reset();
    m_distanceToBall = 0.0f;
    if (model != nullptr)
        if (const auto flight = model->GetMostRecentFlight())
        {
            _mostRecentFlight = *flight;
            m_distanceToBall = flight->carry + flight->roll;
        }
    SetTarget(ball);
}

void CBehaviorFollowBehind::CameraUpdate()
{
    if (targetBall.Get() == nullptr)
        return;
    // The shot's length is in yards and the follow radius in scene metres: compare in metres.
    if (m_distanceToBall * kMetersPerYard < 1.75f * m_followRadius)
    {
        m_cameraTransform->SetPosition(m_initialPosition);
        m_cameraTransform->SetRotation(engine::Quaternion::Identity());
        return;
    }

    const float dt = engine::Time::DeltaTime();
    const engine::Vector3 c = m_cameraTransform->Position();
    const engine::Vector3 b = BallPosition();
    const engine::Vector3 toBall = b - c;
    const float l = toBall.Magnitude();
    const engine::Vector3 u = l > 0.00001f ? toBall / l : engine::Vector3::Zero();
    const engine::Vector3 forward = m_cameraTransform->Forward();

    engine::Vector3 goal = c - forward + u * (0.2f * (1.0f + l - m_followRadius));
    goal.y +=
        engine::Mathf::Min(m_followHeightRate * m_transitionAcceleration * dt, 0.75f) * (b.y + m_followHeight - c.y);

    const float travelTime = _mostRecentFlight ? _mostRecentFlight->travelTime : 0.0f;
    const float smoothTime = travelTime / m_distanceToBall * m_damping;
    const engine::Vector3 position =
        engine::Vector3::SmoothDamp(c, goal, _velocity, smoothTime, engine::Mathf::Infinity, dt);
    m_cameraTransform->SetPosition(position);

    const engine::Quaternion look = LookAt(position, b, m_cameraTransform->Rotation());
    m_cameraTransform->SetRotation(
        engine::Quaternion::Slerp(m_cameraTransform->Rotation(), look, dt * m_transitionAcceleration * m_lookAtRate));
}

} // namespace simulation
