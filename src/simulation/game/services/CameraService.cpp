/*
 * Records the camera choice in the camera model and then, outside the challenges, fits the
 * watch-ball timer to it.
 */
#include "simulation/game/services/CameraService.h"

#include "simulation/game/models/CameraModel.h"
#include "simulation/game/models/GameTypeModel.h"
#include "simulation/game/models/TimerModel.h"

namespace simulation
{

void CameraService::ChangeCameraMode(CGolfCamera::CAMERA_BEHAVIOR camMode, bool isIgnoreBallLand)
{
    _cameraModel.IgnoreBallLand = isIgnoreBallLand;
    _cameraModel.CameraBehaviour = camMode;
    // Challenges leave here with the camera already stored but their watch-ball timer untouched,
    // so the wait they set stays in force.
    if (IsChallengeMode(_gameTypeModel.CurrentGameType()))
        return;
    _timerModel.KtWatchBall.OverideTimerToWaitValue(camMode == CGolfCamera::CAMERA_BEHAVIOR::CAMERA_45_DEGREES
                                                        ? k45DegreesWatchSeconds
                                                        : _timerModel.TimeWatchBall);
}

} // namespace simulation
