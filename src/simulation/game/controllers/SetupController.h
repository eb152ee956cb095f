#pragma once

#include <array>

namespace engine
{
class SceneObject;
}

namespace games
{
class PracticeGameType;
}

namespace history
{
class ShotHistoryScreen;
}

namespace hud
{
class ClubPopUpManager;
class GameSettings;
} // namespace hud

namespace simulation
{

class ActivityContoller;
class FlightsModel;
class GameModel;
class GameTypeModel;
class GrassModel;
class IChallengeGame;
struct ActivityModel;
struct ChallengeGameModel;

/// Prepares a range game once its options are known: the players, the activity and the mode's
/// own setup.
class SetupController
{
  public:
    SetupController(GameModel& gameModel, hud::GameSettings* gameSettings, ActivityModel& activityModel,
                    ActivityContoller& activityContoller, hud::ClubPopUpManager* clubPopUpManager,
                    const GameTypeModel& gameTypeModel, FlightsModel& flightDataStorage,
                    ChallengeGameModel& challengeGameModel, GrassModel& grassModel, engine::SceneObject* uiDialsHUD)
        : _gameModel(gameModel), _gameSettings(gameSettings), _activityModel(activityModel),
          _activityContoller(activityContoller), _clubPopUpManager(clubPopUpManager), _gameTypeModel(gameTypeModel),
          _flightsModel(flightDataStorage), _challengeGameModel(challengeGameModel), _grassModel(grassModel),
          _uiDialsHUD(uiDialsHUD)
    {
    }

    void SetUp();

    /// Filled by the mode object when it is built. Not owned.
    games::PracticeGameType* PracticeGameType = nullptr;
    /// The running challenge, set when one is built. Not owned.
    IChallengeGame* Challenge = nullptr;
    /// The shot history screens of both editions (either may be absent), told of the
    /// dispersion-distance setting with the practice. Not owned.
    std::array<history::ShotHistoryScreen*, 2> ShotHistoryViews{};

  private:
    void BaseSetUp();
    void PracticeSetUp();

    GameModel& _gameModel;
    hud::GameSettings* _gameSettings;
    ActivityModel& _activityModel;
    ActivityContoller& _activityContoller;
    hud::ClubPopUpManager* _clubPopUpManager;
    const GameTypeModel& _gameTypeModel;
    FlightsModel& _flightsModel;
    ChallengeGameModel& _challengeGameModel;
    GrassModel& _grassModel;
    engine::SceneObject* _uiDialsHUD;
};

} // namespace simulation
