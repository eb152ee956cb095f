#include "games/practice/FairwaysController.h"

namespace games::practice
{

FairwaysController::FairwaysController(simulation::CGameManager* gameManager, simulation::GameModel* gameModel,
                                       hud::GameUIHolder* uiHolder)
    : _gameManager(gameManager), _gameModel(gameModel), _uiHolder(uiHolder)
{
}

void FairwaysController::Setup(IPracticeAreaController* mainController) { _mainController = mainController; }

bool FairwaysController::ApplySettings(const FairwaysSettings& settings)
{
    if (settings == _settings)
        return false;
    _settings = settings;
    _isFairwayTurnedOn = true;
    return true;
}

void FairwaysController::BallEndedFlight(engine::Transform& /*ballTransform*/) {}

void FairwaysController::ShutDown()
{
    _isFairwayTurnedOn = false;
    _settings = {};
}

simulation::GreensDetectService* FairwaysController::DetectService() { return _detectService; }

} // namespace games::practice
