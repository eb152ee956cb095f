/*
 * Checks the leaderboard's rule functions through tables of cases: short names, event names that
 * may be started, finding this game's entry in the top eight, the aggregate and sort direction per
 * challenge, and the end board's ranks. The functions are called directly with plain values, with
 * no scene behind them. The end board cases run through a parameterised fixture that turns a board
 * into a short string, so that one comparison covers every row.
 */
#include "games/challenges/leaderboard/LeaderboardRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace games::challenges::leaderboard
{
namespace
{

using Aggregate = data::DatabaseManager::QueryAggregateFunc;
using Mode = data::ChallengeScoringModes;
using Rules = simulation::GAME_RULES_TYPE;

TEST(LeaderboardShortName, InitialsOfTwoPartsOrFirstAndLastLetter)
{
    struct Case
    {
        const char* name;
        const char* shortName;
    };
    // Doubled and trailing spaces make no empty part: "Red  Team" gives RT and "Tigers " is still
    // one word, Ts. A third part is ignored, a single letter is not doubled, and letters are taken
    // as whole UTF-8 characters, so the two-byte ë of "Zoë" stays intact.
    for (const Case& c : {Case{"Red Team", "RT"}, Case{"Tigers", "Ts"}, Case{"Anna Maria Lopez", "AM"},
                          Case{"Red  Team", "RT"}, Case{"Tigers ", "Ts"}, Case{"X", "X"}, Case{"Jörg", "Jg"},
                          Case{"Zoë", "Zë"}, Case{"Émile Zola", "ÉZ"}, Case{"", ""}})
        EXPECT_EQ(MakeShortName(c.name), c.shortName) << '"' << c.name << '"';
}

TEST(LeaderboardEventName, LatinUnusedNamesOnly)
{
    const std::vector<std::string> ranked{"Red Team", "Sam"};
    struct Case
    {
        const char* name;
        bool startable;
    };
    // The check against the ranked names is case-sensitive: "red team" may start although "Red
    // Team" is taken. A dot or space is accepted inside a name but not as its first character.
    for (const Case& c : {Case{"Tigers", true}, Case{"Dr. No 2", true}, Case{"red team", true}, Case{"Red Team", false},
                          Case{"Sam", false}, Case{"Иван", false}, Case{" Tigers", false}, Case{".Tigers", false},
                          Case{"", false}, Case{"Tig@rs", false}})
        EXPECT_EQ(IsEventNameStartable(c.name, ranked), c.startable) << '"' << c.name << '"';
}

TEST(LeaderboardTopEight, ThisGamesEntryWithinFourDecimalsAndTenSeconds)
{
    const engine::DateTime start = *engine::DateTime::Create(2026, 3, 1, 10, 0, 0);
    struct Case
    {
        float score;
        double secondsFromStart;
        bool isThisGame;
    };
    // Floats near 245 are about 0.000015 apart, so the offsets 0.00005 and 0.0002 both survive
    // rounding and fall on either side of the tolerance.
    for (const Case& c : {Case{245.0f, 9.0, true}, Case{245.0f, -9.0, true}, Case{245.0f, 11.0, false},
                          Case{245.0f, -11.0, false}, Case{245.00005f, 0.0, true}, Case{245.0002f, 0.0, false}})
        EXPECT_EQ(IsThisGamesEntry(c.score, start.AddSeconds(c.secondsFromStart), 245.0f, start), c.isThisGame)
            << c.score << " at " << c.secondsFromStart << " s";
    EXPECT_EQ(TopEightDateText(start), "3/1/2026");
}

TEST(LeaderboardTopEight, AggregateAndDirectionByTypeAndMode)
{
    EXPECT_EQ(TopEightAggregate(Rules::LongDrive, Mode::TopScore), Aggregate::MAX);
    EXPECT_EQ(TopEightAggregate(Rules::ClosestToPin, Mode::TopScore), Aggregate::MIN);
    EXPECT_EQ(TopEightAggregate(Rules::Bullseye, Mode::TopScore), Aggregate::SUM);
    EXPECT_EQ(TopEightAggregate(Rules::LongDrive, Mode::Cumulative), Aggregate::SUM);
    EXPECT_EQ(TopEightAggregate(Rules::ClosestToPin, Mode::Cumulative), Aggregate::SUM);
    EXPECT_TRUE(IsDescending(Rules::LongDrive));
    EXPECT_TRUE(IsDescending(Rules::Bullseye));
    // A smaller distance ranks higher here, which is also why its top score is a MIN.
    EXPECT_FALSE(IsDescending(Rules::ClosestToPin));
    EXPECT_EQ(ChallengeSubType(Rules::ClosestToPin), 101);
    EXPECT_EQ(ChallengeSubType(Rules::LongDrive), 102);
    EXPECT_EQ(ChallengeSubType(Rules::Bullseye), 103);
}

struct EndBoardCase
{
    const char* label;
    std::vector<float> scores;
    int rows;
    /// Per row: 'T' tie mark, 'C' cleared, else the rank digit.
    std::string shown;
    bool isDraw;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the label for a case
// instead of its raw bytes.
void PrintTo(const EndBoardCase& c, std::ostream* os) { *os << c.label; }

class LeaderboardEndBoard : public ::testing::TestWithParam<EndBoardCase>
{
};

TEST_P(LeaderboardEndBoard, RanksTiesAndDraw)
{
    const EndBoardCase& c = GetParam();
    const EndBoard board = MakeEndBoard(c.scores, c.rows);
    std::string shown;
    // Cleared is tested before the tie mark, so it wins if both are set. The digit is one
    // character, which limits the encoding to ranks up to 9.
    for (const EndBoardRow& row : board.rows)
        shown += row.cleared ? 'C' : row.tiedWithLeader ? 'T' : static_cast<char>('0' + row.rank);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(board.isDraw, c.isDraw);
}

// Two leaders use up two places, so the next row is 3 and not 2. A score of -1 clears its row.
INSTANTIATE_TEST_SUITE_P(
    Cases, LeaderboardEndBoard,
    ::testing::Values(EndBoardCase{"TwoLevelAtTheTop", {250.0f, 250.0f, 240.0f}, 3, "TT3", true},
                      EndBoardCase{"ClearWinner", {260.0f, 250.0f, 240.0f}, 3, "123", false},
                      // The ranking treats these as one level; the end view compares exactly.
                      EndBoardCase{"AlmostLevelStillNamesAWinner", {8.1f, 8.10004f}, 2, "12", false},
                      EndBoardCase{"ThreeLevel", {5.0f, 5.0f, 5.0f}, 3, "TTT", true},
                      EndBoardCase{"PlayerWithoutScore", {250.0f, -1.0f}, 2, "1C", false},
                      EndBoardCase{"FewerRowsThanPlayers", {250.0f, 250.0f, 240.0f}, 2, "TT", true},
                      EndBoardCase{"NoPlayers", {}, 3, "", false}),
    [](const ::testing::TestParamInfo<EndBoardCase>& info) { return std::string(info.param.label); });

} // namespace
} // namespace games::challenges::leaderboard
