/*
 * Keeps BallModel, the simulation manager and the camera in step when a ball is created or the
 * range is cleared.
 */
#include "simulation/game/controllers/BallController.h"

#include "simulation/camera/CGolfCamera.h"
#include "simulation/game/CSimulationManager.h"
#include "simulation/game/models/BallModel.h"
#include "simulation/game/services/BallService.h"
#include "simulation/range/CBall.h"

namespace simulation
{

void BallController::CreateNewBall()
{
    _ballModel.CurrentBall = _simulationManager.GetNewBall();
    _ballModel.BallHasLanded = false;
    if (_golfCamera != nullptr)
        _golfCamera->SetTarget(_ballModel.CurrentBall.Get());
}

void BallController::ClearAllBalls()
{
    auto& previous = _ballModel.PreviousBalls;
    // The list shrinks as it is walked, so the front is fetched anew each time. With a live ball,
    // a vanished one and another live one, the first and third are destroyed and the second is
    // just erased.
    while (!previous.empty())
    {
        CBall* ball = previous.front().Get();
        if (ball == nullptr)
        {
            previous.erase(previous.begin());
            continue;
        }
        _simulationManager.DestroyBall(ball);
        _ballService.RemovePrevBall(ball);
    }
    if (CBall* current = _ballModel.CurrentBall.Get())
        _simulationManager.DestroyBall(current);
    _ballModel.CurrentBall.Reset();
    previous.clear();
}

void BallController::LockShot() { _simulationManager.IsLocked = true; }

void BallController::UnlockShot() { _simulationManager.IsLocked = false; }

} // namespace simulation
