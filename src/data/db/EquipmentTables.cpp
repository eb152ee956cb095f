#include "data/db/EquipmentTables.h"

#include "data/DatabaseManager.h"

namespace data
{

bool EquipmentTables::EnsureOneDeviceRow()
{
    return DatabaseManager::RunInTransaction(
               []
               {
                   if (!DatabaseManager::TryExecuteQuery(
                           "CREATE TABLE IF NOT EXISTS Device (isRememberedCleared BOOLEAN);"))
                       return false;
                   const auto flag = DatabaseManager::TryExecuteQuery<std::int64_t>(
                       "SELECT coalesce(max(isRememberedCleared), 0) AS flag FROM Device;", {},
                       [](const DbRow& row) { return row.GetInt64("flag"); });
                   if (!flag.Ok || flag.Rows.empty())
                       return false;
                   return DatabaseManager::TryExecuteQuery("DELETE FROM Device;").Ok &&
                          DatabaseManager::TryExecuteQuery("INSERT INTO Device (isRememberedCleared) VALUES (?);",
                                                           {std::int64_t{flag.Rows.front() == 1 ? 1 : 0}})
                              .Ok;
               })
        .Ok;
}

} // namespace data
