/*
 * Keeps the records of a signed-in player's play in memory and decides when they reach the
 * database. A session comes first, activities are pushed on a stack under it, and a finished shot
 * is attached to the top activity and queued rather than written at once. The queue is emptied by
 * one of two routes: SaveAllFlightData, armed by closing a sub-activity, or SaveActivityTree,
 * which writes one tree in a transaction. Both share the same queue, so a shot written by one
 * route is gone for the other. Deleting marks records and writes them again, so they stay in the
 * lists of their owners.
 */
#include "data/SessionAndActivityManager.h"

#include "accounts/LoginManager.h"
#include "app/core/Guid.h"
#include "app/log/AppLog.h"
#include "data/Activity.h"
#include "data/ApplicationDataManager.h"
#include "data/DatabaseManager.h"
#include "data/Session.h"
#include "data/Shot.h"
#include "data/SynchronizationManager.h"
#include "data/User.h"
#include "data/mapper/TableAccess.h"
#include "device/service/IMorvaneSW.h"
#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "simulation/game/Controllers.h"
#include "simulation/game/RangeDevice.h"
#include "simulation/game/models/GameTypeModel.h"

#include <algorithm>
#include <stdexcept>

namespace data
{

namespace
{

constexpr const char* kMainMenuScene = "MainNew";
// Tick count of 1970-01-01 00:00:00 on the DateTime scale, the zero point for
// UnixTimestampFromDateTime.
constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

// A login without a user record counts as a guest too, so code behind this check can rely on
// CurrentUserData being non-null.
bool IsGuest() { return !accounts::LoginManager::IsUserLoggedIn() || accounts::LoginManager::CurrentUserData() == nullptr; }

std::shared_ptr<User> CurrentUser()
{
    User* user = accounts::LoginManager::CurrentUserData();
    if (user == nullptr)
        return nullptr;
    // The login state holds the shared record; a detached user is wrapped without ownership.
    std::shared_ptr<DataEntry> shared = user->weak_from_this().lock();
    // With an empty owner the aliasing constructor yields a pointer that tests as non-null but has
    // a use count of zero. It does not keep the user alive, so such a pointer is valid only as
    // long as the login state's own record.
    return shared != nullptr ? std::static_pointer_cast<User>(shared) : std::shared_ptr<User>(std::shared_ptr<User>{}, user);
}

// Gives an empty text when no device service exists; CreateNewSession takes that as the cue to ask
// the ApplicationDataManager instead.
std::string DeviceEsn()
{
    const device::IMorvaneSW* service = simulation::RangeDevice::Service();
    return service != nullptr ? service->ESN() : std::string();
}

// Turns a failed status into a log line and a bool, so callers that can carry on simply discard
// the result. The two save passes do use it, to decide what stays queued.
bool Write(DataEntry& entry, std::string_view what)
{
    const QueryStatus status = TableAccess::InsertOrUpdate(entry);
    if (!status)
        app::AppLog::LogError("The " + std::string(what) + " " + std::to_string(entry.Id) +
                              " could not be saved: " + status.Error);
    return status.Ok;
}

// Reports like Write but goes through TableAccess::Update; DeleteShotFromSession uses it for
// records the session already holds.
bool Update(DataEntry& entry, std::string_view what)
{
    const QueryStatus status = TableAccess::Update(entry);
    if (!status)
        app::AppLog::LogError("The " + std::string(what) + " " + std::to_string(entry.Id) +
                              " could not be updated: " + status.Error);
    return status.Ok;
}

} // namespace

namespace
{
// Atomic because ExistingInstance may be asked from another thread while the constructor is
// storing the pointer.
std::atomic<SessionAndActivityManager*> g_instance{nullptr};
}

// The hook is checked on every call and not just at construction, so an engine that replaced the
// earlier one is picked up the next time anybody asks for the manager.
SessionAndActivityManager& SessionAndActivityManager::Instance()
{
    static SessionAndActivityManager instance;
    instance.HookSceneLoads();
    return instance;
}

SessionAndActivityManager* SessionAndActivityManager::ExistingInstance() { return g_instance.load(); }

// The pointer is published before the timer starts, so work set off by the timer already finds the
// manager through ExistingInstance. When the database is not open yet the clean-up is skipped
// here, and the next load of the main menu scene makes up for it.
SessionAndActivityManager::SessionAndActivityManager()
{
    g_instance.store(this);
    SynchronizationManager::StartSynchronizationTimer();
    if (DatabaseManager::IsOpen())
        DatabaseManager::CleanUp();
}

// Remembers the engine it subscribed to and compares addresses, which keeps it to one subscription
// per engine however often Instance is called. Without the check each call would add another
// clean-up to every scene load.
void SessionAndActivityManager::HookSceneLoads()
{
    if (!engine::Engine::Exists() || &engine::Engine::Instance() == _hookedEngine)
        return;
    _hookedEngine = &engine::Engine::Instance();
    (void)_hookedEngine->Scenes().SceneLoaded.Subscribe(&SessionAndActivityManager::OnSceneLoaded);
}

void SessionAndActivityManager::OnSceneLoaded(engine::Scene& scene)
{
    if (scene.Name() == kMainMenuScene && DatabaseManager::IsOpen())
        DatabaseManager::CleanUp();
}

// The hooked engine is deliberately left out: clearing it would make the next Instance call
// subscribe to the same engine a second time. Subscribers of OnShotWasDeleted stay as well.
void SessionAndActivityManager::Reset()
{
    _currentSessionData.reset();
    _activitiesStack.clear();
    _tempActivitiesStack.clear();
    _shotsToSave.clear();
    _sessionSaved = false;
    _currentActivity.reset();
    _pendingActivityStart = {};
}

// Integer division drops the fraction, so a time 90.5 seconds after the epoch gives 90. It
// truncates toward zero, so half a second before the epoch gives 0 and not -1.
std::int64_t SessionAndActivityManager::UnixTimestampFromDateTime(const engine::DateTime& time)
{
    return (time.Ticks() - kUnixEpochTicks) / engine::DateTime::kTicksPerSecond;
}

void SessionAndActivityManager::CreateNewSession()
{
    if (IsGuest())
    {
        // A guest must not go on with the session of a user who was signed in before.
        _currentSessionData.reset();
        return;
    }
    // The clock is read once, so start, end and the Unix text describe the same moment.
    const engine::DateTime now = engine::DateTime::Now();
    std::shared_ptr<Session> session = DataEntry::GetInstance<Session>(DataEntry::GetAvailableId<Session>());
    session->SetUuid(app::Guid::NewGuidText());
    session->StartTime = now;
    session->EndTime = now;
    session->Esn = DeviceEsn();
    if (session->Esn.empty())
    {
        if (const ApplicationDataManager* dataManager = simulation::Controllers::ApplicationDataManager())
            session->Esn = dataManager->ESN();
    }
    session->TimeStamp = std::to_string(UnixTimestampFromDateTime(now));
    // The session becomes current before it is written and stays so if the write fails.
    // CreateActivity writes it again, which gives a failed row another chance.
    _currentSessionData = session;
    (void)Write(*session, "session");
    // Lets the save pass run again, though it still waits until a sub-activity has been closed.
    _sessionSaved = false;
}

// Returns null without side effects when a condition is missing; otherwise the new activity is on
// top of the stack when this returns. Callers use the null to tell a refusal from a start.
std::shared_ptr<Activity> SessionAndActivityManager::CreateActivity(const simulation::GameTypeModel& gameTypeModel)
{
    ApplicationDataManager* dataManager = simulation::Controllers::ApplicationDataManager();
    if (_currentSessionData == nullptr || dataManager == nullptr || IsGuest())
        return nullptr;
    const std::string esn = dataManager->ESN();
    if (esn.empty() || esn == "NOESN" || dataManager->FWVersion().empty())
        return nullptr;

    // The session may have been opened before the device was known, or with a number from the
    // other source. It is brought in line with the activity's number and written before an
    // activity refers to it.
    _currentSessionData->Esn = esn;
    (void)Write(*_currentSessionData, "session");

    std::shared_ptr<Activity> activity = DataEntry::GetInstance<Activity>(dataManager->GenerateLocalEsnID());
    activity->Esn = esn;
    activity->TypeId = Activity::GetTypeIdForGameRulesType(gameTypeModel.CurrentGameType());
    activity->SubTypeId = Activity::GetSubTypeIdForGameRulesType(gameTypeModel.CurrentGameType());
    const engine::DateTime now = engine::DateTime::Now();
    activity->StartTime = now;
    activity->EndTime = now;
    activity->CourseId.clear();
    activity->CourseConditionsId.clear();
    activity->TeePositionId.clear();
    // Files the activity under the session; AddShotToSession later refuses shots while the
    // session's activity list is empty.
    activity->SetSession(_currentSessionData);
    activity->IsIncludeShotScore = true;

    app::AppLog::Log("Create new activity Id =" + std::to_string(activity->Id));
    _activitiesStack.push_back(activity);
    _sessionSaved = false;
    return activity;
}

// A refusal that CreateActivity reports as null becomes an exception here, because the caller
// already has an open activity and expects a child of it. The refusal comes before the push, so
// the stack is unchanged when this throws.
std::shared_ptr<Activity> SessionAndActivityManager::CreateSubActivity(const simulation::GameTypeModel& gameTypeModel)
{
    if (IsGuest())
        return nullptr;
    if (_activitiesStack.empty())
        throw std::runtime_error("Subactivity creation error. There is no open activity");
    // The parent has to be taken now: CreateActivity pushes the child, after which back() would be
    // the child itself.
    const std::shared_ptr<Activity> parent = _activitiesStack.back();
    (void)Write(*parent, "activity");
    std::shared_ptr<Activity> activity = CreateActivity(gameTypeModel);
    if (activity == nullptr)
        throw std::runtime_error("Subactivity creation error. Subactivity wasn't created");
    activity->SetParent(parent);
    return activity;
}

void SessionAndActivityManager::CloseSubActivity()
{
    // An activity without a parent is the main one; it is left on the stack for
    // FinishMainActivity.
    if (_activitiesStack.empty() || _activitiesStack.back()->Parent() == nullptr)
        return;
    const std::shared_ptr<Activity> activity = _activitiesStack.back();
    const std::vector<std::shared_ptr<Shot>> shots = activity->Shots();
    activity->EndTime = shots.empty() ? engine::DateTime::Now() : shots.back()->ShotDate;
    activity->IsDirty = true;
    (void)Write(*activity, "activity");
    // Copied before the pop, so the copy holds at least the activity being closed.
    // SaveAllFlightData looks only at whether it is empty. With main 10 and sub 11 open, the copy
    // is [10, 11] and the stack becomes [10].
    _tempActivitiesStack = _activitiesStack;
    _activitiesStack.pop_back();
    app::AppLog::Log("Active activity now is: " +
                     (_activitiesStack.empty() ? std::string("none") : std::to_string(_activitiesStack.back()->Id)));
}

// The stack must hold exactly one activity. The check for open sub-activities comes before the
// pop, so a throw leaves the stack as it was and the caller can close them and try again.
void SessionAndActivityManager::FinishMainActivity()
{
    if (IsGuest())
        return;
    if (_activitiesStack.empty())
    {
        app::AppLog::LogError("Activities stack has no activities");
        return;
    }
    if (_activitiesStack.size() > 1)
    {
        std::string ids;
        // Walks from the top down, so main 10 with subs 11 and 12 above it reads "12, 11, 10".
        for (auto it = _activitiesStack.rbegin(); it != _activitiesStack.rend(); ++it)
            ids += (ids.empty() ? "" : ", ") + std::to_string((*it)->Id);
        throw std::logic_error("Activities stack contains 0 or more than 1 activities: [ " + ids + " ]");
    }
    const std::shared_ptr<Activity> activity = _activitiesStack.back();
    // Popped before the shot check, so an activity without live shots is closed as well but its
    // row is not written here.
    _activitiesStack.pop_back();
    if (!CheckIsActivityWithShots(*activity))
        return;
    activity->IsDirty = true;
    // back() is valid because CheckIsActivityWithShots is false for an empty list.
    activity->EndTime = activity->Shots().back()->ShotDate;
    (void)Write(*activity, "activity");
}

// Works on the tree of the top activity and marks children before the root. Each record is flagged
// deleted and dirty and then written; a failed write is logged and does not stop the rest.
void SessionAndActivityManager::CloseAndDeleteCurrentActivities()
{
    if (_activitiesStack.empty())
    {
        app::AppLog::LogError("Activities stack has no activities");
        return;
    }
    const std::shared_ptr<Activity> top = _activitiesStack.back();
    // Goes a single step up, which takes the tree to be two levels deep: a main activity and its
    // sub-activities.
    const std::shared_ptr<Activity> root = top->Parent() != nullptr ? top->Parent() : top;
    const auto deleteShots = [](const Activity& activity)
    {
        for (const std::shared_ptr<Shot>& shot : activity.Shots())
        {
            shot->IsDeleted = true;
            shot->IsDirty = true;
            (void)Write(*shot, "shot");
        }
    };
    for (const std::shared_ptr<Activity>& sub : root->Subactivities())
    {
        deleteShots(*sub);
        sub->IsDeleted = true;
        sub->IsDirty = true;
        (void)Write(*sub, "activity");
    }
    // The root's own shots go with it: a deleted activity must not leave live shots behind.
    deleteShots(*root);
    root->IsDeleted = true;
    root->IsDirty = true;
    (void)Write(*root, "activity");
    // Emptying the second stack also disarms the save pass until another sub-activity is closed.
    // The shot queue and the remembered current activity are not touched.
    _activitiesStack.clear();
    _tempActivitiesStack.clear();
}

// First repairs a missing session or activity for a signed-in user, then checks again, since
// either repair can be refused. Only a shot that passes all three checks is changed and queued.
void SessionAndActivityManager::AddShotToSession(const std::shared_ptr<Shot>& shot)
{
    if (shot == nullptr)
        return;
    if (!IsGuest())
    {
        // A signed-in user's shot is never dropped for a frame that was not ready when the game
        // opened: the session and the game's activity are made now.
        if (_currentSessionData == nullptr)
            CreateNewSession();
        if (_activitiesStack.empty() && _pendingActivityStart)
        {
            // Called through a copy because the callback may itself replace or clear
            // _pendingActivityStart, which would destroy the function while it is running.
            const std::function<void()> start = _pendingActivityStart;
            start();
        }
    }
    // The order matters: the activity list can be read only once the session is known to exist.
    const char* reason = nullptr;
    if (_currentSessionData == nullptr)
        reason = "there is no session";
    else if (_currentSessionData->Activities().empty())
        reason = "the session holds no activity";
    else if (_activitiesStack.empty())
        reason = "no activity is open";
    if (reason != nullptr)
    {
        app::AppLog::LogWarning("Shot " + std::to_string(shot->Id) + " was not added to the session: " + reason);
        return;
    }
    app::AppLog::Log("Shot was complete. Adding shot to session; EsnShotID=" + std::to_string(shot->Id));
    const std::shared_ptr<Activity> activity = _activitiesStack.back();
    shot->SetUser(CurrentUser());
    if (shot->Activity() != activity)
        shot->SetActivity(activity);
    // DeleteShotFromSession marks an activity deleted once all its shots are. A new shot makes it
    // live again, otherwise the shot would hang on a deleted activity.
    activity->IsDeleted = false;
    activity->EndTime = shot->ShotDate;
    activity->IsDirty = true;
    AddShotForLaterSaving(shot);
}

// Compares pointers, not ids, so queueing the same object again after a change leaves one entry
// and one write.
void SessionAndActivityManager::AddShotForLaterSaving(const std::shared_ptr<Shot>& shot)
{
    if (std::find(_shotsToSave.begin(), _shotsToSave.end(), shot) == _shotsToSave.end())
        _shotsToSave.push_back(shot);
}

// The activity row is written before its shot, once for each queued shot. Write failures and
// exceptions are collected per shot, so one bad shot does not hold up the others.
void SessionAndActivityManager::SaveAllFlightData()
{
    if (_sessionSaved || _tempActivitiesStack.empty())
        return;
    std::vector<std::shared_ptr<Shot>> failed;
    for (const std::shared_ptr<Shot>& shot : _shotsToSave)
    {
        const std::shared_ptr<Activity> activity = shot->Activity();
        // Leaving here keeps the whole queue and leaves _sessionSaved false, so the next call
        // starts over, including shots already written in this pass.
        if (activity != nullptr && !Write(*activity, "activity"))
            return; // the rows hang on it: try the whole pass again later
        try
        {
            // Its place among its activity's shots, in the order they arrived.
            if (activity != nullptr)
            {
                const std::vector<std::shared_ptr<Shot>> shots = activity->Shots();
                const auto position = std::find(shots.begin(), shots.end(), shot);
                // Counted from one: the third shot in the list is at offset 2 and gets number 3.
                // The number is worked out anew in this pass, while SaveActivityTree fills in only
                // a missing one.
                shot->NumberInActivity = static_cast<std::int32_t>(position - shots.begin()) + 1;
            }
            if (!Write(*shot, "shot"))
                failed.push_back(shot);
        }
        catch (const std::exception& error)
        {
            app::AppLog::LogException(error);
            failed.push_back(shot);
        }
    }
    _shotsToSave = std::move(failed);
    // Set even when some shots failed; they wait until CreateNewSession or CreateActivity clears
    // the flag.
    _sessionSaved = true;
}

// Picks the queued shots that belong to the tree, writes everything inside one transaction and
// takes the shots off the queue only when the transaction reports success. Queued shots of other
// activities stay where they are.
bool SessionAndActivityManager::SaveActivityTree(const std::shared_ptr<Activity>& activity)
{
    if (activity == nullptr || IsGuest())
        return false;
    const std::vector<std::shared_ptr<Activity>> members = activity->GetSubactivitiesRecursively(true);
    // A shot without an activity belongs to no tree, so it is not picked and remains queued.
    const auto inTree = [&members](const std::shared_ptr<Activity>& owner)
    { return owner != nullptr && std::find(members.begin(), members.end(), owner) != members.end(); };

    // Only the rows that changed: the session, the tree's few activities and the queued shots
    // (new ones, and those changed since their last write). Shots written before are left alone,
    // so a shot costs the same in a session of ten shots or of ten thousand.
    std::vector<std::shared_ptr<Shot>> shots;
    // Collected in a separate list so that the queue stays intact until the outcome is known.
    for (const std::shared_ptr<Shot>& shot : _shotsToSave)
        if (inTree(shot->Activity()))
            shots.push_back(shot);

    const QueryStatus status = DatabaseManager::RunInTransaction(
        [&]
        {
            // Write stands left of && on purpose: each row is attempted and each failure logged
            // even after an earlier one failed. With the operands swapped, the first failure would
            // skip the remaining writes. The session goes first, then activities, then shots, so
            // owners precede what refers to them.
            bool ok = true;
            if (const std::shared_ptr<Session> session = activity->Session())
            {
                session->IsReadyToBeSynchronized = true;
                ok = Write(*session, "session") && ok;
            }
            for (const std::shared_ptr<Activity>& member : members)
            {
                member->IsReadyToBeSynchronized = true;
                ok = Write(*member, "activity") && ok;
            }
            for (const std::shared_ptr<Shot>& shot : shots)
            {
                shot->IsReadyToBeSynchronized = true;
                // Zero means not numbered yet. A shot queued again after a change keeps the number
                // it has.
                if (shot->NumberInActivity == 0)
                    shot->NumberInActivity = shot->Activity()->ShotNumberOf(shot->Id);
                ok = Write(*shot, "shot") && ok;
            }
            return ok;
        });
    if (status.Ok)
    {
        // Written: the save pass has nothing left to do for these shots.
        std::erase_if(_shotsToSave, [&shots](const std::shared_ptr<Shot>& shot)
                      { return std::find(shots.begin(), shots.end(), shot) != shots.end(); });
    }
    return status.Ok;
}

void SessionAndActivityManager::DeleteShotFromSession(std::int32_t esnShotId)
{
    if (_currentSessionData == nullptr)
        return;
    for (const std::shared_ptr<Activity>& activity : _currentSessionData->Activities())
    {
        const std::vector<std::shared_ptr<Shot>> shots = activity->Shots();
        const auto found = std::find_if(shots.begin(), shots.end(),
                                        [&](const std::shared_ptr<Shot>& shot) { return shot->Id == esnShotId; });
        // The loop goes on after a match as well, because the same id may turn up in more than one
        // activity.
        if (found == shots.end())
            continue;
        (*found)->IsDeleted = true;
        (*found)->IsDirty = true;
        (void)Update(**found, "shot");
        // The list shares its shots with the activity, so the one just marked counts. With three
        // shots of which two were deleted before, deleting the third marks the activity too.
        if (std::all_of(shots.begin(), shots.end(), [](const std::shared_ptr<Shot>& shot) { return shot->IsDeleted; }))
        {
            activity->IsDeleted = true;
            activity->IsDirty = true;
            (void)Update(*activity, "activity");
        }
    }
    // Raised once per call after the writes, even when no shot had the id.
    OnShotWasDeleted();
}

// Remembers the top of the stack by id, so callers still get the last activity seen after it was
// popped. The memory is refreshed only by calling this; an activity opened and closed in between
// goes unnoticed.
std::shared_ptr<Activity> SessionAndActivityManager::GetCurrentActivity()
{
    if (!_activitiesStack.empty() && (_currentActivity == nullptr || _currentActivity->Id != _activitiesStack.back()->Id))
        _currentActivity = _activitiesStack.back();
    return _currentActivity;
}

// The raw pointer carries no ownership, so use it at once and do not store it.
Shot* SessionAndActivityManager::GetLastShotFromCurrentActivity() const
{
    if (_currentSessionData == nullptr || _currentSessionData->Activities().empty() || _activitiesStack.empty())
        return nullptr;
    return _activitiesStack.back()->LastShot().get();
}

// Shots marked deleted do not count, and an empty list gives false.
bool SessionAndActivityManager::CheckIsActivityWithShots(const Activity& activity)
{
    const std::vector<std::shared_ptr<Shot>> shots = activity.Shots();
    return std::any_of(shots.begin(), shots.end(), [](const std::shared_ptr<Shot>& shot) { return !shot->IsDeleted; });
}

} // namespace data
