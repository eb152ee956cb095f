/*
 * Checks how a challenge record turns its shot scores into one best score, and which game rules
 * belong to which challenge sub type. The best score is covered by a table of cases run through
 * one parameterised test. A separate test pins down that asking for a target practice score
 * changes the record itself, so the order of calls on one record matters.
 */
#include "data/ChallengeRecords.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace
{

using data::ChallengeHistoryData;
using data::ChallengeScoringModes;
using simulation::GAME_RULES_TYPE;

constexpr int kClosestToPin = 101;
constexpr int kLongestDrive = 102;
constexpr int kTargetPractice = 103;

// One row of the table: the inputs for a record and the best score it must give.
struct BestScoreCase
{
    std::string name;
    int subType;
    ChallengeScoringModes mode;
    std::vector<float> scores;
    float expected;

    // Lets GoogleTest print the case name in its messages instead of the raw bytes of the struct.
    friend void PrintTo(const BestScoreCase& c, std::ostream* os) { *os << c.name; }
};

// Empty, but TEST_P needs a fixture class that carries the parameter type.
class BestScoreTest : public testing::TestWithParam<BestScoreCase>
{
};

TEST_P(BestScoreTest, FollowsTheScoringModeOfTheChallenge)
{
    const BestScoreCase& c = GetParam();
    ChallengeHistoryData record;
    record.AllShotScores = c.scores;
    record.ScoringMode = c.mode;
    EXPECT_FLOAT_EQ(record.GetBestScore(c.subType), c.expected);
}

// Sums leave out negative scores: 3 and 5 give 8 without the -1, and 4.5 and 3 give 7.5 without
// the -2. The smallest-value rule does not, so -1 beats 4.5. The lambda turns each case name into
// the test name, so names must be unique and hold only characters GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(
    Modes, BestScoreTest,
    testing::Values(BestScoreCase{"TargetPracticeSumsNonNegative", kTargetPractice, ChallengeScoringModes::TopScore,
                                  {3.0f, -1.0f, 5.0f}, 8.0f},
                    BestScoreCase{"CumulativeClosestToPinSums", kClosestToPin, ChallengeScoringModes::Cumulative,
                                  {4.5f, -2.0f, 3.0f}, 7.5f},
                    BestScoreCase{"LongestDriveTakesLargest", kLongestDrive, ChallengeScoringModes::TopScore,
                                  {210.0f, 0.0f, 230.0f}, 230.0f},
                    BestScoreCase{"ClosestToPinTakesSmallest", kClosestToPin, ChallengeScoringModes::TopScore,
                                  {4.5f, 2.25f, 3.0f}, 2.25f},
                    BestScoreCase{"ClosestToPinCountsNegatives", kClosestToPin, ChallengeScoringModes::TopScore,
                                  {4.5f, -1.0f}, -1.0f},
                    BestScoreCase{"OtherSubTypeGivesZero", 104, ChallengeScoringModes::TopScore, {7.0f}, 0.0f},
                    BestScoreCase{"EmptyTopScoreGivesZero", kClosestToPin, ChallengeScoringModes::TopScore, {}, 0.0f},
                    BestScoreCase{"EmptyCumulativeGivesZero", kLongestDrive, ChallengeScoringModes::Cumulative, {},
                                  0.0f}),
    [](const testing::TestParamInfo<BestScoreCase>& info) { return info.param.name; });

TEST(ChallengeRecordsTest, TargetPracticeLeavesTheRecordCumulative)
{
    ChallengeHistoryData record;
    // With these scores a sum gives 8 and a maximum gives 5, so the last check can tell the two
    // modes apart.
    record.AllShotScores = {3.0f, -1.0f, 5.0f};
    (void)record.GetBestScore(kTargetPractice);
    EXPECT_EQ(record.ScoringMode, ChallengeScoringModes::Cumulative);
    // A later top-score question on the same record now sums as well.
    EXPECT_FLOAT_EQ(record.GetBestScore(kLongestDrive), 8.0f);
}

TEST(ChallengeRecordsTest, GameRuleTypeMatchesOnlyItsSubType)
{
    struct Case
    {
        int subType;
        GAME_RULES_TYPE matching;
    };
    const Case cases[] = {{kClosestToPin, GAME_RULES_TYPE::ClosestToPin},
                          {kLongestDrive, GAME_RULES_TYPE::LongDrive},
                          {kTargetPractice, GAME_RULES_TYPE::Bullseye}};
    const GAME_RULES_TYPE all[] = {GAME_RULES_TYPE::ClosestToPin, GAME_RULES_TYPE::LongDrive,
                                   GAME_RULES_TYPE::Bullseye, GAME_RULES_TYPE::Practice, GAME_RULES_TYPE::None};
    // Each of the three sub types is tried with all five rules, and exactly one rule may match.
    for (const Case& c : cases)
    {
        for (const GAME_RULES_TYPE rules : all)
        {
            data::ChallengeTopScore entry;
            entry.GameRulesType = rules;
            EXPECT_EQ(entry.IsEqualGameRuleType(c.subType), rules == c.matching) << c.subType;
        }
    }
    for (const GAME_RULES_TYPE rules : all)
    {
        data::ChallengeTopScore entry;
        entry.GameRulesType = rules;
        // 104 and 100 lie just outside the known sub types and match no rule, not even None.
        EXPECT_FALSE(entry.IsEqualGameRuleType(104));
        EXPECT_FALSE(entry.IsEqualGameRuleType(100));
    }
}

} // namespace
