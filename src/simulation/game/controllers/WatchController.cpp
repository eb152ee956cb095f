/*
 * Drives one shot from flight to finished result, one step per call of WatchShot. While the
 * simulation runs, the step notes the landing, waits out the follow delay and then steers the
 * camera, returning false throughout. Once the simulation is complete, the shot's positions are
 * stored one time, the result stays in view until the watch timer is done, and the step returns
 * true. Two flags carry this progress between calls and are cleared at that end. Changed shot rows
 * are queued as copies here and written separately by SaveAllFlightData.
 */
#include "simulation/game/controllers/WatchController.h"

#include "accounts/LoginManager.h"
#include "app/log/AppLog.h"
#include "data/SessionAndActivityManager.h"
#include "data/mapper/TableAccess.h"
#include "engine/format/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "games/challenges/hud/LeaderboardMenuView.h"
#include "hud/PanelFade.h"
#include "hud/clubdata/ClubDataHooks.h"
#include "simulation/camera/CGolfCamera.h"
#include "simulation/flight/TFlightData.h"
#include "simulation/game/CSimulationManager.h"
#include "simulation/game/models/BallModel.h"
#include "simulation/game/models/CameraModel.h"
#include "simulation/game/models/FlightsModel.h"
#include "simulation/game/models/GameModel.h"
#include "simulation/game/models/GameTypeModel.h"
#include "simulation/game/models/TimerModel.h"
#include "simulation/game/services/GolfFieldService.h"
#include "simulation/range/CBall.h"
#include "simulation/range/DistanceLineManager.h"

namespace simulation
{

WatchController::WatchController(CGolfCamera* golfCamera, CameraModel& cameraModel, const GameTypeModel& gameTypeModel,
                                 BallModel& ballModel, hud::PanelFade* panelFade, TimerModel& timerModel,
                                 GameModel& gameModel, CSimulationManager& simulationManager,
                                 FlightsModel& flightDataStorage, BallService& ballService, TeeModel& teeModel)
    : _golfCamera(golfCamera), _cameraModel(cameraModel), _gameTypeModel(gameTypeModel), _ballModel(ballModel),
      _panelFade(panelFade), _timerModel(timerModel), _gameModel(gameModel), _simulationManager(simulationManager),
      _flightsModel(flightDataStorage), _ballService(ballService), _teeModel(teeModel)
{
    // The default step, which a mode may replace with its own. It captures this, so a copied or
    // moved controller would hold a delegate that still drives the first one.
    WatchShotDelegate = [this] { return WatchShot(); };
}

// Completes the newest record with its carry and resting points, mirrors them into the logged-in
// user's last shot and announces the club data. WatchShot guards it with shotValuesWasSaved so
// that it runs once per shot.
void WatchController::StoreShotValues()
{
    const auto record = _flightsModel.GetMostRecentFlight();
    const CBall* ball = _ballModel.CurrentBall.Get();
    constexpr float yards = GolfFieldService::kYardsPerMetre;
    if (record)
    {
        // The ground plane is x and z in the scene, so the record's Y comes from z, not from the
        // height. A z of 100 metres is stored as about 109.4 yards.
        record->carryPosX = record->carryPoint.location.x * yards;
        record->carryPosY = record->carryPoint.location.z * yards;
        // Without a ball the totals keep what the record already held, and those values still go
        // into the row below.
        if (ball != nullptr)
        {
            const engine::Vector3 rest = ball->GetTransform().Position();
            record->totalPosX = rest.x * yards;
            record->totalPosY = rest.z * yards;
        }
        if (accounts::LoginManager::IsUserLoggedIn())
        {
            if (data::Shot* shot = data::SessionAndActivityManager::Instance().GetLastShotFromCurrentActivity())
            {
                shot->CarryPosX = record->carryPosX;
                shot->CarryPosY = record->carryPosY;
                shot->TotalPosX = record->totalPosX;
                shot->TotalPosY = record->totalPosY;
                // Must be set before the next line, because the queue takes a copy and later
                // changes to the row do not reach it.
                shot->IsDirty = true;
                AddShotForLaterSaving(*shot);
            }
        }
    }
    // Set even when there is no record; otherwise this method would run again on each step of the
    // watch time.
    shotValuesWasSaved = true;
    if (!record)
        return;
    // Set before the hook is called, so whatever the hook reads from the record is already
    // complete.
    record->IsClubDataComplete = true;
    if (_panelFade != nullptr)
        hud::ClubDataHooks::OnFlightDataComplete(_panelFade->Holder());
    app::AppLog::Log("+++++++ MORVANE CLUB DATA ++++++++");
    app::AppLog::Log(engine::Format("Angle of Attack: {0:F2}", record->attackAngle));
    app::AppLog::Log(engine::Format("Clubhead Speed: {0:F2}", record->clubSpeed));
    app::AppLog::Log(engine::Format("Face To Path: {0:F2}", record->faceAngle));
    app::AppLog::Log(engine::Format("Swing Path: {0:F2}", record->swingPath));
    app::AppLog::Log(engine::Format("Dynamic Loft: {0:F2}", record->dynamicLoft));
    app::AppLog::Log("+++++++ END ++++++++");
}

bool WatchController::WatchShot()
{
    // A replay skips this, so replaying does not overwrite stored positions or queue the row
    // again.
    if (!_gameModel.IsReplay && _simulationManager.simulationComplete && !shotValuesWasSaved)
        StoreShotValues();
    if (!_simulationManager.simulationComplete)
    {
        const CBall* ball = _ballModel.CurrentBall.Get();
        // The landing gets a step of its own that leaves the camera alone. BallHasLanded then
        // keeps later steps out of this branch. With IgnoreBallLand set, the flag stays false and
        // the step goes on to the camera.
        if (ball != nullptr && ball->hasBallLanded() && !_ballModel.BallHasLanded && !_cameraModel.IgnoreBallLand)
        {
            _ballModel.BallHasLanded = true;
            return false;
        }
        const BallTrajectory* trajectory = ball != nullptr ? ball->GetTrajectory() : nullptr;
        if (trajectory != nullptr && trajectory->IsMidFlight())
        {
            // The step that ends the wait does not move the camera yet; following starts with the
            // next mid-flight step.
            if (waitToWatchBallEnded)
                ProcessWatchShot_BallIsMidFlight();
            else
                ProcessWatchShot_WaitBeforeFollowing();
        }
        return false;
    }
    if (!ProcessWatchShot_IsSimulationComplete())
        return false;
    // Cleared only after the watch time has run out. Clearing shotValuesWasSaved earlier would
    // store and queue the same shot again; leaving it set would skip the next shot's values.
    shotValuesWasSaved = false;
    waitToWatchBallEnded = false;
    return true;
}

void WatchController::ProcessWatchShot_WaitBeforeFollowing()
{
    // The delay applies only to the camera that follows behind the ball; with another behaviour
    // the wait ends on the first mid-flight step.
    if (_cameraModel.CameraBehaviour != CGolfCamera::CAMERA_BEHAVIOR::CAMERA_FOLLOW_BEHIND_BALL)
    {
        waitToWatchBallEnded = true;
        return;
    }
    _timerModel.KtWaitBeforeFollowing.UpdateDeltaTime();
    if (!_timerModel.KtWaitBeforeFollowing.isDone())
        return;
    waitToWatchBallEnded = true;
    _timerModel.KtWaitBeforeFollowing.Reset();
}

// Runs on each mid-flight step after the wait, so the camera calls below are repeated, not made
// once per flight.
void WatchController::ProcessWatchShot_BallIsMidFlight()
{
    if (_golfCamera == nullptr)
        return;
    const CBall* ball = _ballModel.CurrentBall.Get();
    if (_gameTypeModel.CurrentGameType() == GAME_RULES_TYPE::ClosestToPin &&
        _cameraModel.CameraBehaviour == CGolfCamera::CAMERA_BEHAVIOR::CAMERA_LAND_DYNAMIC && ball != nullptr &&
        ball->GetTrajectory() != nullptr)
    {
        // A closest-to-pin landing view is aimed at the trajectory's end position, which is
        // available while the ball is still in the air.
        _golfCamera->SetBehaviorStaticCutBehindBall(false, ball->GetTrajectory()->EndPosition());
        return;
    }
    _golfCamera->SetCameraBehavior(_cameraModel.CameraBehaviour);
}

// Called on each step after the simulation completes until KtWatchBall is done. The panels are
// therefore switched on repeatedly, and true is returned on the one step that also resets the
// timer.
bool WatchController::ProcessWatchShot_IsSimulationComplete()
{
    const GAME_RULES_TYPE rules = _gameTypeModel.CurrentGameType();
    const bool closestToPin = rules == GAME_RULES_TYPE::ClosestToPin;
    if ((rules == GAME_RULES_TYPE::LongDrive || closestToPin) && leaderboardMenuView != nullptr)
        leaderboardMenuView->SetDistancePanelsActive(true);
    if (_panelFade != nullptr)
        _panelFade->FadeIn();
    // The measuring line from the resting ball to the pin.
    if (closestToPin && distanceLineManager != nullptr && !distanceLineManager->Owner().ActiveSelf())
    {
        // Reached only while the line's object is inactive, so a line already showing is not
        // attached again on every step.
        distanceLineManager->ReAttach();
        distanceLineManager->Present();
    }
    _timerModel.KtWatchBall.UpdateDeltaTime();
    if (!_timerModel.KtWatchBall.isDone())
        return false;
    _timerModel.KtWatchBall.Reset();
    if (closestToPin && distanceLineManager != nullptr)
        distanceLineManager->Hide();
    return true;
}

void WatchController::SaveAllFlightData()
{
    // The queue holds copies taken when the positions were set; the shot in memory has those
    // positions and every flag set since (ready to be synchronised, included in the score), so it
    // is the one written: a stale copy would take those back. A row whose write failed stays
    // queued for the next pass instead of being lost.
    std::vector<data::Shot> failed;
    for (data::Shot& queued : shotsToSave)
    {
        // Holding the shared pointer keeps the row in memory alive while the reference below is in
        // use.
        const std::shared_ptr<data::Shot> live = data::DataEntry::FindInstance<data::Shot>(queued.Id);
        data::Shot& shot = live != nullptr ? *live : queued;
        const data::QueryStatus status = data::TableAccess::InsertOrUpdate(shot);
        if (status)
            continue;
        // Logged before the move below, since shot may refer to the queued copy itself.
        app::AppLog::LogError(engine::Format("The shot {0} could not be saved: {1}", shot.Id, status.Error));
        failed.push_back(std::move(queued));
    }
    // Replaces the whole queue, keeping the order of the failures. With three rows queued and the
    // second failing, one row remains.
    shotsToSave = std::move(failed);
}

} // namespace simulation
