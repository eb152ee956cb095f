/*
 * Holds the camera at a fixed anchor plus the user's offsets, rewriting position and rotation in
 * full each update. The ball only switches the updates on; its position is not read.
 */
#include "simulation/camera/CBehaviorStatic.h"

#include "engine/scene/Transform.h"
#include "simulation/range/CBall.h"

namespace simulation
{

// The anchor is captured here, so the camera must already stand at its place when this is built.
CBehaviorStatic::CBehaviorStatic(engine::Transform& cameraTransform)
    : IBehaviorInterface(cameraTransform), m_initialPosition(cameraTransform.Position())
{
}

void CBehaviorStatic::Init(CBall* ball, FlightsModel* model)
{
    flightDataStorage = model;
    SetTarget(ball);
}

void CBehaviorStatic::CameraUpdate()
{
    if (targetBall.Get() == nullptr)
        return;
    m_cameraTransform->SetPosition(m_initialPosition + m_offset);
    m_cameraTransform->SetRotation(engine::Quaternion::Euler(m_rotationOffset));
}

void CBehaviorStatic::SetOffset(const engine::Vector3& posOffset, const engine::Vector3& rotationOffset)
{
    m_offset = posOffset;
    m_rotationOffset = rotationOffset;
}

void CBehaviorStatic::ResetCameraAnchorPosition(const engine::Transform& newTransform)
{
    m_initialPosition = newTransform.Position();
}

} // namespace simulation
