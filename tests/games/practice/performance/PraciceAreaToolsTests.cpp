/*
 * Checks how practice activities and their shots are condensed into performance rows. Each table
 * entry pairs a list of sub-activities with the rows expected from them; the fixture turns the
 * list into linked data entries, and one parameterized test compares the result row by row, order
 * included. Separate tests cover the text form of a row and how the game type is read from the
 * additional data. Data entries outlive the test that made them, so the fixture clears them after
 * each case.
 */
#include "data/Activity.h"
#include "data/Shot.h"
#include "engine/math/Rounding.h"
#include "games/practice/performance/PraciceAreaTools.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using games::practice::PerformanceData;
using games::practice::PraciceAreaTools;
using games::practice::PracticeAreaFieldType;
using games::practice::PracticeAreaGameType;

// In a raw string the backslashes stay in the text, so this holds escaped quotes, unlike the plain
// JSON in the game type test at the end. Both forms have to be understood.
constexpr const char* kGreens = R"({\"GameType\":\"PracticeGreens\"})";
// Greens is the fallback game type, so only the fairway cases prove that the escaped text is
// really read: if it were not, their rows would come out as greens.
constexpr const char* kFairways = R"({\"GameType\":\"Fairways\"})";

// The members are filled by position in the table, so {"PW", true, true} is a deleted hit and
// {"PW", false} is a miss that still counts.
struct ShotSpec
{
    std::string club;
    bool hit = false;
    bool deleted = false;
};

struct SubActivitySpec
{
    // Becomes the activity's sub type: 201 is Easy1, 204 is Med1 and 209 is Hard3. The table also
    // uses 210 and 101 as values that are no field.
    int field = 201;
    // Equal minimum and maximum mean one fixed target; a real range such as 100 to 200 marks a
    // randomizer sub-activity.
    float min = 0.0f;
    float max = 0.0f;
    float distanceToTarget = 0.0f;
    std::string additionalData;
    std::vector<ShotSpec> shots;
};

// Misses are not listed, because the test works them out as shots minus hits.
struct RowSpec
{
    PracticeAreaFieldType field;
    PracticeAreaGameType gameType;
    float min;
    float max;
    int shots;
    int hits;
    int accuracyPercent;
};

struct GroupingCase
{
    // Used as the suffix of the generated test name, so it must be unique and hold only letters,
    // digits or underscores.
    const char* name;
    std::vector<SubActivitySpec> activities;
    std::vector<RowSpec> rows;
};

// Puts all hits before the misses: 2 hits and 1 miss give hit, hit, miss, all with the same club.
std::vector<ShotSpec> Shots(const char* club, int hits, int misses)
{
    std::vector<ShotSpec> shots;
    for (int i = 0; i < hits + misses; ++i)
        shots.push_back({club, i < hits});
    return shots;
}

class PraciceAreaToolsTest : public ::testing::TestWithParam<GroupingCase>
{
  protected:
    // Ids start again at 1 in each fixture object, so entries left from one case would share ids
    // with those of the next.
    void TearDown() override { data::DataEntry::ClearInstances(); }

    // Activities and shots draw ids from one counter: an activity with id 1 and three shots uses 1
    // to 4, and the next activity gets 5. Only the activities are returned.
    std::vector<std::shared_ptr<data::Activity>> Build(const std::vector<SubActivitySpec>& specs)
    {
        std::vector<std::shared_ptr<data::Activity>> activities;
        for (const auto& spec : specs)
        {
            auto activity = data::DataEntry::Create<data::Activity>(_nextId++);
            activity->TypeId = 101;
            activity->SubTypeId = spec.field;
            activity->MinTargetDistance = spec.min;
            activity->MaxTargetDistance = spec.max;
            activity->DistanceToTarget = spec.distanceToTarget;
            activity->AdditionalData = spec.additionalData;
            for (const auto& shotSpec : spec.shots)
            {
                auto shot = data::DataEntry::Create<data::Shot>(_nextId++);
                shot->ClubName = shotSpec.club;
                shot->ChallengeScoreDetail = shotSpec.hit ? 1 : 0;
                shot->IsDeleted = shotSpec.deleted;
                // The code under test receives only activities, so this link is what lets it find
                // the shots. It is set for deleted shots too, which leaves their filtering to that
                // code.
                shot->SetActivity(activity);
            }
            activities.push_back(activity);
        }
        return activities;
    }

  private:
    int _nextId = 1;
};

// Rows are compared by position, so a case fails when the right rows come in the wrong order.
TEST_P(PraciceAreaToolsTest, RowsFollowTheWayTheTargetsWerePlayed)
{
    const GroupingCase& c = GetParam();
    const std::vector<PerformanceData> rows = PraciceAreaTools::GetPerformanceDatas(Build(c.activities));
    // Stops the test on a different row count, since the loop indexes both lists with the same
    // number.
    ASSERT_EQ(rows.size(), c.rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        SCOPED_TRACE("row " + std::to_string(i) + ": " + rows[i].ToString());
        const RowSpec& expected = c.rows[i];
        EXPECT_EQ(rows[i].FieldType, expected.field);
        EXPECT_EQ(rows[i].GameType, expected.gameType);
        EXPECT_FLOAT_EQ(rows[i].MinDistance, expected.min);
        EXPECT_FLOAT_EQ(rows[i].MaxDistance, expected.max);
        // Must be fatal, because the next line dereferences the optional list.
        ASSERT_TRUE(rows[i].Shots.has_value());
        EXPECT_EQ(static_cast<int>(rows[i].Shots->size()), expected.shots);
        EXPECT_EQ(rows[i].Hits, expected.hits);
        EXPECT_EQ(rows[i].Misses, expected.shots - expected.hits);
        // Comparing whole percentages avoids exact fractions in the table: 2 of 3 is 66.67 and
        // becomes 67.
        EXPECT_EQ(engine::rounding::RoundHalfEvenToInt(rows[i].Accuracy * 100.0f), expected.accuracyPercent);
    }
}

using F = PracticeAreaFieldType;
using G = PracticeAreaGameType;

// Inputs read as field, minimum, maximum, distance to target, additional data and shots; expected
// rows as field, game type, minimum, maximum, shots, hits and percent. When sub-activities merge,
// the row keeps the distances of the first: 150.4 and 150.9 give one row at 150.4 with 1 hit of 2,
// or 50 percent. The lambda at the end names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Grouping, PraciceAreaToolsTest,
    ::testing::Values(
        // 7 iron 2 of 3, driver 0 of 2 on one fixed green, then a fairway (1 of 1): three rows in play order.
        GroupingCase{"ClubsThenFairway",
                     {{201, 150, 150, 150, kGreens, Shots("7 Iron", 2, 1)},
                      {201, 150, 150, 150, kGreens, Shots("Driver", 0, 2)},
                      {204, 180, 180, 180, kFairways, Shots("Driver", 1, 0)}},
                     {{F::Easy1, G::PracticeGreens, 150, 150, 3, 2, 67},
                      {F::Easy1, G::PracticeGreens, 150, 150, 2, 0, 0},
                      {F::Med1, G::Fairways, 180, 180, 1, 1, 100}}},
        // The whole-yard parts of 150.4 and 150.9 are both 150.
        GroupingCase{"FractionOfAYardIsCutOff",
                     {{203, 150.4f, 150.4f, 150.4f, kGreens, Shots("7 Iron", 1, 0)},
                      {203, 150.9f, 150.9f, 150.9f, kGreens, Shots("7 Iron", 0, 1)}},
                     {{F::Easy3, G::PracticeGreens, 150.4f, 150.4f, 2, 1, 50}}},
        // Different whole yards with the same club are separate rows.
        GroupingCase{
            "DistancesSplitAClub",
            {{203, 150, 150, 150, kGreens, Shots("7 Iron", 1, 0)},
             {203, 151, 151, 151, kGreens, Shots("7 Iron", 1, 0)}},
            {{F::Easy3, G::PracticeGreens, 150, 150, 1, 1, 100}, {F::Easy3, G::PracticeGreens, 151, 151, 1, 1, 100}}},
        // A randomizer sub-activity gives one row whatever the clubs.
        GroupingCase{"RandomizerIsOneRowPerField",
                     {{205,
                       100,
                       200,
                       140,
                       kGreens,
                       {{"7 Iron", true}, {"Driver", false}, {"PW", true}, {"7 Iron", false}, {"9 Iron", false}}}},
                     {{F::Med2, G::PracticeGreens, 100, 200, 5, 2, 40}}},
        // Standard rows come before randomizer rows, whatever the play order.
        GroupingCase{
            "StandardRowsFirst",
            {{209, 50, 90, 70, kGreens, Shots("PW", 1, 1)}, {201, 120, 120, 120, kGreens, Shots("PW", 0, 1)}},
            {{F::Easy1, G::PracticeGreens, 120, 120, 1, 0, 0}, {F::Hard3, G::PracticeGreens, 50, 90, 2, 1, 50}}},
        // Deleted shots count nowhere; a sub-activity left without shots gives no row.
        GroupingCase{"DeletedShotsAndEmptyGroups",
                     {{201, 150, 150, 150, kGreens, {{"PW", true, true}, {"PW", false}}},
                      {202, 150, 150, 150, kGreens, {{"PW", true, true}}}},
                     {{F::Easy1, G::PracticeGreens, 150, 150, 1, 0, 0}}},
        // No additional data: grouped under "Empty", reported as greens; kept apart from real greens.
        GroupingCase{
            "WithoutAdditionalData",
            {{206, 100, 100, 100, "", Shots("PW", 1, 0)}, {206, 100, 100, 100, kGreens, Shots("PW", 1, 0)}},
            {{F::Med3, G::PracticeGreens, 100, 100, 1, 1, 100}, {F::Med3, G::PracticeGreens, 100, 100, 1, 1, 100}}},
        // A sub type that is no field is left out.
        GroupingCase{
            "UnknownFieldIsLeftOut",
            {{210, 100, 100, 100, kGreens, Shots("PW", 1, 0)}, {101, 100, 100, 100, kGreens, Shots("PW", 1, 0)}},
            {}},
        // Fields are listed in field order within a game type, not in play order.
        GroupingCase{"FieldOrderWithinAGameType",
                     {{208, 160, 160, 160, kFairways, Shots("Driver", 1, 0)},
                      {202, 160, 160, 160, kFairways, Shots("Driver", 0, 1)}},
                     {{F::Easy2, G::Fairways, 160, 160, 1, 0, 0}, {F::Hard2, G::Fairways, 160, 160, 1, 1, 100}}}),
    [](const ::testing::TestParamInfo<GroupingCase>& info) { return std::string(info.param.name); });

// Whole distances print without decimals, so 150.0 reads 150 while 150.5 keeps its fraction. A
// missing shot list prints nothing after SHOTS, which keeps it apart from a count of 0.
TEST(PerformanceDataTest, TextFormNamesTheFieldAndLeavesTheCountEmptyWithoutShots)
{
    PerformanceData row;
    row.FieldType = PracticeAreaFieldType::Med1;
    row.MinDistance = 150.0f;
    row.MaxDistance = 150.5f;
    EXPECT_EQ(row.ToString(),
              "TARGET:Med1, MIN DISTANCE:150, MAX DISTANCE:150.5, SHOTS:, HITS:0, MISSES:0, ACCURACY:0");
    // Creates three default entries; the text needs only their number, not their contents.
    row.Shots.emplace(3);
    row.Hits = 2;
    row.Misses = 1;
    // Deliberately not 2 of 3, so the expected 0.5 shows that the text prints the stored accuracy
    // instead of working it out again.
    row.Accuracy = 0.5f;
    EXPECT_EQ(row.ToString(),
              "TARGET:Med1, MIN DISTANCE:150, MAX DISTANCE:150.5, SHOTS:3, HITS:2, MISSES:1, ACCURACY:0.5");
}

// An empty game type, JSON without that key and text that is not JSON at all must each end as
// greens without raising an error.
TEST(PraciceAreaToolsGameTypeTest, GameTypeComesFromTheJsonAndDefaultsToGreens)
{
    const PraciceAreaTools::ShotList none;
    // The second argument is a field index counted from zero, not the sub type number: 8 gives
    // Hard3, which is sub type 209.
    EXPECT_EQ(PraciceAreaTools::GetPerformance(none, 0, R"({"GameType":"Fairways"})").GameType, G::Fairways);
    EXPECT_EQ(PraciceAreaTools::GetPerformance(none, 0, R"({"GameType":""})").GameType, G::PracticeGreens);
    EXPECT_EQ(PraciceAreaTools::GetPerformance(none, 0, R"({"Other":1})").GameType, G::PracticeGreens);
    EXPECT_EQ(PraciceAreaTools::GetPerformance(none, 0, "Empty").GameType, G::PracticeGreens);
    // No shots: no division by zero.
    EXPECT_EQ(PraciceAreaTools::GetPerformance(none, 8, "Empty").Accuracy, 0.0f);
    EXPECT_EQ(PraciceAreaTools::GetPerformance(none, 8, "Empty").FieldType, F::Hard3);
}

} // namespace
