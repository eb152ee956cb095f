// The shot and challenge reads of the database: the shot-score base, challenge top scores (stored
// and a guest's in memory), the scores of one stored challenge and its leaderboard checks.

#include "data/DatabaseManager.h"

#include "app/log/AppLog.h"
#include "data/Activity.h"
#include "data/ChallengeRecords.h"
#include "data/StoredDataReads.h"
#include "data/mapper/MapperErrors.h"
#include "data/mapper/StringParsing.h"
#include "data/mapper/TableAccess.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace data
{

namespace
{

// These widen or narrow the enum values once: `typeId` is bound as a 64-bit value, while the sub
// types are compared with the `std::int32_t` arguments below.
constexpr std::int64_t kChallengesTypeId = static_cast<std::int64_t>(Activity::Type::Challenges);
constexpr std::int32_t kLongestDrive = static_cast<std::int32_t>(Activity::ChallengesSubType::LongestDrive);
constexpr std::int32_t kTargetPractice = static_cast<std::int32_t>(Activity::ChallengesSubType::TargetPractice);

/// A guest's challenge scores, kept for the life of the process.
struct GuestScores
{
    // Held around each access to `entries`: `AddGuestChallengeShot` appends under it and
    // `GetChallengeTopScores` copies out under it.
    std::mutex lock;
    std::vector<ChallengeTopScore> entries;
};

// Built on the first call, which the language makes thread-safe for a local static. The reference
// gives readers and writers the same list and the same lock.
GuestScores& GuestChallengeTopScores()
{
    static GuestScores scores;
    return scores;
}

/// A long drive counts carry and roll in the user's unit, each rounded with halves to even
/// (the display rule), so a shot shows the same number on the leaderboard and in the history.
float LongDriveDistance(float carryYards, float rollYards)
{
    // Rounding the parts before adding can differ from rounding the sum. Shown in yards as whole
    // numbers, a carry of 100.4 and a roll of 10.4 give 100 + 10 = 110, where the rounded sum
    // would be 111.
    return reads::DisplayDistance(carryYards) + reads::DisplayDistance(rollYards);
}

/// One stored shot's score in a challenge of the sub type.
float ChallengeShotScore(std::int32_t challengeSubType, float score, float carryYards, float rollYards)
{
    // A long drive whose stored score is within 0.0001 of zero keeps that score, so a shot with
    // score 0, carry 200 and roll 20 counts 0 and not 220. For other sub types the stored score is
    // the result.
    if (challengeSubType != kLongestDrive || std::fabs(score) < 0.0001f)
        return score;
    return LongDriveDistance(carryYards, rollYards);
}

/// The "ScoringMode" of a challenge's additional data; `TopScore` when the field is missing.
ChallengeScoringModes ScoringModeOf(const std::string& additionalData)
{
    const nlohmann::json json = reads::ParseAdditionalData(additionalData);
    // On a JSON value that is not an object, `find` also gives `end()`, so such data counts as
    // having no mode.
    const auto field = json.find("ScoringMode");
    if (field == json.end())
        return ChallengeScoringModes::TopScore;
    if (field->is_number_integer())
    {
        const auto value = field->get<std::int64_t>();
        // Just 0 and 1 are turned into the enum. An integer such as 2 leaves this branch without a
        // result and reaches the throw at the end.
        if (value == 0 || value == 1)
            return static_cast<ChallengeScoringModes>(value);
    }
    else if (field->is_string())
    {
        const auto& name = field->get_ref<const std::string&>();
        // The enum's names are tried before the digit forms.
        if (const std::optional<ChallengeScoringModes> mode = ParseChallengeScoringMode(name))
            return *mode;
        // The mode may also be a number written as text: "1" becomes '1' - '0' = 1, while "01" or
        // "2" goes on to the throw.
        if (name == "0" || name == "1")
            return static_cast<ChallengeScoringModes>(name[0] - '0');
    }
    // Whatever matched no form above ends here, including other JSON types such as `true` or 1.0.
    // Text goes into the message without JSON quotes, other values as their JSON form.
    throw ArgumentException("Requested value '" + (field->is_string() ? field->get<std::string>() : field->dump()) +
                            "' was not found.");
}

/// The per-row fields of a challenge's history.
struct ChallengeRow
{
    float Score = 0.0f;
    float DistanceToPin = 0.0f;
    std::string StartTime;
    ChallengeScoringModes ScoringMode = ChallengeScoringModes::TopScore;
};

// Shared by both history reads. The row must carry the column names that `kChallengeRowColumns`
// gives.
ChallengeRow ReadChallengeRow(const DbRow& row, std::int32_t challengeSubType)
{
    ChallengeRow result;
    const float score = reads::Float(row, "score");
    result.Score = challengeSubType == kLongestDrive
                       ? ChallengeShotScore(challengeSubType, score, reads::Float(row, "carryDistance"),
                                            reads::Float(row, "rollDistance"))
                       : score;
    result.DistanceToPin = reads::Float(row, "distanceToTarget");
    result.StartTime = row.GetText("startTime").value_or("");
    // Empty data is not parsed, and the mode stays at `TopScore`.
    if (const std::string additionalData = reads::Text(row, "additionalData"); !additionalData.empty())
        result.ScoringMode = ScoringModeOf(additionalData);
    // Comes after the parsing so that it wins: target practice is cumulative whatever mode its
    // data names. The data is still parsed first, so an unknown mode throws for this sub type too.
    if (challengeSubType == kTargetPractice)
        result.ScoringMode = ChallengeScoringModes::Cumulative;
    return result;
}

// `ReadChallengeRow` looks the values up by these aliases, so a renamed alias has to change in
// both places. The statement that uses the list must join `Shot` and `Activity`.
constexpr std::string_view kChallengeRowColumns =
    "Shot.score AS score, Shot.carryDistance AS carryDistance, Shot.rollDistance AS rollDistance, "
    "Activity.distanceToTarget AS distanceToTarget, Activity.startTime AS startTime, "
    "Activity.additionalData AS additionalData";

} // namespace

// ---- Shot-score base ---------------------------------------------------------------------------

std::vector<std::shared_ptr<Shot>> DatabaseManager::GetShotsCalculateShotScore(std::int32_t userId,
                                                                               const std::string& clubTypeId,
                                                                               const std::string& currentActivityId)
{
    // The newest 100 first, then by distance; the shot's own columns make the record.
    const auto rows = TryExecuteQuery<std::shared_ptr<Shot>>(
        "SELECT * FROM (SELECT Shot.* FROM Shot JOIN Activity ON Activity.id = Shot.activityId "
        "WHERE Activity.id <> ? AND Activity.includedShotScore = 1 AND Shot.userId = ? AND Shot.clubTypeId = ? "
        "AND Shot.includedShotScore = 1 AND Shot.isDeleted = 0 ORDER BY Shot.time DESC, Shot.id DESC LIMIT 100) "
        "ORDER BY totalDistance DESC;",
        {currentActivityId, std::int64_t{userId}, clubTypeId},
        [](const DbRow& row) { return TableAccess::GetInstanceIfExistsOrCreateOnQueryStep<Shot>(row); });
    // The distance order never brings older shots in: of 150 matching shots the inner query keeps
    // the 100 latest, the higher id first at equal times, and the outer query just reorders those.
    return rows.Rows;
}

namespace
{

// A worker query's failure without a handler of the caller's still reaches the log.
DatabaseManager::ErrorCallback OrLogTheError(DatabaseManager::ErrorCallback onError)
{
    // A caller's own handler takes the place of the logging; the error is not logged here as well.
    if (onError)
        return onError;
    // An `exception_ptr` can't be inspected directly. Rethrowing it turns it back into a typed
    // exception that the catch for `std::exception` can pass to the log.
    return [](std::exception_ptr error)
    {
        try
        {
            std::rethrow_exception(error);
        }
        catch (const std::exception& exception)
        {
            app::AppLog::LogException(exception);
        }
    };
}

} // namespace

// Runs `GetShotsCalculateShotScore` through `RunQueryAsync` and hands the callback copies of the
// shots, in the same order.
void DatabaseManager::GetShotsCalculateShotScoreAsync(std::int32_t userId, const std::string& clubTypeId,
                                                      const std::string& currentActivityId, ShotsCallback callback,
                                                      ErrorCallback onError)
{
    // An empty callback is refused before any work is queued, so this error goes straight to the
    // caller and not to `onError`.
    if (!callback)
        throw app::ArgumentNullException("callback");
    // The strings are captured by value because the caller's originals may be gone by the time the
    // query runs.
    RunQueryAsync<std::vector<Shot>>(
        [userId, clubTypeId, currentActivityId]
        {
            // Copying out of the shared pointers gives the callback its own `Shot` objects, apart
            // from the instances the query returned.
            std::vector<Shot> shots;
            for (const std::shared_ptr<Shot>& shot : GetShotsCalculateShotScore(userId, clubTypeId, currentActivityId))
                shots.push_back(*shot);
            return shots;
        },
        std::move(callback), OrLogTheError(std::move(onError)));
}

// Gives the result of `GetTopScores` to the callback, at once for a guest and through
// `RunQueryAsync` for a signed-in account.
void DatabaseManager::GetTopScoresAsync(std::int32_t challengeSubType, int count, QueryAggregateFunc aggregate,
                                        ChallengeScoringModes scoringMode, bool descending, TopScoresCallback callback,
                                        ErrorCallback onError)
{
    if (!callback)
        throw app::ArgumentNullException("callback");
    // The guest's in-memory scores are read on the calling (main) thread; only the database
    // query moves to the worker.
    if (!reads::SignedInAccountId())
    {
        // The callback runs before this method returns, and `onError` plays no part: an exception
        // from the read or the callback goes to the caller.
        callback(GetTopScores(challengeSubType, count, aggregate, scoringMode, descending));
        return;
    }
    RunQueryAsync<std::vector<ScoreListObject>>(
        [=] { return GetTopScores(challengeSubType, count, aggregate, scoringMode, descending); }, std::move(callback),
        OrLogTheError(std::move(onError)));
}

// ---- Challenge top scores ----------------------------------------------------------------------

std::vector<ChallengeTopScore> DatabaseManager::GetChallengeTopScores(std::int32_t challengeSubType, int count,
                                                                      QueryAggregateFunc aggregate,
                                                                      ChallengeScoringModes scoringMode, bool ascending)
{
    // A count of zero or less means an empty result, not an unlimited one. The test also keeps a
    // negative count from turning into a huge unsigned limit.
    const std::size_t limit = count > 0 ? static_cast<std::size_t>(count) : 0;
    const std::optional<std::string> accountId = reads::SignedInAccountId();
    // The guest path uses neither `aggregate` nor `scoringMode`: each kept entry is already one
    // score, and entries are not grouped.
    if (!accountId)
    {
        GuestScores& guest = GuestChallengeTopScores();
        std::vector<ChallengeTopScore> entries;
        {
            // The lock covers just the copying; sorting and trimming work on the local list.
            const std::lock_guard lock(guest.lock);
            std::copy_if(guest.entries.begin(), guest.entries.end(), std::back_inserter(entries),
                         [challengeSubType](const ChallengeTopScore& entry)
                         { return entry.IsEqualGameRuleType(challengeSubType); });
        }
        // Sorting upwards and then reversing decides the order of equal scores. With A = 5, B = 7
        // and C = 5 added in that order, ascending gives A, C, B and descending gives B, C, A, so
        // the later of two equal scores comes first there.
        std::stable_sort(entries.begin(), entries.end(),
                         [](const ChallengeTopScore& a, const ChallengeTopScore& b) { return a.Score < b.Score; });
        if (!ascending)
            std::reverse(entries.begin(), entries.end());
        // Trimming has to follow the ordering, or the limit would keep the earliest entries and
        // not the leading ones.
        if (entries.size() > limit)
            entries.resize(limit);
        return entries;
    }

    // Selects single shots, not totals. Shots with a score of zero or a NULL score are left out,
    // so the row callback can use `LongDriveDistance` without the zero test of
    // `ChallengeShotScore`. The `IFNULL` test keeps shots with no event player, whether that is
    // NULL or empty.
    std::string sql = "SELECT Shot.activityId AS activityId, Shot.score AS score, Shot.carryDistance AS carryDistance, "
                      "Shot.rollDistance AS rollDistance, Activity.startTime AS startTime, Activity.endTime AS endTime, "
                      "Activity.distanceToTarget AS distanceToTarget "
                      "FROM Shot JOIN Activity ON Activity.id = Shot.activityId "
                      "WHERE Shot.score > 0 AND Activity.typeId = ? AND Activity.subTypeId = ? AND Shot.morvaneId = ? "
                      "AND IFNULL(Shot.eventPlayer, '') = ''";
    // The order must match the question marks: type, sub type, account and, if the condition below
    // is added, its pattern last.
    std::vector<DbValue> params{kChallengesTypeId, std::int64_t{challengeSubType}, *accountId};
    // Asking for cumulative scores narrows the query to activities whose data mentions that mode.
    // Target practice is exempt, matching `ReadChallengeRow`, which treats it as cumulative
    // without looking at the data. Other scoring modes add no condition.
    if (scoringMode == ChallengeScoringModes::Cumulative && challengeSubType != kTargetPractice)
    {
        sql += " AND Activity.gameModeFlag = 0 AND Activity.additionalData LIKE ?";
        params.emplace_back(std::string("%Cumulative%"));
    }
    // The callback compares a row with the last group alone, so the shots of one activity must
    // arrive together. Without this order one activity could appear as several entries.
    sql += " ORDER BY Shot.activityId, Shot.id;";

    // One entry per activity; the aggregate runs here so that the long drive uses the display rule.
    struct Group
    {
        std::int32_t activityId = 0;
        ChallengeTopScore entry;
        std::string endTime;
        // False until the first shot is taken. Without it, MIN would compare against the entry's
        // initial score, which no shot made.
        bool any = false;
    };
    std::vector<Group> groups;
    const QueryStatus status = TryExecuteQuery(
        sql, std::move(params),
        [&](const DbRow& row)
        {
            const std::int32_t activityId = reads::Int(row, "activityId");
            // A changed activity id opens a new group. Its dates and pin distance come from the
            // first row, as the join repeats the same activity values on each of its shots.
            if (groups.empty() || groups.back().activityId != activityId)
            {
                Group group;
                group.activityId = activityId;
                group.entry.Date = row.GetText("startTime").value_or("");
                group.entry.DistanceToPin = reads::Float(row, "distanceToTarget");
                group.endTime = row.GetText("endTime").value_or("");
                groups.push_back(std::move(group));
            }
            Group& group = groups.back();
            const float value = challengeSubType == kLongestDrive
                                    ? LongDriveDistance(reads::Float(row, "carryDistance"), reads::Float(row, "rollDistance"))
                                    : reads::Float(row, "score");
            float& best = group.entry.Score;
            // The first shot sets the score and later ones are folded in. Shots of 3, 8 and 5 give
            // 3 for MIN, 8 for MAX and 16 for any other aggregate, which is treated as a sum.
            if (!group.any)
                best = value;
            else if (aggregate == QueryAggregateFunc::MIN)
                best = std::min(best, value);
            else if (aggregate == QueryAggregateFunc::MAX)
                best = std::max(best, value);
            else
                best += value;
            group.any = true;
        });
    // After a failed query, groups already read are dropped, so no partial ranking is returned.
    if (!status.Ok)
        return {};
    // Equal scores put the later end time first in both directions. The end times are compared as
    // stored text, and a missing one, read as empty, comes last among equals.
    std::stable_sort(groups.begin(), groups.end(),
                     [ascending](const Group& a, const Group& b)
                     {
                         if (a.entry.Score != b.entry.Score)
                             return ascending ? a.entry.Score < b.entry.Score : a.entry.Score > b.entry.Score;
                         return a.endTime > b.endTime;
                     });
    std::vector<ChallengeTopScore> entries;
    for (Group& group : groups)
    {
        // The limit counts activities and needs the final order, so it is applied here; a LIMIT in
        // the statement would count shots.
        if (entries.size() >= limit)
            break;
        entries.push_back(std::move(group.entry));
    }
    return entries;
}

// Turns the entries of `GetChallengeTopScores` into display lines in the same order. The direction
// flag is inverted on the way, since that method asks for ascending.
std::vector<ScoreListObject> DatabaseManager::GetTopScores(std::int32_t challengeSubType, int count,
                                                           QueryAggregateFunc aggregate,
                                                           ChallengeScoringModes scoringMode, bool descending)
{
    std::vector<ScoreListObject> lines;
    for (const ChallengeTopScore& entry :
         GetChallengeTopScores(challengeSubType, count, aggregate, scoringMode, !descending))
    {
        ScoreListObject line;
        // A date that can't be parsed is logged and the line keeps its initial date. The score is
        // still listed, and the remaining entries are not lost.
        try
        {
            line.date = StringParsing::ParseDateTime(entry.Date);
        }
        catch (const std::exception& error)
        {
            app::AppLog::LogException(error);
        }
        line.highScore = entry.Score;
        line.distanceToPin = entry.DistanceToPin;
        lines.push_back(std::move(line));
    }
    return lines;
}

// Each call adds one entry, equal scores included, and the list is not trimmed here. Sorting and
// limiting happen when the scores are read.
void DatabaseManager::AddGuestChallengeShot(float score, float distanceToPin, simulation::GAME_RULES_TYPE gameRules)
{
    ChallengeTopScore entry;
    entry.Score = score;
    entry.DistanceToPin = distanceToPin;
    entry.GameRulesType = gameRules;
    // One culture-free form, read back by `GetTopScores` whatever the culture is then.
    entry.Date = StringParsing::FormatDateTime(engine::DateTime::Now());
    GuestScores& guest = GuestChallengeTopScores();
    // Taken once the entry is complete, so the lock is held just for the append.
    const std::lock_guard lock(guest.lock);
    guest.entries.push_back(std::move(entry));
}

// ---- One stored challenge ----------------------------------------------------------------------

bool DatabaseManager::DoesChallengeHaveLeaderboard(std::int32_t activityId)
{
    // Guest scores live in memory and have no activity row, so without an account the answer is
    // no.
    const std::optional<std::string> accountId = reads::SignedInAccountId();
    if (!accountId)
        return false;
    const auto counts = TryExecuteQuery<std::int64_t>(
        "SELECT count(*) AS n FROM Shot WHERE activityId = ? AND morvaneId = ? AND score >= 0;",
        {std::int64_t{activityId}, *accountId}, [](const DbRow& row) { return row.GetInt64("n"); });
    // At least three of the account's shots must have a score of 0 or more: two give false, three
    // give true. A NULL score is not counted, and a result without rows gives false.
    return !counts.Rows.empty() && counts.Rows.front() > 2;
}

// Lists the score of each of the account's shots in one activity, in the order they were hit.
// Without an account the result keeps its initial values.
ChallengeHistoryData DatabaseManager::GetChallengeHistory(std::int32_t activityId, std::int32_t challengeSubType)
{
    ChallengeHistoryData history;
    const std::optional<std::string> accountId = reads::SignedInAccountId();
    if (!accountId)
        return history;
    (void)TryExecuteQuery(
        "SELECT " + std::string(kChallengeRowColumns) +
            " FROM Shot JOIN Activity ON Activity.id = Shot.activityId WHERE Shot.activityId = ? AND Shot.morvaneId = ? "
            "ORDER BY Shot.time, Shot.id;",
        {std::int64_t{activityId}, *accountId},
        [&](const DbRow& row)
        {
            ChallengeRow read = ReadChallengeRow(row, challengeSubType);
            history.AllShotScores.push_back(read.Score);
            // The activity values are the same on each row, so overwriting them per shot is
            // harmless and needs no first-row test.
            history.DistanceToPin = read.DistanceToPin;
            history.ChallengeStartTime = std::move(read.StartTime);
            history.ScoringMode = read.ScoringMode;
        });
    return history;
}

// Reads the same columns as `GetChallengeHistory` but splits the scores by event player, building
// a player record at that player's first shot.
ChallengeHistoryEventData DatabaseManager::GetChallengeEventHistory(std::int32_t activityId,
                                                                    std::int32_t challengeSubType)
{
    ChallengeHistoryEventData history;
    const std::optional<std::string> accountId = reads::SignedInAccountId();
    if (!accountId)
        return history;
    (void)TryExecuteQuery(
        "SELECT " + std::string(kChallengeRowColumns) +
            ", Shot.eventPlayer AS eventPlayer, Shot.dexterity AS dexterity, Activity.eventName AS eventName "
            "FROM Shot JOIN Activity ON Activity.id = Shot.activityId WHERE Shot.activityId = ? AND Shot.morvaneId = ? "
            "ORDER BY Shot.time, Shot.id;",
        {std::int64_t{activityId}, *accountId},
        [&](const DbRow& row)
        {
            ChallengeRow read = ReadChallengeRow(row, challengeSubType);
            const std::string player = row.GetText("eventPlayer").value_or("");
            // Players are told apart by name alone. Shots without a name are collected under the
            // empty name.
            auto found = history.PlayersData.find(player);
            if (found == history.PlayersData.end())
            {
                // Taken from the player's first shot and not updated by later ones. Just the exact
                // text "L" means left-handed; a missing value does not.
                const bool isLefty = row.GetText("dexterity").value_or("") == "L";
                // The map's size before the insertion serves as the player's index, so players are
                // numbered 0, 1, 2 in the order of their first shots.
                simulation::PLAYER record(static_cast<int>(history.PlayersData.size()), player, "", isLefty, "",
                                          engine::Color(0.0f, 0.0f, 0.0f, 0.0f), true, nullptr);
                found = history.PlayersData.emplace(player, std::make_pair(std::move(record), std::vector<float>{})).first;
            }
            found->second.second.push_back(read.Score);
            history.DistanceToPin = read.DistanceToPin;
            history.ChallengeStartTime = std::move(read.StartTime);
            history.ScoringMode = read.ScoringMode;
            history.EventName = row.GetText("eventName").value_or("");
        });
    return history;
}

// Returns 0 both for a stored flag of 0 and when there is no account or the account has no shot in
// the activity.
std::int32_t DatabaseManager::GetActivityGameModeFlag(std::int32_t activityId)
{
    const std::optional<std::string> accountId = reads::SignedInAccountId();
    if (!accountId)
        return 0;
    // The join yields a row per shot, and DISTINCT folds them: an activity with 20 shots still
    // gives one flag.
    const auto flags = TryExecuteQuery<std::int32_t>(
        "SELECT DISTINCT Activity.gameModeFlag AS flag FROM Activity JOIN Shot ON Shot.activityId = Activity.id "
        "WHERE Activity.id = ? AND Shot.morvaneId = ?;",
        {std::int64_t{activityId}, *accountId}, [](const DbRow& row) { return reads::Int(row, "flag"); });
    return flags.Rows.empty() ? 0 : flags.Rows.back();
}

} // namespace data
