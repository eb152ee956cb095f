/*
 * Gives tests a new database which they fill with rows whose columns they choose themselves. A
 * test changes the fields it cares about in a row struct and passes it to Add, which binds them to
 * an INSERT run through DatabaseManager, so no mapped object takes part in the seeding. SetUp has
 * to succeed before the first Add, because it opens the database. Login state and DataEntry
 * instances are static and would outlive a test, so SetUp drops the instances and TearDown clears
 * the login.
 */
#pragma once

#include "accounts/LoginManager.h"
#include "data/DatabaseManager.h"
#include "data/User.h"
#include "data/db/DbTestFolder.h"
#include "data/mapper/DataEntry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace data::test
{

/// One `Activity` row as the stored-data reads see it.
struct ActivityRow
{
    // Add writes the id as it stands, 0 included, so a test that needs several rows numbers them
    // itself.
    std::int32_t id = 0;
    std::int32_t typeId = 101;
    std::int32_t subTypeId = 101;
    std::int32_t groupId = 0;
    std::string startTime = "2026-03-01 10:00:00";
    std::string endTime = "2026-03-01 10:30:00";
    std::string additionalData;
    std::int32_t gameModeFlag = 0;
    bool includedShotScore = true;
    bool isDeleted = false;
    float distanceToTarget = 0.0f;
    std::string eventName;
};

/// One `Shot` row as the stored-data reads see it.
struct ShotRow
{
    std::int32_t id = 0;
    std::int32_t activityId = 0;
    std::int32_t userId = 1;
    // Together with userId 1 this makes a default shot belong to the user that SignIn(1,
    // "account-1") creates.
    std::string morvaneId = "account-1";
    std::string clubTypeId = "DR";
    std::string clubName = "DRIVER";
    // Lies five minutes into the 10:00 to 10:30 span of a default ActivityRow.
    std::string time = "2026-03-01 10:05:00";
    float carry = 0.0f;
    float roll = 0.0f;
    float total = 0.0f;
    // Below zero, so a shot whose score was left alone differs from one that scored 0.
    float score = -1.0f;
    bool includedShotScore = true;
    bool isDeleted = false;
    std::string eventPlayer;
    std::string dexterity = "R";
    float xOffset = 0.0f;
    float yOffset = 0.0f;
    float carryPosX = 0.0f;
    float carryPosY = 0.0f;
    float totalPosX = 0.0f;
    float totalPosY = 0.0f;
};

/// A fresh database file seeded row by row with plain statements, and the login state of a
/// signed-in account or of a guest.
class StoredDataFixture : public DbTestFolder
{
  protected:
    void SetUp() override
    {
        DbTestFolder::SetUp();
        ASSERT_TRUE(DatabaseManager::InitNow());
        // Without this, GetInstance could hand a test the object an earlier test left under the
        // same id.
        DataEntry::ClearInstances();
    }

    void TearDown() override
    {
        accounts::LoginManager::ClearLoginState();
        DbTestFolder::TearDown();
    }

    // Master and current user become the same shared object, so a later change to the returned
    // user shows through both.
    static std::shared_ptr<User> SignIn(std::int32_t id, const std::string& accountId)
    {
        std::shared_ptr<User> user = DataEntry::GetInstance<User>(id);
        user->MorvaneId = accountId;
        accounts::LoginManager::SetMasterUser(user);
        accounts::LoginManager::SetCurrentUser(user);
        accounts::LoginManager::SetUserLoggedIn(true);
        return user;
    }

    static void SignOut() { accounts::LoginManager::ClearLoginState(); }

    // ASSERT_TRUE leaves just this helper: a failed statement marks the test as failed and prints
    // the SQL, but the calling test body runs on.
    static void Exec(const std::string& sql, std::vector<DbValue> params = {})
    {
        ASSERT_TRUE(DatabaseManager::TryExecuteQuery(sql, std::move(params)).Ok) << sql;
    }

    static void Add(const ActivityRow& a)
    {
        // The values are matched to the columns by position, so a new column needs its place in
        // both lists. Integers are widened to 64 bits, floats to double, and flags become 1 or 0.
        Exec("INSERT INTO Activity (id, typeId, subTypeId, groupId, startTime, endTime, additionalData, gameModeFlag, "
             "includedShotScore, isDeleted, distanceToTarget, eventName) VALUES (?,?,?,?,?,?,?,?,?,?,?,?);",
             {std::int64_t{a.id}, std::int64_t{a.typeId}, std::int64_t{a.subTypeId}, std::int64_t{a.groupId},
              a.startTime, a.endTime, a.additionalData, std::int64_t{a.gameModeFlag},
              std::int64_t{a.includedShotScore ? 1 : 0}, std::int64_t{a.isDeleted ? 1 : 0},
              double{a.distanceToTarget}, a.eventName});
    }

    static void Add(const ShotRow& s)
    {
        Exec("INSERT INTO Shot (id, activityId, userId, morvaneId, clubTypeId, clubName, time, carryDistance, "
             "rollDistance, totalDistance, score, includedShotScore, isDeleted, eventPlayer, dexterity, xOffset, "
             "yOffset, carryPosX, carryPosY, totalPosX, totalPosY) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?);",
             {std::int64_t{s.id}, std::int64_t{s.activityId}, std::int64_t{s.userId}, s.morvaneId, s.clubTypeId,
              s.clubName, s.time, double{s.carry}, double{s.roll}, double{s.total}, double{s.score},
              std::int64_t{s.includedShotScore ? 1 : 0}, std::int64_t{s.isDeleted ? 1 : 0}, s.eventPlayer,
              s.dexterity, double{s.xOffset}, double{s.yOffset}, double{s.carryPosX}, double{s.carryPosY},
              double{s.totalPosX}, double{s.totalPosY}});
    }

    /// "2026-03-01 10:MM:SS" for a running number of seconds.
    static std::string TimeAt(int seconds)
    {
        char text[32];
        // Counts from 10:00:00, so 3725 seconds give 11:02:05. The hour does not wrap: 50399 gives
        // 23:59:59 and is the last value that yields a valid time.
        std::snprintf(text, sizeof text, "2026-03-01 %02d:%02d:%02d", 10 + seconds / 3600, seconds / 60 % 60,
                      seconds % 60);
        return text;
    }
};

} // namespace data::test
