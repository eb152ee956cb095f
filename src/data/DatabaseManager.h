#pragma once

#include "app/core/ArgumentNullException.h"
#include "app/threading/ThreadingUtilities.h"
#include "data/Shot.h"
#include "data/UserClub.h"
#include "data/UserLoginData.h"
#include "data/db/DbRow.h"
#include "data/db/DbValue.h"
#include "engine/routine/Routine.h"

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace simulation
{
class TFlightData;
struct ClubInfo;
enum class GAME_RULES_TYPE : std::int32_t;
} // namespace simulation

namespace games::practice
{
struct PerformanceData;
} // namespace games::practice

namespace games
{
class SAGameData;
class BagMappingGameData;
class WedgeMatrixGameData;
} // namespace games

namespace data
{

class Activity;
class DataEntry;
class Friend;
class HistoryActivityData;
class Session;
class User;
class UserBag;
struct ChallengeHistoryData;
struct ChallengeHistoryEventData;
struct ChallengeTopScore;
struct DataPoint;
struct DataSummary;
struct ScoreListObject;
enum class ChallengeScoringModes : std::int32_t;

/// The outcome of one statement or one transaction. A failed statement is logged once by the
/// query layer and reported here, so that callers can tell it from a statement without rows.
struct QueryStatus
{
    bool Ok = false;
    std::string Error;
    /// The rowid of the last row inserted on the connection (after an INSERT).
    std::int64_t LastInsertRowId = 0;
    /// The rows the statement inserted, updated or deleted.
    int Changes = 0;

    explicit operator bool() const { return Ok; }
};

/// The rows of a statement in row order; empty when it failed.
template <class T> struct QueryResult
{
    bool Ok = false;
    std::string Error;
    std::vector<T> Rows;

    explicit operator bool() const { return Ok; }
};

/// The one door to the local database "WymGolf.db" in the data folder.
///
/// Every statement runs under one process-wide re-entrant lock. The keyed connection is opened
/// once and reused by whichever thread holds the lock (opening and keying costs a full key
/// derivation, tens of milliseconds); it is closed by `Shutdown` and before the file is moved or
/// replaced. Nested statements on the thread that holds the lock (a row function that loads a
/// referenced record) share the connection. Values are always bound, never spliced into the text.
class DatabaseManager
{
  public:
    /// The aggregate of a top-score query.
    enum class QueryAggregateFunc : std::int32_t
    {
        MIN = 0,
        MAX = 1,
        SUM = 2,
    };

    using ShotsCallback = std::function<void(std::vector<Shot>)>;
    using ErrorCallback = std::function<void(std::exception_ptr)>;

    static constexpr std::string_view DatabaseVersion = "1.8.9";
    static constexpr int MajorVer = 1;
    static constexpr int MinorVer = 8;
    static constexpr int PatchVer = 9;
    static constexpr std::string_view DatabaseFilename = "WymGolf.db";
    static constexpr std::string_view NoDataTag = "NO_DATA";

    // ---- Query execution -------------------------------------------------------------------

    /// Runs one statement with its bound parameters and collects `rowFunction`'s value of every
    /// row. Any failure (opening, keying, preparing, binding, stepping, or an exception of the
    /// row function) is logged once with the statement text and gives Ok false and no rows.
    template <class T>
    static QueryResult<T> TryExecuteQuery(std::string_view sql, std::vector<DbValue> params,
                                          const std::function<T(const DbRow&)>& rowFunction,
                                          std::source_location caller = std::source_location::current())
    {
        QueryResult<T> result;
        const std::function<void(const DbRow&)> collect = [&](const DbRow& row)
        {
            if (rowFunction)
                result.Rows.push_back(rowFunction(row));
        };
        const QueryStatus status = Execute(sql, params, collect, caller);
        result.Ok = status.Ok;
        result.Error = status.Error;
        if (!status.Ok)
            result.Rows.clear();
        return result;
    }

    /// Runs one statement; `rowAction` (may be empty) sees every row. Same failure rule.
    static QueryStatus TryExecuteQuery(std::string_view sql, std::vector<DbValue> params = {},
                                       const std::function<void(const DbRow&)>& rowAction = {},
                                       std::source_location caller = std::source_location::current());

    /// Runs `body` with the lock held inside BEGIN..COMMIT on the shared connection. The body
    /// returning false, throwing (logged), or any statement inside it failing rolls everything
    /// back and gives Ok false. Nested calls join the outer transaction: their failure rolls back
    /// the outer one. The body must not wait for statements of other threads (they wait for it).
    static QueryStatus RunInTransaction(const std::function<bool()>& body);

    /// The process-wide lock of every statement; re-entrant for the thread holding it.
    [[nodiscard]] static std::recursive_mutex& DatabaseLock();

    /// Empty text when the value is absent, empty or contains "NO_DATA"; the value otherwise.
    [[nodiscard]] static std::string VerifyDataFromDb(std::optional<std::string_view> value);
    /// "NO_DATA" when the value is absent or empty; the value otherwise.
    [[nodiscard]] static std::string VerifyDataToDb(std::optional<std::string_view> value);
    /// The column's text through `VerifyDataFromDb`.
    [[nodiscard]] static std::string GetStringFromDb(const DbRow& row, std::string_view column);
    /// The column's integer (NULL reads as 0).
    [[nodiscard]] static std::int64_t GetIntFromDb(const DbRow& row, std::string_view column);

    // ---- File lifecycle --------------------------------------------------------------------

    /// The database file: the data folder followed by "/WymGolf.db".
    [[nodiscard]] static std::filesystem::path DatabasePath();
    /// The device timing log, "LogTimeDevide.txt" in the data folder.
    [[nodiscard]] static std::filesystem::path LogPathDevice();
    /// The page-encryption key: the setting "db.key" (environment MORVANE_DB_KEY), else the key
    /// kept in the configuration folder, made on the first start. Never logged.
    [[nodiscard]] static std::string DbKey();
    /// Whether start-up has opened the file (statements before it fail without creating one).
    [[nodiscard]] static bool IsOpen();
    /// Whether start-up has put a current, keyed file in place.
    [[nodiscard]] static bool IsReady();
    /// Whether statements open the file with the key.
    [[nodiscard]] static bool IsDbEncrypted();

    /// The start-up of the local database, run by the splash scene: shows the splash's wait
    /// panel, checks, migrates (after 0.5 s) or creates the file, calls `onFinish` once the
    /// database is ready and hides the panel at the end.
    [[nodiscard]] static engine::Routine Init(std::function<void()> onFinish);
    /// The same start-up without waiting for frames (the driver, tools and tests). Returns
    /// whether a usable, current file is in place.
    static bool InitNow();
    /// Closes the shared connection and forgets the key state; the next statement opens again.
    /// Called at application exit and before the file is moved or replaced.
    static void Shutdown();
    /// Moves every commit of the write-ahead log into the file itself, so a copy of the file alone
    /// (the log bundle's) holds all stored rows. Fails when start-up has not opened the file.
    static QueryStatus Checkpoint();

    /// True when the file cannot be read without the key. Runs outside the lock, at start-up.
    [[nodiscard]] static bool CheckDBEncrypted();
    /// Keys a file that is not keyed yet (a plain file with tables is copied into a keyed one that
    /// replaces it); from then on every statement uses the key.
    static void SetDBEncryption();
    /// Whether the first `Version` row holds "1.8.9"; `storedVersion` gets the last row's text
    /// (empty without rows or when the file cannot be read).
    [[nodiscard]] static bool IsDatabaseLastVersion(std::string& storedVersion);
    /// Creates every missing table, the one `Device` row and a `Version` row "1.8.9". False when
    /// a statement failed.
    static bool CreateTables();
    /// Creates `Device` when missing and leaves exactly one row holding 0.
    static bool CreateDeviceTable();
    /// The `Device` flag: true once the account login switched off the remembered user's
    /// automatic login on this installation.
    [[nodiscard]] static bool IsRememberedUserCleared();
    static void SetRememberedClearedTrue();
    /// Renames the file (and its write-ahead log) to "WymGolf.db.<yyyyMMdd-HHmmss>.bak" beside it
    /// and logs the reason with the new path; returns that path (empty when nothing was moved).
    static std::filesystem::path MoveDatabaseAside(std::string_view reason);
    /// Where this start moved a file holding data aside to; empty when it moved none (a
    /// zero-length file is moved aside too, but holds nothing to tell the user about).
    [[nodiscard]] static std::filesystem::path MovedAsideThisStart();
    /// The packaged template; tests point it elsewhere. Empty: the shipped "WymGolf.db".
    static void SetTemplatePath(std::optional<std::filesystem::path> path);
    [[nodiscard]] static std::filesystem::path TemplatePath();

    /// Deletes the shot, activity and session rows never made ready to be synchronised (guests,
    /// games left unfinished) and the clean sessions without activities.
    static void CleanUp();

    // ---- Synchronisation selection -----------------------------------------------------------
    //
    // A row waits for upload when it is ready to be synchronised and either dirty or never
    // uploaded. Every selection keeps row order, returns the identity map's records and yields
    // nothing when its statement failed (logged by the query layer).

    /// The account's rows waiting for upload, at most `limit` in all: its shots first, then with
    /// the room left its activities, then its sessions.
    [[nodiscard]] static std::vector<std::shared_ptr<DataEntry>> GetDirtyDataEntries(std::string_view morvaneId,
                                                                                     int limit);
    /// Waiting shots of the account id.
    [[nodiscard]] static std::vector<std::shared_ptr<Shot>> SelectDirtyShots(std::string_view morvaneId, int limit);
    /// Waiting activities that hold a shot of the account, or are the main activity of one that
    /// does. Another account's activities are never picked.
    [[nodiscard]] static std::vector<std::shared_ptr<Activity>> SelectReferencedDirtyActivities(std::string_view morvaneId,
                                                                                                int limit);
    /// Waiting sessions holding an activity with a shot of the account.
    [[nodiscard]] static std::vector<std::shared_ptr<Session>> SelectReferencedDirtySessions(std::string_view morvaneId,
                                                                                             int limit);
    /// The user's bags, then the user's clubs, waiting for upload: at most 100 of each.
    [[nodiscard]] static std::vector<std::shared_ptr<DataEntry>> GetDirtyEquipment(std::int32_t userId);
    [[nodiscard]] static std::vector<std::shared_ptr<UserBag>> SelectDirtyBags(std::int32_t userId, int limit);
    [[nodiscard]] static std::vector<std::shared_ptr<UserClub>> SelectDirtyClubs(std::int32_t userId, int limit);

    // ---- Migrations ------------------------------------------------------------------------

    /// Brings an older file to "1.8.9"; false for a newer or unreadable version or a failed step.
    [[nodiscard]] static bool MigrateDB(std::string_view storedVersion);
    /// Three dot-separated whole numbers; false (and 0, 0, 0) for anything else.
    static bool ParseDbVersion(std::string_view version, int& major, int& minor, int& patch);
    /// The stored version in parts (the last `Version` row).
    static bool GetDbVersion(int& major, int& minor, int& patch);
    [[nodiscard]] static bool MigrateToVer_1_8_7_Step1();
    [[nodiscard]] static bool MigrateToVer_1_8_8();
    [[nodiscard]] static bool MigrateToVer_1_8_9();
    /// At an online login: attaches the migrated shots of that customer to the account.
    static void CheckMigration_1_8_7_IsDone(std::int64_t customerId, std::string_view accountId);
    [[nodiscard]] static bool MigrateToVer_1_8_7_Step2_ForCustomerId(std::int64_t customerId,
                                                                    std::string_view accountId);

    // ---- Data (first forms, completed by the query families) -------------------------------

    /// The serial number of the newest stored session that has one, or the empty string.
    [[nodiscard]] static std::string GetESNFromLastActiveSessions();
    /// Writes a user row (insert or update by id); false when it could not be written.
    [[nodiscard]] static bool InsertOrUpdate(const User& user);

    // ---- Stored-data reads: account, shots, scores, challenges, history, reports ---------------
    //
    // Each runs on the caller's thread unless it ends in "Async"; values are bound. The ones that
    // filter by the signed-in account read it from the login state and give an empty result to a
    // guest. A failed statement is logged by the query layer and gives an empty result (the
    // gathering reads keep what they gathered before the failure).

    /// A bound condition: its text with "?" placeholders and the values in order.
    struct SqlCondition
    {
        std::string Text;
        std::vector<DbValue> Params;
    };

    /// The history tabs.
    enum class QueryType : std::int32_t
    {
        Practices = 0,
        Challenges = 1,
        GameImprovements = 2,
    };

    /// The activity sets of the statistics screen.
    enum class ActivitiesReportQuery : std::int32_t
    {
        Practice = 0,
        Challenges = 1,
        All = 2,
    };

    using HistoryCallback = std::function<void(std::vector<HistoryActivityData>)>;
    using FlightDataCallback = std::function<void(std::vector<simulation::TFlightData>)>;

    /// The user rows with that account id; the last row read wins.
    [[nodiscard]] static std::optional<UserLoginData> GetUserLoginDataByMorvaneId(std::string_view morvaneId);
    /// The user rows with that customer id; the last row read wins.
    [[nodiscard]] static std::optional<UserLoginData> GetUserLoginDataByCustomerId(std::int32_t customerId);
    /// The first user row (by row id) whose nickname equals the name ignoring letter case.
    [[nodiscard]] static std::optional<UserLoginData> GetUserLoginDataByNickName(std::string_view nickName);
    /// The stored handedness ("L"/"R") of the user row; empty text without a row.
    [[nodiscard]] static std::string GetUserDexterity(std::int32_t userId);
    /// The friend links of a master user, in row order.
    [[nodiscard]] static std::vector<std::shared_ptr<Friend>> GetFriendList(std::int32_t masterUserId);
    /// The link of the master user with that friend user; the last row read wins.
    [[nodiscard]] static std::shared_ptr<Friend> GetFriend(std::int32_t masterUserId, std::int32_t userId);

    /// The user's clubs that are not deleted, in row order; empty when none.
    [[nodiscard]] static std::vector<std::shared_ptr<UserClub>> GetUserClubs(std::int32_t userId);
    /// The user's clubs marked deleted, in row order.
    [[nodiscard]] static std::vector<std::shared_ptr<UserClub>> GetDeletedUserClubs(std::int32_t userId);
    /// The user's bags, in row order.
    [[nodiscard]] static std::vector<std::shared_ptr<UserBag>> GetUserBags(std::int32_t userId);
    /// The user's club with exactly that type id, brand and model; the last row read wins.
    [[nodiscard]] static std::shared_ptr<UserClub> GetUserClub(std::int32_t userId, std::string_view clubTypeId,
                                                               std::string_view brand, std::string_view model);
    /// The user's club with that server id; the last row read wins.
    [[nodiscard]] static std::shared_ptr<UserClub> GetUserClubByServerId(std::int32_t userId, std::int32_t serverId);
    /// The same as `GetUserClubByServerId`.
    [[nodiscard]] static std::shared_ptr<UserClub> GetUserClubById(std::int32_t userId, std::int32_t serverClubId);
    /// Every shot of the account made with the club (type id, brand and model), deleted ones
    /// included, leaving out shots whose activity row is missing; row order.
    [[nodiscard]] static std::vector<std::shared_ptr<Shot>> GetUserClubShots(std::string_view morvaneId,
                                                                           const simulation::ClubInfo& club);

    /// The shot-score base: the user's shots with the club type id that count for the shot score
    /// (shot and activity flags set, not deleted) from activities other than `currentActivityId`
    /// (decimal text): the 100 newest by shot time, ordered by total distance, longest first.
    [[nodiscard]] static std::vector<std::shared_ptr<Shot>> GetShotsCalculateShotScore(std::int32_t userId,
                                                                                      const std::string& clubTypeId,
                                                                                      const std::string& currentActivityId);
    /// `GetShotsCalculateShotScore` on a worker thread; `callback` gets copies of the shots and
    /// `onError` a failure, both on the main thread (`RunQueryAsync`). Throws
    /// `app::ArgumentNullException` ("callback") before any thread starts; without `onError` a
    /// failure goes to the application log.
    static void GetShotsCalculateShotScoreAsync(std::int32_t userId, const std::string& clubTypeId,
                                                const std::string& currentActivityId, ShotsCallback callback,
                                                ErrorCallback onError);

    /// The best scores of the signed-in user's challenges of the sub type (101 closest to pin,
    /// 102 long drive, 103 target practice), one per activity, at most `count`; a guest gets the
    /// in-memory entries of that sub type. The long drive counts carry and roll in the user's
    /// distance unit, each rounded to a whole number with halves to even, added.
    [[nodiscard]] static std::vector<ChallengeTopScore> GetChallengeTopScores(std::int32_t challengeSubType, int count,
                                                                            QueryAggregateFunc aggregate,
                                                                            ChallengeScoringModes scoringMode,
                                                                            bool ascending);
    /// `GetChallengeTopScores` (ascending = not `descending`) as top-score list lines.
    [[nodiscard]] static std::vector<ScoreListObject> GetTopScores(std::int32_t challengeSubType, int count,
                                                                 QueryAggregateFunc aggregate,
                                                                 ChallengeScoringModes scoringMode, bool descending);
    using TopScoresCallback = std::function<void(std::vector<ScoreListObject>)>;
    /// `GetTopScores` with the database read on a worker thread; `callback` and `onError` run on
    /// the main thread (a guest's in-memory list is answered at once). Throws
    /// `app::ArgumentNullException` ("callback") before any thread starts; without `onError` a
    /// failure goes to the application log.
    static void GetTopScoresAsync(std::int32_t challengeSubType, int count, QueryAggregateFunc aggregate,
                                  ChallengeScoringModes scoringMode, bool descending, TopScoresCallback callback,
                                  ErrorCallback onError = {});
    /// Keeps a guest's challenge score in memory (main thread), dated now as "yyyy-MM-dd HH:mm:ss".
    static void AddGuestChallengeShot(float score, float distanceToPin, simulation::GAME_RULES_TYPE gameRules);
    /// Whether the activity holds more than 2 shots of the signed-in user with a score of 0 or more.
    [[nodiscard]] static bool DoesChallengeHaveLeaderboard(std::int32_t activityId);
    /// The signed-in user's scores of one stored challenge in shot-time order.
    [[nodiscard]] static ChallengeHistoryData GetChallengeHistory(std::int32_t activityId,
                                                                  std::int32_t challengeSubType);
    /// As `GetChallengeHistory`, with the scores per event player.
    [[nodiscard]] static ChallengeHistoryEventData GetChallengeEventHistory(std::int32_t activityId,
                                                                            std::int32_t challengeSubType);
    /// The activity's game mode flag when it holds shots of the signed-in user; else 0.
    [[nodiscard]] static std::int32_t GetActivityGameModeFlag(std::int32_t activityId);

    /// The summaries of the account's main activities of that kind holding its shots, each with
    /// its sub-activities folded in, newest first. Throws `NotSupportedException` "History query
    /// type {0} is not supported" for another kind.
    [[nodiscard]] static std::vector<HistoryActivityData> GetHistoryActivityDataByUser(std::string_view morvaneId,
                                                                                     QueryType queryType);
    /// `GetHistoryActivityDataByUser` on a worker thread; results and errors on the main thread.
    static void GetHistoryActivityDataByUserAsync(std::string morvaneId, QueryType queryType, HistoryCallback callback,
                                                  ErrorCallback onError);
    /// 101, 102 or 103; throws `NotSupportedException` for another kind.
    [[nodiscard]] static std::int32_t GetActivityTypeIdByQueryType(QueryType queryType);
    /// The activity condition of a history tab: its game rules joined with OR.
    [[nodiscard]] static SqlCondition HistoryQueryTypeToSqlCondition(QueryType queryType);
    /// "((typeId = ? AND subTypeId = ?) OR ...)" over the rules' stored ids.
    [[nodiscard]] static SqlCondition GameRulesToSqlCondition(const std::vector<simulation::GAME_RULES_TYPE>& rules);

    /// Whether some activity has that parent; false for a guest.
    [[nodiscard]] static bool QueryExistsSubActivity(std::int32_t activityId);
    /// The sub-activities of that parent holding shots of the signed-in user; empty for a guest.
    [[nodiscard]] static std::vector<std::shared_ptr<Activity>> GetSubactivitiesForParentActivity(std::int32_t activityId);
    /// The main activity's id followed by its sub-activities' ids.
    [[nodiscard]] static std::vector<std::int32_t> HistoryActivityIds(std::int32_t mainActivityId);
    /// The signed-in user's non-deleted shots of the main activity, then of each sub-activity, as
    /// flight records.
    [[nodiscard]] static std::vector<simulation::TFlightData> GetHistoryShotsAsFlightData(std::int32_t mainActivityId);
    /// For each main activity, how many shots `GetHistoryShotsAsFlightData` gives, counted by the
    /// database in one pass; empty for a guest.
    [[nodiscard]] static std::map<std::int32_t, std::int32_t>
    CountHistoryShots(const std::vector<std::int32_t>& mainActivityIds);
    /// `GetHistoryShotsAsFlightData` on a worker thread; results and errors on the main thread.
    static void GetHistoryShotsAsFlightDataAsync(std::int32_t mainActivityId, FlightDataCallback callback,
                                                 ErrorCallback onError);
    /// Which practice-area games the sub-activities' additional data name.
    static void CheckPracticeAreaGameTypes(std::int32_t mainActivityId, bool& greensAvailable, bool& fairwaysAvailable);
    /// The practice-area performance rows of the main activity's sub-activities (their stored
    /// shots loaded first); empty for a guest.
    [[nodiscard]] static std::vector<games::practice::PerformanceData>
    GetPracticeAreaPerformanceForParentActivity(std::int32_t parentActivityId);

    /// The stored Skills Assessment of that main activity: one target per non-deleted target
    /// sub-activity, first met first, with its non-deleted shots.
    [[nodiscard]] static games::SAGameData GetHistorySkillAssessments(std::int32_t mainActivityId,
                                                                      const engine::DateTime& activityStartTime);
    /// The stored Bag Mapping: one point per club sub-activity, with the intended gap and tolerance.
    [[nodiscard]] static games::BagMappingGameData GetHistoryBagMapping(std::int32_t mainActivityId,
                                                                        const engine::DateTime& activityStartTime);
    /// The stored Wedge Matrix: one point per club name, its shots filed by swing length.
    [[nodiscard]] static games::WedgeMatrixGameData GetHistoryWedgeMatrix(std::int32_t mainActivityId,
                                                                          const engine::DateTime& activityStartTime);
    /// The signed-in user's non-deleted shots of the activity; empty for a guest.
    [[nodiscard]] static std::vector<std::shared_ptr<Shot>> GetActivityShots(const Activity& activity);

    /// One point per distinct start and end of the signed-in user's main activities of the set;
    /// empty for a guest. Throws `NotSupportedException` "Report type {0} is not supported".
    [[nodiscard]] static std::vector<DataPoint> GetActivitiesReport(ActivitiesReportQuery query);
    [[nodiscard]] static std::vector<DataPoint> GetReportForPractice();
    [[nodiscard]] static std::vector<DataPoint> GetReportForChallenge();
    [[nodiscard]] static std::vector<DataPoint> GetReportForAll();
    /// Count and summed duration (seconds) of the practice, or of the challenge, report points.
    [[nodiscard]] static DataSummary GetActivitiesReportForPractice();
    [[nodiscard]] static DataSummary GetActivitiesReportForNonPractice();

    // ---- End of the stored-data reads --------------------------------------------------------

    /// Runs `query` on a new worker thread and hands its result to `onMainThread` through the
    /// engine's main-thread queue, so records read on the worker are only touched on the main
    /// thread. A failure of the query reaches `onError` on the main thread too. Throws
    /// `app::ArgumentNullException` before any thread starts when a callable is missing. Without
    /// an engine the result is dropped and logged.
    template <class T>
    static void RunQueryAsync(std::function<T()> query, std::function<void(T)> onMainThread, ErrorCallback onError)
    {
        if (!query)
            throw app::ArgumentNullException("query");
        if (!onMainThread)
            throw app::ArgumentNullException("onMainThread");
        if (!onError)
            throw app::ArgumentNullException("onError");
        auto deliver = [onMainThread](T result)
        {
            auto shared = std::make_shared<T>(std::move(result));
            PostToMainThread([onMainThread, shared] { onMainThread(std::move(*shared)); });
        };
        auto fail = [onError](std::exception_ptr error) { PostToMainThread([onError, error] { onError(error); }); };
        (void)app::ThreadingUtilities::Run<T>(std::move(query), std::move(deliver), std::move(fail));
    }

  private:
    static void PostToMainThread(std::function<void()> work);

    enum class StartPlan
    {
        Current,
        Migrate,
        Recreate,
        Create,
        /// Something other than a regular file (a directory, a pipe) stands at the file's path.
        ReplaceNonFile,
        /// No key can be had (the key file is unreadable or malformed): nothing is touched.
        KeyUnavailable,
    };
    /// Steps that need no frame: resolves the key, looks at the file, moves a zero-length one
    /// aside, reads the version.
    static StartPlan PlanStart(std::string& storedVersion);
    /// Moves the file aside for `reason`; false when it is still in the way (then nothing replaces it).
    static bool MoveAsideOrKeep(std::string_view reason);
    /// Migrates, moves aside or creates as planned; true when a current, keyed file is in place.
    static bool CarryOut(StartPlan plan, const std::string& storedVersion);
    /// `CarryOut`, then the shared connection switches to the write-ahead log.
    static bool CarryOutAndOpen(StartPlan plan, const std::string& storedVersion);
    /// Copies the template, keys the file and creates the tables; false (logged) on failure.
    static bool CreateDatabase();
    static void ShowCreateFailedPopup();
    static void ShowKeyUnavailablePopup();
    static void ShowMovedAsidePopup(const std::filesystem::path& aside);

    static QueryStatus Execute(std::string_view sql, const std::vector<DbValue>& params,
                               const std::function<void(const DbRow&)>& rowAction, std::source_location caller);
};

} // namespace data
