#pragma once

#include <memory>

namespace data
{
class Activity;
class Shot;
}

namespace simulation
{

class GameTypeModel;
struct ActivityModel;

/// Starts and finishes the range's activity in the current session and marks it ready for
/// synchronisation. Nothing is stored for a guest: without a logged-in user no activity exists.
class ActivityContoller
{
  public:
    ActivityContoller(ActivityModel& activityModel, const GameTypeModel& gameTypeModel)
        : _activityModel(activityModel), _gameTypeModel(gameTypeModel)
    {
    }
    ~ActivityContoller();
    ActivityContoller(const ActivityContoller&) = delete;
    ActivityContoller& operator=(const ActivityContoller&) = delete;

    /// Starts the game's activity; when it cannot be made yet for a signed-in user (no device
    /// serial number, no session), the next shot of the session tries again.
    void StartActivity();
    void FinishActivity();
    void SetActivitiesAndShotsReadyToBeSynchronized();
    /// Marks a changed (dirty) shot of a logged-in user's running activity for synchronisation again.
    void ResyncShot(data::Shot& shot);
    /// Changes the activity's include-shot-score flag (logged-in users, only when it changes) and
    /// marks the activity for the next save and synchronisation; true when it changed.
    bool SetIncludeShotScore(bool isInclude);
    /// The running activity; none for a guest or between activities.
    [[nodiscard]] std::shared_ptr<data::Activity> CurrentActivity() const;
    /// True for a guest; for a logged-in user the activity's flag, false without an activity.
    [[nodiscard]] bool GetInludeShotScore() const;

  private:
    ActivityModel& _activityModel;
    const GameTypeModel& _gameTypeModel;
    bool _startPending = false;
};

} // namespace simulation
