/*
 * Shared base of the camera behaviours: it holds the ball and the camera transform and supplies
 * the aiming and pulling steps their CameraUpdate methods combine. The setters ignore null, so an
 * earlier ball or transform stays in place.
 */
#include "simulation/camera/IBehaviorInterface.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "simulation/range/CBall.h"

namespace simulation
{

IBehaviorInterface::IBehaviorInterface(engine::Transform& cameraTransform) : m_cameraTransform(&cameraTransform) {}

CBall* IBehaviorInterface::GetTarget() const { return targetBall.Get(); }

void IBehaviorInterface::SetTarget(CBall* ball)
{
    if (ball != nullptr)
        targetBall = ball;
}

void IBehaviorInterface::SetCameraTransform(engine::Transform* cameraTransform)
{
    if (cameraTransform != nullptr)
        m_cameraTransform = cameraTransform;
}

void IBehaviorInterface::ResetAngle() { m_cameraTransform->SetRotation(engine::Quaternion::Identity()); }

engine::Vector3 IBehaviorInterface::BallPosition() const
{
    const CBall* ball = targetBall.Get();
    // Without a ball this is the origin, so callers check the target first.
    return ball != nullptr ? ball->GetTransform().Position() : engine::Vector3::Zero();
}

engine::Quaternion IBehaviorInterface::LookAt(const engine::Vector3& from, const engine::Vector3& to,
                                              const engine::Quaternion& fallback)
{
    const engine::Vector3 direction = to - from;
    // Points closer than about 0.00001 give no usable direction, so the caller's rotation is kept.
    if (direction.SqrMagnitude() <= 1e-10f)
        return fallback;
    return engine::Quaternion::LookRotation(direction, engine::Vector3::Up());
}

void IBehaviorInterface::LookAtPoint(const engine::Vector3& point)
{
    m_cameraTransform->SetRotation(LookAt(m_cameraTransform->Position(), point, m_cameraTransform->Rotation()));
}

engine::Vector3 IBehaviorInterface::FollowPull(const engine::Vector3& camera, const engine::Vector3& ball, float radius,
                                               float ta, float sdt) const
{
    const engine::Vector3 toBall = ball - camera;
    const float l = toBall.Magnitude();
    const engine::Vector3 u = l > 0.00001f ? toBall / l : engine::Vector3::Zero();
    // The step is zero at a distance of radius - 1 and points away from the ball when nearer. With
    // l 10, radius 5, rate 8, ta 0.5 and sdt 0.02 it is 6 * 8 * 0.5 * 0.02 = 0.48.
    engine::Vector3 next = camera + u * ((1.0f + l - radius) * m_followRate * ta * sdt);
    next.y += sdt * ta * m_followHeightRate * (ball.y + m_followHeight - camera.y);
    return next;
}

} // namespace simulation
