/*
 * Counts queued jobs down frame by frame and runs each when its delay is used up. CreateDelayedJob
 * appends to the model's queue; Update passes the frame time to ProcessFrame, which moves the
 * front job into the current slot and works on that slot alone, so jobs run in the order they were
 * queued.
 */
#include "simulation/game/DelayedJobsController.h"

#include "app/core/ArgumentNullException.h"
#include "engine/core/Time.h"
#include "simulation/game/models/DelayedJobsModel.h"
#include "simulation/game/models/GameTypeModel.h"

#include <stdexcept>
#include <utility>

namespace simulation
{

void DelayedJobsController::Init(DelayedJobsModel* delayedJobsModel, const GameTypeModel* gameTypeModel)
{
    if (delayedJobsModel == nullptr)
        throw app::ArgumentNullException("delayedJobsModel");
    _delayedJobsModel = delayedJobsModel;
    _gameTypeModel = gameTypeModel;
}

void DelayedJobsController::CreateDelayedJob(std::function<void()> action, float delay)
{
    if (!action)
        throw app::ArgumentNullException("action");
    if (_delayedJobsModel == nullptr)
        throw std::logic_error("DelayedJobsController used before Init(); call Init() from the range set-up first");
    _delayedJobsModel->DelayedJobs.push_back(DelayedJob{std::move(action), delay});
}

void DelayedJobsController::Update() { ProcessFrame(engine::Time::DeltaTime()); }

void DelayedJobsController::ProcessFrame(float frameSeconds)
{
    if (_delayedJobsModel == nullptr || _gameTypeModel == nullptr)
        return;
    // Leaves before any time is subtracted, so a job that is already counting freezes outside the
    // improvement modes and later resumes with the delay it had left.
    if (!IsImprovementMode(_gameTypeModel->CurrentGameType()))
        return;

    auto& model = *_delayedJobsModel;
    if (!model.CurrentDelayedJob && !model.DelayedJobs.empty())
    {
        model.CurrentDelayedJob = std::move(model.DelayedJobs.front());
        model.DelayedJobs.pop_front();
    }
    if (!model.CurrentDelayedJob)
        return;

    // A delay of 0.05 with frames of 0.02 s goes 0.03, 0.01, -0.01, so the job runs in the third
    // frame; the overshoot is not carried over to the next job.
    model.CurrentDelayedJob->Delay -= frameSeconds;
    if (model.CurrentDelayedJob->Delay > 0.0f)
        return;
    // Taken out before it runs, so a job that fails is not run again on every later frame.
    const auto job = std::move(model.CurrentDelayedJob->MethodToCall);
    model.CurrentDelayedJob.reset();
    job();
}

} // namespace simulation
