#pragma once

namespace data
{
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

    void StartActivity();
    void FinishActivity();
    void SetActivitiesAndShotsReadyToBeSynchronized();
    /// Marks a changed (dirty) shot of a logged-in user's running activity for synchronisation again.
    void ResyncShot(data::Shot& shot);
    /// Changes the activity's include-shot-score flag (logged-in users, only when it changes).
    void SetIncludeShotScore(bool isInclude);
    /// True for a guest; for a logged-in user the activity's flag, false without an activity.
    [[nodiscard]] bool GetInludeShotScore() const;

  private:
    ActivityModel& _activityModel;
    const GameTypeModel& _gameTypeModel;
};

} // namespace simulation
