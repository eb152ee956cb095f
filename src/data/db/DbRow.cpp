#include "data/db/DbRow.h"

#include <sqlite3.h>

#include <algorithm>
#include <stdexcept>

namespace data
{

DbRow::DbRow(sqlite3_stmt* statement, const std::vector<std::string>& columnNames)
    : _statement(statement), _columnNames(columnNames)
{
}

bool DbRow::Has(std::string_view column) const
{
    return std::find(_columnNames.begin(), _columnNames.end(), column) != _columnNames.end();
}

int DbRow::IndexOf(std::string_view column) const
{
    const auto found = std::find(_columnNames.begin(), _columnNames.end(), column);
    if (found == _columnNames.end())
        throw std::runtime_error("SQLite unknown field name: " + std::string(column));
    return static_cast<int>(found - _columnNames.begin());
}

int DbRow::StorageClass(std::string_view column) const { return sqlite3_column_type(_statement, IndexOf(column)); }

std::int64_t DbRow::GetInt64(std::string_view column) const
{
    return sqlite3_column_int64(_statement, IndexOf(column));
}

double DbRow::GetDouble(std::string_view column) const { return sqlite3_column_double(_statement, IndexOf(column)); }

std::optional<std::string> DbRow::GetText(std::string_view column) const
{
    const int index = IndexOf(column);
    if (sqlite3_column_type(_statement, index) == SQLITE_NULL)
        return std::nullopt;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement, index));
    const int bytes = sqlite3_column_bytes(_statement, index);
    return text != nullptr ? std::string(text, static_cast<std::size_t>(bytes)) : std::string();
}

} // namespace data
