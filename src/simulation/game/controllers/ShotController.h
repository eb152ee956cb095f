#pragma once

namespace games
{
class GameImprovementModel;
}

namespace hud
{
class PanelFade;
}

namespace simulation
{

class ActivityContoller;
class FlightsModel;
class GameController;
class GameModel;
class GameTypeModel;
class IChallengeGame;
struct PracticeGameModel;
struct TimerModel;

/// The post-shot step of every mode.
class ShotController
{
  public:
    ShotController(const GameTypeModel& gameTypeModel, GameModel& gameModel, PracticeGameModel& practiceGameModel,
                   ActivityContoller& activityContoller, GameController& gameController, TimerModel& timerModel,
                   FlightsModel& flightDataStorage, hud::PanelFade* panelFade,
                   games::GameImprovementModel* gameImprovementModel)
        : _gameTypeModel(gameTypeModel), _gameModel(gameModel), _practiceGameModel(practiceGameModel),
          _activityContoller(activityContoller), _gameController(gameController), _timerModel(timerModel),
          _flightsModel(flightDataStorage), _panelFade(panelFade), _gameImprovementModel(gameImprovementModel)
    {
    }

    /// Always done: offers the replay, clears the per-shot flags and marks the activity's shots
    /// ready for synchronisation; an improvement mode whose game is complete ends the game.
    [[nodiscard]] bool PostShot();

    /// The running challenge, set when one is built. Not owned.
    IChallengeGame* Challenge = nullptr;

  private:
    const GameTypeModel& _gameTypeModel;
    GameModel& _gameModel;
    PracticeGameModel& _practiceGameModel;
    ActivityContoller& _activityContoller;
    GameController& _gameController;
    TimerModel& _timerModel;
    FlightsModel& _flightsModel;
    hud::PanelFade* _panelFade;
    games::GameImprovementModel* _gameImprovementModel;
};

} // namespace simulation
