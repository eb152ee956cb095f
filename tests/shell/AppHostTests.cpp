#include "app/threading/AggregateException.h"
#include "app/threading/RoutineHost.h"
#include "app/threading/Scheduler.h"
#include "app/threading/ThreadingUtilities.h"
#include "app/widgets/input/MouseCursor.h"
#include "data/web/WebService.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/WindowSurface.h"
#include "engine/routine/Waits.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Screen.h"
#include "shell/AppHost.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

namespace
{

using app::AppHost;
using app::Scheduler;

class AppHostTest : public testing::Test
{
  protected:
    AppHostTest() { Scheduler::ClearEntries(); }
    ~AppHostTest() override { Scheduler::ClearEntries(); }
};

TEST_F(AppHostTest, StartsInTheBootSceneWithTheScheduler)
{
    AppHost host;
    EXPECT_EQ(host.Engine().Scenes().ActiveScene().Name(), "Boot");
    ASSERT_NE(Scheduler::instance, nullptr);
    // Requests can be queued from the first scene on.
    ASSERT_NE(data::WebService::Instance(), nullptr);
    EXPECT_EQ(data::WebService::ServerUrl(), data::MVSWServerUrlMode::MVSW_SERVER_URL_QA);
    host.RunFrames(3);
    EXPECT_EQ(engine::Time::FrameCount(), 3u);
    EXPECT_EQ(host.FramesFor(0.5), 30);

    host.Quit();
    host.RunFrames(5); // nothing runs after the quit
    EXPECT_EQ(engine::Time::FrameCount(), 3u);
}

// A 5 s entry made immediate at registration, in a headless run at 60 fps. Each frame adds
// 1/60 s to the entry's timer in single precision; 300 such frame times are the first sum
// above 5 s (5.00001), so the timer runs out on every 300th frame after a reset:
// - frame 1: the immediate call, then the timer restarts from 0;
// - frame 301: the timer runs out for the first time, and that expiry is skipped (~10 s pause);
// - frames 601, 901, 1201: regular calls every 300 frames (~5 s).
TEST_F(AppHostTest, ImmediateEntryIsCalledFirstThenAfterTenSecondsThenEveryFive)
{
    AppHost host;
    std::vector<std::uint64_t> calls;
    const int index = Scheduler::AddDelegate([&] { calls.push_back(engine::Time::FrameCount()); }, 5);
    Scheduler::SetSchedulerIndexToImmediate(index);

    host.RunFrames(600);
    EXPECT_EQ(calls, (std::vector<std::uint64_t>{1}));
    host.RunFrames(601);
    EXPECT_EQ(calls, (std::vector<std::uint64_t>{1, 601, 901, 1201}));
}

// A regular 10 s entry (the synchronisation timer's interval): 600 frame times are the first
// sum above 10 s, so it is called on frames 600 and 1200.
TEST_F(AppHostTest, RegularEntryIsCalledOnTheFirstFrameAfterItsInterval)
{
    AppHost host;
    std::vector<std::uint64_t> calls;
    Scheduler::AddDelegate([&] { calls.push_back(engine::Time::FrameCount()); }, 10);
    host.RunFrames(1200);
    EXPECT_EQ(calls, (std::vector<std::uint64_t>{600, 1200}));
}

class Waiter
{
  public:
    engine::Routine WaitHalfASecond(std::uint64_t& resumedAt)
    {
        co_await engine::WaitForSeconds(0.5f);
        resumedAt = engine::Time::FrameCount();
    }
};

// Started between frames 10 and 11 at game time 10/60 s; 0.5 s later is game time 40/60 s,
// which frame 40 reaches: the routine resumes after that frame's Update.
TEST_F(AppHostTest, HalfSecondRoutineOnARoutineHostResumesThirtyFramesLater)
{
    AppHost host;
    host.RunFrames(10);
    auto* object = engine::SceneObject::Create("Routines");
    auto* routines = object->AddComponent<app::RoutineHost>();
    Waiter waiter;
    std::uint64_t resumedAt = 0;
    routines->StartRoutine(waiter.WaitHalfASecond(resumedAt));

    host.RunFrames(29);
    EXPECT_EQ(resumedAt, 0u);
    host.RunFrames(1);
    EXPECT_EQ(resumedAt, 40u);
}

// Worker results reach the scene through the main-thread queue, in the frame after they are posted.
TEST_F(AppHostTest, WaitAllFailureIsHandedToTheMainThread)
{
    AppHost host;
    std::vector<std::size_t> failuresSeenOnMainThread;
    const auto workers = app::ThreadingUtilities::WaitAll(
        {[] {}, [] { throw std::runtime_error("query failed"); }}, [] {},
        [&](std::exception_ptr error)
        {
            std::size_t count = 0;
            try
            {
                std::rethrow_exception(error);
            }
            catch (const app::AggregateException& aggregate)
            {
                count = aggregate.InnerExceptions().size();
            }
            engine::Engine::Post([&failuresSeenOnMainThread, count] { failuresSeenOnMainThread.push_back(count); });
        });
    for (const auto& worker : workers)
        worker.Join();
    EXPECT_TRUE(failuresSeenOnMainThread.empty());
    host.RunFrames(1);
    EXPECT_EQ(failuresSeenOnMainThread, (std::vector<std::size_t>{1}));
}

TEST_F(AppHostTest, ShutdownWaitsForRunningWorkers)
{
    std::atomic<bool> finished = false;
    std::atomic<bool> release = false;
    {
        AppHost host;
        // The worker is held until the quit hooks run, so it is still running when the host
        // shuts down.
        host.Engine().Quitting.Subscribe(
            [&]
            {
                release = true;
                release.notify_all();
            });
        app::ThreadingUtilities::Run(
            [&]
            {
                release.wait(false);
                finished = true;
            },
            nullptr, [](std::exception_ptr) {});
        host.RunFrames(2);
        EXPECT_FALSE(finished);
    }
    EXPECT_TRUE(finished);
    EXPECT_EQ(app::ThreadingUtilities::RunningCount(), 0u);
}

} // namespace

namespace
{

// Needs an X11 display; the suite runs it under a virtual X server (ctest label "display").
class DisplayAppHostTest : public AppHostTest
{
  protected:
    ~DisplayAppHostTest() override
    {
        app::MouseCursor::ResetToSystem();
        engine::Screen::SetSleepTimeout(engine::SleepTimeout::SystemSetting);
    }
};

TEST_F(DisplayAppHostTest, TheWindowFollowsTheCursorPictureAndTheSleepTimeout)
{
    if (!engine::IsDisplayAvailable())
        GTEST_SKIP() << "no display; runs under the virtual X server";
    AppHost host;
    std::string error;
    engine::SurfaceOptions options;
    options.width = 160;
    options.height = 120;
    options.vsync = false;
    ASSERT_TRUE(host.OpenSurface(engine::SurfaceChoice::Window, error, options)) << error;
    host.RunFrames(1);
    EXPECT_EQ(SDL_GetCursor(), SDL_GetDefaultCursor());
    EXPECT_TRUE(engine::WindowSurface::IsScreenSaverAllowed()) << "the desktop's own setting applies at first";

    app::MouseCursor::SetCursor(engine::Texture2D::FromImage(engine::RgbaImage::Filled(16, 16, {0, 120, 255, 255})),
                                {0.0f, 0.0f}, app::CursorMode::Auto);
    EXPECT_NE(SDL_GetCursor(), SDL_GetDefaultCursor());
    app::MouseCursor::ResetToSystem();
    EXPECT_EQ(SDL_GetCursor(), SDL_GetDefaultCursor());

    engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
    host.RunFrames(1);
    EXPECT_FALSE(engine::WindowSurface::IsScreenSaverAllowed());
    engine::Screen::SetSleepTimeout(engine::SleepTimeout::SystemSetting);
    host.RunFrames(1);
    EXPECT_TRUE(engine::WindowSurface::IsScreenSaverAllowed());
}

} // namespace
