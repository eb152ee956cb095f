#pragma once

#include "data/DatabaseManager.h"
#include "data/mapper/ColumnAttributes.h"
#include "data/mapper/DataEntry.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace data
{

class DbRow;

/// The same table operations for every record type, driven only by its descriptor table: create
/// the table, insert, update, insert-or-update, exists, next free id, select by id, by one column
/// or all rows, and turn a result row into the one record object of the identity map.
///
/// Every value goes into a statement as a bound text parameter holding the column text (the
/// declared column types make the database store numeric texts as numbers). Table and column names
/// come only from the descriptor tables (and the table names the migrations pass).
///
/// Writes report failure to the caller: a failed `Insert`, `Update`, `InsertOrUpdate` or
/// `CreateTable` returns a status whose `Ok` is false, the after-save hook does not run and the
/// record keeps its flags (a record whose save failed stays dirty). Reads that need their result
/// (`Select`, `SelectWhere`, `Exists`, `GetAvailableId`) throw `QueryFailedException` after the
/// query layer has logged the failure. Any thread may call these; statements run under the
/// database's re-entrant lock.
class TableAccess
{
  public:
    using ColumnAction = std::function<void(const PropertyInfo&, const DataColumnAttribute&)>;

    TableAccess() = delete;

    /// "INTEGER", "BOOLEAN", "TEXT" or "REAL".
    [[nodiscard]] static std::string_view GetSqliteType(ColumnType type);
    /// The storage type of a C++ field type; throws `NotSupportedException` "Type {0} is not
    /// supported in DB" for a type no column may have.
    [[nodiscard]] static std::string_view GetSqliteType(const std::type_info& fieldType);
    /// The text of one result column for a property of the column type.
    [[nodiscard]] static std::string GetValueFromSqliteQuery(const DbRow& row, std::string_view field, ColumnType type);
    /// Calls `action` for each column of the type, in column order; an empty action throws
    /// `app::ArgumentNullException` ("action").
    static void ForEachDataColumnProperty(const RecordType& type, const ColumnAction& action);

    /// The definition `CreateTable` runs.
    [[nodiscard]] static std::string CreateTableStatement(const RecordType& type,
                                                          std::optional<std::string_view> tableName = std::nullopt);
    /// Creates the table when it does not exist; `tableName` absent means the type's own.
    static QueryStatus CreateTable(const RecordType& type, std::optional<std::string_view> tableName = std::nullopt);

    /// Writes one new row with every column. An autoincrement key first takes the table's next
    /// free id (skipping ids other objects hold in the identity map) and the map follows the
    /// record to that id; after a failure the record keeps its old id.
    static QueryStatus Insert(DataEntry& entry);
    /// Writes every non-key column of the row with the record's key.
    static QueryStatus Update(DataEntry& entry);
    /// `Update` when a row with the record's id exists, else `Insert`.
    static QueryStatus InsertOrUpdate(DataEntry& entry);

    [[nodiscard]] static bool Exists(const RecordType& type, std::int32_t id);
    /// Logs "ERROR: type is NULL" or "Type {0} is not subclass of DataEntry" and gives false for
    /// a null or non-record type.
    [[nodiscard]] static bool Exists(const std::type_info* type, std::int32_t id);
    /// Whether a row matches every column name and value; an empty map throws
    /// `ArgumentException` "No values provided".
    [[nodiscard]] static bool Exists(const RecordType& type, const std::map<std::string, std::string>& values);
    /// The highest stored "id" plus 1, or 1 for an empty table.
    [[nodiscard]] static std::int32_t GetAvailableId(const RecordType& type);
    /// `candidate`, raised until neither the table nor the identity map holds it: a locally made
    /// id (seconds of the clock) never lands on a stored row after a restart or a clock step back.
    /// Throws `QueryFailedException` when the table cannot be read, and `std::overflow_error`
    /// past the largest 32-bit id.
    [[nodiscard]] static std::int32_t FirstFreeId(const RecordType& type, std::int32_t candidate);

    /// The record of the row with the id, or null.
    [[nodiscard]] static std::shared_ptr<DataEntry> Select(const RecordType& type, std::int32_t id);
    [[nodiscard]] static std::shared_ptr<DataEntry> Select(const std::type_info& type, std::int32_t id);
    /// The records of the rows whose column equals the value (at most `limit` when 0 or more).
    [[nodiscard]] static std::vector<std::shared_ptr<DataEntry>> SelectWhere(const RecordType& type,
                                                                           std::string_view column,
                                                                           std::string_view value, int limit = -1);
    /// Every row's record (at most `limit` when 0 or more); nothing when the statement failed.
    [[nodiscard]] static std::optional<std::vector<std::shared_ptr<DataEntry>>> SelectAll(const RecordType& type,
                                                                                         int limit = -1);

    /// A new record from the current row: made with the row's "id" (registered in the identity
    /// map; `DataEntryException` when that id is there already), then every non-key column set.
    [[nodiscard]] static std::shared_ptr<DataEntry> CreateInstanceOnQueryStep(const RecordType& type,
                                                                              const DbRow& row);
    /// The identity map's record of the row's "id" unchanged, else `CreateInstanceOnQueryStep`.
    [[nodiscard]] static std::shared_ptr<DataEntry> GetInstanceIfExistsOrCreateOnQueryStep(const RecordType& type,
                                                                                           const DbRow& row);

    // Typed forms.
    template <Record T> static QueryStatus CreateTable(std::optional<std::string_view> tableName = std::nullopt)
    {
        return CreateTable(T::StaticType(), tableName);
    }
    template <Record T> static bool Exists(std::int32_t id) { return Exists(T::StaticType(), id); }
    template <Record T> static bool Exists(const std::map<std::string, std::string>& values)
    {
        return Exists(T::StaticType(), values);
    }
    template <Record T> static std::int32_t GetAvailableId() { return GetAvailableId(T::StaticType()); }
    template <Record T> static std::int32_t FirstFreeId(std::int32_t candidate)
    {
        return FirstFreeId(T::StaticType(), candidate);
    }
    template <Record T> static std::shared_ptr<T> Select(std::int32_t id)
    {
        return std::static_pointer_cast<T>(Select(T::StaticType(), id));
    }
    template <Record T>
    static std::vector<std::shared_ptr<T>> SelectWhere(std::string_view column, std::string_view value, int limit = -1)
    {
        return Cast<T>(SelectWhere(T::StaticType(), column, value, limit));
    }
    template <Record T> static std::optional<std::vector<std::shared_ptr<T>>> SelectAll(int limit = -1)
    {
        std::optional<std::vector<std::shared_ptr<DataEntry>>> rows = SelectAll(T::StaticType(), limit);
        if (!rows)
            return std::nullopt;
        return Cast<T>(std::move(*rows));
    }
    template <Record T> static std::shared_ptr<T> CreateInstanceOnQueryStep(const DbRow& row)
    {
        return std::static_pointer_cast<T>(CreateInstanceOnQueryStep(T::StaticType(), row));
    }
    template <Record T> static std::shared_ptr<T> GetInstanceIfExistsOrCreateOnQueryStep(const DbRow& row)
    {
        return std::static_pointer_cast<T>(GetInstanceIfExistsOrCreateOnQueryStep(T::StaticType(), row));
    }
    template <Record T> static void ForEachDataColumnProperty(const ColumnAction& action)
    {
        ForEachDataColumnProperty(T::StaticType(), action);
    }

  private:
    template <Record T> static std::vector<std::shared_ptr<T>> Cast(std::vector<std::shared_ptr<DataEntry>> rows)
    {
        std::vector<std::shared_ptr<T>> records;
        records.reserve(rows.size());
        for (std::shared_ptr<DataEntry>& row : rows)
            records.push_back(std::static_pointer_cast<T>(std::move(row)));
        return records;
    }
};

} // namespace data
