#pragma once

#include "engine/scene/Component.h"

#include <functional>

namespace simulation
{

struct DelayedJobsModel;
class GameTypeModel;

/// Runs queued actions after their delay, one at a time, while an improvement mode is played.
/// Jobs queued in other modes stay queued.
class DelayedJobsController final : public engine::Component
{
  public:
    /// `gameTypeModel` may be null: no mode is then being played and no job runs.
    void Init(DelayedJobsModel* delayedJobsModel, const GameTypeModel* gameTypeModel);

    /// Queues `action` to run `delay` seconds after the jobs before it have run.
    void CreateDelayedJob(std::function<void()> action, float delay);

    /// One rendered frame of `frameSeconds`: takes the next job when none is counting, counts the
    /// current one down and runs it when its delay has passed. The next job is taken, and starts
    /// counting, only in the frame after the previous one ran.
    void ProcessFrame(float frameSeconds);

  protected:
    /// Processes the frame with the engine's frame time.
    void Update() override;

  private:
    DelayedJobsModel* _delayedJobsModel = nullptr;
    const GameTypeModel* _gameTypeModel = nullptr;
};

} // namespace simulation
