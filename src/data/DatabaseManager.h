#pragma once

#include "app/core/ArgumentNullException.h"
#include "app/threading/ThreadingUtilities.h"
#include "data/Shot.h"
#include "data/UserClub.h"
#include "data/db/DbRow.h"
#include "data/db/DbValue.h"
#include "engine/routine/Routine.h"

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace data
{

class Activity;
class DataEntry;
class Session;
class User;
class UserBag;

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

    /// The user's clubs that are not deleted; empty when none.
    [[nodiscard]] static std::vector<UserClub> GetUserClubs(std::int32_t userId);
    /// The serial number of the newest stored session that has one, or the empty string.
    [[nodiscard]] static std::string GetESNFromLastActiveSessions();
    /// Writes a user row (insert or update by id); false when it could not be written.
    [[nodiscard]] static bool InsertOrUpdate(const User& user);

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

    /// On a new worker thread: the user's stored shots with the club id that count for the shot
    /// score, from activities other than `currentActivityId` (decimal text): the 100 most recent,
    /// ordered by total distance, longest first. `callback` gets them and `onError` a failure, both
    /// on the worker thread. Throws `app::ArgumentNullException` ("callback") before any thread
    /// starts; without `onError` a failure goes to the application log.
    static void GetShotsCalculateShotScoreAsync(std::int32_t userId, const std::string& clubTypeId,
                                                const std::string& currentActivityId, ShotsCallback callback,
                                                ErrorCallback onError);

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
    };
    /// Steps that need no frame: looks at the file, deletes a zero-length one, reads the version.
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

    static QueryStatus Execute(std::string_view sql, const std::vector<DbValue>& params,
                               const std::function<void(const DbRow&)>& rowAction, std::source_location caller);
};

} // namespace data
