#pragma once

#include "engine/math/Color.h"

#include <memory>
#include <string>

namespace data
{
class User;
}

namespace games
{
class GameImprovementController;
class PracticeGameType;
}

namespace hud
{
class ClubPopUpManager;
class GameSettings;
class NumericDisplays;
class PauseMenu;
class ReplayDeleteView;
} // namespace hud

namespace simulation
{

class ActivityContoller;
class BallController;
class BallService;
class ClubService;
class CSimulationManager;
class FlightsModel;
class GameModel;
class GameTypeModel;
class IChallengeGame;
class IClubModel;
class TFlightData;
class TracerManager;
class WatchController;
struct BallModel;
struct ChallengeGameModel;
struct TimerModel;

/// Takes the shot, replays a stored one, ends and resets games, adds players, leaves the range
/// and cleans up at shutdown, each through the current mode's rules.
class GameController
{
  public:
    GameController(GameModel& gameModel, ActivityContoller& activityContoller, FlightsModel& flightDataStorage,
                   BallService& ballService, TracerManager* tracerManager, CSimulationManager& simulationManager,
                   BallModel& ballModel, hud::NumericDisplays* numericDisplays, ClubService& clubService,
                   const GameTypeModel& gameTypeModel, BallController& ballController,
                   hud::ClubPopUpManager* clubPopUpManager, TimerModel& timerModel,
                   ChallengeGameModel& challengeGameModel, IClubModel& clubModel,
                   hud::ReplayDeleteView* replayDeleteView, hud::GameSettings* gameSettings, hud::PauseMenu* pauseMenu,
                   WatchController& watchController);

    /// The default step, then the mode's: true once the ball is launched.
    [[nodiscard]] bool TakeShot();
    /// Replays a stored record with the current ball; nothing for a deleted record.
    void DoReplay(const std::shared_ptr<TFlightData>& data);
    /// Ends a replay: the replay ball goes, the replayed shot's ball shows again.
    void CleanUpReplay();
    void ResetGame();
    void SetGameOver();
    [[nodiscard]] bool GameOver();
    void ShutDownCleanUp();
    void AddNewPlayer(const std::string& username, const std::string& shortName, bool isLefty, bool isGuest,
                      data::User* playerUser, const engine::Color& playerColor, const std::string& eventEmail);
    void RequestExitGame();
    void RemovedShot();

    void AddReferenceToPracticeGameType(games::PracticeGameType* practiceGameType)
    {
        _practiceGameType = practiceGameType;
    }
    void AddReferenceToGameImprovementBehaviour(games::GameImprovementController* gameImprovementController)
    {
        _gameImprovementController = gameImprovementController;
    }

    /// The running challenge, set when one is built. Not owned.
    IChallengeGame* Challenge = nullptr;

  private:
    /// Offers the replay while the ball waits; once it is launched, completes the club data.
    bool DefaultTakeShot();
    void DefaultResetGame();

    GameModel& _gameModel;
    ActivityContoller& _activityContoller;
    FlightsModel& _flightsModel;
    BallService& _ballService;
    TracerManager* _tracerManager;
    CSimulationManager& _simulationManager;
    BallModel& _ballModel;
    hud::NumericDisplays* _numericDisplays;
    ClubService& _clubService;
    const GameTypeModel& _gameTypeModel;
    BallController& _ballController;
    hud::ClubPopUpManager* _clubPopUpManager;
    TimerModel& _timerModel;
    ChallengeGameModel& _challengeGameModel;
    IClubModel& _clubModel;
    hud::ReplayDeleteView* _replayDeleteView;
    hud::GameSettings* _gameSettings;
    hud::PauseMenu* _pauseMenu;
    WatchController& _watchController;
    games::PracticeGameType* _practiceGameType = nullptr;
    games::GameImprovementController* _gameImprovementController = nullptr;
};

} // namespace simulation
