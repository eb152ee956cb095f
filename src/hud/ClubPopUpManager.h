#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "simulation/clubs/ClubInfo.h"

namespace simulation
{
class CGameManager;
class ClubService;
class GameModel;
class GameTypeModel;
class IClubModel;
} // namespace simulation

namespace hud
{

class GameUIHolder;

/// The HUD's club selector: the club shown as selected is the club model's current club.
class ClubPopUpManager : public engine::Cloneable<ClubPopUpManager>
{
  public:
    void Init(simulation::CGameManager* cGameManager, simulation::IClubModel* clubModel,
              simulation::GameTypeModel* gameTypeModel, simulation::ClubService* clubService,
              simulation::GameModel* gameModel, GameUIHolder* gameUiHolder);

    /// Shows the club as the selected one (it becomes the current club).
    void SetClub(const simulation::ClubInfo& club);
    /// What the user's pick of a club does: selects it and raises `OnClubWasChanged`.
    void ChooseClub(const simulation::ClubInfo& club);
    /// The selector keeps nothing of its own besides the club model's current club.
    void Reset();

    /// Raised after the user changed the club.
    engine::Event<> OnClubWasChanged;

  private:
    simulation::CGameManager* _cGameManager = nullptr;
    simulation::IClubModel* _clubModel = nullptr;
    simulation::GameTypeModel* _gameTypeModel = nullptr;
    simulation::ClubService* _clubService = nullptr;
    simulation::GameModel* _gameModel = nullptr;
    GameUIHolder* _gameUiHolder = nullptr;
};

} // namespace hud
