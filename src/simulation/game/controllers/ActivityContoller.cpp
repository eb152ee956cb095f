#include "simulation/game/controllers/ActivityContoller.h"

#include "accounts/LoginManager.h"
#include "app/log/AppLog.h"
#include "data/Activity.h"
#include "data/SessionAndActivityManager.h"
#include "data/Shot.h"
#include "engine/format/Format.h"
#include "simulation/game/models/ActivityModel.h"
#include "simulation/game/models/GameTypeModel.h"

namespace simulation
{

void ActivityContoller::StartActivity()
{
    _activityModel.Activity = data::SessionAndActivityManager::Instance().CreateActivity(_gameTypeModel);
    if (const data::Activity* activity = _activityModel.Activity.get())
    {
        app::AppLog::Log(
            engine::Format("Start Activity type: {0}, subType: {1}", activity->TypeId, activity->SubTypeId));
        return;
    }
    if (accounts::LoginManager::IsUserLoggedIn())
        app::AppLog::LogError("Activity creation exception. Activity wasn't created");
}

void ActivityContoller::FinishActivity()
{
    const data::Activity* activity = _activityModel.Activity.get();
    if (activity == nullptr)
        return;
    app::AppLog::Log(engine::Format("Finish Activity type: {0}, subType: {1}", activity->TypeId, activity->SubTypeId));
    data::SessionAndActivityManager::Instance().FinishMainActivity();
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
    shot.IsSynchronized = false;
    shot.IsReadyToBeSynchronized = true;
    // The next pass writes it: passes write only the shots queued since the last one.
    if (std::shared_ptr<data::DataEntry> shared = shot.weak_from_this().lock())
        data::SessionAndActivityManager::Instance().AddShotForLaterSaving(std::static_pointer_cast<data::Shot>(shared));
}

bool ActivityContoller::SetIncludeShotScore(bool isInclude)
{
    data::Activity* activity = _activityModel.Activity.get();
    if (activity == nullptr || !accounts::LoginManager::IsUserLoggedIn() || activity->IsIncludeShotScore == isInclude)
        return false;
    activity->IsIncludeShotScore = isInclude;
    activity->IsDirty = true;
    activity->IsSynchronized = false;
    activity->IsReadyToBeSynchronized = true;
    return true;
}

std::shared_ptr<data::Activity> ActivityContoller::CurrentActivity() const { return _activityModel.Activity; }

bool ActivityContoller::GetInludeShotScore() const
{
    if (!accounts::LoginManager::IsUserLoggedIn())
        return true;
    const data::Activity* activity = _activityModel.Activity.get();
    return activity != nullptr && activity->IsIncludeShotScore;
}

} // namespace simulation
