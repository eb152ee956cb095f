/*
 * Builds and runs the SQL that moves records between memory and SQLite. Writes take the text form
 * of each property, bind it as a parameter and call the record's save hooks around the statement.
 * Reads pass every row through the identity map, so a row whose id is already in memory yields the
 * existing object. Table and column names go into the statement text, values are bound. A failed
 * statement shows up as a status from the writes, as `QueryFailedException` from the look-ups and
 * counts, and as an empty optional from `SelectAll`.
 */
#include "data/mapper/TableAccess.h"

#include "app/core/ArgumentNullException.h"
#include "app/log/AppLog.h"
#include "data/db/DbRow.h"
#include "data/db/DbValue.h"
#include "data/mapper/MapperErrors.h"
#include "data/mapper/ReflectionUtilities.h"
#include "data/mapper/StringParsing.h"
#include "engine/core/TypeName.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>

namespace data
{

namespace
{

std::string Quoted(std::string_view table) { return "\"" + std::string(table) + "\""; }

// SQLite accepts backquotes around identifiers. Unlike a double-quoted name, a backquoted one that
// matches no column is an error and does not turn into a string literal.
std::string BackQuoted(std::string_view column) { return "`" + std::string(column) + "`"; }

/// Column names reach statement text only after this check against the descriptor table.
void RequireColumn(const RecordType& type, std::string_view column)
{
    for (const ColumnProperty& property : ReflectionUtilities::GetDataColumnProperties(type))
    {
        if (property.Column->Name == column)
            return;
    }
    throw ArgumentException("Type " + std::string(type.Name) + " has no column " + std::string(column));
}

// `ParseFloat` skips "," as a group separator, so a stored "1,5" would read as 15; with the comma
// replaced it reads as 1.5.
std::string ReplaceCommas(std::string text)
{
    std::replace(text.begin(), text.end(), ',', '.');
    return text;
}

// `ok` must not be null. It tells a failed statement from one that found no rows, since both can
// leave the vector empty.
std::vector<std::shared_ptr<DataEntry>> RunSelect(const RecordType& type, const std::string& sql,
                                                  std::vector<DbValue> params, bool* ok)
{
    const QueryResult<std::shared_ptr<DataEntry>> result = DatabaseManager::TryExecuteQuery<std::shared_ptr<DataEntry>>(
        sql, std::move(params),
        [&type](const DbRow& row) { return TableAccess::GetInstanceIfExistsOrCreateOnQueryStep(type, row); });
    *ok = result.Ok;
    return result.Rows;
}

std::int64_t RunCount(const std::string& sql, std::vector<DbValue> params, std::string_view column)
{
    const QueryResult<std::int64_t> result = DatabaseManager::TryExecuteQuery<std::int64_t>(
        sql, std::move(params), [column](const DbRow& row) { return row.GetInt64(column); });
    // Throwing keeps a failed statement from passing for a count of 0, which `InsertOrUpdate`
    // would take to mean that the row is missing.
    if (!result.Ok || result.Rows.empty())
        throw QueryFailedException("The query failed: " + (result.Ok ? std::string("no result row") : result.Error));
    return result.Rows.front();
}

} // namespace

std::string_view TableAccess::GetSqliteType(ColumnType type)
{
    switch (type)
    {
    case ColumnType::Int32:
    case ColumnType::Int16:
    case ColumnType::Int64:
    case ColumnType::Reference: return "INTEGER";
    case ColumnType::Bool: return "BOOLEAN";
    case ColumnType::Text:
    case ColumnType::DateTime: return "TEXT";
    case ColumnType::Float:
    case ColumnType::Double:
    case ColumnType::OptionalFloat: return "REAL";
    }
    return "TEXT";
}

std::string_view TableAccess::GetSqliteType(const std::type_info& fieldType)
{
    static const std::unordered_map<std::type_index, ColumnType> kTypes = {
        {typeid(std::int32_t), ColumnType::Int32},       {typeid(std::int16_t), ColumnType::Int16},
        {typeid(std::int64_t), ColumnType::Int64},       {typeid(bool), ColumnType::Bool},
        {typeid(std::string), ColumnType::Text},         {typeid(engine::DateTime), ColumnType::DateTime},
        {typeid(float), ColumnType::Float},              {typeid(double), ColumnType::Double},
        {typeid(std::optional<float>), ColumnType::OptionalFloat},
    };
    // Plain value types are looked up first; what is left can only be a record type, stored as its
    // id. `RecordTypeOf` is called just for its `ArgumentException`, which becomes the error about
    // an unsupported type.
    if (const auto found = kTypes.find(std::type_index(fieldType)); found != kTypes.end())
        return GetSqliteType(found->second);
    try
    {
        (void)DataEntry::RecordTypeOf(fieldType);
        return GetSqliteType(ColumnType::Reference);
    }
    catch (const ArgumentException&)
    {
        throw NotSupportedException("Type " + engine::TypeName(fieldType) + " is not supported in DB");
    }
}

// Gives the text that `ReflectionUtilities::SetValue` parses for the same column type, so the two
// must change together. Integers are read as 64 bits and come out in full; the range check for
// narrower types happens in that later parse.
std::string TableAccess::GetValueFromSqliteQuery(const DbRow& row, std::string_view field, ColumnType type)
{
    switch (type)
    {
    case ColumnType::Int32:
    case ColumnType::Int16:
    case ColumnType::Int64:
    case ColumnType::Bool:
    case ColumnType::Reference: return std::to_string(row.GetInt64(field));
    case ColumnType::Text:
    case ColumnType::DateTime: return row.GetText(field).value_or(std::string());
    case ColumnType::Float:
    case ColumnType::Double: return ReplaceCommas(StringParsing::FormatDouble(row.GetDouble(field)));
    case ColumnType::OptionalFloat:
        // A number alone could not express "absent", so the storage class decides. A REAL column
        // keeps text that does not read as a number as text, the empty text included, and
        // `SetValue` turns an empty result into the default or the absent value.
        switch (row.StorageClass(field))
        {
        case SQLITE_FLOAT: return ReplaceCommas(StringParsing::FormatDouble(row.GetDouble(field)));
        case SQLITE_TEXT: return ReplaceCommas(row.GetText(field).value_or(std::string()));
        case SQLITE_NULL: return {};
        default: throw NotSupportedException("Type System.Nullable<System.Single> is not supported in DB");
        }
    }
    return {};
}

void TableAccess::ForEachDataColumnProperty(const RecordType& type, const ColumnAction& action)
{
    // Checked before the loop, so an empty action is reported even for a type without columns.
    if (!action)
        throw app::ArgumentNullException("action");
    for (const ColumnProperty& column : ReflectionUtilities::GetDataColumnProperties(type))
        action(*column.Property, *column.Column);
}

std::string TableAccess::CreateTableStatement(const RecordType& type, std::optional<std::string_view> tableName)
{
    // A given name replaces the declared one without calling `GetTableName`, so this also works
    // for a type that declares no table.
    const std::string table = tableName ? std::string(*tableName) : ReflectionUtilities::GetTableName(type);
    std::string sql = "CREATE TABLE IF NOT EXISTS " + Quoted(table) + " (";
    ForEachDataColumnProperty(type, [&](const PropertyInfo& property, const DataColumnAttribute& column) {
        // Each column ends with a comma and the last comma is removed below. A key `id` of type
        // `Int32` and a flag `isDeleted` give "`id` INTEGER NOT NULL PRIMARY KEY,`isDeleted`
        // BOOLEAN )". SQLite allows one such PRIMARY KEY clause in a table, so a type may mark
        // only one column as key.
        sql += BackQuoted(column.Name) + " " + std::string(GetSqliteType(property.Type)) + " " +
               (column.IsPrimaryKey ? "NOT NULL PRIMARY KEY" : "") + ",";
    });
    if (sql.back() == ',')
        sql.pop_back();
    sql += ")";
    return sql;
}

QueryStatus TableAccess::CreateTable(const RecordType& type, std::optional<std::string_view> tableName)
{
    // With IF NOT EXISTS an existing table counts as success and keeps its old columns, even when
    // the descriptor has gained new ones.
    return DatabaseManager::TryExecuteQuery(CreateTableStatement(type, tableName));
}

QueryStatus TableAccess::Insert(DataEntry& entry)
{
    const RecordType& type = entry.Type();
    const std::string table = ReflectionUtilities::GetTableName(type);
    const std::vector<ColumnProperty> columns = ReflectionUtilities::GetDataColumnProperties(type);
    // Table name and key are resolved before the hook runs, so a faulty declaration throws while
    // the record is still untouched.
    const ColumnProperty key = ReflectionUtilities::GetPrimaryKeyInfo(type);

    // The hook comes before any property is read, so what it changes in the record still reaches
    // the row.
    entry.WillBeSavedToDatabase();

    const std::int32_t oldId = entry.Id;
    if (key.Column->IsAutoincrement)
    {
        // The next free id of the table that no other object of the map holds, so that the map can
        // follow this record to it.
        std::int32_t id = 0;
        try
        {
            // A failed query is turned into a status here, before the id has been changed, so
            // there is nothing to undo.
            id = GetAvailableId(type);
        }
        catch (const QueryFailedException& error)
        {
            QueryStatus failed;
            failed.Error = error.what();
            return failed;
        }
        while (true)
        {
            // If the highest stored id is 7 and other objects in memory hold 8 and 9, the record
            // gets 10. An id held by this very record is acceptable.
            const std::shared_ptr<DataEntry> holder = DataEntry::FindInstance(type, id);
            if (holder == nullptr || holder.get() == &entry)
                break;
            ++id;
        }
        // Set before the parameters are collected, so the new id is part of the inserted row. The
        // identity map still knows the record under `oldId` until `Rekey`.
        ReflectionUtilities::SetValue(entry, *key.Property, std::to_string(id));
    }

    std::string names;
    std::string placeholders;
    std::vector<DbValue> params;
    params.reserve(columns.size());
    // Names, placeholders and parameters grow in the same pass, which keeps the n-th "?" matched
    // to the n-th column.
    for (const ColumnProperty& column : columns)
    {
        names += (names.empty() ? "" : ", ") + BackQuoted(column.Column->Name);
        placeholders += placeholders.empty() ? "?" : ", ?";
        params.emplace_back(ReflectionUtilities::GetValue(entry, *column.Property));
    }
    const QueryStatus status = DatabaseManager::TryExecuteQuery(
        "INSERT INTO " + Quoted(table) + " (" + names + ") VALUES (" + placeholders + ")", std::move(params));
    if (!status)
    {
        // The map was not touched yet, so putting the old id back makes record and map agree
        // again.
        entry.Id = oldId;
        return status;
    }
    // The map follows only once the row exists. For a key that is not autoincrement the id is
    // unchanged and this is skipped.
    if (entry.Id != oldId)
        DataEntry::Rekey(entry, oldId);
    entry.WasSavedToDatabase();
    return status;
}

QueryStatus TableAccess::Update(DataEntry& entry)
{
    const RecordType& type = entry.Type();
    const std::string table = ReflectionUtilities::GetTableName(type);
    const ColumnProperty key = ReflectionUtilities::GetPrimaryKeyInfo(type);

    entry.WillBeSavedToDatabase();

    // Read after the hook, like the other values, and checked to be a 32-bit integer before any
    // SQL is built.
    const std::int32_t keyValue = ReflectionUtilities::GetPrimaryKey(type, entry);
    std::string assignments;
    std::vector<DbValue> params;
    for (const ColumnProperty& column : ReflectionUtilities::GetDataColumnProperties(type))
    {
        if (column.Column->IsPrimaryKey)
            continue;
        assignments += (assignments.empty() ? "" : ", ") + BackQuoted(column.Column->Name) + " = ?";
        params.emplace_back(ReflectionUtilities::GetValue(entry, *column.Property));
    }
    // The key's "?" stands in the WHERE clause, after all assignments, so its parameter has to be
    // added last.
    params.emplace_back(std::to_string(keyValue));
    const QueryStatus status = DatabaseManager::TryExecuteQuery("UPDATE " + Quoted(table) + " SET " + assignments +
                                                                    " WHERE " + BackQuoted(key.Column->Name) + " = ?",
                                                                std::move(params));
    // SQLite also reports success for an UPDATE that matches no row, so the status does not prove
    // that the row exists; `InsertOrUpdate` asks `Exists` first.
    if (status)
        entry.WasSavedToDatabase();
    return status;
}

QueryStatus TableAccess::InsertOrUpdate(DataEntry& entry)
{
    bool exists = false;
    try
    {
        exists = Exists(entry.Type(), entry.Id);
    }
    catch (const QueryFailedException& error)
    {
        // When the check itself fails, neither write is tried, because the answer would be a
        // guess.
        QueryStatus failed;
        failed.Error = error.what();
        return failed;
    }
    // For an autoincrement type the insert path chooses a new id, so the record may leave this
    // call with another id than the one checked.
    return exists ? Update(entry) : Insert(entry);
}

bool TableAccess::Exists(const RecordType& type, std::int32_t id)
{
    // The column is addressed by the fixed name `id` and not through `GetPrimaryKeyInfo`, so the
    // table needs a column of that name.
    return RunCount("SELECT COUNT(*) AS `count` FROM " + Quoted(ReflectionUtilities::GetTableName(type)) +
                        " WHERE `id` = ?",
                    {DbValue(std::to_string(id))}, "count") > 0;
}

bool TableAccess::Exists(const std::type_info* type, std::int32_t id)
{
    if (type == nullptr)
    {
        app::AppLog::LogError("ERROR: type is NULL");
        return false;
    }
    try
    {
        // Only `ArgumentException` is caught below. A failed query still throws, so false is not
        // returned for a database error.
        return Exists(DataEntry::RecordTypeOf(*type), id);
    }
    catch (const ArgumentException& error)
    {
        app::AppLog::LogError(error.what());
        return false;
    }
}

bool TableAccess::Exists(const RecordType& type, const std::map<std::string, std::string>& values)
{
    // An empty map would leave WHERE without a condition, so it is refused up front.
    if (values.empty())
        throw ArgumentException("No values provided (Parameter 'values')");
    std::string conditions;
    std::vector<DbValue> params;
    for (const auto& [column, value] : values)
    {
        // A column name cannot be bound as a parameter, so it must match a declared column before
        // it becomes part of the statement. The values are bound, and they should be in the
        // mapper's text form, such as "1" for true.
        RequireColumn(type, column);
        conditions += (conditions.empty() ? "" : " AND ") + BackQuoted(column) + " = ?";
        params.emplace_back(value);
    }
    return RunCount("SELECT COUNT(*) AS `count` FROM " + Quoted(ReflectionUtilities::GetTableName(type)) + " WHERE " +
                        conditions,
                    std::move(params), "count") > 0;
}

// Continues after the highest stored id and does not fill gaps: ids 1, 2 and 7 give 8, an empty
// table gives 1. Records that exist only in memory are not considered; `Insert` checks those
// itself.
std::int32_t TableAccess::GetAvailableId(const RecordType& type)
{
    // max(id) of an empty table is NULL, which reads as 0.
    return static_cast<std::int32_t>(
        RunCount("SELECT max(id) AS `maxId` FROM " + Quoted(ReflectionUtilities::GetTableName(type)), {}, "maxId") + 1);
}

// Finds the lowest id from the candidate upwards that is free both in the table and in memory.
// With candidate 5, stored ids 5, 6 and 9, and an unsaved record holding 7, the walk passes 5, 6
// and 7 and returns 8.
std::int32_t TableAccess::FirstFreeId(const RecordType& type, std::int32_t candidate)
{
    // The stored ids at or above the candidate, in order: one statement, then a walk.
    const QueryResult<std::int64_t> taken = DatabaseManager::TryExecuteQuery<std::int64_t>(
        "SELECT `id` FROM " + Quoted(ReflectionUtilities::GetTableName(type)) + " WHERE `id` >= ? ORDER BY `id`",
        {DbValue(static_cast<std::int64_t>(candidate))}, [](const DbRow& row) { return row.GetInt64("id"); });
    if (!taken.Ok)
        throw QueryFailedException("The query failed: " + taken.Error);
    std::int64_t id = candidate;
    std::size_t next = 0;
    while (true)
    {
        // Both sequences ascend, so `next` never moves back and the rows are walked only once.
        while (next < taken.Rows.size() && taken.Rows[next] < id)
            ++next;
        const bool stored = next < taken.Rows.size() && taken.Rows[next] == id;
        if (!stored && !DataEntry::InstanceExists(type, static_cast<std::int32_t>(id)))
            break;
        // Tested before the increment, so the cast to 32 bits cannot wrap to a negative id.
        if (id == std::numeric_limits<std::int32_t>::max())
            throw std::overflow_error("No free 32-bit id left for " + std::string(type.Name));
        ++id;
    }
    return static_cast<std::int32_t>(id);
}

std::shared_ptr<DataEntry> TableAccess::Select(const RecordType& type, std::int32_t id)
{
    // The limit -1 means no LIMIT clause. A missing row gives null, while a failed query throws
    // from `SelectWhere`.
    std::vector<std::shared_ptr<DataEntry>> rows = SelectWhere(type, "id", std::to_string(id), -1);
    return rows.empty() ? nullptr : rows.front();
}

std::shared_ptr<DataEntry> TableAccess::Select(const std::type_info& type, std::int32_t id)
{
    return Select(DataEntry::RecordTypeOf(type), id);
}

std::vector<std::shared_ptr<DataEntry>> TableAccess::SelectWhere(const RecordType& type, std::string_view column,
                                                                 std::string_view value, int limit)
{
    RequireColumn(type, column);
    std::string sql = "SELECT * FROM " + Quoted(ReflectionUtilities::GetTableName(type)) + " WHERE " +
                      BackQuoted(column) + " = ?";
    std::vector<DbValue> params{DbValue(std::string(value))};
    if (limit >= 0)
    {
        // Zero is a real limit and returns no rows; only a negative value leaves the clause out.
        sql += " LIMIT ?";
        params.emplace_back(static_cast<std::int64_t>(limit));
    }
    bool ok = false;
    std::vector<std::shared_ptr<DataEntry>> rows = RunSelect(type, sql, std::move(params), &ok);
    if (!ok)
        throw QueryFailedException("The query failed: " + sql);
    return rows;
}

std::optional<std::vector<std::shared_ptr<DataEntry>>> TableAccess::SelectAll(const RecordType& type, int limit)
{
    std::string sql = "SELECT * FROM " + Quoted(ReflectionUtilities::GetTableName(type));
    std::vector<DbValue> params;
    if (limit >= 0)
    {
        sql += " LIMIT ?";
        params.emplace_back(static_cast<std::int64_t>(limit));
    }
    bool ok = false;
    std::vector<std::shared_ptr<DataEntry>> rows = RunSelect(type, sql, std::move(params), &ok);
    // Unlike `SelectWhere`, a failure does not throw here, so callers must tell the empty optional
    // from an empty list.
    if (!ok)
        return std::nullopt;
    return rows;
}

std::shared_ptr<DataEntry> TableAccess::CreateInstanceOnQueryStep(const RecordType& type, const DbRow& row)
{
    const auto id = static_cast<std::int32_t>(row.GetInt64("id"));
    std::shared_ptr<DataEntry> entry = DataEntry::Create(type, id);
    try
    {
        ForEachDataColumnProperty(type, [&](const PropertyInfo& property, const DataColumnAttribute& column) {
            // `Create` has already given the record its id. Setting the key again would gain
            // nothing, so the remaining columns are filled alone.
            if (column.IsPrimaryKey)
                return;
            ReflectionUtilities::SetValue(*entry, property, GetValueFromSqliteQuery(row, column.Name, property.Type));
        });
    }
    catch (...)
    {
        // A half-filled record would later pass for the stored row and be written back over it.
        DataEntry::Forget(*entry);
        throw;
    }
    return entry;
}

std::shared_ptr<DataEntry> TableAccess::GetInstanceIfExistsOrCreateOnQueryStep(const RecordType& type,
                                                                               const DbRow& row)
{
    const auto id = static_cast<std::int32_t>(row.GetInt64("id"));
    // The object in memory wins and is not refreshed from the row, so changes not yet saved
    // survive a query.
    if (std::shared_ptr<DataEntry> inMemory = DataEntry::FindInstance(type, id))
        return inMemory;
    try
    {
        return CreateInstanceOnQueryStep(type, row);
    }
    catch (const DataEntryException&)
    {
        // Another thread registered the row between the look-up and the construction.
        if (std::shared_ptr<DataEntry> registered = DataEntry::FindInstance(type, id))
            return registered;
        // With no registered record for this id the conflict came from somewhere else, so the
        // error goes on to the caller.
        throw;
    }
}

} // namespace data
