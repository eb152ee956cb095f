/*
 * Builds and compares players and returns the game's shared flags to their starting state. A
 * player's identity rests on index, name and handedness, so choosing another club does not change
 * it.
 */
#include "simulation/game/models/GameModel.h"

#include "simulation/clubs/Club.h"

#include <functional>
#include <utility>

namespace simulation
{

PLAYER::PLAYER(int index, std::string name, std::string shortName, bool isLHanded, std::string eventEmail,
               engine::Color playerColor, bool isGuest, data::User* playerUser)
    : _index(index), _name(std::move(name)), _shortName(std::move(shortName)), _isLHanded(isLHanded),
      _eventEmail(std::move(eventEmail)), _playerColor(playerColor), _isGuest(isGuest), _playerUser(playerUser),
      _selectedClub(Club::UndefinedClubInfo())
{
}

bool PLAYER::operator==(const PLAYER& other) const
{
    return _index == other._index && _isLHanded == other._isLHanded && _name == other._name;
}

std::size_t PLAYER::Hash() const
{
    // Uses the same three fields as operator==, so equal players hash alike; a field added to one
    // must be added to the other.
    return std::hash<int>{}(_index) ^ std::hash<std::string>{}(_name) ^ std::hash<bool>{}(_isLHanded);
}

void GameModel::AddPlayerToGame(int playerId, const std::string& username, const std::string& shortName, bool isLefty,
                                bool isGuest, data::User* playerUser, const engine::Color& playerColor,
                                const std::string& eventEmail)
{
    // Growing the vector can move its elements, so references to players taken earlier may become
    // invalid.
    Players.emplace_back(playerId, username, shortName, isLefty, eventEmail, playerColor, isGuest, playerUser);
}

void GameModel::Reset()
{
    GamePlayersType = GAME_TYPE::SINGLE_PLAYER;
    Players = {};
    IsNewGameRequested = false;
    IsReplay = false;
    IsReplayAvailable = false;
    IsGameOver = false;
    IsShutDown = false;
    // These three go through virtual setters, so an overriding class takes part in the reset.
    IsNewGame(false);
    IsPlayAgain(false);
    IsNewPlayerAdded(false);
}

} // namespace simulation
