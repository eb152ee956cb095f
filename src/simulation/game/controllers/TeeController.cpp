/*
 * Answers whether the tee is ready by asking the object of the current mode, and returns true for
 * game types outside the known groups. No progress is kept here, so a caller can ask again until
 * it gets true.
 */
#include "simulation/game/controllers/TeeController.h"

#include "games/improvement/GameImprovementModel.h"
#include "games/improvement/hub/GameImprovementController.h"
#include "games/practice/free/PracticeGameType.h"
#include "simulation/game/IChallengeGame.h"
#include "simulation/game/models/GameTypeModel.h"

namespace simulation
{

bool TeeController::PrepareTee()
{
    if (_gameTypeModel.CurrentGameType() == GAME_RULES_TYPE::Practice)
        return PracticeGameType != nullptr && PracticeGameType->PrepareTee();
    if (IsChallengeMode(_gameTypeModel.CurrentGameType()))
        return Challenge != nullptr && Challenge->PrepareTee();
    // A missing improvement controller counts as ready, whereas a missing practice or challenge
    // object counts as not ready.
    if (IsImprovementMode(_gameTypeModel.CurrentGameType()))
        return GameImprovementController == nullptr || GameImprovementController->PrepareTee();
    return true;
}

bool TeeController::MoveTee()
{
    if (IsImprovementMode(_gameTypeModel.CurrentGameType()))
        return _gameImprovementModel != nullptr && _gameImprovementModel->IsReadyForShot;
    return true;
}

} // namespace simulation
