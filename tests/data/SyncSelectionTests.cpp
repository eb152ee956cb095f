/*
 * Checks which rows are picked for upload, in what order and up to what limit, and which rows
 * CleanUp deletes. A test inserts sessions, activities and shots with chosen flags, then asks
 * DatabaseManager for the waiting rows and compares type names and ids, or counts what is left in
 * the tables. Ownership runs upwards: a shot names its account, and the activities and sessions
 * above it are picked for that account. Parents are therefore inserted along with the shots that
 * tie them to an account.
 */
#include "data/Activity.h"
#include "data/DatabaseManager.h"
#include "data/Session.h"
#include "data/Shot.h"
#include "data/db/DbTestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

namespace data
{
namespace
{

/// The synchronisation flags of one row; a waiting row by default.
struct Flags
{
    // An empty optional is stored as SQL NULL, which is not the same as 0, because a comparison
    // with NULL is never true.
    std::optional<int> ready = 1;
    std::optional<int> dirty = 1;
    std::optional<int> synced = 0;
};

/// Rows written as plain SQL, so each flag (NULL included) is exactly what a case needs.
class SyncSelectionTests : public test::DbTestFolder
{
  protected:
    void SetUp() override
    {
        DbTestFolder::SetUp();
        ASSERT_TRUE(DatabaseManager::InitNow());
    }

    static DbValue Flag(std::optional<int> value)
    {
        return value ? DbValue(static_cast<std::int64_t>(*value)) : DbValue(nullptr);
    }

    static void Exec(const std::string& sql, std::vector<DbValue> params)
    {
        ASSERT_TRUE(DatabaseManager::TryExecuteQuery(sql, std::move(params)).Ok) << sql;
    }

    // The uuid is derived from the id, so sessions with different ids never share one.
    static void AddSession(std::int64_t id, Flags flags = {})
    {
        Exec("INSERT INTO Session (id, uuid, isReadyToBeSynchronized, isDirty, isSynchronized) VALUES (?, ?, ?, ?, ?);",
             {DbValue(id), DbValue("uuid-" + std::to_string(id)), Flag(flags.ready), Flag(flags.dirty),
              Flag(flags.synced)});
    }
    // A groupId of 0 makes a main activity; another value is the id of the main activity this one
    // belongs to. Without a sessionId the column is NULL.
    static void AddActivity(std::int64_t id, std::optional<std::int64_t> sessionId, std::int64_t groupId,
                            Flags flags = {})
    {
        Exec("INSERT INTO Activity (id, sessionId, groupId, isReadyToBeSynchronized, isDirty, isSynchronized) "
             "VALUES (?, ?, ?, ?, ?, ?);",
             {DbValue(id), sessionId ? DbValue(*sessionId) : DbValue(nullptr), DbValue(groupId), Flag(flags.ready),
              Flag(flags.dirty), Flag(flags.synced)});
    }
    // The account decides whose row this is, and through activityId also who gets the activity and
    // session above it.
    static void AddShot(std::int64_t id, std::int64_t activityId, const std::string& account, Flags flags = {})
    {
        Exec("INSERT INTO Shot (id, activityId, morvaneId, isReadyToBeSynchronized, isDirty, isSynchronized) "
             "VALUES (?, ?, ?, ?, ?, ?);",
             {DbValue(id), DbValue(activityId), DbValue(account), Flag(flags.ready), Flag(flags.dirty),
              Flag(flags.synced)});
    }

    /// The picked rows as "Shot 3", "Activity 20", ... in the order given.
    static std::vector<std::string> Picked(std::string_view account, int limit)
    {
        std::vector<std::string> names;
        // The list mixes three types whose ids may overlap, so the type name is part of the text.
        for (const std::shared_ptr<DataEntry>& entry : DatabaseManager::GetDirtyDataEntries(account, limit))
            names.push_back(std::string(entry->Type().Name) + " " + std::to_string(entry->Id));
        return names;
    }

    // The query must name its result column n. A query that returns no row makes at(0) throw,
    // which fails the test instead of reading as 0.
    static std::int64_t Count(const std::string& sql)
    {
        return DatabaseManager::TryExecuteQuery<std::int64_t>(sql, {},
                                                              [](const DbRow& row) { return row.GetInt64("n"); })
            .Rows.at(0);
    }
};

TEST_F(SyncSelectionTests, ShotsComeFirstThenActivitiesThenSessionsWithinTheLimit)
{
    // Twelve waiting shots fill a limit of 10 alone.
    AddSession(1);
    AddActivity(10, 1, 0);
    for (int id = 1; id <= 12; ++id)
        AddShot(id, 10, "A");
    // The activity and the session wait too, but shots 1 to 10 use up the limit; shots 11 and 12
    // are left for a later pick.
    const std::vector<std::string> twelve = Picked("A", 10);
    ASSERT_EQ(twelve.size(), 10u);
    EXPECT_EQ(twelve.front(), "Shot 1");
    EXPECT_EQ(twelve.back(), "Shot 10");
}

TEST_F(SyncSelectionTests, SevenShotsTwoActivitiesAndFiveSessionsGiveOneSession)
{
    // Ready, not dirty and synchronised: such a row does not wait, yet it still links the rows
    // around it.
    const Flags uploaded{1, 0, 1};
    for (int id = 1; id <= 5; ++id)
    {
        AddSession(id);
        // Activities 101 and 102 wait, while 103 to 105 are already uploaded.
        AddActivity(100 + id, id, 0, id <= 2 ? Flags{} : uploaded);
    }
    int shot = 1;
    // Activity 101 gets three shots and the other four get one each, seven in all. Each session so
    // holds a shot of A and could be picked.
    for (int activity = 101; activity <= 105; ++activity)
        for (int i = 0; i < (activity == 101 ? 3 : 1); ++i)
            AddShot(shot++, activity, "A");
    // Seven shots and two activities take nine of the ten places, which leaves room for the first
    // of the five waiting sessions.
    EXPECT_EQ(Picked("A", 10), (std::vector<std::string>{"Shot 1", "Shot 2", "Shot 3", "Shot 4", "Shot 5", "Shot 6",
                                                         "Shot 7", "Activity 101", "Activity 102", "Session 1"}));
}

TEST_F(SyncSelectionTests, TheWaitingRuleFollowsTheFlags)
{
    // Taken together the cases say that a row waits when ready is 1 and either dirty is 1 or
    // synced is 0.
    struct Case
    {
        Flags flags;
        bool picked;
    };
    const Case cases[] = {
        {{1, 0, 1}, false},            // uploaded and unchanged
        {{1, 0, 0}, true},             // never uploaded
        {{1, 1, 1}, true},             // changed since the upload
        {{0, 1, 0}, false},            // not released for upload
        {{std::nullopt, 1, 0}, false}, // a NULL flag matches nothing
        {{1, std::nullopt, std::nullopt}, false},
    };
    // The parents are already uploaded, so they take no place in the picked list.
    AddSession(1, {1, 0, 1});
    AddActivity(10, 1, 0, {1, 0, 1});
    for (std::size_t i = 0; i < std::size(cases); ++i)
    {
        // Shots of earlier cases stay in the table, so the case is judged by its own name in the
        // list. At most two shots ever wait, far below the limit of 10.
        AddShot(static_cast<std::int64_t>(i + 1), 10, "A", cases[i].flags);
        const std::vector<std::string> picked = Picked("A", 10);
        const bool found = std::find(picked.begin(), picked.end(), "Shot " + std::to_string(i + 1)) != picked.end();
        EXPECT_EQ(found, cases[i].picked) << "case " << i;
    }
}

TEST_F(SyncSelectionTests, OnlyTheAccountsOwnRowsArePicked)
{
    const Flags uploaded{1, 0, 1};
    AddSession(1);
    AddSession(2);
    // Main activity 10 whose sub-activity 11 holds only B's shots; main activity 20 whose
    // sub-activity 21 holds A's shot; main activities hold no shot themselves.
    AddActivity(10, 1, 0);
    AddActivity(11, 1, 10, uploaded);
    AddActivity(20, 2, 0);
    AddActivity(21, 2, 20, uploaded);
    // Both shots are uploaded, so they are not picked themselves but still show which account the
    // rows above them belong to.
    AddShot(1, 11, "B", uploaded);
    AddShot(2, 21, "A", uploaded);

    // Shot 2 leads to activity 21, whose groupId leads to the waiting activity 20, and from there
    // to session 2. Activity 21 is uploaded and stays out.
    EXPECT_EQ(Picked("A", 10), (std::vector<std::string>{"Activity 20", "Session 2"}));
    EXPECT_EQ(Picked("B", 10), (std::vector<std::string>{"Activity 10", "Session 1"}));
    // C has no shot, so nothing leads from that account to a waiting row.
    EXPECT_TRUE(Picked("C", 10).empty());
}

TEST_F(SyncSelectionTests, ARecordInUseIsHandedBackAsTheSameObject)
{
    AddSession(1);
    AddActivity(10, 1, 0);
    AddShot(5, 10, "A");
    // Holding this pointer keeps the object in use while the selection below reads the same row.
    const std::shared_ptr<Shot> inUse = DataEntry::GetInstance<Shot>(5);
    inUse->CarryDistance = 123.0f; // a change not written yet stays on the one object
    const std::vector<std::shared_ptr<Shot>> shots = DatabaseManager::SelectDirtyShots("A", 10);
    ASSERT_EQ(shots.size(), 1u);
    // Compares the pointers, not the contents. AddShot stored no carry distance, so the 123
    // checked next can only come from the object itself.
    EXPECT_EQ(shots.front(), inUse);
    EXPECT_FLOAT_EQ(shots.front()->CarryDistance, 123.0f);
}

TEST_F(SyncSelectionTests, CleanUpDropsUnreleasedRowsAndCleanEmptySessions)
{
    AddSession(1, {1, 1, 0}); // dirty, no activity: kept
    AddSession(2, {1, 0, 1}); // clean, no activity: deleted
    AddSession(3, {1, 0, 1}); // clean, holds activity 30: kept
    AddSession(4, {0, 1, 0}); // never released: deleted
    AddActivity(30, 3, 0);
    // Never released, so it is deleted; activity 30 remains and keeps session 3 from being empty.
    AddActivity(31, 3, 0, {0, 1, 0});
    AddShot(1, 30, "A");
    AddShot(2, 30, "A", {0, 1, 0});
    AddShot(3, 30, "A", {std::nullopt, 1, 0}); // NULL matches no condition and stays

    DatabaseManager::CleanUp();
    // The first count shows that the two expected sessions survived, the second that no other did.
    // The shots below are checked in the same way.
    EXPECT_EQ(Count("SELECT count(*) AS n FROM Session WHERE id IN (1, 3);"), 2);
    EXPECT_EQ(Count("SELECT count(*) AS n FROM Session;"), 2);
    EXPECT_EQ(Count("SELECT count(*) AS n FROM Activity;"), 1);
    EXPECT_EQ(Count("SELECT count(*) AS n FROM Shot WHERE id IN (1, 3);"), 2);
    EXPECT_EQ(Count("SELECT count(*) AS n FROM Shot;"), 2);
}

TEST_F(SyncSelectionTests, CleanUpKeepsEverySessionWhileAnActivityHasNoSession)
{
    AddSession(1, {1, 0, 1});
    AddSession(2, {1, 0, 1});
    // Both sessions are clean and empty and would be deleted if this activity had a session. With
    // its NULL in the list, the test for session 1 becomes 1 NOT IN (NULL), which is NULL and not
    // true, so no session qualifies.
    AddActivity(10, std::nullopt, 0);
    DatabaseManager::CleanUp();
    EXPECT_EQ(Count("SELECT count(*) AS n FROM Session;"), 2) << "NOT IN over a NULL matches nothing";
}

TEST_F(SyncSelectionTests, EquipmentGivesTheUsersWaitingBagsThenAtMost100Clubs)
{
    for (int id = 1; id <= 3; ++id)
        Exec("INSERT INTO UserBag (id, userId, isReadyToBeSynchronized, isDirty, isSynchronized) VALUES (?, 7, 1, 1, "
             "0);",
             {DbValue(static_cast<std::int64_t>(id))});
    Exec("INSERT INTO UserBag (id, userId, isReadyToBeSynchronized, isDirty, isSynchronized) VALUES (4, 8, 1, 1, 0);",
         {});
    // Clubs 1 to 150 belong to user 7, which is 50 more than the limit, and club 151 belongs to
    // user 8.
    for (int id = 1; id <= 151; ++id)
        Exec("INSERT INTO UserClub (id, userId, isReadyToBeSynchronized, isDirty, isSynchronized) VALUES (?, ?, 1, 1, "
             "0);",
             {DbValue(static_cast<std::int64_t>(id)), DbValue(static_cast<std::int64_t>(id == 151 ? 8 : 7))});

    const std::vector<std::shared_ptr<DataEntry>> entries = DatabaseManager::GetDirtyEquipment(7);
    // Three bags plus 100 clubs: the limit counts clubs alone, so the bags do not reduce it.
    ASSERT_EQ(entries.size(), 103u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(entries[i]->Type().Name, "UserBag");
    EXPECT_EQ(entries[3]->Type().Name, "UserClub");
    EXPECT_EQ(entries[3]->Id, 1);
    // Clubs come in id order, so 101 to 150 are the ones left out.
    EXPECT_EQ(entries.back()->Id, 100);
    // Bag 4 and club 151, which shows that the rows of user 7 do not leak into another user's
    // list.
    EXPECT_EQ(DatabaseManager::GetDirtyEquipment(8).size(), 2u);
}

} // namespace
} // namespace data
