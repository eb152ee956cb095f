#include "games/practice/PracticeGreensController.h"

#include "app/settings/UnitsConverter.h"

#include <array>

namespace games::practice
{

namespace
{

/// Green sizes in yards, by field index.
constexpr std::array<float, 9> kFieldSizeYards{50.0f, 60.0f, 70.0f, 35.0f, 45.0f, 35.0f, 20.0f, 20.0f, 15.0f};

} // namespace

PracticeGreensController::PracticeGreensController(simulation::CGameManager* gameManager,
                                                   simulation::FlightsModel* flightsModel,
                                                   simulation::GameModel* gameModel,
                                                   simulation::GrassModel* grassModel, hud::GameUIHolder* uiHolder)
    : _gameManager(gameManager), _flightsModel(flightsModel), _gameModel(gameModel), _grassModel(grassModel),
      _uiHolder(uiHolder)
{
}

void PracticeGreensController::Setup(IPracticeAreaController* mainController) { _mainController = mainController; }

bool PracticeGreensController::ApplySettings(const PracticeGreenSettings& settings)
{
    if (settings == _settings)
        return false;
    _settings = settings;
    _isTurnedOn = true;
    _distance = settings.MinDistance;
    return true;
}

void PracticeGreensController::BallReadyToHit() {}
void PracticeGreensController::BallStartedFlight() {}
void PracticeGreensController::BallEndedFlight(engine::Transform& /*ballTransform*/) {}

void PracticeGreensController::ShutDown()
{
    _isTurnedOn = false;
    _settings = {};
}

void PracticeGreensController::SetBallHitResult(bool /*hit*/) {}
void PracticeGreensController::SetupTargetDistance(float yards) { _distance = yards; }
float PracticeGreensController::GetRandomTargetDistance() { return _settings.MinDistance; }
void PracticeGreensController::SetupNextTargetDistance() { SetupTargetDistance(GetRandomTargetDistance()); }
void PracticeGreensController::ShowDistanceView() {}
void PracticeGreensController::HideBanner() {}

engine::Vector3 PracticeGreensController::GetFieldSize(PracticeAreaFieldType field)
{
    const int index = ToIndex(field);
    if (index < 0 || index >= static_cast<int>(kFieldSizeYards.size()))
        return engine::Vector3::One();
    const float size = app::UnitsConverter::Instance().GetDistance(kFieldSizeYards[static_cast<std::size_t>(index)]);
    return {size, size, 1.0f};
}

} // namespace games::practice
