#include "data/db/DbStatement.h"

#include "data/db/DbError.h"

#include <sqlite3.h>

#include <type_traits>

namespace data
{

DbStatement::DbStatement(sqlite3* db, std::string_view sql, std::span<const DbValue> params) : _db(db)
{
    const char* tail = nullptr;
    const int prepared = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &_statement, &tail);
    if (prepared != SQLITE_OK)
        throw DbError(prepared, sqlite3_errmsg(db));
    if (_statement == nullptr)
        throw DbError(SQLITE_MISUSE, "empty statement");
    try
    {
        Bind(params);
    }
    catch (...)
    {
        sqlite3_finalize(_statement);
        throw;
    }
    const int count = sqlite3_column_count(_statement);
    _columnNames.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        const char* name = sqlite3_column_name(_statement, i);
        _columnNames.emplace_back(name != nullptr ? name : "");
    }
}

DbStatement::~DbStatement() { sqlite3_finalize(_statement); }

void DbStatement::Bind(std::span<const DbValue> params)
{
    const int expected = sqlite3_bind_parameter_count(_statement);
    if (expected != static_cast<int>(params.size()))
        throw DbError(SQLITE_RANGE, "statement takes " + std::to_string(expected) + " parameters, " +
                                        std::to_string(params.size()) + " given");
    for (int i = 0; i < expected; ++i)
    {
        const int index = i + 1;
        const int bound = std::visit(
            [&](const auto& value) -> int
            {
                using V = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<V, std::nullptr_t>)
                    return sqlite3_bind_null(_statement, index);
                else if constexpr (std::is_same_v<V, std::int64_t>)
                    return sqlite3_bind_int64(_statement, index, value);
                else if constexpr (std::is_same_v<V, double>)
                    return sqlite3_bind_double(_statement, index, value);
                else
                    return sqlite3_bind_text(_statement, index, value.data(), static_cast<int>(value.size()),
                                             SQLITE_TRANSIENT);
            },
            params[static_cast<std::size_t>(i)]);
        if (bound != SQLITE_OK)
            throw DbError(bound, sqlite3_errmsg(_db));
    }
}

bool DbStatement::Step()
{
    const int result = sqlite3_step(_statement);
    if (result == SQLITE_ROW)
        return true;
    if (result == SQLITE_DONE)
        return false;
    throw DbError(result, sqlite3_errmsg(_db));
}

} // namespace data
