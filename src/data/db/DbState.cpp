#include "data/db/DbState.h"

#include "data/DatabaseManager.h"
#include "data/db/DbError.h"
#include "data/db/DbKeyStore.h"

#include <sqlite3.h>

namespace data
{

namespace
{

// A killed process loses nothing committed with either journal; WAL keeps a commit to one append
// and one sync, and lets an outside reader look while the application writes. FULL syncs the log
// at every commit, so a commit also survives a power cut.
void ConfigureConnection(DbConnection& connection, bool writeAheadLog)
{
    if (writeAheadLog)
        connection.Execute("PRAGMA journal_mode=WAL;");
    connection.Execute("PRAGMA synchronous=FULL;");
}

} // namespace

DbState& DbState::Get()
{
    static DbState state;
    return state;
}

const std::string& DbState::KeyOrThrow()
{
    if (!key.has_value())
        key = DbKeyStore::Resolve();
    if (!key.has_value())
        throw DbError(SQLITE_AUTH, "no database key is available");
    return *key;
}

DbConnection& DbState::Connection()
{
    const std::filesystem::path path = DatabaseManager::DatabasePath();
    if (connection != nullptr && connection->Path() == path)
        return *connection;
    connection.reset();
    if (!started)
        throw DbError(SQLITE_MISUSE, "the database is not open yet");
    std::optional<std::string_view> useKey;
    if (isDbEncrypted)
        useKey = KeyOrThrow();
    auto opened = std::make_unique<DbConnection>(path, useKey);
    ConfigureConnection(*opened, writeAheadLog);
    connection = std::move(opened);
    return *connection;
}

void DbState::EnableWriteAheadLog()
{
    writeAheadLog = true;
    if (connection != nullptr)
        ConfigureConnection(*connection, true);
}

} // namespace data
