#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace simulation
{

class CBall;
class GameModel;
struct BallModel;

/// Keeps the balls of earlier shots and converts ball positions to yards.
class BallService
{
  public:
    BallService(BallModel& ballModel, GameModel& gameModel) : _ballModel(ballModel), _gameModel(gameModel) {}

    /// Outside a replay, keeps the current ball among the previous balls (once).
    void AddCurrentBallToPrevBalls();
    /// Forgets the ball (it is not destroyed here); nothing for a ball not kept.
    void RemovePrevBall(const CBall* ball);
    /// Lateral and downrange yards from the scene origin.
    [[nodiscard]] static engine::Vector2 GetRelativeBallPos(const engine::Vector3& ballPos);

  private:
    BallModel& _ballModel;
    GameModel& _gameModel;
};

} // namespace simulation
