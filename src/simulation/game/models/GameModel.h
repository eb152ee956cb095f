#pragma once

#include "engine/math/Color.h"
#include "simulation/clubs/ClubInfo.h"

#include <cstdint>
#include <string>
#include <vector>

namespace data
{
class User;
}

namespace simulation
{

/// Who plays the running game.
enum class GAME_TYPE : std::int32_t
{
    SINGLE_PLAYER = 1,
    MULTI_PLAYER = 2,
    EVENT = 3,
};

/// One player of the running game. Everything but the selected club is fixed at construction.
class PLAYER
{
  public:
    PLAYER(int index, std::string name, std::string shortName, bool isLHanded, std::string eventEmail,
           engine::Color playerColor, bool isGuest, data::User* playerUser);

    [[nodiscard]] int Index() const { return _index; }
    [[nodiscard]] const std::string& Name() const { return _name; }
    [[nodiscard]] const std::string& ShortName() const { return _shortName; }
    [[nodiscard]] bool IsLHanded() const { return _isLHanded; }
    [[nodiscard]] const std::string& EventEmail() const { return _eventEmail; }
    [[nodiscard]] const engine::Color& PlayerColor() const { return _playerColor; }
    [[nodiscard]] bool IsGuest() const { return _isGuest; }
    /// The player's database row; null for a guest. Not owned.
    [[nodiscard]] data::User* PlayerUser() const { return _playerUser; }
    [[nodiscard]] const ClubInfo& SelectedClub() const { return _selectedClub; }
    void SetClub(const ClubInfo& club) { _selectedClub = club; }

    /// Equal index, handedness and name (ordinal).
    bool operator==(const PLAYER& other) const;
    /// Hashes of index, name and handedness combined by exclusive or.
    [[nodiscard]] std::size_t Hash() const;

  private:
    int _index;
    std::string _name;
    std::string _shortName;
    bool _isLHanded;
    std::string _eventEmail;
    engine::Color _playerColor;
    bool _isGuest;
    data::User* _playerUser;
    ClubInfo _selectedClub;
};

/// The flags through which the range asks its game loop for a new game, a replay, a shutdown or
/// the start of the game, and the players of the running game (one per range scene).
class GameModel
{
  public:
    virtual ~GameModel() = default;

    std::vector<PLAYER> Players;
    bool IsReplay = false;
    /// A shot has been completed, so replay and delete buttons may be offered.
    bool IsReplayAvailable = false;
    bool IsGameOver = false;
    /// Leave the range: the loop goes to SHUTDOWN.
    bool IsShutDown = false;
    /// An improvement mode asked for a new game.
    bool IsNewGameRequested = false;

    [[nodiscard]] virtual bool IsNewGame() const { return _isNewGame; }
    virtual void IsNewGame(bool value) { _isNewGame = value; }
    [[nodiscard]] virtual bool IsPlayAgain() const { return _isPlayAgain; }
    virtual void IsPlayAgain(bool value) { _isPlayAgain = value; }
    [[nodiscard]] virtual bool IsNewPlayerAdded() const { return _isNewPlayerAdded; }
    virtual void IsNewPlayerAdded(bool value) { _isNewPlayerAdded = value; }

    GAME_TYPE GamePlayersType = GAME_TYPE::SINGLE_PLAYER;
    /// The mode's options are complete; the loop may run the setup.
    bool IsReadyForGameStart = false;

    /// Appends a new player.
    void AddPlayerToGame(int playerId, const std::string& username, const std::string& shortName, bool isLefty,
                         bool isGuest, data::User* playerUser, const engine::Color& playerColor,
                         const std::string& eventEmail);

    /// Back to a new single-player game without players and with every flag cleared except
    /// `IsReadyForGameStart`.
    void Reset();

  private:
    bool _isNewGame = false;
    bool _isPlayAgain = false;
    bool _isNewPlayerAdded = false;
};

} // namespace simulation
