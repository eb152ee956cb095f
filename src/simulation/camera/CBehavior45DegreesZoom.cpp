#include "simulation/camera/CBehavior45DegreesZoom.h"

#include "engine/scene/Transform.h"
#include "simulation/range/CBall.h"

namespace simulation
{

void CBehavior45DegreesZoom::Init(CBall* ball, FlightsModel* model)
{
    flightDataStorage = model;
    SetTarget(ball);
}

void CBehavior45DegreesZoom::CameraUpdate()
{
    if (targetBall.Get() == nullptr)
        return;
    m_cameraTransform->SetPosition(m_initialPosition);
    m_cameraTransform->SetRotation(engine::Quaternion::Euler(m_CamRotation));
    if (m_lookAtTarget)
        LookAtPoint(BallPosition());
}

} // namespace simulation
