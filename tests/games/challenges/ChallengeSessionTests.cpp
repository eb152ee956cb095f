/*
 * Plays whole challenges through a session, from Start over the recorded turns to the ranking and
 * the winners. Play drives each turn the same way: read the current player, record the score, end
 * the turn. The session keeps the turn order and passes the scores to its score card, whose
 * ranking the tests read once the session is complete. Event sessions differ in that they start
 * without players and gain them one at a time.
 */
#include "games/challenges/ChallengeSession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace games::challenges
{
namespace
{

using simulation::GAME_RULES_TYPE;

// The index follows the list position, which keeps two players with the same name distinct.
std::vector<simulation::PLAYER> Players(const std::vector<std::string>& names)
{
    std::vector<simulation::PLAYER> players;
    for (std::size_t i = 0; i < names.size(); ++i)
    {
        players.emplace_back(static_cast<int>(i), names[i], names[i].substr(0, 1), false, "", engine::Color::White(),
                             true, nullptr);
    }
    return players;
}

std::vector<std::string> Names(const std::vector<simulation::PLAYER>& players)
{
    std::vector<std::string> names;
    for (const simulation::PLAYER& player : players)
    {
        names.push_back(player.Name());
    }
    return names;
}

/// Plays the scores in turn order; returns who shot each turn.
std::vector<std::string> Play(ChallengeSession& session, const std::vector<float>& scores)
{
    std::vector<std::string> shooters;
    for (const float score : scores)
    {
        // The name is read before EndTurn, which moves on to the next player. There must be a
        // current player, so scores may not hold more values than there are turns left.
        shooters.push_back(session.CurrentPlayer()->Name());
        session.RecordScore(score);
        session.EndTurn();
    }
    return shooters;
}

TEST(ChallengeSessionTests, ThreePlayerAlternateLongDriveWithOutOfBounds)
{
    ChallengeSession session;
    session.Start({GAME_RULES_TYPE::LongDrive, simulation::GAME_TYPE::MULTI_PLAYER, TurnOrderTypes::Alternate,
                   data::ChallengeScoringModes::TopScore, 3, 0.0f, Players({"ANN", "BOB", "ANN"})});
    // Alternating turns deal the scores out by round: player 0 gets 250, 0, 230, player 1 gets
    // three zeros, and player 2 gets 240, 260, 255.
    const std::vector<std::string> shooters = Play(session, {250, 0, 240, 0, 0, 260, 230, 0, 255});
    EXPECT_EQ(shooters, (std::vector<std::string>{"ANN", "BOB", "ANN", "ANN", "BOB", "ANN", "ANN", "BOB", "ANN"}));
    EXPECT_TRUE(session.IsComplete());
    // The second ANN (260) wins; BOB, out of bounds every time, is last with 0.
    const std::vector<simulation::PLAYER>& ranked = session.ScoreCard().RankedPlayers();
    ASSERT_EQ(ranked.size(), 3u);
    EXPECT_EQ(ranked[0].Index(), 2);
    EXPECT_EQ(ranked[1].Index(), 0);
    EXPECT_EQ(ranked[2].Index(), 1);
    EXPECT_EQ(session.ScoreCard().GetHighestScoreByPlayer(1, data::ChallengeScoringModes::TopScore), 0.0f);
    ASSERT_EQ(session.Winners().size(), 1u);
    EXPECT_EQ(session.Winners()[0].Index(), 2);
    // Scores after the end change nothing.
    session.RecordScore(999);
    EXPECT_EQ(session.ScoreCard().GetPlayerScoreAtLeaderboardPlace(1), 260.0f);
}

// The bests are 3.2 and 3.20001, close enough to count as equal. The ranking then keeps the order
// of entry, and both players are winners.
TEST(ChallengeSessionTests, ConsecutiveClosestToPinDrawKeepsEntryOrder)
{
    ChallengeSession session;
    session.Start({GAME_RULES_TYPE::ClosestToPin, simulation::GAME_TYPE::MULTI_PLAYER, TurnOrderTypes::Consecutive,
                   data::ChallengeScoringModes::TopScore, 3, 120.0f, Players({"ANN", "BOB"})});
    // The points type follows from the game type, and the pin distance given to Start reaches the
    // card.
    EXPECT_EQ(session.ScoreCard().pointsType, POINTS_TYPE::INCHES);
    EXPECT_EQ(session.ScoreCard().DistanceToPin, 120.0f);
    const auto shooters = Play(session, {5.5f, 3.2f, 9.0f, 3.20001f, 7.0f, 4.0f});
    EXPECT_EQ(shooters, (std::vector<std::string>{"ANN", "ANN", "ANN", "BOB", "BOB", "BOB"}));
    EXPECT_EQ(Names(session.ScoreCard().RankedPlayers()), (std::vector<std::string>{"ANN", "BOB"}));
    EXPECT_EQ(Names(session.Winners()), (std::vector<std::string>{"ANN", "BOB"})); // a draw
}

TEST(ChallengeSessionTests, TargetPracticeCountsTotalsAndEventPlayersJoinOneByOne)
{
    ChallengeSession session;
    session.Start({GAME_RULES_TYPE::Bullseye, simulation::GAME_TYPE::EVENT, TurnOrderTypes::Alternate,
                   data::ChallengeScoringModes::TopScore, 3, 80.0f, Players({"IGNORED"})});
    // Start overrides parts of the given setup: Bullseye turns TopScore into Cumulative, and an
    // event turns Alternate into Consecutive and drops the listed players.
    EXPECT_EQ(session.Setup().scoringMode, data::ChallengeScoringModes::Cumulative);
    EXPECT_EQ(session.Setup().order, TurnOrderTypes::Consecutive);
    EXPECT_TRUE(session.IsComplete()) << "an event waits for its first player";

    session.AddEventPlayer("EVE", "E", false, "eve@example.com");
    EXPECT_EQ(Play(session, {100, 0, 0}), (std::vector<std::string>{"EVE", "EVE", "EVE"}));
    EXPECT_TRUE(session.IsComplete());
    // Joining again under the same name creates a new player with index 1 instead of continuing
    // the first one's rounds.
    session.AddEventPlayer("EVE", "E", true, "");
    EXPECT_EQ(Play(session, {50, 25, 25}), (std::vector<std::string>{"EVE", "EVE", "EVE"}));
    EXPECT_TRUE(session.IsComplete());
    // The second EVE, 100 in total, ties the first: both win, the first comes first.
    ASSERT_EQ(session.Winners().size(), 2u);
    EXPECT_EQ(session.Winners()[0].Index(), 0);
    EXPECT_EQ(session.ScoreCard().GetHighestScoreByPlayer(1, data::ChallengeScoringModes::Cumulative), 100.0f);

    // Repeating an event removes its players, so it is again complete until someone joins.
    session.Repeat();
    EXPECT_TRUE(session.IsComplete());
    EXPECT_TRUE(session.Players().empty());
}

} // namespace
} // namespace games::challenges
