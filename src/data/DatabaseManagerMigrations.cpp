// Schema migrations of older database files to the version this build writes.

#include "app/log/AppLog.h"
#include "app/security/EncryptionUtility.h"
#include "data/Activity.h"
#include "data/DatabaseManager.h"
#include "data/Friend.h"
#include "data/Shot.h"
#include "data/User.h"
#include "data/UserBag.h"
#include "data/UserClub.h"
#include "data/db/EquipmentTables.h"
#include "data/mapper/TableAccess.h"
#include "platform/crypto/Base64.h"
#include "simulation/clubs/Club.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <functional>
#include <iomanip>
#include <locale>
#include <map>
#include <span>
#include <sstream>
#include <stdexcept>
#include <tuple>

namespace data
{

namespace
{

using OldRow = std::map<std::string, DbValue>;
using NewRow = std::vector<std::pair<std::string, DbValue>>;

// These flags travel apart from the other columns: the Activity, Shot and UserClub converters skip
// them in their column loops and AppendFlags adds them at the end, so each is written once per
// row.
constexpr const char* kFlagColumns[] = {"isDirty", "isSynchronized", "isOnServer", "isDeleted",
                                        "isReadyToBeSynchronized"};

// Columns read from files older than 1.8.7 (users keyed by customer id, the friend list in
// "frindList", activities with a customer id, shots with "clubType").
constexpr const char* kUserColumns1_7[] = {"id", "userName", "firstName", "lastName", "email", "dexterity",
                                           "dateOfBirth", "gender", "status", "userSettings", "frindList",
                                           "isDirty", "isSynchronized", "isOnServer", "isReadyToBeSynchronized"};
constexpr const char* kActivityColumns1_7[] = {
    "id",          "sessionId",       "esn",          "customerId",  "typeId",
    "subTypeId",   "courseId",        "courseConditionsId", "teePositionId", "groupId",
    "distanceToTarget", "minTargetDistance", "maxTargetDistance", "versionFirmware", "startTime",
    "endTime",     "additionalData",  "isEvent",      "eventName",   "isDirty",
    "isSynchronized", "isOnServer",   "isDeleted",    "isReadyToBeSynchronized"};
// The result's size is the sum of the parts' sizes. The comma fold runs left to right, so `at` is
// already advanced past one part before the next is copied: 31 head names go to index 0, the
// single club column to 31, and the 26 tail names start at 32, 58 in all.
template <std::size_t... N> constexpr auto Join(const std::array<const char*, N>&... parts)
{
    std::array<const char*, (N + ...)> joined{};
    std::size_t at = 0;
    ((std::copy(parts.begin(), parts.end(), joined.begin() + at), at += N), ...);
    return joined;
}

// The stated size must equal the number of names. With fewer names the array would end in null
// pointers, which ReadColumns would then turn into strings.
constexpr std::array<const char*, 31> kShotHead = {
    "id", "activityId", "deviceTimeStamp", "holeNumber", "UOM", "shotNumber", "challengeScoreDetail",
    "targetDistance", "clubHeadSpeed", "ballSpeed", "verticalLaunchAngle", "horizontalLaunchAngle", "backSpin",
    "sideSpin", "carryDistance", "rollDistance", "totalDistance", "offline", "altitude", "smashFactor",
    "angleOfAttack", "dynamicLoft", "faceAngle", "swingPath", "flightTime", "descentAngle", "dexterity",
    "isFavorite", "gameXStart", "gameYStart", "time"};
constexpr std::array<const char*, 26> kShotTail = {
    "clubName", "score", "xOffset", "yOffset", "carryPosX", "carryPosY", "totalPosX", "totalPosY",
    "courseConditionId", "weatherData", "remoteId3p", "partnerId3p", "clubHeadSpeed3p", "attackAngle3p",
    "faceAngle3p", "swingPath3p", "dynamicLoft3p", "jsonStr", "swingLength", "eventPlayer", "eventPlayerEmail",
    "isDirty", "isSynchronized", "isOnServer", "isDeleted", "isReadyToBeSynchronized"};
constexpr auto kShotColumns1_7 = Join(kShotHead, std::array<const char*, 1>{"clubType"}, kShotTail);
// A 1.8.7 shot: the same reads with "clubTypeId", plus what the 1.8.7 step added.
constexpr auto kShotColumns1_8_7 =
    Join(kShotHead, std::array<const char*, 1>{"clubTypeId"}, kShotTail,
         std::array<const char*, 6>{"userId", "customerId", "morvaneId", "clubBrand", "clubModel", "userClubId"});
constexpr const char* kUserClubColumns1_8_7[] = {
    "id",        "userId",       "serverId", "clubName",   "clubType",       "clubTypeId", "clubBrand",
    "clubModel", "lastModified", "isDirty",  "isSynchronized", "isOnServer", "isDeleted",  "isReadyToBeSynchronized"};

// The comparison is by text because the parameter is a string_view; pointers to equal literals
// need not be equal.
bool IsFlag(std::string_view column)
{
    for (const char* flag : kFlagColumns)
    {
        if (column == flag)
            return true;
    }
    return false;
}

// SQLite keeps a type with each value, not just with the column, so the type is taken from the row
// at hand. A column may hold an integer in one row and text in the next, and both are carried over
// as they were stored.
DbValue ValueOf(const DbRow& row, std::string_view column)
{
    switch (row.StorageClass(column))
    {
    case SQLITE_INTEGER:
        return row.GetInt64(column);
    case SQLITE_FLOAT:
        return row.GetDouble(column);
    case SQLITE_NULL:
        return nullptr;
    // Text and blobs both end up here and are read as text; an absent value becomes an empty
    // string rather than NULL.
    default:
        return row.GetText(column).value_or(std::string());
    }
}

// Throws "SQLite unknown field name: ..." for a column the old table does not have.
OldRow ReadColumns(const DbRow& row, std::span<const char* const> columns)
{
    // Keyed by column name, so converters can fetch values with at() in whatever order the new
    // table wants. A name that was not in the read list makes at() throw, which CopyTable reports
    // as a failed row.
    OldRow values;
    for (const char* column : columns)
        values.emplace(column, ValueOf(row, column));
    return values;
}

// Gives an integer whatever type the old file used for an id or a flag. A real loses its fraction
// (3.9 gives 3), and NULL gives 0.
std::int64_t IntOf(const DbValue& value)
{
    if (const auto* integer = std::get_if<std::int64_t>(&value))
        return *integer;
    if (const auto* real = std::get_if<double>(&value))
        return static_cast<std::int64_t>(*real);
    if (const auto* text = std::get_if<std::string>(&value))
    {
        // Leading digits are enough: "12abc" gives 12. Text that does not start with a number, or
        // a number too large for 64 bits, leaves the initial 0.
        std::int64_t parsed = 0;
        std::from_chars(text->data(), text->data() + text->size(), parsed);
        return parsed;
    }
    return 0;
}

// NULL stays distinct from an empty string: it comes back as nullopt, and the caller decides what
// to store for it.
std::optional<std::string> TextOf(const DbValue& value)
{
    if (std::holds_alternative<std::nullptr_t>(value))
        return std::nullopt;
    if (const auto* text = std::get_if<std::string>(&value))
        return *text;
    if (const auto* integer = std::get_if<std::int64_t>(&value))
        return std::to_string(*integer);
    // The classic locale keeps the decimal point a point on systems that use a comma. Fifteen
    // significant digits print 0.1 as "0.1" without binary rounding noise.
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << std::setprecision(15) << std::get<double>(value);
    return out.str();
}

// JSON kept in a text column is stored with every double quote escaped; text already escaped stays.
DbValue Escaped(const DbValue& value)
{
    // One escaped quote anywhere marks the whole text as done. This matters for weatherData in
    // files older than 1.8.7, which passes through here in two successive steps and would
    // otherwise be escaped twice. {"t":1} becomes {\"t\":1} the first time and is returned
    // unchanged the second. NULL and numbers pass through untouched.
    const auto* text = std::get_if<std::string>(&value);
    if (text == nullptr || text->find("\\\"") != std::string::npos)
        return value;
    std::string escaped;
    for (const char c : *text)
    {
        if (c == '"')
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

// The stream's default format drops trailing zeros, so 10.5 gives "10.5" and 9.0 gives "9", with a
// decimal point in every system locale.
std::string LoftText(float loft)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << loft;
    return out.str();
}

// Adds the flags found among the old values. A flag that was not read is left out, so the new
// column takes its table default, unless `withDeleted` is set; then whichever flag is missing is
// written as 0, not just isDeleted.
void AppendFlags(const OldRow& old, NewRow& out, bool withDeleted)
{
    for (const char* flag : kFlagColumns)
    {
        const auto found = old.find(flag);
        if (found != old.end())
            out.emplace_back(flag, found->second);
        else if (withDeleted)
            out.emplace_back(flag, std::int64_t{0});
    }
}

void Console(std::string_view text) { app::AppLog::Log(text); }

// Copies every row of `table` into "<table>_tmp" made by `createTemporary`, then puts the copy in
// the table's place. A row that cannot be converted or written clears the success flag (the other
// rows are still tried) and leaves the table untouched.
bool CopyTable(const std::string& table, const std::function<bool(const std::string&)>& createTemporary,
               const std::string& failureLine, const std::function<NewRow(const DbRow&)>& convert)
{
    using DM = DatabaseManager;
    Console("Start migration " + table + " table...");
    // A temporary table left behind by an earlier failed run is dropped before the new one is
    // made, so old copies cannot mix with the rows written now.
    const std::string temporary = table + "_tmp";
    (void)DM::TryExecuteQuery("DROP TABLE IF EXISTS " + temporary + ";");
    if (!createTemporary(temporary))
    {
        Console(failureLine + "the table " + temporary + " could not be created");
        return false;
    }
    bool success = true;
    // The converted rows are held in memory until the SELECT has finished, so no insert runs while
    // the old table is still being read. Memory use therefore grows with the size of the table.
    std::vector<NewRow> rows;
    const QueryStatus read = DM::TryExecuteQuery("SELECT * FROM " + table + ";", {},
                                                 [&](const DbRow& row)
                                                 {
                                                     // Caught per row, so one bad row neither ends the
                                                     // read nor passes an exception through the query
                                                     // code. Each bad row gets its own log line.
                                                     try
                                                     {
                                                         rows.push_back(convert(row));
                                                     }
                                                     catch (const std::exception& error)
                                                     {
                                                         Console(failureLine + error.what());
                                                         success = false;
                                                     }
                                                 });
    if (!read)
    {
        Console(failureLine + read.Error);
        return false;
    }
    // The lambda returns `success`, which may already be false from the conversion above. In that
    // case the inserts still run, so that their errors are logged too, but the copy is reported as
    // failed.
    const QueryStatus written = DM::RunInTransaction(
        [&]
        {
            for (const NewRow& row : rows)
            {
                // The statement is built from the names the converter chose, for example "INSERT
                // INTO User_tmp (id, userName) VALUES (?, ?);". Columns a converter leaves out get
                // their table defaults, and values are bound rather than placed in the text.
                std::string columns;
                std::string marks;
                std::vector<DbValue> values;
                for (const auto& [column, value] : row)
                {
                    columns += (columns.empty() ? "" : ", ") + column;
                    marks += marks.empty() ? "?" : ", ?";
                    values.push_back(value);
                }
                const QueryStatus inserted = DM::TryExecuteQuery(
                    "INSERT INTO " + temporary + " (" + columns + ") VALUES (" + marks + ");", std::move(values));
                if (!inserted)
                {
                    Console(failureLine + inserted.Error);
                    success = false;
                }
            }
            return success;
        });
    // Returning here leaves the original table in place; the temporary one stays until the next
    // attempt drops it.
    if (!success || !written)
        return false;
    // The old table has to go first because the rename needs its name. SQLite can roll back schema
    // changes, so doing both in one transaction avoids a state in which the data exists only under
    // the temporary name.
    const QueryStatus swapped = DM::RunInTransaction(
        [&]
        {
            return DM::TryExecuteQuery("DROP TABLE " + table + ";").Ok &&
                   DM::TryExecuteQuery("ALTER TABLE " + temporary + " RENAME TO " + table + ";").Ok;
        });
    if (!swapped)
    {
        Console("Migration " + table + " Exception: " + swapped.Error);
        return false;
    }
    Console("End migration " + table + " table...");
    return true;
}

// The table is built from the record type as this build defines it, not as it looked in the
// version being migrated to. A rebuilt table can thus already have columns that a later step adds.
bool CreateRecordTable(const RecordType& type, const std::string& name)
{
    return TableAccess::CreateTable(type, name).Ok;
}

// Delete and insert share one transaction. If the insert failed alone, the Version table would be
// empty and GetDbVersion could no longer tell which steps the file has been through.
bool WriteVersion(std::string_view version)
{
    const QueryStatus written = DatabaseManager::RunInTransaction(
        [&]
        {
            return DatabaseManager::TryExecuteQuery("DELETE FROM Version;").Ok &&
                   DatabaseManager::TryExecuteQuery("INSERT INTO Version (VersionId) VALUES (?);",
                                                    {std::string(version)})
                       .Ok;
        });
    if (!written)
        Console("Migration final step 1 Exception: " + written.Error);
    return written.Ok;
}

} // namespace

namespace
{

bool ParseWholeNumber(std::string_view text, int& value)
{
    if (text.empty())
        return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must take up the whole text: "8" passes, while "8a" stops at the letter and is
    // refused.
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

// Splits at the dots and needs three whole numbers: "1.8.7" gives 1, 8 and 7, while "1.8" and
// "1.8.x" are refused. What follows a third dot is not read.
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
        // No further dot means this is the last part, which is acceptable only for the third
        // number.
        if (dot == std::string_view::npos)
        {
            if (i < 2)
                return false;
            start = version.size();
        }
        else
            start = dot + 1;
    }
    // The outputs are set only once all three parts have parsed, so a caller that gets false sees
    // zeros and never half a version.
    major = parts[0];
    minor = parts[1];
    patch = parts[2];
    return true;
}

bool DatabaseManager::GetDbVersion(int& major, int& minor, int& patch)
{
    const auto rows = TryExecuteQuery<std::string>("SELECT VersionId FROM Version;", {},
                                                   [](const DbRow& row) { return GetStringFromDb(row, "VersionId"); });
    // The last row counts if there are several. With no row the empty string fails to parse, and
    // the caller gets false with zeros.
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
    // Tuples compare number by number, so 1.10.0 counts as newer than 1.9.9, which a text
    // comparison would get wrong.
    const auto version = std::tie(major, minor, patch);
    const auto current = std::make_tuple(MajorVer, MinorVer, PatchVer);
    // A file from a newer build is refused, because there are no steps back down.
    if (version > current)
        return false;
    if (version == current)
        return true;
    if (version == std::make_tuple(1, 8, 8))
        return MigrateToVer_1_8_9();
    if (version == std::make_tuple(1, 8, 7))
        return MigrateToVer_1_8_8() && MigrateToVer_1_8_9();
    // Any other older version takes the full chain. A version added later needs its own branch
    // above; otherwise its files would be read with the column lists for files older than 1.8.7.
    return MigrateToVer_1_8_7_Step1() && MigrateToVer_1_8_8() && MigrateToVer_1_8_9();
}

// Removes what was not marked ready for synchronization, from shots up to sessions, and then
// sessions that no remaining activity refers to, unless they are dirty. The last statement relies
// on the Activity deletes having run. Results are ignored: a failed delete just leaves more rows
// to copy.
void DatabaseManager::CleanUp()
{
    (void)TryExecuteQuery("DELETE FROM Shot WHERE isReadyToBeSynchronized = 0;");
    (void)TryExecuteQuery("DELETE FROM Activity WHERE isReadyToBeSynchronized = 0;");
    (void)TryExecuteQuery("DELETE FROM Session WHERE isReadyToBeSynchronized = 0;");
    (void)TryExecuteQuery("DELETE FROM Session WHERE isDirty <> 1 AND id NOT IN (SELECT sessionId FROM Activity);");
}

// The order User, Activity, Shot is required: a shot names only its activity, so its user is found
// through two maps that the earlier copies fill. If activity 7 belonged to customer 42 and that
// customer became user 3, its shots get userId 3 and customerId 42.
bool DatabaseManager::MigrateToVer_1_8_7_Step1()
{
    try
    {
        // Runs before the copies so that discarded rows are neither converted nor able to fail the
        // migration.
        CleanUp();
        std::map<std::int64_t, std::int64_t> newUserIdByCustomer;
        std::map<std::int64_t, std::int64_t> customerByActivity;
        // Users are renumbered from 1 in the order they are read, which leaves 0 free to mean "no
        // user" on a shot.
        std::int64_t nextUserId = 1;

        const bool usersCopied = CopyTable(
            "User", [](const std::string& name) { return CreateRecordTable(User::StaticType(), name); },
            "Migration Users Exception: ",
            [&](const DbRow& row)
            {
                OldRow old = ReadColumns(row, kUserColumns1_7);
                // Every user gets a fresh key. Its decoded bytes are the entropy for the four
                // protected fields, and its Base64 text is stored in the same row as userKey, so
                // the entropy stays with the data it was used for.
                const std::string userKey = app::EncryptionUtility::GetRandomSalt(16);
                std::vector<std::uint8_t> entropy = platform::Base64::Decode(userKey).value_or(std::vector<std::uint8_t>{});
                const auto protect = [&](std::string_view column) -> DbValue
                {
                    const std::optional<std::string> protectedText =
                        app::EncryptionUtility::ProtectUserData(TextOf(old.at(std::string(column))), entropy);
                    // If no protected text comes back, the column is stored as NULL.
                    return protectedText.has_value() ? DbValue(*protectedText) : DbValue(nullptr);
                };
                const std::int64_t customerId = IntOf(old.at("id"));
                // The old id lives on as customerId, and the old userName also fills nickname. The
                // misspelled "frindList" is read under that name and written as friendList.
                // morvaneId and session have no old counterpart and start empty.
                NewRow out = {
                    {"id", nextUserId},
                    {"morvaneId", std::string()},
                    {"customerId", customerId},
                    {"userName", protect("userName")},
                    {"firstName", protect("firstName")},
                    {"lastName", protect("lastName")},
                    {"email", protect("email")},
                    {"nickname", old.at("userName")},
                    {"dexterity", old.at("dexterity")},
                    {"dateOfBirth", old.at("dateOfBirth")},
                    {"gender", old.at("gender")},
                    {"status", old.at("status")},
                    {"userSettings", old.at("userSettings")},
                    {"friendList", old.at("frindList")},
                    {"session", std::string()},
                    {"userKey", userKey},
                };
                // isDeleted is not among the user columns read, so it is left out here and takes
                // the table default.
                AppendFlags(old, out, false);
                // Recorded last, once the row is complete. The shot copy looks up this map by
                // customer id.
                newUserIdByCustomer[customerId] = nextUserId++;
                return out;
            });
        if (!usersCopied)
            return false;

        const bool activitiesCopied = CopyTable(
            "Activity", [](const std::string& name) { return CreateRecordTable(Activity::StaticType(), name); },
            "Migration Activities Exception: ",
            [&](const DbRow& row)
            {
                OldRow old = ReadColumns(row, kActivityColumns1_7);
                // The new Activity row no longer carries customerId, so the link is kept here for
                // the shot copy.
                customerByActivity[IntOf(old.at("id"))] = IntOf(old.at("customerId"));
                NewRow out;
                for (const char* column : kActivityColumns1_7)
                {
                    const std::string name = column;
                    if (name == "customerId" || IsFlag(name))
                        continue;
                    out.emplace_back(name, name == "additionalData" ? Escaped(old.at(name)) : old.at(name));
                }
                // Only an isEvent of exactly 1 sets the flag; NULL or another number gives 0.
                // isEvent itself is copied as well.
                out.emplace_back("gameModeFlag", std::int64_t{IntOf(old.at("isEvent")) == 1 ? 1 : 0});
                AppendFlags(old, out, false);
                return out;
            });
        if (!activitiesCopied)
            return false;

        const bool shotsCopied = CopyTable(
            "Shot", [](const std::string& name) { return CreateRecordTable(Shot::StaticType(), name); },
            "Migration Shots Exception: ",
            [&](const DbRow& row) -> NewRow
            {
                OldRow old = ReadColumns(row, kShotColumns1_7);
                NewRow out;
                for (const char* column : kShotColumns1_7)
                {
                    const std::string name = column;
                    if (IsFlag(name))
                        continue;
                    // Only the column name changes in this step; the value is copied as it is.
                    if (name == "clubType")
                        out.emplace_back("clubTypeId", old.at(name));
                    else
                        out.emplace_back(name, name == "weatherData" ? Escaped(old.at(name)) : old.at(name));
                }
                // A shot whose activity names no customer is kept without a user; it is not thrown away.
                const auto activity = customerByActivity.find(IntOf(old.at("activityId")));
                // 0 stands for both an activity that was not found and one without a customer.
                const std::int64_t customerId = activity != customerByActivity.end() ? activity->second : 0;
                std::int64_t userId = 0;
                if (customerId != 0)
                {
                    const auto user = newUserIdByCustomer.find(customerId);
                    // A customer that is named but was not migrated is treated as an error, unlike
                    // a missing one. CopyTable catches the exception, logs it and reports failure,
                    // so the old Shot table stays in place.
                    if (user == newUserIdByCustomer.end())
                        throw std::runtime_error("no migrated user for customer " + std::to_string(customerId));
                    userId = user->second;
                }
                out.emplace_back("userId", userId);
                // The customer id is kept next to an empty morvaneId because
                // MigrateToVer_1_8_7_Step2_ForCustomerId finds its unfinished shots by exactly
                // this pair.
                out.emplace_back("customerId", customerId);
                out.emplace_back("morvaneId", std::string());
                out.emplace_back("clubBrand", std::string());
                out.emplace_back("clubModel", std::string());
                out.emplace_back("userClubId", std::int64_t{0});
                AppendFlags(old, out, false);
                return out;
            });
        if (!shotsCopied)
            return false;

        (void)TableAccess::CreateTable(Friend::StaticType());
        (void)TableAccess::CreateTable(UserClub::StaticType());
        (void)TableAccess::CreateTable(UserBag::StaticType());
        // Written last, so a failure further up leaves the old version number in the file.
        return WriteVersion("1.8.7");
    }
    catch (const std::exception& error)
    {
        Console(std::string("Migration final step 1 Exception: ") + error.what());
        return false;
    }
}

// Rebuilds UserClub to add a loft and Shot to add clubHeadSpeedConfidence, then makes sure of the
// Device row. Both copies read the 1.8.7 column lists, which also fit the tables that step 1 has
// just produced.
bool DatabaseManager::MigrateToVer_1_8_8()
{
    try
    {
        Console("Migration of Driver club id in progress");
        // Has to come before the copy below, which looks up each club's loft by its clubTypeId and
        // should find drivers under "DR".
        if (!TryExecuteQuery("UPDATE UserClub SET clubTypeId = ? WHERE clubTypeId = ?;", {std::string("DR"),
                                                                                          std::string("D")}))
        {
            Console("Migration of Driver club id Exception: the club ids could not be updated");
            return false;
        }
        const bool clubsCopied = CopyTable(
            "UserClub", [](const std::string& name) { return CreateRecordTable(UserClub::StaticType(), name); },
            "Migration UserClub Exception: ",
            [](const DbRow& row)
            {
                OldRow old = ReadColumns(row, kUserClubColumns1_8_7);
                NewRow out;
                for (const char* column : kUserClubColumns1_8_7)
                {
                    if (!IsFlag(column))
                        out.emplace_back(column, old.at(column));
                }
                // The upper-case form serves the loft lookup alone; the stored clubTypeId keeps
                // its case. NULL is looked up as an empty id. The cast to unsigned char is needed
                // because toupper is undefined for negative values.
                std::string clubTypeId = TextOf(old.at("clubTypeId")).value_or("");
                for (char& c : clubTypeId)
                    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                out.emplace_back("loft", LoftText(simulation::Club::GetClubLoftFromID(clubTypeId)));
                // Passing true would write 0 for a missing flag, but the column list above reads
                // all five.
                AppendFlags(old, out, true);
                return out;
            });
        if (!clubsCopied)
            return false;

        const bool shotsCopied = CopyTable(
            "Shot", [](const std::string& name) { return CreateRecordTable(Shot::StaticType(), name); },
            "Migration Shots Exception: ",
            [](const DbRow& row)
            {
                OldRow old = ReadColumns(row, kShotColumns1_8_7);
                NewRow out;
                for (const char* column : kShotColumns1_8_7)
                {
                    const std::string name = column;
                    if (!IsFlag(name))
                        out.emplace_back(name, name == "weatherData" ? Escaped(old.at(name)) : old.at(name));
                }
                // Old shots have no measured confidence, so they start at 0.
                out.emplace_back("clubHeadSpeedConfidence", std::int64_t{0});
                AppendFlags(old, out, false);
                return out;
            });
        if (!shotsCopied)
            return false;

        if (!EquipmentTables::EnsureOneDeviceRow())
        {
            Console("Add Device table Exception: the Device table could not be written");
            return false;
        }
        Console("End adding Device table...");
        return WriteVersion("1.8.8");
    }
    catch (const std::exception& error)
    {
        Console(std::string("Migration final step 1 Exception: ") + error.what());
        return false;
    }
}

// Adds columns in place instead of copying tables, so existing rows simply read as 0 in the new
// columns. The ALTER results are ignored, and success depends on the Device row and the version
// write.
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
    if (!EquipmentTables::EnsureOneDeviceRow())
    {
        Console("Add Device table Exception: the Device table could not be written");
        return false;
    }
    Console("End adding Device table...");
    // Writes the build's own version instead of a literal. If another step is ever added after
    // this one, this line needs a fixed number like the earlier steps have, or a failure in the
    // new step would go unnoticed on the next start.
    return WriteVersion(DatabaseVersion);
}

// The second half of the 1.8.7 migration works on one customer at a time, because it needs an
// account id that the old file does not contain.
void DatabaseManager::CheckMigration_1_8_7_IsDone(std::int64_t customerId, std::string_view accountId)
{
    int major = 0;
    int minor = 0;
    int patch = 0;
    // Zero must not get through: it marks shots without a customer and shots already moved, and
    // these would all be assigned to this account.
    if (!GetDbVersion(major, minor, patch) || customerId <= 0)
        return;
    // As one number: 1.9.0 and 2.0.0 are past 1.8.7 too.
    if (std::make_tuple(major, minor, patch) < std::make_tuple(1, 8, 7))
        return;
    (void)MigrateToVer_1_8_7_Step2_ForCustomerId(customerId, accountId);
}

// Hands a customer's shots over to the account id. Repeated calls are cheap: if customer 42 has 5
// open shots, the first call moves them and sets their customerId to 0, and the next counts 0 and
// returns true at once.
bool DatabaseManager::MigrateToVer_1_8_7_Step2_ForCustomerId(std::int64_t customerId, std::string_view accountId)
{
    const auto count = TryExecuteQuery<std::int64_t>(
        "SELECT count(*) AS n FROM Shot WHERE customerId = ? AND (morvaneId IS NULL OR morvaneId = '');",
        {customerId}, [](const DbRow& row) { return row.GetInt64("n"); });
    // count(*) yields one row even when nothing matches, so an empty result means the query did
    // not work.
    if (!count.Ok || count.Rows.empty())
    {
        Console("Migration final step 2 Exception: " + count.Error);
        return false;
    }
    if (count.Rows.front() <= 0)
        return true;
    app::AppLog::Log("Start migration to v1.8.7 step 2. CustomerId = " + std::to_string(customerId) +
                     ", morvaneId = " + std::string(accountId));
    // The order matters, since the second update clears the customerId by which the first finds
    // its rows. One transaction covers both, so a shot does not end up with the new id while still
    // counted under the old customer.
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
