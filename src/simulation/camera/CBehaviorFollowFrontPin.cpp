/*
 * Moves the camera towards the ball with a growing pull while it turns to the pin. Init links ball
 * and pin, so SetSecondTarget has to come first; CameraUpdate does nothing while either is
 * missing.
 */
#include "simulation/camera/CBehaviorFollowFrontPin.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "simulation/range/CBall.h"

namespace simulation
{

void CBehaviorFollowFrontPin::Init(CBall* ball, FlightsModel* model)
{
    flightDataStorage = model;
    if (ball != nullptr && m_SecondTarget.Get() != nullptr)
        targetBall = ball;
}

void CBehaviorFollowFrontPin::CameraUpdate()
{
    const engine::SceneObject* pin = m_SecondTarget.Get();
    if (targetBall.Get() == nullptr || pin == nullptr)
        return;
    const float dt = engine::Time::DeltaTime();
    const float sdt = engine::Time::SmoothDeltaTime();
    // The pull and the turn both scale with this value, so they strengthen the longer the
    // behaviour runs.
    m_transitionAcceleration += dt * 0.2f;
    const float ta = m_transitionAcceleration;

    // No follow radius: the pull closes in on the ball itself.
    const engine::Vector3 next = FollowPull(m_cameraTransform->Position(), BallPosition(), 0.0f, ta, sdt);

    // Backs off half a unit along the view direction from before this frame's turn.
    const engine::Vector3 position = next - m_cameraTransform->Forward() * 0.5f;
    m_cameraTransform->SetPosition(position);
    const engine::Quaternion look = LookAt(position, pin->GetTransform().Position(), m_cameraTransform->Rotation());
    m_cameraTransform->SetRotation(
        engine::Quaternion::Slerp(m_cameraTransform->Rotation(), look, dt * ta * m_lookAtRate));
}

} // namespace simulation
