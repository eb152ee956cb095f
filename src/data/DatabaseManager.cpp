/*
 * Runs SQL statements and transactions on one shared connection under a process-wide recursive
 * lock, and reports failures as a status instead of an exception. A statement that fails inside a
 * transaction marks the shared state, and the outermost RunInTransaction reads that mark to choose
 * between COMMIT and ROLLBACK. Nested transactions only raise a depth counter and join the outer
 * one. The remaining functions translate the "NO_DATA" marker, read the last serial number, write
 * a user row and pass work to the main thread.
 */
#include "data/DatabaseManager.h"

#include "app/core/ArgumentNullException.h"
#include "app/log/AppLog.h"
#include "app/screens/StartupWaitPanel.h"
#include "app/threading/ThreadingUtilities.h"
#include "data/User.h"
#include "data/mapper/TableAccess.h"
#include "data/db/DbConnection.h"
#include "data/db/DbError.h"
#include "data/db/DbKeyStore.h"
#include "data/db/DbState.h"
#include "data/db/DbStatement.h"
#include "engine/core/Engine.h"
#include "engine/io/Paths.h"

#include <sqlite3.h>

#include <map>
#include <memory>
#include <mutex>
#include <system_error>
#include <utility>

namespace data
{

namespace
{

std::string StackTraceOf(const std::source_location& caller)
{
    return std::string("   at ") + caller.function_name() + " in " + caller.file_name() + ":" +
           std::to_string(caller.line());
}

void LogQueryFailure(std::string_view sql, std::string_view error, const std::source_location& caller)
{
    // The log gets the SQL text with its placeholders, not the parameter list. The trace is the
    // one calling place captured by source_location.
    app::AppLog::LogError("Unhandled exception occured while executing query:\n" + std::string(sql) +
                          "\nException: " + std::string(error) + "\nStack trace:\n" + StackTraceOf(caller));
}

} // namespace

// ---- Query execution ---------------------------------------------------------------------------

std::recursive_mutex& DatabaseManager::DatabaseLock() { return DbState::Get().lock; }

QueryStatus DatabaseManager::TryExecuteQuery(std::string_view sql, std::vector<DbValue> params,
                                             const std::function<void(const DbRow&)>& rowAction,
                                             std::source_location caller)
{
    return Execute(sql, params, rowAction, caller);
}

QueryStatus DatabaseManager::Execute(std::string_view sql, const std::vector<DbValue>& params,
                                     const std::function<void(const DbRow&)>& rowAction, std::source_location caller)
{
    DbState& state = DbState::Get();
    const std::lock_guard lock(state.lock);
    QueryStatus status;
    try
    {
        // Fetching the connection inside the try turns a failure to open it into an ordinary
        // failed status.
        DbConnection& connection = state.Connection();
        {
            // The inner block ends the statement's lifetime before the connection's counters are
            // read.
            DbStatement statement(connection.Handle(), sql, params);
            while (statement.Step())
            {
                // The row function may run further statements, since the lock is recursive; an
                // exception it throws ends the loop and fails this statement.
                if (rowAction)
                    rowAction(DbRow(statement.Handle(), statement.ColumnNames()));
            }
        }
        status.Ok = true;
        // SQLite leaves both counters untouched by a SELECT, so they say something about this
        // statement only after a write.
        status.LastInsertRowId = sqlite3_last_insert_rowid(connection.Handle());
        status.Changes = sqlite3_changes(connection.Handle());
    }
    catch (const std::exception& error)
    {
        status.Error = error.what();
    }
    catch (...)
    {
        status.Error = "unknown error";
    }
    if (!status.Ok)
    {
        LogQueryFailure(sql, status.Error, caller);
        // The mark prevents the commit even if the transaction's body ignores this status. Only
        // the first error is kept, so follow-up failures do not hide the cause.
        if (state.transactionDepth > 0 && !state.transactionFailed)
        {
            state.transactionFailed = true;
            state.transactionError = status.Error;
        }
    }
    return status;
}

QueryStatus DatabaseManager::RunInTransaction(const std::function<bool()>& body)
{
    DbState& state = DbState::Get();
    const std::lock_guard lock(state.lock);
    QueryStatus status;
    const bool outermost = state.transactionDepth == 0;
    if (outermost)
    {
        try
        {
            // IMMEDIATE takes the write lock at once, so a conflict with another connection shows
            // here and not halfway through the body. On failure the function returns before the
            // depth is raised.
            state.Connection().Execute("BEGIN IMMEDIATE;");
        }
        catch (const std::exception& error)
        {
            status.Error = error.what();
            LogQueryFailure("BEGIN IMMEDIATE;", status.Error, std::source_location::current());
            return status;
        }
        state.transactionFailed = false;
        state.transactionError.clear();
        // sqlite3_changes covers one statement only, so the running total is remembered: 120 here
        // and 125 after COMMIT give 5 changes.
        state.changesAtBegin = sqlite3_total_changes(state.connection->Handle());
    }
    ++state.transactionDepth;
    bool bodyOk = false;
    std::string bodyError;
    try
    {
        // An empty body counts as a failure.
        bodyOk = body && body();
        if (!bodyOk)
            bodyError = "the transaction's work reported failure";
    }
    catch (const std::exception& error)
    {
        app::AppLog::LogException(error);
        bodyError = error.what();
    }
    catch (...)
    {
        bodyError = "unknown error";
    }
    // Both catch blocks lead here, so the depth is restored after an exception too.
    --state.transactionDepth;
    // A statement's own error takes precedence over the general text about the body.
    if (!bodyOk && !state.transactionFailed)
    {
        state.transactionFailed = true;
        state.transactionError = bodyError;
    }
    // A nested call neither commits nor rolls back. The mark stays set, so the outermost call
    // rolls back even if its body ignores this result, and a nested body that succeeds after an
    // earlier failure still reports that failure.
    if (!outermost)
    {
        status.Ok = bodyOk && !state.transactionFailed;
        status.Error = status.Ok ? std::string() : state.transactionError;
        return status;
    }

    DbConnection& connection = *state.connection;
    if (!state.transactionFailed)
    {
        try
        {
            connection.Execute("COMMIT;");
            status.Ok = true;
            status.LastInsertRowId = sqlite3_last_insert_rowid(connection.Handle());
            status.Changes = sqlite3_total_changes(connection.Handle()) - state.changesAtBegin;
            return status;
        }
        catch (const std::exception& error)
        {
            // A failed COMMIT can leave the transaction open, so control falls through to the
            // rollback below.
            state.transactionError = error.what();
            LogQueryFailure("COMMIT;", state.transactionError, std::source_location::current());
        }
    }
    status.Error = state.transactionError;
    // SQLite ends the transaction itself after some errors, such as a full disk; a ROLLBACK would
    // then fail, so it is sent only while autocommit is off.
    if (sqlite3_get_autocommit(connection.Handle()) == 0)
    {
        try
        {
            connection.Execute("ROLLBACK;");
        }
        catch (const std::exception& error)
        {
            LogQueryFailure("ROLLBACK;", error.what(), std::source_location::current());
        }
    }
    return status;
}

std::string DatabaseManager::VerifyDataFromDb(std::optional<std::string_view> value)
{
    // The marker is searched for anywhere in the text, not compared as a whole, so "x NO_DATA"
    // also reads as empty.
    if (!value.has_value() || value->empty() || value->find(NoDataTag) != std::string_view::npos)
        return {};
    return std::string(*value);
}

std::string DatabaseManager::VerifyDataToDb(std::optional<std::string_view> value)
{
    // Absent and empty text are both stored as the marker and both come back as empty text.
    if (!value.has_value() || value->empty())
        return std::string(NoDataTag);
    return std::string(*value);
}

std::string DatabaseManager::GetStringFromDb(const DbRow& row, std::string_view column)
{
    // The local string owns the characters the view refers to and has to outlive the call below.
    const std::optional<std::string> text = row.GetText(column);
    return VerifyDataFromDb(text.has_value() ? std::optional<std::string_view>(*text) : std::nullopt);
}

std::int64_t DatabaseManager::GetIntFromDb(const DbRow& row, std::string_view column) { return row.GetInt64(column); }

// ---- Data (first forms) ------------------------------------------------------------------------

std::string DatabaseManager::GetESNFromLastActiveSessions()
{
    if (!IsReady())
        return {};
    // The cast orders times as numbers; as text, "999" would count as newer than "1000".
    const auto rows = TryExecuteQuery<std::string>(
        "SELECT esn FROM Session WHERE esn IS NOT NULL AND esn <> '' AND esn <> ? "
        "ORDER BY CAST(timeStamp AS INTEGER) DESC LIMIT 1;",
        {std::string(NoDataTag)}, [](const DbRow& row) { return row.GetText("esn").value_or(""); });
    return rows.Rows.empty() ? std::string() : rows.Rows.front();
}

bool DatabaseManager::InsertOrUpdate(const User& user)
{
    if (!IsReady())
        return false;
    // The shared record itself when it is one (its flags follow the write), else a copy of it.
    const std::shared_ptr<User> shared = DataEntry::FindInstance<User>(user.Id);
    if (shared != nullptr && shared.get() == &user)
        return TableAccess::InsertOrUpdate(*shared).Ok;
    User copy = user;
    return TableAccess::InsertOrUpdate(copy).Ok;
}

void DatabaseManager::PostToMainThread(std::function<void()> work)
{
    // When the work is dropped, neither callback of RunQueryAsync runs, so a caller must not wait
    // for one without an engine.
    if (!engine::Engine::Post(std::move(work)))
        app::AppLog::LogWarning("A database result arrived with no engine running; it was dropped");
}

} // namespace data
