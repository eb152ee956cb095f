/*
 * Ties the current activity in the shared ActivityModel to the session manager, which creates,
 * saves and finishes it. StartActivity either stores an activity or, for a signed-in user,
 * registers a callback that tries again later. FinishActivity and the destructor withdraw that
 * callback. The remaining methods act on the stored activity and write changed rows through
 * WriteRow.
 */
#include "simulation/game/controllers/ActivityContoller.h"

#include "accounts/LoginManager.h"
#include "app/log/AppLog.h"
#include "data/Activity.h"
#include "data/SessionAndActivityManager.h"
#include "data/Shot.h"
#include "data/mapper/TableAccess.h"
#include "engine/format/Format.h"
#include "simulation/game/models/ActivityModel.h"
#include "simulation/game/models/GameTypeModel.h"

namespace simulation
{

namespace
{

// A failed write leaves the row dirty for the next pass; it is logged, not thrown.
void WriteRow(data::DataEntry& row, std::string_view what)
{
    const data::QueryStatus status = data::TableAccess::InsertOrUpdate(row);
    if (!status)
        app::AppLog::LogError("The " + std::string(what) + " " + std::to_string(row.Id) +
                              " could not be saved: " + status.Error);
}

} // namespace

ActivityContoller::~ActivityContoller()
{
    // The pending callback captures this object, so it must be withdrawn before the object dies.
    // ExistingInstance can give null, in which case there is nothing to withdraw.
    if (_startPending)
        if (data::SessionAndActivityManager* sessions = data::SessionAndActivityManager::ExistingInstance())
            sessions->SetPendingActivityStart({});
}

void ActivityContoller::StartActivity()
{
    data::SessionAndActivityManager& sessions = data::SessionAndActivityManager::Instance();
    // Stored before it is tested, so a failed attempt leaves the model without an activity.
    _activityModel.Activity = sessions.CreateActivity(_gameTypeModel);
    if (const data::Activity* activity = _activityModel.Activity.get())
    {
        if (_startPending)
            sessions.SetPendingActivityStart({});
        _startPending = false;
        app::AppLog::Log(
            engine::Format("Start Activity type: {0}, subType: {1}", activity->TypeId, activity->SubTypeId));
        return;
    }
    // For a guest, having no activity is normal, so this is neither logged as an error nor
    // retried.
    if (!accounts::LoginManager::IsUserLoggedIn())
        return;
    app::AppLog::LogError("Activity creation exception. Activity wasn't created");
    // The unit (or the login's session) may come later: the first shot tries again.
    _startPending = true;
    sessions.SetPendingActivityStart(
        [this]
        {
            // An activity may have been started by another call in the meantime; starting again
            // would replace it.
            if (!_activityModel.Activity)
                StartActivity();
        });
}

void ActivityContoller::FinishActivity()
{
    // Done before the early return below: with a start still pending there is no activity, and a
    // later retry would open one for a game that has already finished.
    if (_startPending)
        data::SessionAndActivityManager::Instance().SetPendingActivityStart({});
    _startPending = false;
    const data::Activity* activity = _activityModel.Activity.get();
    if (activity == nullptr)
        return;
    app::AppLog::Log(engine::Format("Finish Activity type: {0}, subType: {1}", activity->TypeId, activity->SubTypeId));
    data::SessionAndActivityManager::Instance().FinishMainActivity();
    // Released last, because the raw pointer used for the log line relies on the model keeping the
    // activity alive.
    _activityModel.Activity.reset();
}

void ActivityContoller::SetActivitiesAndShotsReadyToBeSynchronized()
{
    if (_activityModel.Activity == nullptr || !accounts::LoginManager::IsUserLoggedIn())
        return;
    // After every shot of free practice and when a game ends: the tree's rows and the shots that
    // arrived or changed since the last pass are marked ready and written.
    if (!data::SessionAndActivityManager::Instance().SaveActivityTree(_activityModel.Activity))
        app::AppLog::LogError("The activity's rows could not be saved");
}

void ActivityContoller::ResyncShot(data::Shot& shot)
{
    if (!_activityModel.Activity || !accounts::LoginManager::IsUserLoggedIn() || !shot.IsDirty)
        return;
    // Both flags are set before the write so that the stored row carries them.
    shot.IsSynchronized = false;
    shot.IsReadyToBeSynchronized = true;
    WriteRow(shot, "shot");
}

bool ActivityContoller::SetIncludeShotScore(bool isInclude)
{
    data::Activity* activity = _activityModel.Activity.get();
    // Setting the value it already has writes nothing: with the flag true, a call with true
    // returns false.
    if (activity == nullptr || !accounts::LoginManager::IsUserLoggedIn() || activity->IsIncludeShotScore == isInclude)
        return false;
    activity->IsIncludeShotScore = isInclude;
    activity->IsDirty = true;
    activity->IsSynchronized = false;
    activity->IsReadyToBeSynchronized = true;
    WriteRow(*activity, "activity");
    // Reports that the flag changed, not that the row was saved, since WriteRow only logs a
    // failure.
    return true;
}

std::shared_ptr<data::Activity> ActivityContoller::CurrentActivity() const { return _activityModel.Activity; }

bool ActivityContoller::GetInludeShotScore() const
{
    // Checked first because a guest has no activity, and the test below would then give false
    // instead of true.
    if (!accounts::LoginManager::IsUserLoggedIn())
        return true;
    const data::Activity* activity = _activityModel.Activity.get();
    return activity != nullptr && activity->IsIncludeShotScore;
}

} // namespace simulation
