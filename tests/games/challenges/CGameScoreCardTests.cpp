/*
 * Checks how a score card stores, totals, ranks and formats scores. The helpers build a card in
 * the order it is used: SetUp lays out empty slots, AddTrackSheetScore fills the played ones, and
 * CreateFinalResultsByScore then sorts them for the ranking and place queries. Two parameterized
 * suites run that path over tables of rules, while the plain tests cover slot layout, repeated
 * names, places out of range, resets and text output. Rankings are compared by player index,
 * because names may repeat.
 */
#include "games/challenges/CGameScoreCard.h"

#include "app/settings/UnitsConverter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace games::challenges
{
namespace
{

using data::ChallengeScoringModes;

// The short name is the first letter of the name; substr(0, 1) also accepts an empty name and then
// gives an empty string.
simulation::PLAYER Player(int index, const std::string& name)
{
    return simulation::PLAYER(index, name, name.substr(0, 1), false, "", engine::Color::White(), true, nullptr);
}

/// A card of the players' names with each player's scores per round (-1: not played).
CGameScoreCard Card(const std::vector<std::string>& names, const std::vector<std::vector<float>>& scores,
                    POINTS_TYPE type = POINTS_TYPE::YARDS)
{
    // A player's index is the position of the name in the list, so it also selects that player's
    // row in scores.
    std::vector<simulation::PLAYER> players;
    for (std::size_t i = 0; i < names.size(); ++i)
    {
        players.push_back(Player(static_cast<int>(i), names[i]));
    }
    CGameScoreCard card;
    // The round count comes from the first row, so scores must not be empty and the rows should
    // have equal lengths.
    card.SetUp(static_cast<int>(scores.front().size()), players, type, 0.0f);
    for (std::size_t p = 0; p < scores.size(); ++p)
    {
        for (std::size_t r = 0; r < scores[p].size(); ++r)
        {
            // A negative value leaves the slot as SetUp made it, while 0 is recorded as a played
            // shot. The cases below depend on that difference.
            if (scores[p][r] >= 0.0f)
            {
                card.AddTrackSheetScore(static_cast<int>(r), static_cast<int>(p), scores[p][r]);
            }
        }
    }
    return card;
}

// Reduces the ranking to player indices, best first, so that two players with the same name can
// still be told apart.
std::vector<int> RankedIndices(const CGameScoreCard& card)
{
    std::vector<int> indices;
    for (const simulation::PLAYER& player : card.RankedPlayers())
    {
        indices.push_back(player.Index());
    }
    return indices;
}

// Entries are stored at player * rounds + round. With three rounds, BOB (player 1) in round 1
// lands at 1 * 3 + 1 = 4.
TEST(CGameScoreCardTests, SetUpLaysOutEntriesPlayerMajor)
{
    CGameScoreCard card = Card({"ANN", "BOB"}, {{-1, -1, -1}, {-1, -1, -1}});
    ASSERT_EQ(card.PlayerScores().size(), 6u);
    for (const CLeaderboardEntry& entry : card.PlayerScores())
    {
        // An unplayed slot is marked by the score -1 and the date text "InvalidEntry", not by
        // being absent from the list.
        EXPECT_EQ(entry.score, -1.0f);
        EXPECT_EQ(entry.dateTime, "InvalidEntry");
    }
    card.AddTrackSheetScore(1, 1, 12.5f);
    EXPECT_EQ(card.PlayerScores()[4].score, 12.5f);
    EXPECT_EQ(card.PlayerScores()[4].playerName, "BOB");
    EXPECT_EQ(card.PlayerScores()[4].dateTime.size(), 10u); // MM/dd/yyyy
    // Slots outside the sheet are ignored rather than written past its end.
    card.AddTrackSheetScore(3, 0, 1.0f);
    // There are two players, so player 2 would map to 2 * 3 + 0 = 6, one past the six entries.
    card.AddTrackSheetScore(0, 2, 1.0f);
    // Unplayed slots are left out of a player's track sheet scores, so ANN has an empty list
    // rather than three values of -1.
    EXPECT_EQ(card.GetTrackSheetScores(0), std::vector<float>{});
}

// One row of the best-or-total table: a single player's rounds, the rules to rank them by, and the
// value the card must report.
struct HighestCase
{
    const char* name;
    POINTS_TYPE type;
    bool descending;
    ChallengeScoringModes mode;
    std::vector<float> scores;
    float expected;
};

class HighestScoreTest : public testing::TestWithParam<HighestCase>
{
};

// The ranking is created before the query, as a finished game would do. The points type goes both
// to the card and to the ranking, since GetHighestScoreByPlayer itself receives just the player
// and the mode.
TEST_P(HighestScoreTest, BestOrTotalOfThePlayer)
{
    const HighestCase& c = GetParam();
    CGameScoreCard card = Card({"ANN"}, {c.scores}, c.type);
    card.CreateFinalResultsByScore(c.descending, c.type, c.mode);
    EXPECT_FLOAT_EQ(card.GetHighestScoreByPlayer(0, c.mode), c.expected);
}

// With nothing played, TopScore gives 0 but Cumulative gives -1. When lower is better, a 0 is
// passed over, so {0, 3, -1} gives 3. POINTS are summed even in TopScore mode: 100 + 25 + 0 = 125.
// Unplayed rounds do not reduce a sum, so {250, 0, -1} stays 250.
INSTANTIATE_TEST_SUITE_P(
    Rules, HighestScoreTest,
    testing::Values(
        HighestCase{"LongDriveTop", POINTS_TYPE::YARDS, true, ChallengeScoringModes::TopScore, {250, 0, -1}, 250},
        HighestCase{"LongDriveTwiceOb", POINTS_TYPE::YARDS, true, ChallengeScoringModes::TopScore, {0, 0, -1}, 0},
        HighestCase{"LongDriveNoShot", POINTS_TYPE::YARDS, true, ChallengeScoringModes::TopScore, {-1, -1, -1}, 0},
        HighestCase{"LongDriveSum", POINTS_TYPE::YARDS, true, ChallengeScoringModes::Cumulative, {250, 0, -1}, 250},
        HighestCase{"SumNoShot", POINTS_TYPE::YARDS, true, ChallengeScoringModes::Cumulative, {-1, -1, -1}, -1},
        HighestCase{"PinTop", POINTS_TYPE::INCHES, false, ChallengeScoringModes::TopScore, {12.3f, 8.1f, -1}, 8.1f},
        HighestCase{"PinHoled", POINTS_TYPE::INCHES, false, ChallengeScoringModes::TopScore, {0, 3, -1}, 3},
        HighestCase{"PointsAlwaysSum", POINTS_TYPE::POINTS, true, ChallengeScoringModes::TopScore, {100, 25, 0}, 125}),
    [](const testing::TestParamInfo<HighestCase>& info) { return std::string(info.param.name); });

// In ascending order the marker -1 would sort ahead of real distances if it were compared as a
// number, so empty slots need their own rule.
TEST(CGameScoreCardTests, AscendingRankingPutsEmptySlotsLast)
{
    CGameScoreCard card = Card({"ANN", "BOB"}, {{12.3f, -1}, {8.1f, 4.0f}}, POINTS_TYPE::INCHES);
    card.CreateFinalResultsByScore(false, POINTS_TYPE::INCHES, ChallengeScoringModes::TopScore);
    std::vector<float> order;
    for (int place = 1; place <= 4; ++place)
    {
        // Places start at 1 and count entries, not players: two players with two rounds give four
        // places.
        order.push_back(card.GetPlayerScoreAtLeaderboardPlace(place));
    }
    EXPECT_EQ(order, (std::vector<float>{4.0f, 8.1f, 12.3f, -1.0f}));
    EXPECT_EQ(RankedIndices(card), (std::vector<int>{1, 0}));
}

// One row of the ranking table. The expected order lists player indices, best first.
struct RankingCase
{
    const char* name;
    std::vector<std::string> names;
    std::vector<std::vector<float>> scores;
    POINTS_TYPE type;
    bool descending;
    ChallengeScoringModes mode;
    std::vector<int> expectedPlayers;
};

class RankingTest : public testing::TestWithParam<RankingCase>
{
};

TEST_P(RankingTest, RanksPlayersByIdentity)
{
    const RankingCase& c = GetParam();
    CGameScoreCard card = Card(c.names, c.scores, c.type);
    card.CreateFinalResultsByScore(c.descending, c.type, c.mode);
    EXPECT_EQ(RankedIndices(card), c.expectedPlayers);
}

// Ties keep the order of entry in both directions: bests of 200, 210 and 210 rank as 1, 2, 0.
// Scores that differ by 0.00001 count as equal, so 12.30001 stays ahead of 12.3 although lower is
// better. Totals tie in the same way, as 3 + 2 and 1 + 4 are both 5. With points, 50 + 50 + 25 =
// 125 beats a single 100 even in TopScore mode.
INSTANTIATE_TEST_SUITE_P(
    Rules, RankingTest,
    testing::Values(
        RankingCase{"LongDriveBestShot", {"A", "B", "C"}, {{200, 0, 0}, {150, 260, 0}, {0, 0, 0}}, POINTS_TYPE::YARDS,
                    true, ChallengeScoringModes::TopScore, {1, 0, 2}},
        RankingCase{"LongDriveCumulative", {"A", "B"}, {{250, 250, 0}, {260, 0, 0}}, POINTS_TYPE::YARDS, true,
                    ChallengeScoringModes::Cumulative, {0, 1}},
        RankingCase{"PointsRankByTotalInTopScoreMode", {"A", "B"}, {{100, 0, 0}, {50, 50, 25}}, POINTS_TYPE::POINTS,
                    true, ChallengeScoringModes::TopScore, {1, 0}},
        RankingCase{"DescendingTieKeepsEntryOrder", {"A", "B", "C"}, {{200, 0}, {210, 0}, {210, 0}},
                    POINTS_TYPE::YARDS, true, ChallengeScoringModes::TopScore, {1, 2, 0}},
        RankingCase{"AscendingTieKeepsEntryOrder", {"A", "B", "C", "D"}, {{9, 9}, {5, 9}, {5, 9}, {5, 9}},
                    POINTS_TYPE::INCHES, false, ChallengeScoringModes::TopScore, {1, 2, 3, 0}},
        RankingCase{"WithinFourDecimalsIsATie", {"A", "B"}, {{12.30001f}, {12.3f}}, POINTS_TYPE::INCHES, false,
                    ChallengeScoringModes::TopScore, {0, 1}},
        RankingCase{"AscendingCumulativeTie", {"A", "B"}, {{3, 2}, {1, 4}}, POINTS_TYPE::INCHES, false,
                    ChallengeScoringModes::Cumulative, {0, 1}},
        RankingCase{"SameNameTopScore", {"SAM", "SAM", "ANN"}, {{100, 0}, {300, 0}, {200, 0}}, POINTS_TYPE::YARDS,
                    true, ChallengeScoringModes::TopScore, {1, 2, 0}},
        RankingCase{"SameNameTotals", {"SAM", "ANN", "SAM"}, {{25, 0}, {50, 0}, {100, 100}}, POINTS_TYPE::POINTS,
                    true, ChallengeScoringModes::Cumulative, {2, 1, 0}}),
    [](const testing::TestParamInfo<RankingCase>& info) { return std::string(info.param.name); });

// A lookup by name would give both players the same best score. By index, player 1 ranks first
// with 300 and player 0 second with 100.
TEST(CGameScoreCardTests, SameNamePlayersKeepTheirOwnScores)
{
    CGameScoreCard card = Card({"SAM", "SAM"}, {{100, 0}, {300, 0}});
    card.CreateFinalResultsByScore(true, POINTS_TYPE::YARDS, ChallengeScoringModes::TopScore);
    ASSERT_EQ(card.RankedPlayers().size(), 2u);
    EXPECT_EQ(card.GetHighestScoreByPlayer(card.RankedPlayers()[0].Index(), ChallengeScoringModes::TopScore), 300);
    EXPECT_EQ(card.GetHighestScoreByPlayer(card.RankedPlayers()[1].Index(), ChallengeScoringModes::TopScore), 100);
}

TEST(CGameScoreCardTests, PlaceQueriesOutsideTheRanking)
{
    CGameScoreCard card = Card({"ANN"}, {{200, -1, -1}});
    // Before a ranking exists, place 1 is not an error: each query answers with its own empty
    // value.
    EXPECT_EQ(card.GetPlayerNameByWinningRank(1), "");
    EXPECT_EQ(card.GetPlayerNameAtLeaderboardPlace(1), std::nullopt);
    EXPECT_EQ(card.GetPlayerScoreAtLeaderboardPlace(1), -1.0f);
    EXPECT_EQ(card.GetDateAtLeaderboardPlace(1), "InvalidEntry");

    // From here on, the winning rank counts players (one), while the leaderboard place counts
    // entries (three).
    card.CreateFinalResultsByScore(true, POINTS_TYPE::YARDS, ChallengeScoringModes::TopScore);
    EXPECT_EQ(card.GetPlayerNameByWinningRank(0), "value of 0 OutOfBounds");
    EXPECT_EQ(card.GetPlayerNameAtLeaderboardPlace(0), "value of 0 OutOfBounds");
    EXPECT_EQ(card.GetPlayerNameByWinningRank(1), "ANN");
    // One player, three entries: a place past the players is out of bounds, not a read past the end.
    EXPECT_EQ(card.GetPlayerNameByWinningRank(2), "OutOfBounds");
    // Place 3 is an unplayed round, yet it still carries the name of the player it belongs to.
    EXPECT_EQ(card.GetPlayerNameAtLeaderboardPlace(3), "ANN");
    EXPECT_EQ(card.GetPlayerNameAtLeaderboardPlace(4), "OutOfBounds");
    EXPECT_EQ(card.GetPlayerScoreAtLeaderboardPlace(1), 200.0f);
    EXPECT_EQ(card.GetDateAtLeaderboardPlace(2), "InvalidEntry");
    // Past the last entry the score is -1, the same value an unplayed slot gives, so the score
    // alone cannot tell the two apart.
    EXPECT_EQ(card.GetPlayerScoreAtLeaderboardPlace(4), -1.0f);
}

TEST(CGameScoreCardTests, ResetDropsEventPlayersAndTheRanking)
{
    CGameScoreCard card = Card({"ANN"}, {{200, -1, -1}});
    // The player has to be added before the score, because a score for an unknown player index is
    // ignored.
    card.AddNewPlayer(Player(1, "EVE"));
    card.AddTrackSheetScore(0, 1, 150.0f);
    EXPECT_EQ(card.GetTrackSheetScores(1), std::vector<float>{150.0f});
    card.CreateFinalResultsByScore(true, POINTS_TYPE::YARDS, ChallengeScoringModes::TopScore);
    EXPECT_EQ(RankedIndices(card), (std::vector<int>{0, 1}));

    card.ResetLeaderboard();
    // Three entries remain, one for each round of the player given to SetUp; the added player's
    // slots are gone.
    EXPECT_EQ(card.PlayerScores().size(), 3u);
    EXPECT_FALSE(card.SortedPlayerScores().has_value());
    // Even without sorted scores, RankedPlayers still lists the player from SetUp.
    EXPECT_EQ(RankedIndices(card), (std::vector<int>{0}));
    EXPECT_EQ(card.SortDirection(), SORT_DIRECTION::DESCENDING);
}

// The unit setting lives in a shared instance, so it is switched back after each test to keep
// metric units out of later ones.
class ScoreFormatTest : public testing::Test
{
  protected:
    void TearDown() override { app::UnitsConverter::Instance().SetIsMetricsEnabled(false); }
};

// INCHES scores are held in yards and shown as feet and inches, with the inches cut off rather
// than rounded: 2.99 yards is 8.97 feet, or 8 feet 11.64 inches, shown as 8'11". STROKES have no
// text at all, with or without units.
TEST_F(ScoreFormatTest, FormatsEachPointsType)
{
    app::UnitsConverter::Instance().SetIsMetricsEnabled(false);
    EXPECT_EQ(CGameScoreCard::GetFormattedScore(2.99f, POINTS_TYPE::INCHES), "8'11\"");
    EXPECT_EQ(CGameScoreCard::GetFormattedScore(0.5f, POINTS_TYPE::INCHES), "1'6\"");
    EXPECT_EQ(CGameScoreCard::GetFormattedScore(1.75f, POINTS_TYPE::INCHES), "5'3\"");
    EXPECT_EQ(CGameScoreCard::GetFormattedScore(250.0f, POINTS_TYPE::YARDS), "250");
    EXPECT_EQ(CGameScoreCard::GetFormattedScore(125.0f, POINTS_TYPE::POINTS), "125");
    EXPECT_EQ(CGameScoreCard::GetFormattedScore(3.0f, POINTS_TYPE::STROKES), "");
    EXPECT_EQ(CGameScoreCard::GetFormattedScoreWithUnits(3.0f, POINTS_TYPE::STROKES), "");
    EXPECT_EQ(CGameScoreCard::GetFormattedScoreWithUnits(250.0f, POINTS_TYPE::YARDS),
              "250 " + app::UnitsConverter::CurrentDistanceUnitsShort());
    // The foot and inch marks already act as the unit, so nothing is appended.
    EXPECT_EQ(CGameScoreCard::GetFormattedScoreWithUnits(1.75f, POINTS_TYPE::INCHES), "5'3\"");

    app::UnitsConverter::Instance().SetIsMetricsEnabled(true);
    // 5 yards * 0.9144 = 4.572 metres. Comparing four characters leaves open what follows the
    // second decimal.
    EXPECT_EQ(CGameScoreCard::GetFormattedScore(5.0f, POINTS_TYPE::INCHES).substr(0, 4), "4.57");
}

} // namespace
} // namespace games::challenges
