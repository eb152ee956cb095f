/*
 * Looks up the player on turn in the game model's list, asking the game manager for the index only
 * in a challenge.
 */
#include "simulation/game/services/GameService.h"

#include "simulation/game/CGameManager.h"
#include "simulation/game/models/GameModel.h"
#include "simulation/game/models/GameTypeModel.h"

namespace simulation
{

const PLAYER* GameService::CurrentChallengePlayer() const
{
    const auto& players = _gameModel.Players;
    if (players.empty())
        return nullptr;
    if (!IsChallengeMode(_gameTypeModel.CurrentGameType()) || _gameManager == nullptr)
        return &players.front();
    const int index = _gameManager->GetCurrentPlayer();
    // An index outside the list gives null rather than another player, so callers must check the
    // result.
    if (index < 0 || static_cast<std::size_t>(index) >= players.size())
        return nullptr;
    return &players[static_cast<std::size_t>(index)];
}

} // namespace simulation
