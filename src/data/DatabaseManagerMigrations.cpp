// Schema migrations of older database files to the version this build writes.

#include "app/log/AppLog.h"
#include "data/DatabaseManager.h"

#include <charconv>
#include <tuple>

namespace data
{

namespace
{

bool ParseWholeNumber(std::string_view text, int& value)
{
    if (text.empty())
        return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

void Console(std::string_view text) { app::AppLog::Log(text); }

} // namespace

bool DatabaseManager::ParseDbVersion(std::string_view version, int& major, int& minor, int& patch)
{
    major = minor = patch = 0;
    int parts[3] = {};
    std::size_t start = 0;
    for (int i = 0; i < 3; ++i)
    {
        const std::size_t dot = version.find('.', start);
        const std::string_view part =
            version.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        if (!ParseWholeNumber(part, parts[i]))
            return false;
        if (dot == std::string_view::npos)
        {
            if (i < 2)
                return false;
            start = version.size();
        }
        else
            start = dot + 1;
    }
    major = parts[0];
    minor = parts[1];
    patch = parts[2];
    return true;
}

bool DatabaseManager::GetDbVersion(int& major, int& minor, int& patch)
{
    const auto rows = TryExecuteQuery<std::string>("SELECT VersionId FROM Version;", {},
                                                   [](const DbRow& row) { return GetStringFromDb(row, "VersionId"); });
    const std::string version = rows.Rows.empty() ? std::string() : rows.Rows.back();
    return ParseDbVersion(version, major, minor, patch);
}

bool DatabaseManager::MigrateDB(std::string_view storedVersion)
{
    int major = 0;
    int minor = 0;
    int patch = 0;
    if (!ParseDbVersion(storedVersion, major, minor, patch))
        return false;
    const auto version = std::tie(major, minor, patch);
    const auto current = std::make_tuple(MajorVer, MinorVer, PatchVer);
    if (version > current)
        return false;
    if (version == current)
        return true;
    if (version == std::make_tuple(1, 8, 8))
        return MigrateToVer_1_8_9();
    if (version == std::make_tuple(1, 8, 7))
        return MigrateToVer_1_8_8() && MigrateToVer_1_8_9();
    return MigrateToVer_1_8_7_Step1() && MigrateToVer_1_8_8() && MigrateToVer_1_8_9();
}

bool DatabaseManager::MigrateToVer_1_8_7_Step1() { return false; }

bool DatabaseManager::MigrateToVer_1_8_8() { return false; }

bool DatabaseManager::MigrateToVer_1_8_9()
{
    Console("Migration of Activity add new column includedShotScore in progress");
    (void)TryExecuteQuery("ALTER TABLE Activity ADD COLUMN includedShotScore BOOLEAN DEFAULT 0;");
    Console("Migration of Shot add more new column in progress");
    // A table rebuilt by an earlier step already has them: those statements fail and are logged.
    for (const char* column : {"faceToPath", "clubPath", "faceToTarget", "verticalImpact", "horizontalImpact",
                               "shotScore"})
        (void)TryExecuteQuery("ALTER TABLE Shot ADD COLUMN " + std::string(column) + " REAL DEFAULT 0;");
    (void)TryExecuteQuery("ALTER TABLE Shot ADD COLUMN includedShotScore BOOLEAN DEFAULT 0;");
    if (!CreateDeviceTable())
    {
        Console("Add Device table Exception: the Device table could not be written");
        return false;
    }
    Console("End adding Device table...");
    const bool versioned = RunInTransaction(
                               []
                               {
                                   return TryExecuteQuery("DELETE FROM Version;").Ok &&
                                          TryExecuteQuery("INSERT INTO Version (VersionId) VALUES (?);",
                                                          {std::string(DatabaseVersion)})
                                              .Ok;
                               })
                               .Ok;
    if (!versioned)
        Console("Migration final step 1 Exception: the version could not be written");
    return versioned;
}

void DatabaseManager::CheckMigration_1_8_7_IsDone(std::int64_t customerId, std::string_view accountId)
{
    int major = 0;
    int minor = 0;
    int patch = 0;
    if (!GetDbVersion(major, minor, patch) || customerId <= 0)
        return;
    // As one number: 1.9.0 and 2.0.0 are past 1.8.7 too.
    if (std::make_tuple(major, minor, patch) < std::make_tuple(1, 8, 7))
        return;
    (void)MigrateToVer_1_8_7_Step2_ForCustomerId(customerId, accountId);
}

bool DatabaseManager::MigrateToVer_1_8_7_Step2_ForCustomerId(std::int64_t customerId, std::string_view accountId)
{
    const auto count = TryExecuteQuery<std::int64_t>(
        "SELECT count(*) AS n FROM Shot WHERE customerId = ? AND (morvaneId IS NULL OR morvaneId = '');",
        {customerId}, [](const DbRow& row) { return row.GetInt64("n"); });
    if (!count.Ok || count.Rows.empty())
    {
        Console("Migration final step 2 Exception: " + count.Error);
        return false;
    }
    if (count.Rows.front() <= 0)
        return true;
    app::AppLog::Log("Start migration to v1.8.7 step 2. CustomerId = " + std::to_string(customerId) +
                     ", morvaneId = " + std::string(accountId));
    const QueryStatus moved = RunInTransaction(
        [&]
        {
            return TryExecuteQuery("UPDATE Shot SET morvaneId = ? WHERE customerId = ?;",
                                   {std::string(accountId), customerId})
                       .Ok &&
                   TryExecuteQuery("UPDATE Shot SET customerId = 0 WHERE customerId = ?;", {customerId}).Ok;
        });
    if (!moved)
    {
        Console("Migration final step 2 Exception: " + moved.Error);
        return false;
    }
    app::AppLog::Log("Finished migration to v1.8.7 step 2.");
    return true;
}

} // namespace data
