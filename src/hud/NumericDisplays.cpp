#include "hud/NumericDisplays.h"

#include "hud/GameUIHolder.h"
#include "simulation/game/CGameManager.h"
#include "simulation/game/models/FlightsModel.h"
#include "simulation/game/models/GameModel.h"
#include "simulation/range/TracerManager.h"

#include <algorithm>

namespace hud
{

NumericDisplays::NumericDisplays(const NumericDisplays& other) : Cloneable(other), selectedShot(other.selectedShot) {}

NumericDisplays::~NumericDisplays() = default;

void NumericDisplays::Init(simulation::CGameManager* cGameManager, simulation::FlightsModel* flightDataStorage,
                           simulation::CBallFlightManager* /*ballFlightManager*/,
                           simulation::GameTypeModel* /*gameTypeModel*/, simulation::GameModel* gameModel,
                           GameUIHolder* gameUiHolder, simulation::FlightsController* /*flightsController*/)
{
    Unsubscribe();
    _cGameManager = cGameManager;
    _flightsModel = flightDataStorage;
    _gameModel = gameModel;
    _gameUiHolder = gameUiHolder;
    if (cGameManager != nullptr)
        _shotStartedHandle = cGameManager->OnShotStarted.Subscribe([this] { OnShotStarted(); });
}

void NumericDisplays::OnDestroy() { Unsubscribe(); }

void NumericDisplays::Unsubscribe()
{
    if (simulation::CGameManager* manager = _cGameManager.Get(); manager != nullptr && _shotStartedHandle != 0)
        manager->OnShotStarted.Unsubscribe(_shotStartedHandle);
    _shotStartedHandle = 0;
}

void NumericDisplays::OnShotStarted()
{
    if (_flightsModel == nullptr)
        return;
    const bool replay = _gameModel != nullptr && _gameModel->IsReplay;
    const int shot = _flightsModel->ShotsCount() + (replay ? 1 : 0);
    if (!replay)
        selectedShot = shot;
    if (_gameUiHolder != nullptr)
    {
        if (simulation::TracerManager* tracers = _gameUiHolder->Tracers())
            tracers->UpdateSelection(shot);
    }
}

void NumericDisplays::SelectShot(int shotNumber)
{
    const int count = _flightsModel != nullptr ? _flightsModel->ShotsCount() : 0;
    selectedShot = count == 0 ? 0 : std::clamp(shotNumber, 1, count);
    if (_gameUiHolder == nullptr)
        return;
    if (simulation::TracerManager* tracers = _gameUiHolder->Tracers())
        tracers->UpdateSelection(selectedShot);
}

void NumericDisplays::ResetDials() { ++_dialResets; }

void NumericDisplays::ResetDialsAfterReplay() { ++_dialResets; }

void NumericDisplays::NewSession()
{
    ++_dialResets;
    selectedShot = 0;
}

void NumericDisplays::ResetDisplayAfterDeleteShot()
{
    ResetDials();
    SelectShot(selectedShot);
}

std::vector<std::shared_ptr<simulation::TFlightData>> NumericDisplays::GetShotsHistory() const
{
    if (_flightsModel == nullptr)
        return {};
    return _flightsModel->RecentFlights();
}

} // namespace hud
