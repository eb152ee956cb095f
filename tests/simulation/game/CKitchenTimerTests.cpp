/*
 * Checks a count-up timer and the model that holds the waits of the shot cycle. UpdateDeltaTime
 * adds a time step, compares the sum with the wait and raises OnStateChanged if the state differs
 * from before. Tests pass the step by hand, except for the last one, where the timer takes it from
 * the engine's clock.
 */
#include "engine/EngineTestSupport.h"
#include "simulation/game/CKitchenTimer.h"
#include "simulation/game/models/TimerModel.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using simulation::CKitchenTimer;
using State = CKitchenTimer::COUNTER_STATE;

TEST(CKitchenTimer, TwoSecondsInHalfSecondSteps)
{
    CKitchenTimer timer(2.0f);
    std::vector<State> changes;
    timer.OnStateChanged.Subscribe([&](State state) { changes.push_back(state); });
    EXPECT_EQ(timer.CurrentState(), State::READY);

    // 0.5, 1.0, 1.5: counting; 2.0 equals the wait exactly: ready again; 2.5: done.
    const std::vector<State> expected{State::COUNTING, State::COUNTING, State::COUNTING, State::READY, State::DONE};
    for (std::size_t step = 0; step < expected.size(); ++step)
    {
        timer.UpdateDeltaTime(0.5f);
        EXPECT_EQ(timer.CurrentState(), expected[step]) << "step " << step + 1;
        EXPECT_EQ(timer.isDone(), step == 4) << "step " << step + 1;
    }
    // Only changes are raised.
    EXPECT_EQ(changes, (std::vector<State>{State::COUNTING, State::READY, State::DONE}));
}

// In once mode, passing the wait (1.5 against 1.0) gives DONOTHING instead of DONE, though isDone
// is true. Callers that compare the state with DONE alone would miss it. Reset ends the mode as
// well, so the same step then gives DONE.
TEST(CKitchenTimer, DoOnceReportsDoNothingUntilReset)
{
    CKitchenTimer timer(1.0f);
    timer.DoOnce();
    timer.UpdateDeltaTime(1.5f);
    EXPECT_EQ(timer.CurrentState(), State::DONOTHING);
    EXPECT_TRUE(timer.isDone());

    timer.Reset();
    EXPECT_EQ(timer.CurrentState(), State::READY);
    EXPECT_FALSE(timer.isDone());
    timer.UpdateDeltaTime(1.5f);
    EXPECT_EQ(timer.CurrentState(), State::DONE);
}

TEST(TimerModel, StartsWithTheShotCycleWaits)
{
    const simulation::TimerModel model;
    EXPECT_EQ(model.KtWatchWinnerScreen.TimeToWaitFor(), 2.0f);
    EXPECT_EQ(model.KtWatchBall.TimeToWaitFor(), 2.0f);
    EXPECT_EQ(model.KtWatchNextUp.TimeToWaitFor(), 2.0f);
    EXPECT_EQ(model.KtWaitBeforeFollowing.TimeToWaitFor(), 0.9f);
    EXPECT_EQ(model.TimeWatchBall, 0.0f);
}

} // namespace

namespace
{

/// Advances a timer the way the range's watch steps do: once per fixed step.
class FixedStepWatcher : public engine::Component
{
  public:
    simulation::CKitchenTimer timer{0.1f};

  protected:
    // Called without an argument, so the timer itself must pick the fixed step rather than the
    // frame's length.
    void FixedUpdate() override { timer.UpdateDeltaTime(); }
};

class CKitchenTimerEngineTest : public engine::testing::EngineTest
{
};

TEST_F(CKitchenTimerEngineTest, CountsTheFixedStepWhenCalledFromAFixedUpdate)
{
    engine::Time::SetFixedDeltaTime(0.02f);
    auto* watcher = engine::SceneObject::Create("Watcher")->AddComponent<FixedStepWatcher>();
    // One frame of 0.1 s holds five fixed steps of 0.02 s: the timer counts 0.1 s, not 0.5 s.
    Step(0.1);
    // Five additions of 0.02f need not add up to exactly 0.1f, hence the tolerance.
    EXPECT_NEAR(watcher->timer.TimerChecker(), 0.1f, 1e-6f);
    EXPECT_EQ(engine::Time::FixedStepCount(), 5u);
}

} // namespace
