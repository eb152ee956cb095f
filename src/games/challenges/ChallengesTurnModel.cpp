/*
 * Steps through the players and rounds of a challenge in one of two orders, holding the last valid
 * position once the game is complete.
 */
#include "games/challenges/ChallengesTurnModel.h"

#include <algorithm>

namespace games::challenges
{

void ChallengesTurnModel::Init(TurnOrderTypes order, int playersCount, int roundsCount)
{
    CurrentRound = 1;
    CurrentPlayer = 1;
    PrevPlayer = 1;
    OrderType = order;
    PlayersCount = std::clamp(playersCount, 0, kMaxPlayers);
    RoundsCount = roundsCount;
    Complete = PlayersCount == 0;
}

void ChallengesTurnModel::Reset()
{
    CurrentPlayer = 1;
    PrevPlayer = 1;
    CurrentRound = 1;
    Complete = false;
}

void ChallengesTurnModel::NextTurn()
{
    switch (OrderType)
    {
    case TurnOrderTypes::Alternate:
        AlternateTurn();
        break;
    case TurnOrderTypes::Consecutive:
        ConsecutiveTurn();
        break;
    }
}

void ChallengesTurnModel::AlternateTurn()
{
    PrevPlayer = CurrentPlayer;
    if (CurrentPlayer + 1 <= PlayersCount)
    {
        ++CurrentPlayer;
        return;
    }
    if (++CurrentRound > RoundsCount)
    {
        CurrentRound = RoundsCount;
        Complete = true;
    }
    // With 2 players and 3 rounds, the turn after player 2 in round 3 leaves round 3, player 1 and
    // Complete set.
    CurrentPlayer = 1;
}

void ChallengesTurnModel::ConsecutiveTurn()
{
    if (CurrentRound + 1 <= RoundsCount)
    {
        PrevPlayer = CurrentPlayer;
        ++CurrentRound;
        return;
    }
    // The previous player already names the one who has just finished: every player plays at
    // least three rounds, so the round step above has set it.
    if (++CurrentPlayer > PlayersCount)
    {
        CurrentPlayer = PlayersCount;
        Complete = true;
    }
    CurrentRound = 1;
}

// In an event, the first player raises the count from 0 to 1 and reopens the game. When that
// player's rounds are done the game is complete again, until the next call puts player 2 on turn.
void ChallengesTurnModel::AddNewPlayer()
{
    ++PlayersCount;
    CurrentPlayer = PlayersCount;
    CurrentRound = 1;
    Complete = false;
}

} // namespace games::challenges
