#include "hud/ClubPopUpManager.h"

#include "simulation/game/models/IClubModel.h"

namespace hud
{

void ClubPopUpManager::Init(simulation::CGameManager* cGameManager, simulation::IClubModel* clubModel,
                            simulation::GameTypeModel* gameTypeModel, simulation::ClubService* clubService,
                            simulation::GameModel* gameModel, GameUIHolder* gameUiHolder)
{
    _cGameManager = cGameManager;
    _clubModel = clubModel;
    _gameTypeModel = gameTypeModel;
    _clubService = clubService;
    _gameModel = gameModel;
    _gameUiHolder = gameUiHolder;
}

void ClubPopUpManager::SetClub(const simulation::ClubInfo& club)
{
    if (_clubModel != nullptr)
        _clubModel->CurrentClub(club);
}

void ClubPopUpManager::ChooseClub(const simulation::ClubInfo& club)
{
    SetClub(club);
    OnClubWasChanged.Invoke();
}

void ClubPopUpManager::Reset() {}

} // namespace hud
