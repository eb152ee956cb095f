#pragma once

#include <cstdint>

namespace games::challenges
{

/// In which order the players take their shots.
enum class TurnOrderTypes : std::int32_t
{
    /// Every player shoots round 1, then every player shoots round 2, ...
    Alternate = 0,
    /// Player 1 shoots all rounds, then player 2, ... (always used by events).
    Consecutive = 1,
};

/// Whose shot it is in a challenge. Players and rounds are numbered from 1; the score-card position
/// of the turn is round `CurrentRound` - 1 and player `CurrentPlayer` - 1.
class ChallengesTurnModel
{
  public:
    static constexpr int kMaxPlayers = 6;

    /// Starts a game: player, previous player and round 1; the players clamped to 0..6. A game
    /// without players (an event before its first player) is complete at once.
    void Init(TurnOrderTypes order, int playersCount, int roundsCount);
    /// Back to the first turn with the same order and counts.
    void Reset();
    /// Moves on to the next turn by the order; sets `Complete` after the last turn.
    void NextTurn();
    void AlternateTurn();
    void ConsecutiveTurn();
    /// Appends an event player, who is on turn from round 1.
    void AddNewPlayer();

    TurnOrderTypes OrderType = TurnOrderTypes::Alternate;
    int PlayersCount = 0;
    int RoundsCount = 0;
    int CurrentPlayer = 1;
    /// The player whose turn has just ended (for the best-ball marker).
    int PrevPlayer = 1;
    int CurrentRound = 1;
    bool Complete = false;
};

} // namespace games::challenges
