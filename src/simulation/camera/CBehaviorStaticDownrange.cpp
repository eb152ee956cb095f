/*
 * Works out one camera position from the end of the ball's trajectory, keeps it, and turns to the
 * ball each update. Init clears the flag so that the next flight is measured anew.
 */
#include "simulation/camera/CBehaviorStaticDownrange.h"

#include "engine/scene/Transform.h"
#include "simulation/range/CBall.h"

namespace simulation
{

void CBehaviorStaticDownrange::Init(CBall* ball, FlightsModel* model)
{
    flightDataStorage = model;
    SetTarget(ball);
    _isPositionCalculated = false;
}

void CBehaviorStaticDownrange::CameraUpdate()
{
    const CBall* ball = targetBall.Get();
    if (ball == nullptr)
        return;
    // Retried each update until the trajectory has points; a flight ending at z 200 puts the
    // camera at z 212.
    if (!_isPositionCalculated)
        if (const BallTrajectory* trajectory = ball->GetTrajectory(); trajectory != nullptr && trajectory->HasPoints())
        {
            const engine::Vector3 end = trajectory->EndPosition();
            _newCameraPosition = {end.x, CameraPositionHeightOffset, end.z + CameraPositionZDistanceOffset};
            _isPositionCalculated = true;
        }
    m_cameraTransform->SetPosition(_newCameraPosition);
    LookAtPoint(BallPosition());
}

} // namespace simulation
