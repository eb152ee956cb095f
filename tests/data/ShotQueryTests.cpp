/*
 * Checks how stored shots are read back: the shots that a shot score is based on, the top scores
 * of challenges, and the history, leaderboard and mode flag of one activity. A test adds rows,
 * among them near misses that differ from the wanted ones in a single column, and calls the static
 * queries of DatabaseManager. The challenge queries depend on the signed-in account, so SignIn
 * comes first; without one, top scores come from a list in memory and the other results are empty.
 * The asynchronous queries read on a worker and hand their result over when the test runs an
 * engine frame.
 */
#include "app/threading/ThreadingUtilities.h"
#include "data/ChallengeRecords.h"
#include "data/DatabaseManager.h"
#include "data/Shot.h"
#include "data/StoredDataFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/ManualClock.h"
#include "engine/format/Culture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace data
{
namespace
{

using Aggregate = DatabaseManager::QueryAggregateFunc;
using Rules = simulation::GAME_RULES_TYPE;
using test::ActivityRow;
using test::ShotRow;

// These sub type ids are stored in an activity's subTypeId and passed to the queries to choose the
// challenge. Guest entries are added by game rule instead, yet are found under the same numbers.
constexpr std::int32_t kClosestToPin = 101;
constexpr std::int32_t kLongDrive = 102;
constexpr std::int32_t kTargetPractice = 103;

// Adds builders for the rows these tests use most. Fields a builder leaves alone keep the defaults
// of the row types, so a test sets only the columns that decide its case.
class ShotQueryTests : public test::StoredDataFixture
{
  protected:
    // Keeps the order of the entries, so comparing one vector checks values, number and order
    // together.
    static std::vector<float> Scores(const std::vector<ChallengeTopScore>& entries)
    {
        std::vector<float> scores;
        for (const ChallengeTopScore& entry : entries)
            scores.push_back(entry.Score);
        return scores;
    }

    // Only builds the row; the caller still has to Add it. The end time is the same by default, so
    // a test about the order of equal scores passes its own.
    static ActivityRow Challenge(std::int32_t id, std::int32_t subType, std::string endTime = "2026-03-01 10:30:00")
    {
        ActivityRow activity;
        activity.id = id;
        // The same for every challenge built here; the queries tell them apart by subTypeId.
        activity.typeId = 102;
        activity.subTypeId = subType;
        activity.endTime = std::move(endTime);
        return activity;
    }

    static ShotRow Scored(std::int32_t id, std::int32_t activityId, float score)
    {
        ShotRow shot;
        shot.id = id;
        shot.activityId = activityId;
        shot.score = score;
        // The time follows from the id, so a higher id is a later shot unless a test overwrites
        // the time.
        shot.time = TimeAt(id);
        return shot;
    }
};

// ---- Shot-score base ---------------------------------------------------------------------------

TEST_F(ShotQueryTests, ShotScoreBaseTakesTheNewestHundredCountedShotsLongestFirst)
{
    // Activity 1 counts, activity 2 is handed to the query as the current one to leave out, and
    // activity 3 has its own switch turned off.
    ActivityRow counted{.id = 1};
    ActivityRow current{.id = 2};
    ActivityRow excluded{.id = 3, .includedShotScore = false};
    Add(counted);
    Add(current);
    Add(excluded);
    // 150 counted shots; the distances do not follow the time, so both orders matter.
    for (int i = 1; i <= 150; ++i)
        Add(ShotRow{.id = i, .activityId = 1, .time = TimeAt(i), .total = static_cast<float>((i * 37) % 150)});
    // Shots that never count: another user, another club, deleted, shot not counted, the current
    // activity, an activity not counted. All newer than the counted ones.
    Add(ShotRow{.id = 201, .activityId = 1, .userId = 2, .time = TimeAt(1000), .total = 999});
    Add(ShotRow{.id = 202, .activityId = 1, .clubTypeId = "7I", .time = TimeAt(1000), .total = 999});
    Add(ShotRow{.id = 203, .activityId = 1, .time = TimeAt(1000), .total = 999, .isDeleted = true});
    Add(ShotRow{.id = 204, .activityId = 1, .time = TimeAt(1000), .total = 999, .includedShotScore = false});
    Add(ShotRow{.id = 205, .activityId = 2, .time = TimeAt(1000), .total = 999});
    Add(ShotRow{.id = 206, .activityId = 3, .time = TimeAt(1000), .total = 999});

    // The totals jump about: shot 1 has 37, shot 4 has 148, shot 5 has 185 - 150 = 35. As 37 and
    // 150 share no factor, all 150 totals differ and the order by length is unambiguous. The
    // unwanted rows have 999 and would come first if one slipped in.
    const std::vector<std::shared_ptr<Shot>> shots = DatabaseManager::GetShotsCalculateShotScore(1, "DR", "2");
    ASSERT_EQ(shots.size(), 100u);
    std::vector<std::int32_t> ids;
    for (const std::shared_ptr<Shot>& shot : shots)
        ids.push_back(shot->Id);
    // The cut to 100 goes by time, before the sort by length: ids 51 to 150 remain. A cut by
    // length would have kept shot 4 with its 148.
    EXPECT_EQ(*std::min_element(ids.begin(), ids.end()), 51) << "the 100 newest by shot time";
    EXPECT_EQ(*std::max_element(ids.begin(), ids.end()), 150);
    EXPECT_TRUE(std::is_sorted(shots.begin(), shots.end(), [](const auto& a, const auto& b)
                               { return a->TotalDistance > b->TotalDistance; }));
    EXPECT_EQ(shots.front(), DataEntry::FindInstance<Shot>(shots.front()->Id)) << "records of the identity map";

    // The activity id is text: an empty one leaves no activity out.
    EXPECT_EQ(DatabaseManager::GetShotsCalculateShotScore(1, "DR", "").size(), 100u);
    EXPECT_TRUE(DatabaseManager::GetShotsCalculateShotScore(1, "PW", "2").empty());
}

TEST_F(ShotQueryTests, ShotScoreBaseOnAWorkerArrivesOnTheMainThread)
{
    engine::Engine engine(std::make_unique<engine::ManualClock>());
    Add(ActivityRow{.id = 1});
    Add(ShotRow{.id = 1, .activityId = 1, .total = 150});
    Add(ShotRow{.id = 2, .activityId = 1, .total = 250});
    // The callback captures these by reference, so they have to live until the frame below has run
    // it.
    std::vector<std::int32_t> ids;
    std::thread::id resultThread;
    // The result arrives as Shot values, not as shared records of the identity map, so the test
    // compares ids instead of pointers.
    DatabaseManager::GetShotsCalculateShotScoreAsync(
        1, "DR", "9",
        [&](std::vector<Shot> shots)
        {
            resultThread = std::this_thread::get_id();
            for (const Shot& shot : shots)
                ids.push_back(shot.Id);
        },
        [](std::exception_ptr) { ADD_FAILURE() << "the query failed"; });
    // JoinAll waits for the worker to finish, so that the following frame finds a result to
    // deliver. Without it the frame could come too early and ids would stay empty.
    app::ThreadingUtilities::JoinAll();
    engine.Frame();
    // Longest first, as in the direct query: 250 before 150.
    EXPECT_EQ(ids, (std::vector<std::int32_t>{2, 1}));
    EXPECT_EQ(resultThread, std::this_thread::get_id());
    // Missing callbacks are refused in the call itself, on the caller's thread, before there is a
    // result to deliver.
    EXPECT_THROW(DatabaseManager::GetShotsCalculateShotScoreAsync(1, "DR", "9", {}, {}), app::ArgumentNullException);
}

// ---- Challenge top scores ----------------------------------------------------------------------

TEST_F(ShotQueryTests, LongDriveTopScoresRoundCarryAndRollLikeTheDisplay)
{
    const std::shared_ptr<User> user = SignIn(1, "account-1");
    Add(Challenge(1, kLongDrive));
    Add(Challenge(2, kLongDrive));
    // The stored score is 1, yet the expected result is 210: for this sub type the number comes
    // from carry and roll, each rounded before they are added.
    Add(ShotRow{.id = 1, .activityId = 1, .carry = 200.5f, .roll = 10.5f, .score = 1});
    // Halves to even: 2.5 and 3.5 count 2 + 4, where halves away from zero would give 7.
    Add(ShotRow{.id = 2, .activityId = 2, .carry = 2.5f, .roll = 3.5f, .score = 1});

    EXPECT_EQ(Scores(DatabaseManager::GetChallengeTopScores(kLongDrive, 8, Aggregate::MAX,
                                                            ChallengeScoringModes::TopScore, false)),
              (std::vector<float>{210.0f, 6.0f})) << "200.5 + 10.5 count 200 + 10";

    // The rows stay in yards; the user's setting is applied when the query runs, so the same shot
    // now gives another number.
    user->Settings().IsMetricDistancesEnabled = true;
    // 200.5 yd = 183.34 m, 10.5 yd = 9.60 m: 183 + 10.
    const std::vector<ChallengeTopScore> metric =
        DatabaseManager::GetChallengeTopScores(kLongDrive, 1, Aggregate::MAX, ChallengeScoringModes::TopScore, false);
    // This also fixes the order of the steps. Rounding before the conversion would give 200 yd =
    // 182.88 m and 10 yd = 9.14 m, so 183 + 9 = 192.
    EXPECT_EQ(Scores(metric), std::vector<float>{193.0f});

    // The history of the same shot shows the same number.
    EXPECT_EQ(DatabaseManager::GetChallengeHistory(1, kLongDrive).AllShotScores, std::vector<float>{193.0f});
}

TEST_F(ShotQueryTests, TopScoresOnAWorkerArriveOnTheMainThread)
{
    engine::Engine engine(std::make_unique<engine::ManualClock>());
    SignIn(1, "account-1");
    Add(Challenge(1, kClosestToPin));
    Add(Scored(1, 1, 4.0f));
    std::vector<float> scores;
    std::thread::id resultThread;
    DatabaseManager::GetTopScoresAsync(
        kClosestToPin, 8, Aggregate::MIN, ChallengeScoringModes::TopScore, false,
        [&](std::vector<ScoreListObject> entries)
        {
            resultThread = std::this_thread::get_id();
            for (const ScoreListObject& entry : entries)
                scores.push_back(entry.highScore);
        });
    // Holds even if the worker is already done, because the callback waits for a frame and none
    // has run yet.
    EXPECT_TRUE(scores.empty()) << "the database is read on a worker";
    app::ThreadingUtilities::JoinAll();
    engine.Frame();
    // JoinAll and then one frame are enough to deliver the list; the callback runs on the test's
    // own thread.
    EXPECT_EQ(scores, std::vector<float>{4.0f});
    EXPECT_EQ(resultThread, std::this_thread::get_id());
    EXPECT_THROW(DatabaseManager::GetTopScoresAsync(kClosestToPin, 8, Aggregate::MIN, ChallengeScoringModes::TopScore,
                                                    false, {}),
                 app::ArgumentNullException);
}

TEST_F(ShotQueryTests, TopScoresAggregatePerActivityOfTheAccountAndOrderByScoreThenNewestEnd)
{
    SignIn(1, "account-1");
    Add(Challenge(1, kClosestToPin, "2026-03-01 11:00:00"));
    Add(Challenge(2, kClosestToPin, "2026-03-02 11:00:00"));
    Add(Challenge(3, kClosestToPin, "2026-03-03 11:00:00"));
    Add(Challenge(4, kLongDrive));
    // Activity 1 holds 4 and 6, activity 2 holds 5 and 5, activity 3 holds 10. The maxima are 6,
    // 5, 10 and the minima 4, 5, 10, while each sum is 10, so only the end time can order the
    // sums.
    Add(Scored(1, 1, 4.0f));
    Add(Scored(2, 1, 6.0f));
    Add(Scored(3, 2, 5.0f));
    Add(Scored(4, 2, 5.0f));
    Add(Scored(5, 3, 10.0f));
    Add(Scored(6, 3, 0.0f)); // score 0 never counts
    // Lies in the same activity as the valid 10, so the shot's own account id has to keep it out;
    // otherwise activity 3 would show a maximum of 50.
    ShotRow otherAccount = Scored(7, 3, 50.0f);
    otherAccount.morvaneId = "account-2";
    Add(otherAccount);
    // Belongs to the right account but names an event player, which keeps it out of these scores
    // as well.
    ShotRow eventShot = Scored(8, 3, 60.0f);
    eventShot.eventPlayer = "Guest Player";
    Add(eventShot);
    Add(Scored(9, 4, 70.0f)); // another sub type

    struct Case
    {
        Aggregate aggregate;
        bool ascending;
        int count;
        std::vector<float> scores;
        // Expected start times in the order of the entries; an empty list means that the case does
        // not check them.
        std::vector<std::string> dates;
    };
    // The last case asks for two entries and must get the best two, so the limit applies after the
    // sort.
    const std::vector<Case> cases = {
        {Aggregate::MAX, false, 8, {10.0f, 6.0f, 5.0f}, {}},
        {Aggregate::MIN, true, 8, {4.0f, 5.0f, 10.0f}, {}},
        // Equal sums: the newer end time first.
        {Aggregate::SUM, false, 8, {10.0f, 10.0f, 10.0f}, {"c", "b", "a"}},
        {Aggregate::MAX, false, 2, {10.0f, 6.0f}, {}},
    };
    // Date carries the start time, while equal scores are ordered by end time. One-letter start
    // times make each entry traceable: "c" is activity 3, which ended last.
    Exec("UPDATE Activity SET startTime = CASE id WHEN 1 THEN 'a' WHEN 2 THEN 'b' ELSE 'c' END;");
    for (const Case& c : cases)
    {
        const std::vector<ChallengeTopScore> entries = DatabaseManager::GetChallengeTopScores(
            kClosestToPin, c.count, c.aggregate, ChallengeScoringModes::TopScore, c.ascending);
        EXPECT_EQ(Scores(entries), c.scores) << static_cast<int>(c.aggregate);
        if (!c.dates.empty())
        {
            ASSERT_EQ(entries.size(), c.dates.size());
            for (std::size_t i = 0; i < entries.size(); ++i)
                EXPECT_EQ(entries[i].Date, c.dates[i]);
        }
    }
}

TEST_F(ShotQueryTests, CumulativeClosestToPinNeedsASingleGameMarkedCumulativeButTargetPracticeNever)
{
    SignIn(1, "account-1");
    ActivityRow cumulative = Challenge(1, kClosestToPin);
    // A raw string keeps its backslashes, so the stored text holds an escaped quote around each
    // word. The mode has to be recognised in this form, and in lower case too.
    cumulative.additionalData = R"({\"ScoringMode\":\"cumulative\"})";
    ActivityRow event = Challenge(2, kClosestToPin);
    event.additionalData = R"({\"ScoringMode\":\"Cumulative\"})";
    // Marked cumulative just like activity 1, so this flag is the one thing that keeps it out of
    // the cumulative list.
    event.gameModeFlag = 1;
    ActivityRow topScore = Challenge(3, kClosestToPin);
    topScore.additionalData = R"({\"ScoringMode\":\"TopScore\"})";
    for (const ActivityRow& activity : {cumulative, event, topScore})
        Add(activity);
    // Each score equals the id of its activity, so the expected lists below also name the
    // activities.
    Add(Scored(1, 1, 1.0f));
    Add(Scored(2, 2, 2.0f));
    Add(Scored(3, 3, 3.0f));
    Add(Challenge(4, kTargetPractice));
    Add(Challenge(5, kTargetPractice));
    // Neither target practice activity is given a scoring mode, and one of them now carries the
    // flag that excluded the event above.
    Exec("UPDATE Activity SET gameModeFlag = 1 WHERE id = 5;");
    Add(Scored(4, 4, 4.0f));
    Add(Scored(5, 5, 5.0f));

    EXPECT_EQ(Scores(DatabaseManager::GetChallengeTopScores(kClosestToPin, 8, Aggregate::SUM,
                                                            ChallengeScoringModes::Cumulative, false)),
              std::vector<float>{1.0f});
    // Asking for TopScore does not filter by mode: the activities marked cumulative are listed
    // too.
    EXPECT_EQ(Scores(DatabaseManager::GetChallengeTopScores(kClosestToPin, 8, Aggregate::SUM,
                                                            ChallengeScoringModes::TopScore, false)),
              (std::vector<float>{3.0f, 2.0f, 1.0f}));
    // Both appear, so for target practice neither the missing mode nor the flag leaves an activity
    // out.
    EXPECT_EQ(Scores(DatabaseManager::GetChallengeTopScores(kTargetPractice, 8, Aggregate::SUM,
                                                            ChallengeScoringModes::Cumulative, false)),
              (std::vector<float>{5.0f, 4.0f}));
}

TEST_F(ShotQueryTests, GuestTopScoresComeFromMemoryWithOneDateFormWhateverTheCulture)
{
    // The guest list lives for the process: these entries use scores no other test adds.
    const engine::Culture& previous = engine::Culture::Current();
    // German and US English write day and month in a different order, so a date stored as culture
    // text would not survive the switch below.
    ASSERT_TRUE(engine::Culture::SetCurrent("de-DE"));
    // The second argument comes back as DistanceToPin. It differs for each entry and so tells the
    // two scores of 9001 apart.
    DatabaseManager::AddGuestChallengeShot(9001.0f, 1.0f, Rules::LongDrive);
    DatabaseManager::AddGuestChallengeShot(9003.0f, 2.0f, Rules::LongDrive);
    DatabaseManager::AddGuestChallengeShot(9001.0f, 3.0f, Rules::LongDrive);
    DatabaseManager::AddGuestChallengeShot(9002.0f, 4.0f, Rules::ClosestToPin);
    ASSERT_TRUE(engine::Culture::SetCurrent("en-US"));

    // Drops guest entries that other tests left in the list, so the exact counts below hold in any
    // test order. The limit of 1000 is large to keep the query from cutting entries before this
    // filter.
    auto ours = [](std::vector<ChallengeTopScore> entries)
    {
        std::erase_if(entries, [](const ChallengeTopScore& e) { return e.Score < 9000.0f; });
        return entries;
    };
    const std::vector<ChallengeTopScore> descending = ours(DatabaseManager::GetChallengeTopScores(
        kLongDrive, 1000, Aggregate::MAX, ChallengeScoringModes::TopScore, false));
    ASSERT_EQ(descending.size(), 3u);
    EXPECT_EQ(Scores(descending), (std::vector<float>{9003.0f, 9001.0f, 9001.0f}));
    EXPECT_EQ(descending[1].DistanceToPin, 3.0f) << "after the reversal the later of two equal scores comes first";
    const std::vector<ChallengeTopScore> ascending = ours(DatabaseManager::GetChallengeTopScores(
        kLongDrive, 1000, Aggregate::MAX, ChallengeScoringModes::TopScore, true));
    // In ascending order equal scores stay in the order they were added, so the entry tagged 1
    // comes before the one tagged 3.
    EXPECT_EQ(ascending[0].DistanceToPin, 1.0f);
    // Guest entries are kept apart by challenge: none was added here for target practice or for
    // sub type 104, so both lists are empty.
    EXPECT_TRUE(ours(DatabaseManager::GetChallengeTopScores(kTargetPractice, 1000, Aggregate::MAX,
                                                            ChallengeScoringModes::TopScore, false))
                    .empty());
    EXPECT_TRUE(DatabaseManager::GetChallengeTopScores(104, 1000, Aggregate::MAX, ChallengeScoringModes::TopScore, false)
                    .empty());

    // Written under one culture, read under another: the date survives.
    const std::vector<ScoreListObject> lines =
        DatabaseManager::GetTopScores(kClosestToPin, 1000, Aggregate::MAX, ChallengeScoringModes::TopScore, true);
    const auto line = std::find_if(lines.begin(), lines.end(), [](const ScoreListObject& l) { return l.highScore == 9002.0f; });
    ASSERT_NE(line, lines.end());
    // Two minutes leave room for a slow run, while swapping day and month would as a rule move the
    // date by far more.
    EXPECT_LT(std::abs(line->date.SecondsSince(engine::DateTime::Now())), 120.0);
    EXPECT_EQ(line->distanceToPin, 4.0f);
    // The culture belongs to the whole process, so it is put back for the tests that follow.
    engine::Culture::SetCurrent(previous);
}

// ---- One stored challenge ----------------------------------------------------------------------

TEST_F(ShotQueryTests, ChallengeHistoryListsTheAccountsShotsInTimeOrderWithTheScoringMode)
{
    SignIn(1, "account-1");
    ActivityRow drive = Challenge(1, kLongDrive);
    drive.distanceToTarget = 250.0f;
    drive.additionalData = R"({\"ScoringMode\":\"Cumulative\"})";
    Add(drive);
    // A score of 0 stays in the history, although the top scores leave it out. It is shown as 0
    // despite the carry of 100, whereas shot 2, with a score of 5, shows its rounded distances.
    ShotRow zero = Scored(3, 1, 0.0f);
    zero.carry = 100.0f;
    ShotRow counted = Scored(2, 1, 5.0f);
    counted.carry = 2.5f;
    counted.roll = 3.5f;
    ShotRow other = Scored(4, 1, 9.0f);
    other.morvaneId = "account-2";
    Add(zero);
    Add(counted);
    Add(other);
    // Moves shot 3 before shot 2, whose time is TimeAt(2). An order by id would give {6, 0} and
    // fail the check below.
    Exec("UPDATE Shot SET time = ? WHERE id = 3;", {TimeAt(1)});

    const ChallengeHistoryData history = DatabaseManager::GetChallengeHistory(1, kLongDrive);
    EXPECT_EQ(history.AllShotScores, (std::vector<float>{0.0f, 6.0f})) << "by shot time; 2.5 + 3.5 count 2 + 4";
    EXPECT_EQ(history.DistanceToPin, 250.0f);
    EXPECT_EQ(history.ChallengeStartTime, "2026-03-01 10:00:00");
    EXPECT_EQ(history.ScoringMode, ChallengeScoringModes::Cumulative);

    ActivityRow target = Challenge(2, kTargetPractice);
    // Valid data that names no scoring mode; target practice is still expected to report
    // Cumulative.
    target.additionalData = R"({\"Other\":1})";
    Add(target);
    Add(Scored(5, 2, 7.0f));
    const ChallengeHistoryData targetHistory = DatabaseManager::GetChallengeHistory(2, kTargetPractice);
    EXPECT_EQ(targetHistory.AllShotScores, std::vector<float>{7.0f});
    EXPECT_EQ(targetHistory.ScoringMode, ChallengeScoringModes::Cumulative);

    SignOut();
    // The rows are still stored, but without an account there is none whose shots could be listed.
    EXPECT_TRUE(DatabaseManager::GetChallengeHistory(1, kLongDrive).AllShotScores.empty());
}

TEST_F(ShotQueryTests, AnUnknownScoringModeEndsTheReadKeepingTheScoresBefore)
{
    SignIn(1, "account-1");
    Add(Challenge(1, kClosestToPin));
    Add(Scored(1, 1, 3.0f));
    Add(Scored(2, 1, 4.0f));
    // The mode belongs to the activity, so both shots meet the same unknown value. The caller gets
    // a result with what was read so far, not an exception.
    Exec("UPDATE Activity SET additionalData = ? WHERE id = 1;", {std::string(R"({"ScoringMode":"Sideways"})")});
    const ChallengeHistoryData history = DatabaseManager::GetChallengeHistory(1, kClosestToPin);
    EXPECT_TRUE(history.AllShotScores.empty()) << "the first row already fails";
    // The mode that could not be read leaves the result at TopScore.
    EXPECT_EQ(history.ScoringMode, ChallengeScoringModes::TopScore);
}

TEST_F(ShotQueryTests, EventHistoryGroupsTheScoresPerPlayerInFirstSeenOrder)
{
    SignIn(1, "account-1");
    ActivityRow event = Challenge(1, kClosestToPin);
    event.eventName = "Club Night";
    event.gameModeFlag = 1;
    Add(event);
    const std::vector<std::pair<std::string, std::string>> players = {
        {"Sam", "R"}, {"Alex", "L"}, {"Sam", "R"}, {"Alex", "L"}};
    // Shot i + 1 scores i + 1 and the players alternate, so Sam gets 1 and 3, and Alex gets 2 and
    // 4.
    for (std::size_t i = 0; i < players.size(); ++i)
    {
        ShotRow shot = Scored(static_cast<std::int32_t>(i + 1), 1, static_cast<float>(i + 1));
        shot.eventPlayer = players[i].first;
        shot.dexterity = players[i].second;
        Add(shot);
    }
    const ChallengeHistoryEventData history = DatabaseManager::GetChallengeEventHistory(1, kClosestToPin);
    EXPECT_EQ(history.EventName, "Club Night");
    ASSERT_EQ(history.PlayersData.size(), 2u);
    const auto& sam = history.PlayersData.at("Sam");
    const auto& alex = history.PlayersData.at("Alex");
    // The index follows the first shot of each player, not the alphabet: Sam is 0 although Alex
    // sorts before him. It keeps the playing order for readers that look players up by name.
    EXPECT_EQ(sam.first.Index(), 0);
    EXPECT_EQ(alex.first.Index(), 1);
    EXPECT_FALSE(sam.first.IsLHanded());
    // Handedness comes from the dexterity stored with the shots: "L" for Alex, "R" for Sam.
    EXPECT_TRUE(alex.first.IsLHanded());
    EXPECT_TRUE(alex.first.IsGuest());
    EXPECT_EQ(sam.second, (std::vector<float>{1.0f, 3.0f}));
    EXPECT_EQ(alex.second, (std::vector<float>{2.0f, 4.0f}));
}

TEST_F(ShotQueryTests, LeaderboardNeedsThreeScoredShotsOfTheAccountAndTheModeFlagNeedsOne)
{
    SignIn(1, "account-1");
    ActivityRow two = Challenge(1, kClosestToPin);
    two.gameModeFlag = 2;
    Add(two);
    Add(Challenge(2, kClosestToPin));
    Add(Scored(1, 1, 0.0f));
    Add(Scored(2, 1, 3.0f));
    // Activity 1 has four shots, but this one has no score and the next belongs to another
    // account, so at most two count, one short of a leaderboard.
    Add(Scored(3, 1, -1.0f)); // no score
    ShotRow other = Scored(4, 1, 3.0f);
    other.morvaneId = "account-2";
    Add(other);
    // Exactly three scored shots, the smallest number that gives a leaderboard.
    for (int id = 5; id <= 7; ++id)
        Add(Scored(id, 2, 1.0f));

    EXPECT_FALSE(DatabaseManager::DoesChallengeHaveLeaderboard(1)) << "two scored shots of the account";
    EXPECT_TRUE(DatabaseManager::DoesChallengeHaveLeaderboard(2));
    // The flag can be read although the same activity has too few shots for a leaderboard; one
    // shot of the account is enough.
    EXPECT_EQ(DatabaseManager::GetActivityGameModeFlag(1), 2);

    SignIn(3, "account-3");
    // The stored flag is still 2; 0 is the answer for an account that has no shot in the activity,
    // and below also for a guest.
    EXPECT_EQ(DatabaseManager::GetActivityGameModeFlag(1), 0) << "no shot of this account";
    SignOut();
    EXPECT_FALSE(DatabaseManager::DoesChallengeHaveLeaderboard(2));
    EXPECT_EQ(DatabaseManager::GetActivityGameModeFlag(1), 0);
}

} // namespace
} // namespace data
