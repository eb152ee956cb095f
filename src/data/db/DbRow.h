#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3_stmt;

namespace data
{

/// The current row of a statement while it steps. Valid only inside the row function it is given
/// to; columns are found by their exact, case-sensitive result name. Reading a name the result does
/// not have throws std::runtime_error("SQLite unknown field name: " + name), which makes the whole
/// statement fail. Used on the thread that runs the statement only.
class DbRow
{
  public:
    /// `columnNames` are the statement's result names in column order; both outlive the row.
    DbRow(sqlite3_stmt* statement, const std::vector<std::string>& columnNames);

    [[nodiscard]] bool Has(std::string_view column) const;
    /// The stored value's storage class: SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL.
    [[nodiscard]] int StorageClass(std::string_view column) const;
    /// NULL reads as 0.
    [[nodiscard]] std::int64_t GetInt64(std::string_view column) const;
    /// NULL reads as 0.
    [[nodiscard]] double GetDouble(std::string_view column) const;
    /// None for NULL; other storage classes give their text form.
    [[nodiscard]] std::optional<std::string> GetText(std::string_view column) const;

    [[nodiscard]] const std::vector<std::string>& ColumnNames() const { return _columnNames; }

  private:
    [[nodiscard]] int IndexOf(std::string_view column) const;

    sqlite3_stmt* _statement;
    const std::vector<std::string>& _columnNames;
};

} // namespace data
