/*
 * Drives the scheduler frame by frame and checks which entries run in which frame. Entries live in
 * a static list and are addressed by index, while a scheduler component in the scene runs them as
 * frames pass. An entry becomes due when its interval has elapsed or when it is marked immediate,
 * and it can be held by its own stop or by the stop for all. Because frame numbers are compared
 * exactly, adding a step to a case shifts its expected values.
 */
#include "app/core/ArgumentNullException.h"
#include "app/threading/Scheduler.h"
#include "engine/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace
{

using app::Scheduler;

/// A headless engine on a hand-driven clock with one scheduler, and a fresh entry list.
class SchedulerTest : public engine::testing::EngineTest
{
  protected:
    SchedulerTest()
    {
        // The list is static and outlives each fixture. Without clearing it at both ends, indices
        // would not start at 0 and old callbacks would refer to locals of a finished test.
        Scheduler::ClearEntries();
        scheduler = engine::SceneObject::Create("Scheduler")->AddComponent<Scheduler>();
    }
    ~SchedulerTest() override { Scheduler::ClearEntries(); }

    /// An entry that notes the frame of each call.
    int AddRecorder(std::vector<std::uint64_t>& calls, int intervalSeconds)
    {
        // The callback keeps a reference to `calls`, so the vector must outlive any step that can
        // run the entry.
        return Scheduler::AddDelegate([&calls] { calls.push_back(engine::Time::FrameCount()); }, intervalSeconds);
    }

    Scheduler* scheduler = nullptr;
};

// A second scheduler takes its whole scene object with it, which is why a `Ref` is used to ask
// whether the object is still alive instead of touching the raw pointer.
TEST_F(SchedulerTest, FirstSchedulerIsTheInstanceAndADuplicateGoes)
{
    EXPECT_EQ(Scheduler::instance, scheduler);
    auto* second = engine::SceneObject::Create("Second");
    engine::Ref<engine::SceneObject> secondRef(second);
    second->AddComponent<Scheduler>();
    Step();
    EXPECT_FALSE(secondRef.IsAlive());
    EXPECT_EQ(Scheduler::instance, scheduler);

    // Destroying the owner clears `instance` at once, without a step. `scheduler` dangles from
    // here on.
    engine::DestroyImmediate(&scheduler->Owner());
    EXPECT_EQ(Scheduler::instance, nullptr);
}

TEST_F(SchedulerTest, EntriesAreIndexedInRegistrationOrder)
{
    EXPECT_EQ(Scheduler::AddDelegate([] {}, 5), 0);
    EXPECT_EQ(Scheduler::AddDelegate([] {}, 10), 1);
    EXPECT_EQ(Scheduler::all()[1].intervalSeconds, 10);
    // The null callback is refused before anything is added, so the size stays at 2.
    EXPECT_THROW(Scheduler::AddDelegate(nullptr, 5), app::ArgumentNullException);
    EXPECT_EQ(Scheduler::all().size(), 2u);
}

TEST_F(SchedulerTest, IndexOperationsIgnoreIndicesOutsideTheList)
{
    std::vector<std::uint64_t> calls;
    AddRecorder(calls, 5);
    // With one entry, index 0 is the sole valid one; -1, 1 and 2 test below the list, exactly at
    // its end, and past it.
    for (const int index : {-1, 1, 2})
    {
        Scheduler::SetSchedulerIndexToImmediate(index);
        Scheduler::Stop(index);
        Scheduler::StartIndex(index);
    }
    EXPECT_FALSE(Scheduler::all()[0].immediate);
    EXPECT_FALSE(Scheduler::all()[0].localStop);
    Step();
    EXPECT_TRUE(calls.empty());
}

// An immediate request made while everything is stopped is kept, not lost. Frames 1 to 3 pass
// without a call, and the entry runs in frame 4, the first after `StartAll`.
TEST_F(SchedulerTest, StopAllHoldsUntilStartAll)
{
    std::vector<std::uint64_t> calls;
    const int index = AddRecorder(calls, 5);
    Scheduler::StopAll();
    Scheduler::SetSchedulerIndexToImmediate(index);
    Scheduler::StartIndex(index); // clears the entry's own stop, but everything stays stopped
    Steps(3);
    EXPECT_TRUE(calls.empty());

    Scheduler::StartAll();
    Step();
    EXPECT_EQ(calls, (std::vector<std::uint64_t>{4}));
}

TEST_F(SchedulerTest, StoppedEntryDoesNotCountTime)
{
    std::vector<std::uint64_t> calls;
    const int index = AddRecorder(calls, 1);
    Scheduler::Stop(index);
    Steps(120);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(Scheduler::all()[0].timer.TimerChecker(), 0.0f);

    // 61 frame times of 1/60 s are the first sum above 1 s.
    Scheduler::StartIndex(index);
    Steps(61);
    // 120 stopped frames, two seconds that did not count, plus 61 counted ones give frame 181.
    EXPECT_EQ(calls, (std::vector<std::uint64_t>{181}));
}

// The callback extends the list while the scheduler is going through it, so the pass must cope
// with the list growing. Both entries run in frame 1.
TEST_F(SchedulerTest, EntryAddedByACallbackRunsInTheSamePass)
{
    std::vector<std::uint64_t> added;
    const int first = Scheduler::AddDelegate(
        [this, &added]
        {
            const int index = AddRecorder(added, 5);
            Scheduler::SetSchedulerIndexToImmediate(index);
        },
        5);
    Scheduler::SetSchedulerIndexToImmediate(first);
    Step();
    EXPECT_EQ(added, (std::vector<std::uint64_t>{1}));
}

// The exception skips the later entry in frame 1, but that entry stays marked immediate. It can
// run in frame 2 because the failing entry's own mark is already used up by then.
TEST_F(SchedulerTest, FailingCallbackEndsThatFramesPass)
{
    std::vector<std::uint64_t> calls;
    const int failing = Scheduler::AddDelegate([] { throw std::runtime_error("check failed"); }, 5);
    const int later = AddRecorder(calls, 5);
    Scheduler::SetSchedulerIndexToImmediate(failing);
    Scheduler::SetSchedulerIndexToImmediate(later);

    Step(); // the failure is logged by the frame loop; the later entry waits
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(Logged("check failed"));
    Step();
    EXPECT_EQ(calls, (std::vector<std::uint64_t>{2}));
}

} // namespace
