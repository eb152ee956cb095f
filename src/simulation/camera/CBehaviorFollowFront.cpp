#include "simulation/camera/CBehaviorFollowFront.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"
#include "simulation/range/CBall.h"

namespace simulation
{

void CBehaviorFollowFront::Init(CBall* ball, FlightsModel* model)
{
    flightDataStorage = model;
    SetTarget(ball);
}

void CBehaviorFollowFront::CameraUpdate()
{
    if (targetBall.Get() == nullptr)
        return;
    const float dt = engine::Time::DeltaTime();
    const float sdt = engine::Time::SmoothDeltaTime();
    m_transitionAcceleration += dt * 0.2f;
    const float ta = m_transitionAcceleration;

    // The pull is measured from where the camera stood before the orbit step.
    const engine::Vector3 c = m_cameraTransform->Position();
    const engine::Vector3 b = BallPosition();

    const float yaw = engine::Mathf::Repeat(m_cameraTransform->EulerAngles().y, 360.0f);
    const float w = m_continuallyOrbit ? m_orbitRate : (m_followAngle - yaw) * m_followRotationRate;
    const engine::Quaternion orbit = engine::Quaternion::AngleAxis(sdt * w, engine::Vector3::Up());
    const engine::Quaternion orbitedRotation = orbit * m_cameraTransform->Rotation();

    const engine::Vector3 next = FollowPull(c, b, m_followRadius, ta, sdt);

    // Only the orbit's turn is kept; the position comes from the pull alone.
    const engine::Quaternion look = LookAt(next, b, orbitedRotation);
    m_cameraTransform->SetRotation(engine::Quaternion::Slerp(orbitedRotation, look, dt * ta * m_lookAtRate * 5.0f));
    m_cameraTransform->SetPosition(next);
}

} // namespace simulation
