/*
 * Selects the records that wait for upload, as two separate sets: played data and equipment. Each
 * statement joins the `kWaiting` condition with an owner, either the account's `morvaneId` or the
 * local user id, and `SelectRecords` turns its rows into shared records. `GetDirtyDataEntries`
 * shares one limit between shots, activities and sessions, in that order, while
 * `GetDirtyEquipment` gives bags and clubs a limit each. Selecting changes no flags, so the same
 * rows come back until their flags change.
 */
#include "data/Activity.h"
#include "data/DatabaseManager.h"
#include "data/Session.h"
#include "data/Shot.h"
#include "data/UserBag.h"
#include "data/UserClub.h"
#include "data/mapper/TableAccess.h"

#include <string>

namespace data
{

namespace
{

// The waiting rule, as SQL: a NULL flag matches nothing, so such a row is never picked.
const std::string kWaiting = "isReadyToBeSynchronized = 1 AND (isDirty = 1 OR isSynchronized = 0)";

// `kWaiting` must stay defined above the statements, because the strings are joined at start-up in
// the order of definition. Sorting by `rowid` makes the limit take the lowest rows first.
const std::string kDirtyShots = "SELECT * FROM `Shot` WHERE morvaneId = ? AND " + kWaiting + " ORDER BY rowid LIMIT ?;";

// An activity of the account: it holds one of the account's shots, or it is the main activity of
// a sub-activity that does. Both ways go through the account's own shots, so a main activity whose
// sub-activities hold only another account's shots stays with that account.
const std::string kReferencedActivities =
    "SELECT * FROM `Activity` WHERE " + kWaiting +
    " AND (id IN (SELECT activityId FROM `Shot` WHERE morvaneId = ?)"
    " OR id IN (SELECT groupId FROM `Activity` WHERE id IN (SELECT activityId FROM `Shot` WHERE morvaneId = ?)))"
    " ORDER BY rowid LIMIT ?;";

// A session belongs to the account through an activity that holds one of its shots. That activity
// need not be waiting itself.
const std::string kReferencedSessions =
    "SELECT * FROM `Session` WHERE " + kWaiting +
    " AND id IN (SELECT sessionId FROM `Activity` WHERE id IN (SELECT activityId FROM `Shot` WHERE morvaneId = ?))"
    " ORDER BY rowid LIMIT ?;";

// Equipment is owned through the integer user id, not through `morvaneId` as shots are.
const std::string kDirtyBags = "SELECT * FROM `UserBag` WHERE userId = ? AND " + kWaiting + " ORDER BY rowid LIMIT ?;";
const std::string kDirtyClubs =
    "SELECT * FROM `UserClub` WHERE userId = ? AND " + kWaiting + " ORDER BY rowid LIMIT ?;";

/// The most bags and the most clubs one equipment upload takes.
constexpr int kEquipmentLimit = 100;

// `params` must follow the order of the question marks in `sql`. Just the rows are passed on, not
// the query's status.
template <Record T> std::vector<std::shared_ptr<T>> SelectRecords(const std::string& sql, std::vector<DbValue> params)
{
    const std::function<std::shared_ptr<T>(const DbRow&)> toRecord = [](const DbRow& row)
    { return TableAccess::GetInstanceIfExistsOrCreateOnQueryStep<T>(row); };
    return DatabaseManager::TryExecuteQuery<std::shared_ptr<T>>(sql, std::move(params), toRecord).Rows;
}

// Copies the text, so the bound value does not depend on the caller's buffer.
DbValue Text(std::string_view text) { return DbValue(std::string(text)); }
DbValue Limit(int limit) { return DbValue(static_cast<std::int64_t>(limit)); }

} // namespace

std::vector<std::shared_ptr<Shot>> DatabaseManager::SelectDirtyShots(std::string_view morvaneId, int limit)
{
    return SelectRecords<Shot>(kDirtyShots, {Text(morvaneId), Limit(limit)});
}

std::vector<std::shared_ptr<Activity>> DatabaseManager::SelectReferencedDirtyActivities(std::string_view morvaneId,
                                                                                        int limit)
{
    // The account is bound twice because the statement tests it in two subqueries, once for the
    // activity's own shots and once for those of its sub-activities.
    return SelectRecords<Activity>(kReferencedActivities, {Text(morvaneId), Text(morvaneId), Limit(limit)});
}

std::vector<std::shared_ptr<Session>> DatabaseManager::SelectReferencedDirtySessions(std::string_view morvaneId,
                                                                                     int limit)
{
    return SelectRecords<Session>(kReferencedSessions, {Text(morvaneId), Limit(limit)});
}

std::vector<std::shared_ptr<DataEntry>> DatabaseManager::GetDirtyDataEntries(std::string_view morvaneId, int limit)
{
    std::vector<std::shared_ptr<DataEntry>> entries;
    // Needed because SQLite reads a negative LIMIT as no limit at all.
    if (limit <= 0)
        return entries;
    for (std::shared_ptr<Shot>& shot : SelectDirtyShots(morvaneId, limit))
        entries.push_back(std::move(shot));
    // Counts afresh on each call. With a limit of 50 and 30 shots, 20 places are left for
    // activities; if 15 are found, 5 remain for sessions. Once the limit is reached, the later
    // queries are not run.
    const auto room = [&] { return limit - static_cast<int>(entries.size()); };
    if (room() > 0)
        for (std::shared_ptr<Activity>& activity : SelectReferencedDirtyActivities(morvaneId, room()))
            entries.push_back(std::move(activity));
    if (room() > 0)
        for (std::shared_ptr<Session>& session : SelectReferencedDirtySessions(morvaneId, room()))
            entries.push_back(std::move(session));
    return entries;
}

std::vector<std::shared_ptr<UserBag>> DatabaseManager::SelectDirtyBags(std::int32_t userId, int limit)
{
    return SelectRecords<UserBag>(kDirtyBags, {DbValue(static_cast<std::int64_t>(userId)), Limit(limit)});
}

std::vector<std::shared_ptr<UserClub>> DatabaseManager::SelectDirtyClubs(std::int32_t userId, int limit)
{
    return SelectRecords<UserClub>(kDirtyClubs, {DbValue(static_cast<std::int64_t>(userId)), Limit(limit)});
}

// Bags come before clubs. The limits are separate, so one call can return up to 200 entries and
// many bags can't crowd out the clubs.
std::vector<std::shared_ptr<DataEntry>> DatabaseManager::GetDirtyEquipment(std::int32_t userId)
{
    std::vector<std::shared_ptr<DataEntry>> entries;
    for (std::shared_ptr<UserBag>& bag : SelectDirtyBags(userId, kEquipmentLimit))
        entries.push_back(std::move(bag));
    for (std::shared_ptr<UserClub>& club : SelectDirtyClubs(userId, kEquipmentLimit))
        entries.push_back(std::move(club));
    return entries;
}

} // namespace data
