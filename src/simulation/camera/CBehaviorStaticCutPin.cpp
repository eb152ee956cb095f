/*
 * Places the camera on the ground line from pin to anchor, a fixed distance past the anchor, and
 * turns it to the ball. SetSecondTarget must run before Init, which otherwise leaves the ball
 * unset.
 */
#include "simulation/camera/CBehaviorStaticCutPin.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "simulation/range/CBall.h"

namespace simulation
{

CBehaviorStaticCutPin::CBehaviorStaticCutPin(engine::Transform& cameraTransform)
    : IBehaviorInterface(cameraTransform), m_initialPosition(cameraTransform.Position())
{
}

void CBehaviorStaticCutPin::Init(CBall* ball, FlightsModel* model)
{
    flightDataStorage = model;
    if (ball != nullptr && m_SecondTarget.Get() != nullptr)
        targetBall = ball;
}

void CBehaviorStaticCutPin::CameraUpdate()
{
    const engine::SceneObject* pin = m_SecondTarget.Get();
    if (targetBall.Get() == nullptr || pin == nullptr)
        return;
    const engine::Vector3 p = pin->GetTransform().Position();
    const engine::Vector3 h{m_initialPosition.x - p.x, 0.0f, m_initialPosition.z - p.z};
    const float a = h.Magnitude();
    // With the anchor right at the pin the direction is zero and the camera stands above the pin.
    // With the pin at z 100 and the anchor at z 0, a is 100 and z becomes 100 - 106 = -6.
    const engine::Vector3 u = a > 0.00001f ? h / a : engine::Vector3::Zero();
    m_cameraTransform->SetPosition(
        {p.x + (a + kDistanceBehindAnchor) * u.x, kCameraHeight, p.z + (a + kDistanceBehindAnchor) * u.z});
    LookAtPoint(BallPosition());
}

void CBehaviorStaticCutPin::ResetCameraAnchorPosition(const engine::Transform& newTransform)
{
    m_initialPosition = newTransform.Position();
}

} // namespace simulation
