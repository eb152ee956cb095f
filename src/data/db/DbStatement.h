#pragma once

#include "data/db/DbValue.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace data
{

/// One prepared statement with its parameters bound, finalised in its destructor. Lives on the
/// thread that prepared it, inside the database lock.
class DbStatement
{
  public:
    /// Prepares the first statement of `sql` and binds `params` to its parameters in order;
    /// throws DbError when SQLite rejects either, or when the count of values does not match.
    DbStatement(sqlite3* db, std::string_view sql, std::span<const DbValue> params);
    ~DbStatement();
    DbStatement(const DbStatement&) = delete;
    DbStatement& operator=(const DbStatement&) = delete;

    /// Moves to the next row; false when the statement is done. Throws DbError on failure.
    [[nodiscard]] bool Step();

    [[nodiscard]] sqlite3_stmt* Handle() const { return _statement; }
    /// The result column names in column order.
    [[nodiscard]] const std::vector<std::string>& ColumnNames() const { return _columnNames; }

  private:
    void Bind(std::span<const DbValue> params);

    sqlite3* _db;
    sqlite3_stmt* _statement = nullptr;
    std::vector<std::string> _columnNames;
};

} // namespace data
