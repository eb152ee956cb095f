/*
 * Drives the turn model through whole games and compares the (player, round) pairs it passes
 * through with the expected order. Init sets the order and the counts, then NextTurn moves on
 * until Complete is set. Players and rounds are numbered from 1.
 */
#include "games/challenges/ChallengesTurnModel.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace games::challenges
{
namespace
{

using Turn = std::pair<int, int>; // (player, round)

// Notes each turn before NextTurn moves past it. The cap of 100 ends the loop if Complete is never
// set; the longest game here has 36 turns.
std::vector<Turn> PlayAll(ChallengesTurnModel& model)
{
    std::vector<Turn> turns;
    while (!model.Complete && turns.size() < 100)
    {
        turns.emplace_back(model.CurrentPlayer, model.CurrentRound);
        model.NextTurn();
    }
    return turns;
}

TEST(ChallengesTurnModelTests, AlternateRunsEveryPlayerPerRound)
{
    ChallengesTurnModel model;
    model.Init(TurnOrderTypes::Alternate, 2, 3);
    EXPECT_EQ(PlayAll(model), (std::vector<Turn>{{1, 1}, {2, 1}, {1, 2}, {2, 2}, {1, 3}, {2, 3}}));
    // After the last turn the round stays at 3 while the player wraps round to 1.
    EXPECT_EQ(model.CurrentRound, 3);
    EXPECT_EQ(model.CurrentPlayer, 1);
    EXPECT_EQ(model.PrevPlayer, 2);
}

TEST(ChallengesTurnModelTests, ConsecutiveRunsEveryRoundPerPlayer)
{
    ChallengesTurnModel model;
    model.Init(TurnOrderTypes::Consecutive, 2, 3);
    std::vector<int> prevAfterTurn;
    std::vector<Turn> turns;
    while (!model.Complete)
    {
        turns.emplace_back(model.CurrentPlayer, model.CurrentRound);
        model.NextTurn();
        prevAfterTurn.push_back(model.PrevPlayer);
    }
    EXPECT_EQ(turns, (std::vector<Turn>{{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}}));
    // The marker after each turn belongs to the player who has just shot.
    EXPECT_EQ(prevAfterTurn, (std::vector<int>{1, 1, 1, 2, 2, 2}));
    // Here it is the round that wraps to 1, while the player stays at the last one.
    EXPECT_EQ(model.CurrentPlayer, 2);
    EXPECT_EQ(model.CurrentRound, 1);
}

TEST(ChallengesTurnModelTests, SixPlayersSixRoundsPlayThirtySixTurns)
{
    for (const TurnOrderTypes order : {TurnOrderTypes::Alternate, TurnOrderTypes::Consecutive})
    {
        ChallengesTurnModel model;
        // Eight players are cut to six, so 6 x 6 = 36 turns are played and not 48.
        model.Init(order, 8, 6);
        EXPECT_EQ(model.PlayersCount, 6);
        EXPECT_EQ(PlayAll(model).size(), 36u);
    }
}

TEST(ChallengesTurnModelTests, NoPlayersIsCompleteAtOnceAndEventPlayersPlayAllRounds)
{
    ChallengesTurnModel model;
    model.Init(TurnOrderTypes::Consecutive, 0, 3);
    EXPECT_TRUE(model.Complete);

    // Adding a player reopens a complete model, and play goes on with the new player only.
    model.AddNewPlayer();
    EXPECT_EQ(PlayAll(model), (std::vector<Turn>{{1, 1}, {1, 2}, {1, 3}}));
    model.AddNewPlayer();
    EXPECT_FALSE(model.Complete);
    EXPECT_EQ(PlayAll(model), (std::vector<Turn>{{2, 1}, {2, 2}, {2, 3}}));
    EXPECT_TRUE(model.Complete);
}

TEST(ChallengesTurnModelTests, ResetKeepsOrderAndCounts)
{
    ChallengesTurnModel model;
    model.Init(TurnOrderTypes::Alternate, 3, 3);
    (void)PlayAll(model);
    model.Reset();
    EXPECT_FALSE(model.Complete);
    EXPECT_EQ(model.PlayersCount, 3);
    EXPECT_EQ(PlayAll(model).size(), 9u);
}

} // namespace
} // namespace games::challenges
