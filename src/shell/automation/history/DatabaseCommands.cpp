/*
 * Lets a script wait for the local database, sign a user in, save shots and check what was stored.
 * The commands build on each other: the database must be ready before the others touch it, and
 * saving shots also needs a signed-in user. The checks count rows with SQL and compare the count
 * with the number the script gives. Bad arguments, failed queries and wrong counts all end in a
 * ScriptError.
 */
#include "shell/automation/history/DatabaseCommands.h"

#include "accounts/LoginManager.h"
#include "data/Activity.h"
#include "data/ApplicationDataManager.h"
#include "data/DatabaseManager.h"
#include "data/SessionAndActivityManager.h"
#include "data/Shot.h"
#include "data/User.h"
#include "data/mapper/TableAccess.h"
#include "shell/AppHost.h"
#include "shell/automation/driver/ScriptCommand.h"
#include "shell/automation/driver/ScriptDriver.h"
#include "shell/automation/driver/ScriptError.h"
#include "shell/automation/driver/ScriptText.h"
#include "simulation/game/Controllers.h"
#include "simulation/game/models/GameTypeModel.h"

#include <charconv>
#include <iostream>

namespace app::automation
{

namespace
{

// Used when a wait command has no argument; converted to int, since the waits take whole seconds.
constexpr double kDefaultWaitSeconds = 30.0;
constexpr int kMaxWaitSeconds = 86400;

// A whole number from 0 up to the largest int. "12x" is refused because parsing stops at the x,
// and "-1", "1.5", an empty text and a number too large for int fail as well. `what` completes the
// message, as in "needs a user id, got '12x'".
int ParseNumber(const std::string& text, const char* what)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0)
        throw ScriptError(std::string("needs ") + what + ", got " + ScriptText::Quote(text));
    return value;
}

// Called first by the commands that use the database, so a script that did not wait gets a clear
// message instead of a failing query.
void RequireDatabase()
{
    if (!data::DatabaseManager::IsReady())
        throw ScriptError("the database is not ready (wait-database first)");
}

// The application's data manager. When there is none yet, the controllers are initialized first
// and the manager is then asked for again; later calls find it in place and skip that step.
data::ApplicationDataManager& DataManager()
{
    if (simulation::Controllers::ApplicationDataManager() == nullptr)
        simulation::Controllers::Init(nullptr, nullptr, nullptr, nullptr);
    return *simulation::Controllers::ApplicationDataManager();
}

// Makes the user both master and current user, marks them as logged in, stores the user row and
// then starts a session. Later commands rely on this state, which is kept in LoginManager and
// SessionAndActivityManager and not in the script driver.
void SignIn(const ScriptCommand& command)
{
    RequireDatabase();
    if (command.words.empty())
        throw ScriptError("needs a user id");
    const int id = ParseNumber(command.words[0], "a user id");
    std::shared_ptr<data::User> user = data::DataEntry::GetInstance<data::User>(id);
    // Without a second word the account id stays as the user object has it.
    if (command.words.size() > 1)
        user->MorvaneId = command.words[1];
    accounts::LoginManager::SetMasterUser(user);
    accounts::LoginManager::SetCurrentUser(user);
    accounts::LoginManager::SetUserLoggedIn(true);
    // A failed store stops the command here, before any session is started.
    if (!data::TableAccess::InsertOrUpdate(*user))
        throw ScriptError("user " + command.words[0] + " could not be stored");
    (void)DataManager();
    data::ApplicationDataManager::StartSession();
    // Whether a session was started is judged by looking for the current one afterwards.
    if (data::SessionAndActivityManager::Instance().CurrentSessionData() == nullptr)
        throw ScriptError("no session was started for user " + command.words[0]);
}

// The number of shot rows not marked as deleted. "IS NOT 1" also counts rows whose isDeleted is
// NULL, which "<> 1" would leave out.
int StoredShots()
{
    const auto rows = data::DatabaseManager::TryExecuteQuery<std::int64_t>(
        "SELECT count(*) AS n FROM Shot WHERE isDeleted IS NOT 1;", {},
        [](const data::DbRow& row) { return row.GetInt64("n"); });
    // A count gives one row even for an empty table, with 0 in it, so a result without rows is
    // treated as a failure and not as zero.
    if (!rows.Ok || rows.Rows.empty())
        throw ScriptError("the shot rows cannot be counted: " + rows.Error);
    return static_cast<int>(rows.Rows.front());
}

// Runs a counting query. The SQL must name its result column "n", because the row reader asks for
// that name, and `params` fill the question marks in order. `what` names the counted rows in the
// error.
int CountRows(const std::string& sql, std::vector<data::DbValue> params, const char* what)
{
    const auto rows = data::DatabaseManager::TryExecuteQuery<std::int64_t>(
        sql, std::move(params), [](const data::DbRow& row) { return row.GetInt64("n"); });
    if (!rows.Ok || rows.Rows.empty())
        throw ScriptError(std::string("the ") + what + " cannot be counted: " + rows.Error);
    return static_cast<int>(rows.Rows.front());
}

void ExpectRows(const char* what, int expected, int stored)
{
    if (stored != expected)
        throw ScriptError("expected " + std::to_string(expected) + " stored " + what + ", found " +
                          std::to_string(stored));
}

// A sub-activity is an activity row with a parent (its group).
void ExpectStoredSubactivities(const ScriptCommand& command)
{
    RequireDatabase();
    if (command.words.size() != 3)
        throw ScriptError("needs TYPE SUBTYPE N");
    const int type = ParseNumber(command.words[0], "a type id");
    const int subType = ParseNumber(command.words[1], "a sub-type id");
    const int expected = ParseNumber(command.words[2], "a number of sub-activities");
    // NULL and 0 in groupId both stand for a row without a parent, so both are excluded. The type
    // is bound to the first question mark and the sub-type to the second.
    ExpectRows("sub-activities", expected,
               CountRows("SELECT count(*) AS n FROM Activity WHERE typeId = ? AND subTypeId = ? AND groupId IS NOT NULL "
                         "AND groupId <> 0 AND isDeleted IS NOT 1;",
                         {std::int64_t{type}, std::int64_t{subType}}, "sub-activities"));
}

void ExpectStoredHits(const ScriptCommand& command)
{
    RequireDatabase();
    if (command.words.size() != 2)
        throw ScriptError("needs HITS MISSES");
    const int hits = ParseNumber(command.words[0], "a number of hits");
    const int misses = ParseNumber(command.words[1], "a number of misses");
    // One query serves both counts: it is run with challengeScoreDetail bound to 1 for hits and to
    // 0 for misses. A shot with NULL there equals neither and is in no count, and the join drops
    // shots that have no activity row.
    const std::string judged = "SELECT count(*) AS n FROM Shot s JOIN Activity a ON a.id = s.activityId WHERE "
                               "a.subTypeId BETWEEN 201 AND 209 AND s.isDeleted IS NOT 1 AND s.challengeScoreDetail = ?;";
    // Hits are checked first, so when both numbers are wrong the message tells of the hits.
    ExpectRows("hits", hits, CountRows(judged, {std::int64_t{1}}, "hits"));
    ExpectRows("misses", misses, CountRows(judged, {std::int64_t{0}}, "misses"));
}

// Each shot goes through the save path on its own, as free practice does after every shot; the
// line is printed only once its rows are committed, so a reader knows what must survive.
void SaveShots(const ScriptCommand& command)
{
    RequireDatabase();
    if (!accounts::LoginManager::IsUserLoggedIn())
        throw ScriptError("nobody is signed in (sign-in first)");
    const int count = ParseNumber(command.argument, "a number of shots");
    data::ApplicationDataManager& dataManager = DataManager();
    // Set before the loop generates shot ids, and only when there is no previous ESN, so an
    // existing one is kept.
    if (dataManager.PreviousESN() == std::nullopt)
        dataManager.SetPreviousUsedESNList({"SCRIPT-ESN"});
    simulation::GameTypeModel gameType;
    gameType.SetCurrentGameType(simulation::GAME_RULES_TYPE::Practice);
    data::SessionAndActivityManager& manager = data::SessionAndActivityManager::Instance();
    // All the shots of one command share this activity. It is made even for a count of 0, but then
    // nothing is saved, since saving happens inside the loop.
    const std::shared_ptr<data::Activity> activity = manager.CreateActivity(gameType);
    if (activity == nullptr)
        throw ScriptError("no activity could be made");
    for (int i = 0; i < count; ++i)
    {
        std::shared_ptr<data::Shot> shot = data::DataEntry::GetInstance<data::Shot>(dataManager.GenerateLocalEsnID());
        // Distances run from 100 to 199 and then start again: shot index 250 gets 100 + 50 = 150.
        shot->CarryDistance = 100.0f + static_cast<float>(i % 100);
        shot->ShotDate = engine::DateTime::Now();
        // The shot has to be in the session before the save, because the save is given the
        // activity and not the shot.
        manager.AddShotToSession(shot);
        if (!manager.SaveActivityTree(activity))
            throw ScriptError("shot " + std::to_string(shot->Id) + " could not be saved");
        // std::endl flushes the line, so a program reading the output has it at once, even if this
        // process is ended right after.
        std::cout << "saved " << shot->Id << std::endl;
    }
}

} // namespace

void DatabaseCommands::Register(ScriptDriver& driver)
{
    driver.Register({"wait-database", "[SECONDS]",
                     "run frames until start-up has the database ready (30 s unless given, a day at most)"},
                    [&driver](const ScriptCommand& command)
                    {
                        const int seconds = command.words.empty()
                                                ? static_cast<int>(kDefaultWaitSeconds)
                                                : ParseNumber(command.words[0], "seconds");
                        // ParseNumber allows any int, so the upper limit of a day is checked
                        // separately.
                        if (seconds > kMaxWaitSeconds)
                            throw ScriptError("needs at most " + std::to_string(kMaxWaitSeconds) + " seconds");
                        if (!driver.Host().RunFramesUntil(seconds, [] { return data::DatabaseManager::IsReady(); }))
                            throw ScriptError("the database did not become ready");
                    });
    driver.Register({"wait-pushed", "[SECONDS]",
                     "run frames until the signed-in user's stored shots, activities and sessions are all pushed "
                     "to the account service (30 s unless given, a day at most)"},
                    [&driver](const ScriptCommand& command)
                    {
                        RequireDatabase();
                        const int seconds = command.words.empty()
                                                ? static_cast<int>(kDefaultWaitSeconds)
                                                : ParseNumber(command.words[0], "seconds");
                        if (seconds > kMaxWaitSeconds)
                            throw ScriptError("needs at most " + std::to_string(kMaxWaitSeconds) + " seconds");
                        // Reads the current user anew whenever it is called. If the user signs out
                        // during the wait it gives false, so missing data is not taken for pushed
                        // data.
                        const auto pushed = []
                        {
                            const data::User* user = accounts::LoginManager::CurrentUserData();
                            return user != nullptr &&
                                   data::DatabaseManager::GetDirtyDataEntries(user->MorvaneId, 1).empty();
                        };
                        // Without a user the condition could not become true, and the command
                        // would use up its whole time before failing.
                        if (accounts::LoginManager::CurrentUserData() == nullptr)
                            throw ScriptError("nobody is signed in");
                        if (!driver.Host().RunFramesAndWaitUntil(seconds, pushed))
                            throw ScriptError("the stored data was not pushed within " + std::to_string(seconds) +
                                              " seconds");
                    });
    driver.Register({"sign-in", "ID [ACCOUNT]", "sign in user ID (account id ACCOUNT) as the login does, with a new session"},
                    &SignIn);
    driver.Register({"expect-stored-shots", "N", "the database holds N shot rows that are not deleted"},
                    [](const ScriptCommand& command)
                    {
                        RequireDatabase();
                        // Parses the whole argument and not its first word, so "5 6" is refused
                        // instead of being read as 5.
                        const int expected = ParseNumber(command.argument, "a number of shots");
                        const int stored = StoredShots();
                        if (stored != expected)
                            throw ScriptError("expected " + std::to_string(expected) + " stored shots, found " +
                                              std::to_string(stored));
                    });
    driver.Register({"expect-stored-subactivities", "TYPE SUBTYPE N",
                     "the database holds N sub-activity rows (with a parent) of that type and sub-type"},
                    &ExpectStoredSubactivities);
    driver.Register({"expect-stored-hits", "HITS MISSES",
                     "the shots stored in practice-area sub-activities hold that many hits and misses"},
                    &ExpectStoredHits);
    driver.Register({"save-shots", "N",
                     "save N shots of one free-practice activity, each with its activity row on its own; prints "
                     "\"saved <id>\" once a shot's rows are stored"},
                    &SaveShots);
}

} // namespace app::automation
