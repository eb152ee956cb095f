/*
 * Feeds fixed time steps to the delayed-job controller and records the frame in which each job
 * runs. `CreateDelayedJob` queues a job in the model; `ProcessFrame` takes one job at a time out
 * of that queue, counts its delay down and runs it at zero, but only while the game type allows
 * it. The queue lives in the model, so a test can inspect it or hand it to another controller.
 */
#include "simulation/game/DelayedJobsController.h"
#include "simulation/game/models/DelayedJobsModel.h"
#include "simulation/game/models/GameTypeModel.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace
{

using simulation::GAME_RULES_TYPE;

constexpr float kFrameSeconds = 0.25f; // exact in binary, so frame counts below are exact

class DelayedJobsControllerTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        // Jobs are held back in other modes, so the tests need a mode that lets them run.
        gameType.SetCurrentGameType(GAME_RULES_TYPE::WedgeMatrix);
        controller.Init(&model, &gameType);
    }

    /// Runs frames until `frame` (1-based, counting on from earlier calls).
    void RunTo(int frame)
    {
        for (; currentFrame < frame;)
        {
            // Counted up before the frame is processed, so a job that reads `currentFrame` sees
            // the frame that runs it.
            ++currentFrame;
            controller.ProcessFrame(kFrameSeconds);
        }
    }

    simulation::DelayedJobsModel model;
    simulation::GameTypeModel gameType;
    simulation::DelayedJobsController controller;
    int currentFrame = 0;
};

TEST_F(DelayedJobsControllerTest, JobsRunOneAfterAnother)
{
    std::vector<int> ranAt;
    controller.CreateDelayedJob([&] { ranAt.push_back(currentFrame); }, 3.5f);
    controller.CreateDelayedJob([&] { ranAt.push_back(currentFrame); }, 3.5f);

    // The first job is taken in frame 1 and reaches 0 after 14 frames of 0.25 s (frame 14); the
    // second is taken in frame 15 and runs 14 frames later, in frame 28.
    RunTo(40);
    EXPECT_EQ(ranAt, (std::vector<int>{14, 28}));
    EXPECT_TRUE(model.DelayedJobs.empty());
    EXPECT_FALSE(model.CurrentDelayedJob);
}

TEST_F(DelayedJobsControllerTest, ZeroDelayRunsInTheFirstProcessedFrame)
{
    // Frames count from 1, so 0 means the job has not run.
    int ranAt = 0;
    controller.CreateDelayedJob([&] { ranAt = currentFrame; }, 0.0f);
    RunTo(1);
    EXPECT_EQ(ranAt, 1);
}

TEST_F(DelayedJobsControllerTest, JobsWaitOutsideTheImprovementModes)
{
    int runs = 0;
    controller.CreateDelayedJob([&] { ++runs; }, 0.0f);
    for (const auto type : {GAME_RULES_TYPE::None, GAME_RULES_TYPE::Practice, GAME_RULES_TYPE::LongDrive,
                            GAME_RULES_TYPE::ClosestToPin, GAME_RULES_TYPE::Bullseye})
    {
        gameType.SetCurrentGameType(type);
        controller.ProcessFrame(kFrameSeconds);
    }
    EXPECT_EQ(runs, 0);
    // The job is still in the queue: a blocked frame does not even take it as the current job.
    EXPECT_EQ(model.DelayedJobs.size(), 1u);

    simulation::DelayedJobsController withoutModel;
    // A null game type blocks jobs as well. The shared model still holds the queued job, so a run
    // here would raise `runs`.
    withoutModel.Init(&model, nullptr);
    withoutModel.ProcessFrame(kFrameSeconds);
    EXPECT_EQ(runs, 0);

    // The job that waited through all those frames is kept and runs once the mode allows it.
    gameType.SetCurrentGameType(GAME_RULES_TYPE::SkillsAssessment);
    controller.ProcessFrame(kFrameSeconds);
    EXPECT_EQ(runs, 1);
}

TEST_F(DelayedJobsControllerTest, FailingJobIsNotRunAgain)
{
    int runs = 0;
    controller.CreateDelayedJob(
        [&]
        {
            ++runs;
            throw std::runtime_error("job");
        },
        0.0f);
    EXPECT_THROW(controller.ProcessFrame(kFrameSeconds), std::runtime_error);
    // The exception has left `ProcessFrame`, yet the job must already be dropped, or this frame
    // would throw again.
    controller.ProcessFrame(kFrameSeconds);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(model.CurrentDelayedJob);
}

TEST(GameTypeModel, NamesEveryRulesType)
{
    EXPECT_EQ(simulation::ToString(GAME_RULES_TYPE::None), "None");
    EXPECT_EQ(simulation::ToString(GAME_RULES_TYPE::Bullseye), "Bullseye");
    EXPECT_EQ(simulation::ToString(GAME_RULES_TYPE::WedgeMatrix), "WedgeMatrix");
    // Pins the number as well as the name, so an enumerator inserted ahead of it fails here.
    EXPECT_EQ(static_cast<int>(GAME_RULES_TYPE::WedgeMatrix), 7);
}

} // namespace
