/*
 * Finishes a shot for the mode in play by resetting the flags that the next shot depends on.
 * Practice and improvement modes are handled here, while a challenge runs its own step. Every path
 * returns true, so the caller never has to wait.
 */
#include "simulation/game/controllers/ShotController.h"

#include "games/improvement/GameImprovementModel.h"
#include "simulation/game/IChallengeGame.h"
#include "simulation/game/controllers/ActivityContoller.h"
#include "simulation/game/controllers/GameController.h"
#include "simulation/game/models/GameModel.h"
#include "simulation/game/models/GameTypeModel.h"
#include "simulation/game/models/PracticeGameModel.h"

namespace simulation
{

bool ShotController::PostShot()
{
    const GAME_RULES_TYPE type = _gameTypeModel.CurrentGameType();
    if (type == GAME_RULES_TYPE::Practice)
    {
        _gameModel.IsReplayAvailable = true;
        _practiceGameModel.IsHitResultDisplayed = false;
        _practiceGameModel.IsDispersionEllipseDrawed = false;
        // Practice has no final shot, so its shots are released for synchronisation after each
        // one.
        _activityContoller.SetActivitiesAndShotsReadyToBeSynchronized();
    }
    else if (IsChallengeMode(type))
    {
        if (Challenge != nullptr)
            Challenge->PostShot();
    }
    else if (IsImprovementMode(type))
    {
        _gameModel.IsReplayAvailable = true;
        if (_gameImprovementModel != nullptr)
        {
            _gameImprovementModel->IsHitResultDisplayed = false;
            // Here the release happens only through SetGameOver, once the game is complete.
            if (_gameImprovementModel->IsGameCompleted)
                _gameController.SetGameOver();
        }
    }
    return true;
}

} // namespace simulation
