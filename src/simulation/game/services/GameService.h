#pragma once

namespace simulation
{

class CGameManager;
class GameModel;
class GameTypeModel;
class PLAYER;

/// Which player is on turn, as the range's game loop sees it.
class GameService
{
  public:
    /// `gameManager` answers whose turn it is in a challenge; it may be absent (no turns then).
    GameService(GameModel& gameModel, const GameTypeModel& gameTypeModel, const CGameManager* gameManager)
        : _gameModel(gameModel), _gameTypeModel(gameTypeModel), _gameManager(gameManager)
    {
    }

    /// In a challenge the player on turn; otherwise the first player; null without players.
    [[nodiscard]] const PLAYER* CurrentChallengePlayer() const;

  private:
    GameModel& _gameModel;
    const GameTypeModel& _gameTypeModel;
    const CGameManager* _gameManager;
};

} // namespace simulation
