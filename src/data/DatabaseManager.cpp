#include "data/DatabaseManager.h"

#include "app/core/ArgumentNullException.h"
#include "app/log/AppLog.h"
#include "app/screens/StartupWaitPanel.h"
#include "app/threading/ThreadingUtilities.h"
#include "data/User.h"
#include "data/db/DbConnection.h"
#include "data/db/DbError.h"
#include "data/db/DbKeyStore.h"
#include "data/db/DbStatement.h"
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

/// Shared state of the query layer; everything but `lock` is touched only with `lock` held.
struct DbState
{
    std::recursive_mutex lock;
    std::unique_ptr<DbConnection> connection;
    std::optional<std::string> key;
    bool isDbEncrypted = false;
    int transactionDepth = 0;
    bool transactionFailed = false;
    std::string transactionError;
    int changesAtBegin = 0;
};

DbState& State()
{
    static DbState state;
    return state;
}

std::string StackTraceOf(const std::source_location& caller)
{
    return std::string("   at ") + caller.function_name() + " in " + caller.file_name() + ":" +
           std::to_string(caller.line());
}

void LogQueryFailure(std::string_view sql, std::string_view error, const std::source_location& caller)
{
    app::AppLog::LogError("Unhandled exception occured while executing query:\n" + std::string(sql) +
                          "\nException: " + std::string(error) + "\nStack trace:\n" + StackTraceOf(caller));
}

const std::string& KeyOrThrow(DbState& state)
{
    if (!state.key.has_value())
        state.key = DbKeyStore::Resolve();
    if (!state.key.has_value())
        throw DbError(SQLITE_AUTH, "no database key is available");
    return *state.key;
}

// Rollback journal writes survive a killed process as well as WAL does; WAL keeps a shot's save
// to one append and one sync, and lets an outside reader look while the application writes.
void ConfigureConnection(DbConnection& connection)
{
    connection.Execute("PRAGMA journal_mode=WAL;");
    connection.Execute("PRAGMA synchronous=FULL;");
}

/// The shared connection to the current file, opened (and keyed) on first use. Lock held.
DbConnection& Connection(DbState& state)
{
    const std::filesystem::path path = DatabaseManager::DatabasePath();
    if (state.connection != nullptr && state.connection->Path() == path)
        return *state.connection;
    state.connection.reset();
    std::optional<std::string_view> key;
    if (state.isDbEncrypted)
        key = KeyOrThrow(state);
    auto connection = std::make_unique<DbConnection>(path, key);
    ConfigureConnection(*connection);
    state.connection = std::move(connection);
    return *state.connection;
}

} // namespace

// ---- Query execution ---------------------------------------------------------------------------

std::recursive_mutex& DatabaseManager::DatabaseLock() { return State().lock; }

QueryStatus DatabaseManager::TryExecuteQuery(std::string_view sql, std::vector<DbValue> params,
                                             const std::function<void(const DbRow&)>& rowAction,
                                             std::source_location caller)
{
    return Execute(sql, params, rowAction, caller);
}

QueryStatus DatabaseManager::Execute(std::string_view sql, const std::vector<DbValue>& params,
                                     const std::function<void(const DbRow&)>& rowAction, std::source_location caller)
{
    DbState& state = State();
    const std::lock_guard lock(state.lock);
    QueryStatus status;
    try
    {
        DbConnection& connection = Connection(state);
        {
            DbStatement statement(connection.Handle(), sql, params);
            while (statement.Step())
            {
                if (rowAction)
                    rowAction(DbRow(statement.Handle(), statement.ColumnNames()));
            }
        }
        status.Ok = true;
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
    DbState& state = State();
    const std::lock_guard lock(state.lock);
    QueryStatus status;
    const bool outermost = state.transactionDepth == 0;
    if (outermost)
    {
        try
        {
            Connection(state).Execute("BEGIN IMMEDIATE;");
        }
        catch (const std::exception& error)
        {
            status.Error = error.what();
            LogQueryFailure("BEGIN IMMEDIATE;", status.Error, std::source_location::current());
            return status;
        }
        state.transactionFailed = false;
        state.transactionError.clear();
        state.changesAtBegin = sqlite3_total_changes(state.connection->Handle());
    }
    ++state.transactionDepth;
    bool bodyOk = false;
    std::string bodyError;
    try
    {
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
    --state.transactionDepth;
    if (!bodyOk && !state.transactionFailed)
    {
        state.transactionFailed = true;
        state.transactionError = bodyError;
    }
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
            state.transactionError = error.what();
            LogQueryFailure("COMMIT;", state.transactionError, std::source_location::current());
        }
    }
    status.Error = state.transactionError;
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
    if (!value.has_value() || value->empty() || value->find(NoDataTag) != std::string_view::npos)
        return {};
    return std::string(*value);
}

std::string DatabaseManager::VerifyDataToDb(std::optional<std::string_view> value)
{
    if (!value.has_value() || value->empty())
        return std::string(NoDataTag);
    return std::string(*value);
}

std::string DatabaseManager::GetStringFromDb(const DbRow& row, std::string_view column)
{
    const std::optional<std::string> text = row.GetText(column);
    return VerifyDataFromDb(text.has_value() ? std::optional<std::string_view>(*text) : std::nullopt);
}

std::int64_t DatabaseManager::GetIntFromDb(const DbRow& row, std::string_view column) { return row.GetInt64(column); }

// ---- File lifecycle ----------------------------------------------------------------------------

std::filesystem::path DatabaseManager::DatabasePath() { return engine::Paths::DataFolder() / DatabaseFilename; }

std::filesystem::path DatabaseManager::LogPathDevice() { return engine::Paths::DataFolder() / "LogTimeDevide.txt"; }

std::string DatabaseManager::DbKey()
{
    DbState& state = State();
    const std::lock_guard lock(state.lock);
    try
    {
        return KeyOrThrow(state);
    }
    catch (const DbError&)
    {
        return {};
    }
}

bool DatabaseManager::IsDbEncrypted()
{
    DbState& state = State();
    const std::lock_guard lock(state.lock);
    return state.isDbEncrypted;
}

void DatabaseManager::Shutdown()
{
    DbState& state = State();
    const std::lock_guard lock(state.lock);
    state.connection.reset();
    state.key.reset();
    state.isDbEncrypted = false;
}

bool DatabaseManager::InitNow()
{
    DbState& state = State();
    const std::lock_guard lock(state.lock);
    std::error_code error;
    std::filesystem::create_directories(DatabasePath().parent_path(), error);
    state.connection.reset();
    state.isDbEncrypted = true;
    try
    {
        (void)Connection(state);
        return true;
    }
    catch (const std::exception& failure)
    {
        app::AppLog::LogError(std::string("The database cannot be opened: ") + failure.what());
        return false;
    }
}

engine::Routine DatabaseManager::Init(std::function<void()> onFinish)
{
    app::StartupWaitPanel::SetStatus(true);
    (void)InitNow();
    if (onFinish)
        onFinish();
    app::StartupWaitPanel::SetStatus(false);
    co_return;
}

// ---- Data (first forms) ------------------------------------------------------------------------

namespace
{

struct UserTable
{
    std::mutex mutex;
    std::map<std::int32_t, User> rows;
};

UserTable& Users()
{
    static UserTable table;
    return table;
}

} // namespace

std::vector<UserClub> DatabaseManager::GetUserClubs(std::int32_t /*userId*/) { return {}; }

std::string DatabaseManager::GetESNFromLastActiveSessions() { return {}; }

bool DatabaseManager::InsertOrUpdate(const User& user)
{
    UserTable& table = Users();
    const std::lock_guard lock(table.mutex);
    table.rows.insert_or_assign(user.Id, user);
    return true;
}

void DatabaseManager::GetShotsCalculateShotScoreAsync(std::int32_t /*userId*/, const std::string& /*clubTypeId*/,
                                                      const std::string& /*currentActivityId*/, ShotsCallback callback,
                                                      ErrorCallback onError)
{
    if (!callback)
        throw app::ArgumentNullException("callback");
    if (!onError)
    {
        onError = [](std::exception_ptr error)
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
    app::ThreadingUtilities::Run<std::vector<Shot>>([] { return std::vector<Shot>{}; }, std::move(callback),
                                                    std::move(onError));
}

} // namespace data
