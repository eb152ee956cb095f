#pragma once

namespace simulation
{

class BallService;
class CGolfCamera;
class CSimulationManager;
class TracerManager;
struct BallModel;

/// Puts new balls on the tee, clears the range of balls and locks out shots.
class BallController
{
  public:
    BallController(BallModel& ballModel, CSimulationManager& simulationManager, CGolfCamera* golfCameraManager,
                   BallService& ballService, TracerManager* tracerManager)
        : _ballModel(ballModel), _simulationManager(simulationManager), _golfCamera(golfCameraManager),
          _ballService(ballService), _tracerManager(tracerManager)
    {
    }

    /// A fresh ball on the tee; the camera looks at it.
    void CreateNewBall();
    /// Destroys every previous ball (those already gone are only forgotten) and the current one.
    void ClearAllBalls();
    /// While locked, shots from the launch monitor are ignored.
    void LockShot();
    void UnlockShot();

  private:
    BallModel& _ballModel;
    CSimulationManager& _simulationManager;
    CGolfCamera* _golfCamera;
    BallService& _ballService;
    TracerManager* _tracerManager;
};

} // namespace simulation
