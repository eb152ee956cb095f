/*
 * Moves from a finished shot to the next turn: the challenge acts first, then the ball is retired,
 * the camera returns to the player's view and the scene is reset.
 */
#include "simulation/game/controllers/TurnController.h"

#include "simulation/camera/CGolfCamera.h"
#include "simulation/game/CSimulationManager.h"
#include "simulation/game/IChallengeGame.h"
#include "simulation/game/models/BallModel.h"
#include "simulation/game/models/GameTypeModel.h"
#include "simulation/game/services/BallService.h"

namespace simulation
{

bool TurnController::SetNextTurn()
{
    const GAME_RULES_TYPE type = _gameTypeModel.CurrentGameType();
    const auto value = static_cast<int>(type);
    // Other game type values skip the whole step but still report it done.
    if (value < 1 || value > 7)
        return true;
    // The best-ball markers are placed while the turn's ball is still the current one.
    if (IsChallengeMode(type) && Challenge != nullptr)
        Challenge->SetNextTurn();
    // The ball joins the previous balls before ResetScene runs.
    if (_ballModel.CurrentBall.Get() != nullptr)
        _ballService.AddCurrentBallToPrevBalls();
    if (_golfCamera != nullptr)
        _golfCamera->SetCameraBehavior(CGolfCamera::CAMERA_BEHAVIOR::CAMERA_STATIC_USER_PERSPECTIVE);
    _simulationManager.ResetScene();
    return true;
}

} // namespace simulation
