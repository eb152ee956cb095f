#include "data/db/DbConnection.h"

#include "data/db/DbError.h"

#include <sqlite3.h>

namespace data
{

namespace
{

// Another process (a second instance, an outside reader) may hold the file for a moment.
constexpr int kBusyTimeoutMilliseconds = 5000;

} // namespace

DbConnection::DbConnection(const std::filesystem::path& path, std::optional<std::string_view> key) : _path(path)
{
    const int opened = sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (opened != SQLITE_OK)
    {
        const std::string message = _db != nullptr ? sqlite3_errmsg(_db) : sqlite3_errstr(opened);
        sqlite3_close(_db);
        _db = nullptr;
        throw DbError(opened, message);
    }
    sqlite3_busy_timeout(_db, kBusyTimeoutMilliseconds);
    try
    {
        if (key.has_value())
        {
            const int keyed = sqlite3_key(_db, key->data(), static_cast<int>(key->size()));
            if (keyed != SQLITE_OK)
                throw DbError(keyed, sqlite3_errmsg(_db));
        }
        // The first read of the schema is where a wrong key or a foreign file shows.
        Execute("SELECT count(*) FROM sqlite_master;");
    }
    catch (...)
    {
        sqlite3_close(_db);
        _db = nullptr;
        throw;
    }
}

DbConnection::~DbConnection()
{
    if (_db != nullptr)
        sqlite3_close_v2(_db);
}

void DbConnection::Execute(std::string_view sql)
{
    char* error = nullptr;
    const int result = sqlite3_exec(_db, std::string(sql).c_str(), nullptr, nullptr, &error);
    if (result != SQLITE_OK)
    {
        const std::string message = error != nullptr ? error : sqlite3_errmsg(_db);
        sqlite3_free(error);
        throw DbError(result, message);
    }
}

} // namespace data
