#pragma once

#include "data/Shot.h"

#include <functional>
#include <vector>

namespace hud
{
class PanelFade;
}

namespace games::challenges
{
class LeaderboardMenuView;
}

namespace simulation
{

class BallService;
class CGolfCamera;
class CSimulationManager;
class DistanceLineManager;
class FlightsModel;
class GameModel;
class GameTypeModel;
struct BallModel;
struct CameraModel;
struct TeeModel;
struct TimerModel;

/// Watches the flying ball, moves the camera along and finishes the shot: once the ball rests it
/// stores the landing and resting points on the record and keeps the result in view for the
/// mode's watch time.
class WatchController
{
  public:
    WatchController(CGolfCamera* golfCamera, CameraModel& cameraModel, const GameTypeModel& gameTypeModel,
                    BallModel& ballModel, hud::PanelFade* panelFade, TimerModel& timerModel, GameModel& gameModel,
                    CSimulationManager& simulationManager, FlightsModel& flightDataStorage, BallService& ballService,
                    TeeModel& teeModel);

    /// The watch step the game loop calls; the current mode installs its own. True when watching ended.
    std::function<bool()> WatchShotDelegate;

    /// The common watch step, called by every mode's own.
    [[nodiscard]] bool WatchShot();
    void AddShotForLaterSaving(const data::Shot& shot) { shotsToSave.push_back(shot); }
    /// Writes the queued shot rows; those that could not be written stay queued.
    void SaveAllFlightData();
    [[nodiscard]] const std::vector<data::Shot>& ShotsToSave() const { return shotsToSave; }

    /// The challenge HUD's menu, whose distance readouts show once a long drive or closest-to-pin
    /// ball rests, and the measuring line from that ball to the pin; set by the challenge. Not owned.
    games::challenges::LeaderboardMenuView* leaderboardMenuView = nullptr;
    DistanceLineManager* distanceLineManager = nullptr;

  private:
    void StoreShotValues();
    void ProcessWatchShot_WaitBeforeFollowing();
    void ProcessWatchShot_BallIsMidFlight();
    [[nodiscard]] bool ProcessWatchShot_IsSimulationComplete();

    CGolfCamera* _golfCamera;
    CameraModel& _cameraModel;
    const GameTypeModel& _gameTypeModel;
    BallModel& _ballModel;
    hud::PanelFade* _panelFade;
    TimerModel& _timerModel;
    GameModel& _gameModel;
    CSimulationManager& _simulationManager;
    FlightsModel& _flightsModel;
    BallService& _ballService;
    TeeModel& _teeModel;
    bool shotValuesWasSaved = false;
    bool waitToWatchBallEnded = false;
    std::vector<data::Shot> shotsToSave;
};

} // namespace simulation
