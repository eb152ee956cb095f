#pragma once

namespace simulation
{

class BallService;
class CGolfCamera;
class CSimulationManager;
class GameModel;
class GameTypeModel;
struct BallModel;
struct ChallengeGameModel;
class IChallengeGame;

/// The next-turn step: the played ball stays on the range, the camera goes back behind the tee
/// and the scene is reset for the next ball.
class TurnController
{
  public:
    TurnController(const GameTypeModel& gameTypeModel, GameModel& gameModel, ChallengeGameModel& challengeGameModel,
                   BallModel& ballModel, BallService& ballService, CGolfCamera* golfCamera,
                   CSimulationManager& simulationManager)
        : _gameTypeModel(gameTypeModel), _gameModel(gameModel), _challengeGameModel(challengeGameModel),
          _ballModel(ballModel), _ballService(ballService), _golfCamera(golfCamera),
          _simulationManager(simulationManager)
    {
    }

    /// Always done.
    [[nodiscard]] bool SetNextTurn();

    /// The running challenge, set when one is built. Not owned.
    IChallengeGame* Challenge = nullptr;

  private:
    const GameTypeModel& _gameTypeModel;
    GameModel& _gameModel;
    ChallengeGameModel& _challengeGameModel;
    BallModel& _ballModel;
    BallService& _ballService;
    CGolfCamera* _golfCamera;
    CSimulationManager& _simulationManager;
};

} // namespace simulation
