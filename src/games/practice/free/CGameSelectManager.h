#pragma once

#include "simulation/game/models/GameTypeModel.h"

namespace games
{

/// The main menu's choice of range mode, read by the range scene when it starts.
class CGameSelectManager
{
  public:
    CGameSelectManager() = delete;

    static inline simulation::GAME_RULES_TYPE GameSelected = simulation::GAME_RULES_TYPE::None;
};

} // namespace games
