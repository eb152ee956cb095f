#pragma once

#include "engine/math/Color.h"

#include <string>

namespace data
{
class User;
}

namespace simulation
{

/// What the range's controllers ask of a running challenge (long drive, closest to the pin,
/// target practice) at each step of the loop. The challenge's session controller implements it;
/// the game manager hands it to the controllers when it builds the challenge.
class IChallengeGame
{
  public:
    virtual ~IChallengeGame() = default;

    /// The mode setup once the setup screen started the game.
    virtual void SetUp() = 0;
    /// The session's tee step, then the type's; false when the game is over.
    [[nodiscard]] virtual bool PrepareTee() = 0;
    /// Every frame while the range waits for the shot; true once the ball is launched.
    [[nodiscard]] virtual bool TakeShot() = 0;
    /// Ranks the card, names the shot's player and moves the turn on.
    virtual void PostShot() = 0;
    /// Keeps the previous balls and the players' best-ball markers.
    virtual void SetNextTurn() = 0;
    /// The game-over step; true when the next turn may start (repeat, new event player).
    [[nodiscard]] virtual bool GameOver() = 0;
    /// The challenge part of the game reset (repeat, new challenge).
    virtual void ResetGame() = 0;
    /// The pause menu's exit or the leaderboard closed after the game: the exit panel.
    virtual void RequestExitGame() = 0;
    /// A player who joined an event after the game had started.
    virtual void AddNewPlayer(const std::string& name, const std::string& shortName, bool isLefty,
                              data::User* playerUser, const engine::Color& playerColor,
                              const std::string& eventEmail) = 0;
    /// Undoes the challenge's field at range shutdown.
    virtual void ShutDownCleanUp() = 0;
};

} // namespace simulation
