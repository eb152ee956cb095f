/*
 * Runs the history, results and report queries of DatabaseManager against one fixed set of
 * activities and shots. SetUp signs in as account-1 and writes the rows; each test then queries
 * them and compares ids, counts and values with that data. Main activities have group id 0, and
 * their sub-activities carry the main's id as group id, which is how the queries reach shots
 * stored one level down. Many queries take the account from the current sign-in, so several tests
 * sign out at the end and expect empty results. The expected numbers depend on the order in which
 * SetUp creates its shots.
 */
#include "app/threading/ThreadingUtilities.h"
#include "data/Activity.h"
#include "data/ActivityReportData.h"
#include "data/DatabaseManager.h"
#include "data/HistoryActivityData.h"
#include "data/StoredDataFixture.h"
#include "data/mapper/StringParsing.h"
#include "data/web/WebServiceRequestTypesExtentions.h"
#include "engine/core/Engine.h"
#include "engine/core/ManualClock.h"
#include "games/improvement/GameImprovementResults.h"
#include "games/practice/performance/PerformanceData.h"
#include "simulation/flight/TFlightData.h"

#include <gtest/gtest.h>

namespace data
{
namespace
{

using QueryType = DatabaseManager::QueryType;
using Rules = simulation::GAME_RULES_TYPE;
using games::SwingTypes;
using test::ActivityRow;
using test::ShotRow;

/// Two accounts' games of every kind:
/// - 10: Skills Assessment main (own shots: one of the account without club name, one of
///   another account) with targets 11, 12 and the deleted target 13;
/// - 20: a practice, with a deleted shot;
/// - 30 and 40: Bag Mapping mains with clubs 31, 32 and 41, 40 without an intended gap;
/// - 50: Wedge Matrix main with sub-activities 51 to 53;
/// - 60 and 61: two challenges with the same start and end;
/// - 70: a practice area with greens and (another account's) fairways.
class HistoryQueryTests : public test::StoredDataFixture
{
  protected:
    void SetUp() override
    {
        StoredDataFixture::SetUp();
        SignIn(1, "account-1");
        // Takes a single-digit day, because the leading zero is part of the text: day(5,
        // "09:00:00") gives "2026-03-05 09:00:00".
        const auto day = [](int d, const char* time) { return "2026-03-0" + std::to_string(d) + " " + time; };
        const auto activity = [&](std::int32_t id, std::int32_t type, std::int32_t sub, std::int32_t group, int d,
                                  const char* start, const char* end)
        {
            ActivityRow row;
            row.id = id;
            row.typeId = type;
            row.subTypeId = sub;
            row.groupId = group;
            row.startTime = day(d, start);
            row.endTime = day(d, end);
            return row;
        };
        // Shot ids count up from 100 in the order of the shot() calls, and the tests name them
        // directly. A new call in the middle would shift every later id, so add new shots at the
        // end or update the expected ids.
        int nextShot = 100;
        const auto shot = [&](std::int32_t activityId, std::string club)
        {
            ShotRow row;
            row.id = nextShot++;
            row.activityId = activityId;
            row.clubName = std::move(club);
            row.time = TimeAt(row.id);
            return row;
        };

        Add(activity(10, 103, 101, 0, 5, "09:00:00", "09:40:00"));
        // Group id 10 ties this target to the main activity above. The distances 100 and 150 let
        // the tests tell the two live targets apart.
        ActivityRow target = activity(11, 103, 201, 10, 5, "09:10:00", "09:20:00");
        target.distanceToTarget = 100.0f;
        Add(target);
        target = activity(12, 103, 201, 10, 5, "09:20:00", "09:30:00");
        target.distanceToTarget = 150.0f;
        Add(target);
        target = activity(13, 103, 201, 10, 5, "09:30:00", "09:35:00");
        target.isDeleted = true;
        Add(target);
        // This shot hangs on the main activity itself, not on a target. It has only a club type
        // id, which the history list must show in place of the empty name.
        ShotRow own = shot(10, "");
        own.clubTypeId = "PW";
        Add(own); // 100
        // Sits on the same activity as shot 100 but belongs to the other account, so only a filter
        // on the shot's owner can keep it out.
        ShotRow foreign = shot(10, "FOREIGN");
        foreign.morvaneId = "account-2";
        foreign.userId = 2;
        Add(foreign); // 101
        // The offsets 3 and -4 give a distance to the pin of exactly 5, and their different signs
        // show up a swapped axis.
        ShotRow aimed = shot(11, "7 IRON");
        aimed.xOffset = 3.0f;
        aimed.yOffset = -4.0f;
        Add(aimed);              // 102
        Add(shot(11, "7 IRON")); // 103
        Add(shot(12, "6 IRON")); // 104
        // The shot is not deleted although its target is. The flight records of item 10 still
        // include it, while the Skills Assessment result drops it along with its target.
        Add(shot(13, "6 IRON")); // 105

        Add(activity(20, 101, 101, 0, 6, "08:00:00", "08:10:00"));
        Add(shot(20, "DRIVER")); // 106
        ShotRow deleted = shot(20, "3 WOOD");
        deleted.isDeleted = true;
        Add(deleted); // 107

        ActivityRow bagMapping = activity(30, 103, 102, 0, 7, "10:00:00", "10:30:00");
        // The tolerance is stored as text here and as a number in activity 40, so both forms must
        // be readable.
        bagMapping.additionalData = R"({\"IntendedGap\":12.5,\"GapTolerance\":\"2.5\"})";
        Add(bagMapping);
        Add(activity(31, 103, 202, 30, 7, "10:00:00", "10:10:00"));
        Add(activity(32, 103, 202, 30, 7, "10:10:00", "10:20:00"));
        // All four position values differ, so mixing up total with carry, or x with y, fails the
        // Bag Mapping test.
        ShotRow placed = shot(31, "9 IRON");
        placed.totalPosX = 1.0f;
        placed.totalPosY = 140.0f;
        placed.carryPosX = 0.5f;
        placed.carryPosY = 130.0f;
        Add(placed);             // 108
        Add(shot(32, "8 IRON")); // 109
        Add(shot(32, "8 IRON")); // 110
        ActivityRow noGap = activity(40, 103, 102, 0, 7, "11:00:00", "11:30:00");
        noGap.additionalData = R"({\"GapTolerance\":3})";
        Add(noGap);
        Add(activity(41, 103, 202, 40, 7, "11:00:00", "11:10:00"));
        Add(shot(41, "9 IRON")); // 111

        Add(activity(50, 103, 103, 0, 8, "09:00:00", "09:30:00"));
        ActivityRow half = activity(51, 103, 203, 50, 8, "09:00:00", "09:10:00");
        half.additionalData = R"({\"WMSwingType\":\"Half\"})";
        Add(half);
        // The swing name is present but empty, which is the case that has to read as a quarter
        // swing.
        ActivityRow unnamed = activity(52, 103, 203, 50, 8, "09:10:00", "09:20:00");
        unnamed.additionalData = R"({\"WMSwingType\":\"\"})";
        Add(unnamed);
        ActivityRow full = activity(53, 103, 203, 50, 8, "09:20:00", "09:30:00");
        full.additionalData = R"({\"WMSwingType\":\"Full\"})";
        Add(full);
        // Sub-activity 51 holds two clubs, and each of those clubs appears again in another
        // sub-activity. The matrix must therefore group by club across sub-activities and not make
        // one point per sub-activity.
        Add(shot(51, "56 WEDGE")); // 112
        Add(shot(51, "56 WEDGE")); // 113
        Add(shot(51, "PW"));       // 114
        Add(shot(52, "56 WEDGE")); // 115
        Add(shot(53, "PW"));       // 116

        Add(activity(60, 102, 101, 0, 9, "12:00:00", "12:20:00"));
        Add(activity(61, 102, 102, 0, 9, "12:00:00", "12:20:00"));
        Add(shot(60, "DRIVER")); // 117
        Add(shot(61, "DRIVER")); // 118

        Add(activity(70, 101, 101, 0, 4, "07:00:00", "07:30:00"));
        ActivityRow greens = activity(71, 101, 201, 70, 4, "07:00:00", "07:10:00");
        greens.additionalData = R"({\"GameType\":\"PracticeGreens\"})";
        Add(greens);
        // Has no additional data and so names no game type; the practice area queries must still
        // count it.
        Add(activity(72, 101, 201, 70, 4, "07:10:00", "07:20:00"));
        ActivityRow fairways = activity(73, 101, 201, 70, 4, "07:20:00", "07:30:00");
        fairways.additionalData = R"({\"GameType\":\"Fairways\"})";
        Add(fairways);
        Add(shot(71, "DRIVER")); // 119
        Add(shot(72, "DRIVER")); // 120
        // Unlike shot 101, only morvaneId names the other account here, so leaving this shot out
        // has to rest on that field.
        ShotRow otherFairway = shot(73, "DRIVER");
        otherFairway.morvaneId = "account-2";
        Add(otherFairway); // 121
    }

    static engine::DateTime At(const std::string& text) { return StringParsing::ParseDateTime(text); }
};

// ---- History list ------------------------------------------------------------------------------

TEST_F(HistoryQueryTests, GameImprovementsFoldTheirSubActivitiesWithTheAccountsClubsOnly)
{
    const std::vector<HistoryActivityData> history =
        DatabaseManager::GetHistoryActivityDataByUser("account-1", QueryType::GameImprovements);
    std::vector<std::int32_t> ids;
    for (const HistoryActivityData& item : history)
        ids.push_back(item.MainActivityId);
    // Activities 40 and 30 share a day, so their order depends on the start time, 11:00 before
    // 10:00.
    EXPECT_EQ(ids, (std::vector<std::int32_t>{50, 40, 30, 10})) << "newest first, each main activity once";

    const HistoryActivityData& skills = history.back();
    EXPECT_EQ(skills.ActivityType, Rules::SkillsAssessment);
    EXPECT_EQ(skills.StartTime, At("2026-03-05 09:00:00")) << "the main activity's own times, not a target's";
    EXPECT_EQ(skills.EndTime, At("2026-03-05 09:40:00"));
    // Sorted before comparing, so the test does not depend on the order of the clubs. Shots 102
    // and 103 both used the 7 IRON, yet the name appears once.
    std::vector<std::string> clubs = skills.ClubsUsed();
    std::sort(clubs.begin(), clubs.end());
    EXPECT_EQ(clubs, (std::vector<std::string>{"6 IRON", "7 IRON", "PW"}))
        << "the club type id stands in for an empty club name; another account's club stays out";
    EXPECT_EQ(history.front().ActivityType, Rules::WedgeMatrix);
    EXPECT_EQ(history[1].ActivityType, Rules::BagMapping);
}

TEST_F(HistoryQueryTests, HistoryListOfEachTabAndItsEdges)
{
    const std::vector<HistoryActivityData> practices =
        DatabaseManager::GetHistoryActivityDataByUser("account-1", QueryType::Practices);
    ASSERT_EQ(practices.size(), 2u);
    EXPECT_EQ(practices[0].MainActivityId, 20);
    EXPECT_EQ(practices[0].ClubsUsed(), std::vector<std::string>{"DRIVER"}) << "the deleted shot's club stays out";
    EXPECT_EQ(practices[1].MainActivityId, 70);
    EXPECT_EQ(DatabaseManager::GetHistoryActivityDataByUser("account-1", QueryType::Challenges).size(), 2u);

    // An account without rows and an empty account name both give an empty list, not an error.
    EXPECT_TRUE(DatabaseManager::GetHistoryActivityDataByUser("account-9", QueryType::Practices).empty());
    EXPECT_TRUE(DatabaseManager::GetHistoryActivityDataByUser("", QueryType::Practices).empty());
    // A try block is used instead of EXPECT_THROW because the message is checked too. An exception
    // of another type would leave the test body and fail it.
    try
    {
        (void)DatabaseManager::GetHistoryActivityDataByUser("account-1", static_cast<QueryType>(3));
        ADD_FAILURE() << "query type 3 must be refused";
    }
    catch (const NotSupportedException& error)
    {
        EXPECT_STREQ(error.what(), "History query type 3 is not supported");
    }
}

TEST_F(HistoryQueryTests, TabConditionsSelectTheirKindsOfActivityWithBoundIds)
{
    const auto count = [](QueryType type)
    {
        // Runs the condition as part of a real statement, which checks that its text and its
        // parameters fit together. Only main activities are counted, through group id 0, and shots
        // play no part.
        const DatabaseManager::SqlCondition condition = DatabaseManager::HistoryQueryTypeToSqlCondition(type);
        EXPECT_EQ(condition.Text.find_first_of("0123456789"), std::string::npos) << "ids are bound, not written in";
        const auto rows = DatabaseManager::TryExecuteQuery<std::int64_t>(
            "SELECT count(*) AS n FROM Activity WHERE groupId = 0 AND " + condition.Text + ";", condition.Params,
            [](const DbRow& row) { return row.GetInt64("n"); });
        // Returns -1 when the query yields no row, so a failed statement cannot pass for a count
        // of zero.
        return rows.Rows.empty() ? -1 : rows.Rows.front();
    };
    EXPECT_EQ(count(QueryType::Practices), 2);
    EXPECT_EQ(count(QueryType::Challenges), 2);
    EXPECT_EQ(count(QueryType::GameImprovements), 4);
    EXPECT_THROW((void)DatabaseManager::HistoryQueryTypeToSqlCondition(static_cast<QueryType>(3)),
                 NotSupportedException);
}

TEST_F(HistoryQueryTests, TheWorkerFormsDeliverResultsAndErrorsOnTheMainThread)
{
    // The engine must exist before the frame that delivers the callbacks. The lambdas write to
    // these locals by reference, so both the join and the frame have to happen before the test
    // returns.
    engine::Engine engine(std::make_unique<engine::ManualClock>());
    std::size_t items = 0;
    std::size_t flights = 0;
    std::string error;
    DatabaseManager::GetHistoryActivityDataByUserAsync(
        "account-1", QueryType::Practices, [&](std::vector<HistoryActivityData> result) { items = result.size(); },
        [](std::exception_ptr) { ADD_FAILURE(); });
    // An unsupported type must arrive through the error callback; the call itself must not throw
    // at its caller.
    DatabaseManager::GetHistoryActivityDataByUserAsync(
        "account-1", static_cast<QueryType>(7), [](std::vector<HistoryActivityData>) { ADD_FAILURE(); },
        [&](std::exception_ptr failure)
        {
            try
            {
                std::rethrow_exception(failure);
            }
            catch (const std::exception& e)
            {
                error = e.what();
            }
        });
    DatabaseManager::GetHistoryShotsAsFlightDataAsync(
        20, [&](std::vector<simulation::TFlightData> result) { flights = result.size(); },
        [](std::exception_ptr) { ADD_FAILURE(); });
    // Joining first makes sure the workers have finished, and the frame then delivers their
    // callbacks. With the two swapped, the frame could run before a result is ready and the values
    // below would still be at their start.
    app::ThreadingUtilities::JoinAll();
    engine.Frame();
    EXPECT_EQ(items, 2u);
    // Activity 20 has shots 106 and 107, and the deleted 107 is not counted.
    EXPECT_EQ(flights, 1u);
    EXPECT_EQ(error, "History query type 7 is not supported");
}

// ---- One history item --------------------------------------------------------------------------

TEST_F(HistoryQueryTests, FlightRecordsOfAnItemAreTheAccountsShotsMainActivityFirst)
{
    std::vector<std::int32_t> ids;
    for (const simulation::TFlightData& flight : DatabaseManager::GetHistoryShotsAsFlightData(10))
        ids.push_back(flight.esnShotId);
    // Shot 100 of the main activity comes first, then the shots of targets 11, 12 and 13.
    EXPECT_EQ(ids, (std::vector<std::int32_t>{100, 102, 103, 104, 105})) << "another account's shot 101 stays out";

    ids.clear();
    for (const simulation::TFlightData& flight : DatabaseManager::GetHistoryShotsAsFlightData(20))
        ids.push_back(flight.esnShotId);
    EXPECT_EQ(ids, std::vector<std::int32_t>{106});

    // These calls take no account argument, so signing out alone must empty them although the rows
    // are still there.
    SignOut();
    EXPECT_TRUE(DatabaseManager::GetHistoryShotsAsFlightData(10).empty());
    EXPECT_FALSE(DatabaseManager::QueryExistsSubActivity(10));
}

TEST_F(HistoryQueryTests, SubActivitiesHoldingTheAccountsShotsAndThePracticeAreaGames)
{
    EXPECT_TRUE(DatabaseManager::QueryExistsSubActivity(70));
    EXPECT_FALSE(DatabaseManager::QueryExistsSubActivity(20));
    std::vector<std::int32_t> ids;
    for (const std::shared_ptr<Activity>& sub : DatabaseManager::GetSubactivitiesForParentActivity(70))
        ids.push_back(sub->Id);
    // Sub-activity 73 is missing because its only shot, 121, belongs to the other account.
    EXPECT_EQ(ids, (std::vector<std::int32_t>{71, 72}));
    // The returned pointer must be the same object that the instance registry holds for id 71, not
    // a copy.
    EXPECT_EQ(DatabaseManager::GetSubactivitiesForParentActivity(70).front(), DataEntry::FindInstance<Activity>(71));

    // Both flags start at the opposite of the expected value, so a call that failed to write one
    // of them would be noticed.
    bool greens = false;
    bool fairways = true;
    DatabaseManager::CheckPracticeAreaGameTypes(70, greens, fairways);
    EXPECT_TRUE(greens);
    EXPECT_FALSE(fairways) << "the fairways target holds only another account's shots";

    // The performance rows count the account's own shots of each sub-activity: the greens' two.
    int shots = 0;
    int misses = 0;
    for (const games::practice::PerformanceData& row : DatabaseManager::GetPracticeAreaPerformanceForParentActivity(70))
    {
        EXPECT_EQ(row.GameType, games::practice::PracticeAreaGameType::PracticeGreens) << row.ToString();
        // Shots can be unset on a row, and such a row adds nothing to the sum.
        shots += row.Shots ? static_cast<int>(row.Shots->size()) : 0;
        misses += row.Misses;
    }
    // The two are shot 119 of sub-activity 71 and shot 120 of 72. The check inside the loop shows
    // that 72, which names no game type, is reported as greens.
    EXPECT_EQ(shots, 2);
    EXPECT_EQ(misses, 2);

    // The activity is fetched while signed in and kept, so the empty result after signing out
    // comes from the account check and not from a missing activity.
    const std::shared_ptr<Activity> practice = DataEntry::GetInstance<Activity>(20);
    ASSERT_EQ(DatabaseManager::GetActivityShots(*practice).size(), 1u);
    SignOut();
    EXPECT_TRUE(DatabaseManager::GetActivityShots(*practice).empty());
    EXPECT_TRUE(DatabaseManager::GetSubactivitiesForParentActivity(70).empty());
    EXPECT_TRUE(DatabaseManager::GetPracticeAreaPerformanceForParentActivity(70).empty());
}

// ---- Game-improvement results ------------------------------------------------------------------

TEST_F(HistoryQueryTests, SkillsAssessmentLeavesADeletedTargetOut)
{
    const engine::DateTime start = At("2026-03-05 09:00:00");
    const games::SAGameData game = DatabaseManager::GetHistorySkillAssessments(10, start);
    EXPECT_EQ(game.GameStartTime, start);
    // Targets 11 and 12 remain, and 13 is marked deleted. Shot 100 on the main activity belongs to
    // no target, so it does not appear in the counts below.
    ASSERT_EQ(game.Targets.size(), 2u);
    EXPECT_EQ(game.Targets[0].Distance, 100.0f);
    EXPECT_EQ(game.Targets[1].Distance, 150.0f);
    ASSERT_EQ(game.Targets[0].Shots().size(), 2u);
    EXPECT_EQ(game.Targets[1].Shots().size(), 1u);
    const games::SkillAssessmentShotData& aimed = *game.Targets[0].Shots()[0];
    // The square root of 3 squared plus 4 squared is 5. The next two values are the stored
    // offsets, whose signs must survive.
    EXPECT_FLOAT_EQ(aimed.DistanceToPin(), 5.0f);
    EXPECT_EQ(aimed.LeftRightDistance(), 3.0f);
    EXPECT_EQ(aimed.ShortLongDistance(), -4.0f);
    ASSERT_NE(aimed.ShotFlightData(), nullptr);
    EXPECT_EQ(aimed.ShotFlightData()->esnShotId, 102);
}

TEST_F(HistoryQueryTests, BagMappingReadsItsPointsAndTheGapOfTheMainActivity)
{
    const games::BagMappingGameData game = DatabaseManager::GetHistoryBagMapping(30, At("2026-03-07 10:00:00"));
    // Both settings come from the main activity's additional data, and the tolerance is converted
    // from the text "2.5".
    EXPECT_FLOAT_EQ(game.IntendedGap, 12.5f);
    EXPECT_FLOAT_EQ(game.GapTolerance, 2.5f);
    ASSERT_EQ(game.Points.size(), 2u);
    ASSERT_EQ(game.Points[0].Shots().size(), 1u);
    EXPECT_EQ(game.Points[1].Shots().size(), 2u);
    const games::BagMappingShotData& placed = *game.Points[0].Shots()[0];
    EXPECT_EQ(placed.TotalBallPosition().x, 1.0f);
    EXPECT_EQ(placed.TotalBallPosition().y, 140.0f);
    EXPECT_EQ(placed.CarryBallPosition().x, 0.5f);
    EXPECT_EQ(placed.CarryBallPosition().y, 130.0f);

    const games::BagMappingGameData noGap = DatabaseManager::GetHistoryBagMapping(40, At("2026-03-07 11:00:00"));
    // A missing gap reads as 0 and does not stop the tolerance beside it from being read.
    EXPECT_EQ(noGap.IntendedGap, 0.0f);
    EXPECT_EQ(noGap.GapTolerance, 3.0f);
    EXPECT_EQ(noGap.Points.size(), 1u);
}

TEST_F(HistoryQueryTests, WedgeMatrixFilesEachClubsShotsBySwing)
{
    const games::WedgeMatrixGameData game = DatabaseManager::GetHistoryWedgeMatrix(50, At("2026-03-08 09:00:00"));
    // There are two points for three sub-activities. The 56 WEDGE collects shots 112 and 113 as
    // half swings and 115 as a quarter swing, while the PW collects 114 as a half swing and 116 as
    // a full one.
    ASSERT_EQ(game.Points.size(), 2u);
    const games::WedgeMatrixPointSetup& wedge = game.Points[0];
    const games::WedgeMatrixPointSetup& pitching = game.Points[1];
    EXPECT_EQ(wedge.SwingTypeList, (std::vector<SwingTypes>{SwingTypes::Half, SwingTypes::OneQuarter}))
        << "an empty swing name reads as a quarter swing";
    EXPECT_EQ(wedge.GetShots(SwingTypes::Half).size(), 2u);
    EXPECT_EQ(wedge.GetShots(SwingTypes::OneQuarter).size(), 1u);
    EXPECT_EQ(pitching.SwingTypeList, (std::vector<SwingTypes>{SwingTypes::Half, SwingTypes::Full}));
    EXPECT_EQ(pitching.GetShots(SwingTypes::Full).front()->esnShotId, 116);
}

TEST_F(HistoryQueryTests, WedgeMatrixKeepsSameNamedClubsOfDifferentBrandsApart)
{
    // Gives one of the two half-swing wedge shots a brand before the query runs. Shots 112 and 115
    // stay together without a brand, and 113 moves to a point of its own.
    Exec("UPDATE Shot SET clubBrand = 'Acme' WHERE id = 113;");
    const games::WedgeMatrixGameData game = DatabaseManager::GetHistoryWedgeMatrix(50, At("2026-03-08 09:00:00"));
    ASSERT_EQ(game.Points.size(), 3u) << "the branded wedge is a club of its own";
    EXPECT_EQ(game.Points[0].GetShots(SwingTypes::Half).size(), 1u);
    EXPECT_EQ(game.Points[0].GetShots(SwingTypes::OneQuarter).size(), 1u);
    EXPECT_EQ(game.Points[1].ClubInfo.ClubBrand, std::optional<std::string>("Acme"));
    EXPECT_EQ(game.Points[1].GetShots(SwingTypes::Half).front()->esnShotId, 113);
    // The PW is now third, which follows the first shot of each club: 112, 113, then 114.
    EXPECT_EQ(game.Points[2].ClubInfo.ClubName, std::optional<std::string>("PW"));
}

// ---- Statistics reports ------------------------------------------------------------------------

TEST_F(HistoryQueryTests, ReportsGiveOnePointPerDistinctTimeOfTheAccountsMainActivities)
{
    const std::vector<DataPoint> challenges = DatabaseManager::GetReportForChallenge();
    ASSERT_EQ(challenges.size(), 1u) << "two challenges with the same times make one point";
    EXPECT_EQ(challenges[0].Start, At("2026-03-09 12:00:00"));
    // A main activity counts here only through a shot stored on itself. That leaves out 30, 40, 50
    // and 70, whose shots all belong to sub-activities.
    EXPECT_EQ(DatabaseManager::GetReportForPractice().size(), 1u) << "the practice area's main holds no own shot";
    // Practice 20, challenges 60/61, and the Skills Assessment main with its own shot.
    EXPECT_EQ(DatabaseManager::GetReportForAll().size(), 3u);

    const DataSummary practice = DatabaseManager::GetActivitiesReportForPractice();
    EXPECT_EQ(practice.Count, 1);
    // Time is in seconds: practice 20 runs from 08:00 to 08:10, which is 600.
    EXPECT_EQ(practice.Time, 600.0f);
    // The two challenges share their times, so 12:00 to 12:20 counts once as 1200 and not twice as
    // 2400. The 40 minutes of the Skills Assessment are not part of this sum either.
    const DataSummary challenge = DatabaseManager::GetActivitiesReportForNonPractice();
    EXPECT_EQ(challenge.Count, 1);
    EXPECT_EQ(challenge.Time, 1200.0f);

    // A value outside the known reports is refused with an exception, not answered with an empty
    // summary.
    EXPECT_THROW((void)DatabaseManager::GetActivitiesReport(static_cast<DatabaseManager::ActivitiesReportQuery>(5)),
                 NotSupportedException);
    // Without an account the reports come back empty or with a count of zero, and no exception is
    // expected.
    SignOut();
    EXPECT_TRUE(DatabaseManager::GetReportForAll().empty());
    EXPECT_EQ(DatabaseManager::GetActivitiesReportForPractice().Count, 0);
}

} // namespace
} // namespace data
