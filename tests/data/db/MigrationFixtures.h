/*
 * Builds SQL scripts that recreate, as plain text, small databases in the shape of versions 1.8.8,
 * 1.8.7 and 1.7.0, so that a test can write one to disk and let the migration open it. OlderTable
 * derives a table from today's record type by leaving out named columns, while tables that are not
 * derived this way are spelled out by hand. Each File function then joins definitions and rows
 * into one script, creating a table before filling it. Because derived tables follow the record
 * types, a column newly added to a type also appears in these old tables until its name joins the
 * matching exclusion lists.
 */
#pragma once

#include "data/Activity.h"
#include "data/Session.h"
#include "data/Shot.h"
#include "data/User.h"
#include "data/db/DbFixtureFiles.h"
#include "data/mapper/TableAccess.h"

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace data::test
{

/// The definition of a record's table as an older version had it: today's columns without the
/// ones added since.
inline std::string OlderTable(const RecordType& type, std::string_view name,
                              std::initializer_list<std::string_view> addedSince)
{
    std::string sql = "CREATE TABLE " + std::string(name) + " (";
    bool first = true;
    // The callback handles one column at a time, so a return inside it skips that column and not
    // the rest of the table. With columns a, b and c and b excluded, the text becomes "CREATE
    // TABLE name (a TYPE, c TYPE);".
    TableAccess::ForEachDataColumnProperty(type, [&](const PropertyInfo& property, const DataColumnAttribute& column) {
        // Names are compared exactly. An entry that matches no column has no effect, so after
        // renaming a column its entry here must be renamed too.
        if (std::find(addedSince.begin(), addedSince.end(), column.Name) != addedSince.end())
            return;
        sql += (first ? "" : ", ") + std::string(column.Name) + " " + std::string(TableAccess::GetSqliteType(property.Type)) +
               (column.IsPrimaryKey ? " NOT NULL PRIMARY KEY" : "");
        // Cleared only once a column has been written, because an excluded first column must not
        // leave a comma right after the opening bracket.
        first = false;
    });
    return sql + ");\n";
}

inline std::string Tables188()
{
    // The empty lists for Session and User mean that these tables take over all of today's
    // columns. Device is not created here; File188 adds it together with its row.
    return OlderTable(Shot::StaticType(), "Shot",
                      {"faceToPath", "clubPath", "faceToTarget", "verticalImpact", "horizontalImpact", "shotScore",
                       "includedShotScore"}) +
           OlderTable(Activity::StaticType(), "Activity", {"includedShotScore"}) +
           OlderTable(Session::StaticType(), "Session", {}) + OlderTable(User::StaticType(), "User", {}) +
           "CREATE TABLE Friend (id INTEGER NOT NULL PRIMARY KEY, MasterId INTEGER, UserId INTEGER, isDirty BOOLEAN, "
           "isSynchronized BOOLEAN, isOnServer BOOLEAN, isDeleted BOOLEAN, isReadyToBeSynchronized BOOLEAN);\n"
           "CREATE TABLE UserClub (id INTEGER NOT NULL PRIMARY KEY, userId INTEGER, serverId INTEGER, clubName TEXT, "
           "clubType TEXT, clubTypeId TEXT, clubBrand TEXT, clubModel TEXT, loft REAL, lastModified TEXT, isDirty "
           "BOOLEAN, isSynchronized BOOLEAN, isOnServer BOOLEAN, isDeleted BOOLEAN, isReadyToBeSynchronized "
           "BOOLEAN);\n"
           "CREATE TABLE Version (VersionId NVARCHAR);\n";
}

/// A 1.8.8 file: one user, session, activity and shot, and the Device row.
inline std::string File188()
{
    // The rows name only a few columns and the others become NULL, which works because only
    // primary keys are declared NOT NULL. The ids form a chain: shot 1700000001 belongs to
    // activity 1700000000, which belongs to session 1.
    return Tables188() +
           "CREATE TABLE Device (isRememberedCleared BOOLEAN); INSERT INTO Device VALUES (1);\n"
           "INSERT INTO Version VALUES ('1.8.8');\n"
           "INSERT INTO Session (id, uuid, isReadyToBeSynchronized, isDirty) VALUES (1, 'abc', 1, 1);\n"
           "INSERT INTO Activity (id, sessionId, typeId, subTypeId, isReadyToBeSynchronized) "
           "VALUES (1700000000, 1, 101, 101, 1);\n"
           "INSERT INTO Shot (id, activityId, userId, carryDistance, clubTypeId, isReadyToBeSynchronized) "
           "VALUES (1700000001, 1700000000, 1, 150.5, '7I', 1);\n";
}

/// A 1.8.7 file: clubs without loft, shots without the club speed confidence, no Device table.
inline std::string File187()
{
    // The driver is stored here as 'D' while the shot says 'DR', which gives the migration a club
    // id to convert. The weather text is {"t":1} with bare quotes, so a test can see what the
    // migration does to them.
    return OlderTable(Shot::StaticType(), "Shot",
                      {"clubHeadSpeedConfidence", "faceToPath", "clubPath", "faceToTarget", "verticalImpact",
                       "horizontalImpact", "shotScore", "includedShotScore"}) +
           OlderTable(Activity::StaticType(), "Activity", {"includedShotScore"}) +
           OlderTable(Session::StaticType(), "Session", {}) + OlderTable(User::StaticType(), "User", {}) +
           "CREATE TABLE UserClub (id INTEGER NOT NULL PRIMARY KEY, userId INTEGER, serverId INTEGER, clubName TEXT, "
           "clubType TEXT, clubTypeId TEXT, clubBrand TEXT, clubModel TEXT, lastModified TEXT, isDirty BOOLEAN, "
           "isSynchronized BOOLEAN, isOnServer BOOLEAN, isDeleted BOOLEAN, isReadyToBeSynchronized BOOLEAN);\n"
           "CREATE TABLE Version (VersionId NVARCHAR); INSERT INTO Version VALUES ('1.8.7');\n"
           "INSERT INTO UserClub (id, userId, clubName, clubTypeId, isReadyToBeSynchronized) "
           "VALUES (1, 1, 'Driver', 'D', 1), (2, 1, '7 Iron', '7I', 1);\n"
           "INSERT INTO Activity (id, sessionId, typeId, subTypeId, isReadyToBeSynchronized) "
           "VALUES (1700000000, 1, 101, 101, 1);\n"
           "INSERT INTO Shot (id, activityId, userId, carryDistance, clubTypeId, weatherData, "
           "isReadyToBeSynchronized) VALUES (1700000001, 1700000000, 1, 201.25, 'DR', '{\"t\":1}', 1);\n";
}

/// A 1.7.0 file: users keyed by customer id (5 and 9) with "frindList", activities with a customer id
/// (one without), shots with "clubType". `withoutUserColumn` drops a column the migration reads.
inline std::string File170(std::string_view withoutUserColumn = {})
{
    // Written by hand because these columns are not today's: the friend column is spelled
    // "frindList", and there is no nickname or separate customerId, since id itself holds the
    // customer id.
    std::string userColumns = "id INTEGER NOT NULL PRIMARY KEY, userName TEXT, firstName TEXT, lastName TEXT, "
                              "email TEXT, dexterity TEXT, dateOfBirth TEXT, gender TEXT, status INTEGER, "
                              "userSettings TEXT, frindList TEXT, isDirty BOOLEAN, isSynchronized BOOLEAN, "
                              "isOnServer BOOLEAN, isDeleted BOOLEAN, isReadyToBeSynchronized BOOLEAN";
    // Each user's friend list names the other by customer id, 5 listing 9 and 9 listing 5, so a
    // test can tell whether the lists change when the users are renumbered.
    std::string userInsert = "INSERT INTO User (id, userName, firstName, lastName, email, dexterity, dateOfBirth, "
                             "gender, status, userSettings, frindList, isReadyToBeSynchronized) VALUES "
                             "(5, 'anna', 'Anna', 'A', 'a@x', 'R', '', 'F', 1, '{}', '[9]', 1), "
                             "(9, 'ben', 'Ben', 'B', 'b@x', 'L', '', 'M', 1, '{}', '[5]', 1);\n";
    if (!withoutUserColumn.empty())
    {
        // The search text includes the leading comma and the type, for example ", email TEXT". The
        // name must therefore be a TEXT column; for an INTEGER one such as status nothing is
        // found, and erase throws std::out_of_range.
        const std::string column = ", " + std::string(withoutUserColumn) + " TEXT";
        userColumns.erase(userColumns.find(column), column.size());
        // The shorter insert names only columns that are still present after a column such as
        // email is dropped, so the script itself runs and the failure comes later, in the
        // migration.
        userInsert = "INSERT INTO User (id, userName, isReadyToBeSynchronized) VALUES (5, 'anna', 1);\n";
    }
    std::string activity = "CREATE TABLE Activity (id INTEGER NOT NULL PRIMARY KEY, sessionId INTEGER, esn TEXT, "
                           "customerId INTEGER, typeId INTEGER, subTypeId INTEGER, courseId TEXT, "
                           "courseConditionsId TEXT, teePositionId TEXT, groupId INTEGER, distanceToTarget REAL, "
                           "minTargetDistance REAL, maxTargetDistance REAL, versionFirmware TEXT, startTime TEXT, "
                           "endTime TEXT, additionalData TEXT, isEvent BOOLEAN, eventName TEXT, isDirty BOOLEAN, "
                           "isSynchronized BOOLEAN, isOnServer BOOLEAN, isDeleted BOOLEAN, "
                           "isReadyToBeSynchronized BOOLEAN);\n";
    // Today's shot columns minus what 1.8.7 and later added, with "clubType" for "clubTypeId".
    std::string shot = OlderTable(Shot::StaticType(), "Shot",
                                  {"userId", "customerId", "morvaneId", "clubBrand", "clubModel", "userClubId",
                                   "clubHeadSpeedConfidence", "faceToPath", "clubPath", "faceToTarget",
                                   "verticalImpact", "horizontalImpact", "shotScore", "includedShotScore"});
    // The replacement depends on "clubTypeId" occurring in the derived text, and only the first
    // occurrence is changed. The Shot insert below uses the old name "clubType".
    shot.replace(shot.find("clubTypeId"), std::string("clubTypeId").size(), "clubType");
    // Activity 10 belongs to customer 9 and activity 11 to customer 0, which stands for none.
    // Shots 100, 101 and 103 hang on activity 10 and shot 102 on activity 11; 103 alone has
    // isReadyToBeSynchronized 0.
    return "CREATE TABLE User (" + userColumns + ");\n" + userInsert + activity + shot +
           OlderTable(Session::StaticType(), "Session", {}) +
           "CREATE TABLE Version (VersionId NVARCHAR); INSERT INTO Version VALUES ('1.7.0');\n"
           "INSERT INTO Session (id, uuid, isDirty, isReadyToBeSynchronized) VALUES (1, 's1', 1, 1);\n"
           "INSERT INTO Activity (id, sessionId, customerId, typeId, subTypeId, isEvent, additionalData, "
           "isReadyToBeSynchronized) VALUES (10, 1, 9, 101, 101, 1, '{\"a\":1}', 1), "
           "(11, 1, 0, 101, 101, 0, '', 1);\n"
           "INSERT INTO Shot (id, activityId, clubType, carryDistance, isReadyToBeSynchronized) VALUES "
           "(100, 10, '7I', 140.0, 1), (101, 10, 'DR', 230.0, 1), (102, 11, 'PW', 90.0, 1), "
           "(103, 10, '9I', 120.0, 0);\n";
}

} // namespace data::test
