#pragma once

#include "simulation/camera/CGolfCamera.h"

namespace simulation
{

class GameTypeModel;
struct CameraModel;
struct TimerModel;

/// The camera choice of the coming flights and the watch wait that goes with it.
class CameraService
{
  public:
    static constexpr float k45DegreesWatchSeconds = 1.5f;

    CameraService(CameraModel& cameraModel, TimerModel& timerModel, const GameTypeModel& gameTypeModel)
        : _cameraModel(cameraModel), _timerModel(timerModel), _gameTypeModel(gameTypeModel)
    {
    }

    /// Stores the camera for the coming flights; outside the challenges the 45-degree camera
    /// shortens the watch wait to 1.5 s and any other restores the mode's watch time.
    void ChangeCameraMode(CGolfCamera::CAMERA_BEHAVIOR camMode, bool isIgnoreBallLand);

  private:
    CameraModel& _cameraModel;
    TimerModel& _timerModel;
    const GameTypeModel& _gameTypeModel;
};

} // namespace simulation
