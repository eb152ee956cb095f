#pragma once

#include "app/core/Delegate.h"
#include "engine/format/DateTime.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine
{
class Engine;
class Scene;
} // namespace engine

namespace simulation
{
class GameTypeModel;
}

namespace data
{

class Activity;
class Session;
class Shot;

/// The frame the rows of a signed-in player hang in: one `Session` per login, a stack of open
/// activities (the main activity of the running game at the bottom, its sub-activities above) and
/// the shots waiting for the save pass. Every entry point does nothing for a guest.
///
/// Main thread only: the records it touches are written on the main thread, and the database layer
/// serialises the statements.
class SessionAndActivityManager
{
  public:
    /// The manager, made on first use; making it runs the database clean-up and hooks it to every
    /// load of the main menu scene.
    [[nodiscard]] static SessionAndActivityManager& Instance();
    /// The manager when it has been made, else null; makes nothing (any thread).
    [[nodiscard]] static SessionAndActivityManager* ExistingInstance();

    [[nodiscard]] std::shared_ptr<Session> CurrentSessionData() const { return _currentSessionData; }
    void SetCurrentSessionData(std::shared_ptr<Session> session) { _currentSessionData = std::move(session); }

    /// A new session of the signed-in user, stored at once; none without a user.
    void CreateNewSession();
    /// The main activity of the game type in the current session; none unless a session is open, the
    /// device's serial number (not "NOESN") and firmware are known and a user is signed in. Not
    /// written until the game's pass or the save pass.
    [[nodiscard]] std::shared_ptr<Activity> CreateActivity(const simulation::GameTypeModel& gameTypeModel);
    /// A sub-activity of the open activity (whose row is written first). Throws std::runtime_error
    /// without an open activity or when it could not be made; none for a guest.
    [[nodiscard]] std::shared_ptr<Activity> CreateSubActivity(const simulation::GameTypeModel& gameTypeModel);
    /// Ends the open sub-activity at its last shot and arms the save pass for its shots.
    void CloseSubActivity();
    /// Ends the main activity (the only one open) at its last shot and writes it when it has live
    /// shots. Throws std::logic_error when sub-activities are still open.
    void FinishMainActivity();
    /// Deletes the open activity tree: the root, its sub-activities and all their shots.
    void CloseAndDeleteCurrentActivities();

    /// Files the shot under the open activity and queues it for the save pass. A signed-in user's
    /// shot that finds no session gets one, and one that finds no open activity gets the activity
    /// of the game whose start was refused (the device unknown then); a shot still without an
    /// activity is dropped with a log line saying why.
    void AddShotToSession(const std::shared_ptr<Shot>& shot);
    /// The start of the running game's activity, to try again when a shot finds none open (the
    /// range opened before the unit connected, or before the login's session existed). Set by the
    /// game whose start was refused, cleared with an empty function when it goes.
    void SetPendingActivityStart(std::function<void()> start) { _pendingActivityStart = std::move(start); }
    void AddShotForLaterSaving(const std::shared_ptr<Shot>& shot);
    /// Writes each queued shot once, numbered in arrival order within its activity, with its
    /// activity's row; runs once after a sub-activity was closed until a session or activity is
    /// made again. A shot whose write failed stays queued (and dirty) for the next pass.
    void SaveAllFlightData();
    /// The game's pass: marks the session, the activity tree and its queued shots (new ones and
    /// those queued again after a change) ready to be synchronised and writes them in one
    /// transaction; shots written before are not touched again. False when a row could not be
    /// written (then nothing is written and the shots stay queued).
    bool SaveActivityTree(const std::shared_ptr<Activity>& activity);
    /// Marks the session's first shot with the id deleted in every activity, and the activity
    /// when all its shots are deleted; raises `OnShotWasDeleted`. Nothing without a session.
    void DeleteShotFromSession(std::int32_t esnShotId);

    /// The activity on top of the stack (the last one seen when the stack is empty), or none.
    [[nodiscard]] std::shared_ptr<Activity> GetCurrentActivity();
    /// The last shot of the open activity; none without a session, activity or shot.
    [[nodiscard]] Shot* GetLastShotFromCurrentActivity() const;
    [[nodiscard]] static bool CheckIsActivityWithShots(const Activity& activity);
    /// Whole seconds from 1970-01-01 00:00:00 to the time as it is written (no zone conversion).
    [[nodiscard]] static std::int64_t UnixTimestampFromDateTime(const engine::DateTime& time);

    [[nodiscard]] std::size_t QueuedShotCount() const { return _shotsToSave.size(); }
    [[nodiscard]] std::size_t OpenActivityCount() const { return _activitiesStack.size(); }
    /// Forgets the session, the stacks and the queue (a new start of the tests' process state).
    void Reset();

    app::Delegate<> OnShotWasDeleted;

  private:
    SessionAndActivityManager();
    /// Hooks the clean-up to the main menu's loads of the engine running now (engines may be
    /// replaced, as tests do).
    void HookSceneLoads();
    static void OnSceneLoaded(engine::Scene& scene);

    std::shared_ptr<Session> _currentSessionData;
    std::vector<std::shared_ptr<Activity>> _activitiesStack;     // back is the top
    std::vector<std::shared_ptr<Activity>> _tempActivitiesStack; // back is the top
    std::vector<std::shared_ptr<Shot>> _shotsToSave;
    bool _sessionSaved = false;
    std::shared_ptr<Activity> _currentActivity;
    engine::Engine* _hookedEngine = nullptr;
    std::function<void()> _pendingActivityStart;
};

} // namespace data
