/*
 * Checks the helpers that run work on threads and report through callbacks: `Run` for one task,
 * `WaitAll` for a group, and `JoinAll` for whatever is still running. Success goes to `onFinish`
 * and failure to `onError`, both called on a worker thread. The cases therefore join the workers
 * before they read the results, and shared counters are atomic or guarded by a mutex. Failures of
 * a group arrive together in one `AggregateException`, whose own copying behaviour is checked at
 * the end.
 */
#include "app/threading/AggregateException.h"
#include "app/threading/ThreadingUtilities.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace
{

using app::AggregateException;
using app::ArgumentNullException;
using app::ThreadingUtilities;

/// Collects what the callbacks report, from any thread.
struct Reports
{
    // Guards the fields below while workers may still report. Once the workers are joined, the
    // tests read them without the lock.
    std::mutex mutex;
    int finished = 0;
    std::vector<std::exception_ptr> errors;
    // Holds the thread of the latest callback, whichever of the two kinds it was.
    std::thread::id callbackThread;

    ThreadingUtilities::Action OnFinish()
    {
        // The callback holds a pointer to this object, so a `Reports` must outlive the workers it
        // is given to; join them before it goes out of scope.
        return [this]
        {
            const std::lock_guard lock(mutex);
            ++finished;
            callbackThread = std::this_thread::get_id();
        };
    }
    ThreadingUtilities::ErrorCallback OnError()
    {
        return [this](std::exception_ptr error)
        {
            const std::lock_guard lock(mutex);
            errors.push_back(std::move(error));
            callbackThread = std::this_thread::get_id();
        };
    }
};

// Returns the parameter name carried by the `ArgumentNullException` that the call throws.
// Exceptions of other types pass through and fail the test.
std::string ParamOf(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const ArgumentNullException& error)
    {
        return error.ParamName();
    }
    return "";
}

// Several calls pass more than one null, which fixes the order of the checks: the work first, then
// `onFinish`, then `onError`. `Run` without a result accepts a null `onFinish`, whereas `Run<int>`
// and `WaitAll` require one.
TEST(ThreadingUtilities, NullArgumentsAreNamedAndStartNoThread)
{
    const ThreadingUtilities::Action action = [] {};
    const ThreadingUtilities::ErrorCallback onError = [](std::exception_ptr) {};
    const std::function<int()> func = [] { return 1; };
    const std::function<void(int)> onResult = [](int) {};

    EXPECT_EQ(ParamOf([&] { ThreadingUtilities::Run(nullptr, nullptr, nullptr); }), "action");
    EXPECT_EQ(ParamOf([&] { ThreadingUtilities::Run(action, action, nullptr); }), "onError");
    EXPECT_EQ(ParamOf([&] { ThreadingUtilities::Run<int>(nullptr, nullptr, nullptr); }), "func");
    EXPECT_EQ(ParamOf([&] { ThreadingUtilities::Run<int>(func, nullptr, nullptr); }), "onFinish");
    EXPECT_EQ(ParamOf([&] { ThreadingUtilities::Run<int>(func, onResult, nullptr); }), "onError");
    EXPECT_EQ(ParamOf([&] { ThreadingUtilities::WaitAll({action, nullptr}, nullptr, nullptr); }), "actions");
    EXPECT_EQ(ParamOf([&] { ThreadingUtilities::WaitAll({action}, nullptr, nullptr); }), "onFinish");
    EXPECT_EQ(ParamOf([&] { ThreadingUtilities::WaitAll({action}, action, nullptr); }), "onError");
    // The arguments are checked before a thread is started, so a refused call leaves nothing to
    // join.
    EXPECT_EQ(ThreadingUtilities::RunningCount(), 0u);

    try
    {
        ThreadingUtilities::WaitAll({nullptr}, action, onError);
        // Reached if the call returns normally, so a missing exception cannot pass unnoticed.
        FAIL() << "no error";
    }
    catch (const std::invalid_argument& error)
    {
        EXPECT_STREQ(error.what(), "Some of actions are null");
    }
}

TEST(ThreadingUtilities, RunReportsOnTheWorker)
{
    Reports reports;
    std::atomic<bool> ran = false;
    const auto worker = ThreadingUtilities::Run([&] { ran = true; }, reports.OnFinish(), reports.OnError());
    // Joining comes first: it makes the plain fields of `reports` complete and readable from this
    // thread.
    worker.Join();

    EXPECT_TRUE(worker.IsFinished());
    EXPECT_TRUE(ran);
    EXPECT_EQ(reports.finished, 1);
    EXPECT_TRUE(reports.errors.empty());
    EXPECT_EQ(reports.callbackThread, worker.Id());
    EXPECT_NE(reports.callbackThread, std::this_thread::get_id());
}

TEST(ThreadingUtilities, RunWithoutOnFinishReportsNothingOnSuccess)
{
    Reports reports;
    std::atomic<bool> ran = false;
    ThreadingUtilities::Run([&] { ran = true; }, nullptr, reports.OnError()).Join();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(reports.errors.empty());
}

// Three sources of failure lead to the same handler: the task, its `onFinish`, and the callback
// that takes a result. Each worker is joined before the next one starts, which fixes the order of
// the collected errors.
TEST(ThreadingUtilities, FailuresOfTheTaskOrOfOnFinishGoToOnError)
{
    Reports reports;
    ThreadingUtilities::Run([] { throw std::runtime_error("task"); }, reports.OnFinish(), reports.OnError()).Join();
    ThreadingUtilities::Run([] {}, [] { throw std::runtime_error("finish"); }, reports.OnError()).Join();
    ThreadingUtilities::Run<int>([] { return 7; }, [](int) { throw std::runtime_error("result"); }, reports.OnError())
        .Join();

    // Just the first call was given the counting callback, and its task failed, so the count stays
    // at zero.
    EXPECT_EQ(reports.finished, 0);
    ASSERT_EQ(reports.errors.size(), 3u);
    EXPECT_EQ(AggregateException::MessageOf(reports.errors[0]), "task");
    EXPECT_EQ(AggregateException::MessageOf(reports.errors[1]), "finish");
    EXPECT_EQ(AggregateException::MessageOf(reports.errors[2]), "result");
}

// The result is moved into `onFinish` on the worker and reaches this thread through the promise.
TEST(ThreadingUtilities, RunWithResultHandsItToOnFinish)
{
    std::promise<std::string> result;
    ThreadingUtilities::Run<std::string>([] { return std::string("carry"); },
                                         [&](std::string value) { result.set_value(std::move(value)); },
                                         [](std::exception_ptr) {})
        .Join();
    EXPECT_EQ(result.get_future().get(), "carry");
}

// An exception that leaves a thread's function ends the process through `std::terminate`. The
// worker must therefore also catch what the error handler itself throws, and still count as
// finished.
TEST(ThreadingUtilities, FailingErrorCallbackDoesNotEndTheProcess)
{
    const auto worker = ThreadingUtilities::Run([] { throw std::runtime_error("task"); }, nullptr,
                                                [](std::exception_ptr) { throw std::runtime_error("handler"); });
    worker.Join();
    EXPECT_TRUE(worker.IsFinished());
}

// With no actions there is no last task to report, so neither callback runs. Callers that wait for
// `onFinish` must handle an empty list themselves.
TEST(ThreadingUtilities, WaitAllWithNoActionsCallsNeither)
{
    Reports reports;
    const auto workers = ThreadingUtilities::WaitAll({}, reports.OnFinish(), reports.OnError());
    EXPECT_TRUE(workers.empty());
    EXPECT_EQ(reports.finished, 0);
    EXPECT_TRUE(reports.errors.empty());
}

// The first task is held back by a future while the second fails at once. The failure must be kept
// until the first task has ended, and is then reported a single time.
TEST(ThreadingUtilities, WaitAllReportsOneAggregateAfterAllHaveEnded)
{
    Reports reports;
    std::promise<void> release;
    // Actions are stored in `std::function`, which needs copyable callables; a shared future can
    // be copied, a plain one cannot.
    std::shared_future<void> released = release.get_future().share();
    const std::runtime_error failure("second failed");

    const auto workers = ThreadingUtilities::WaitAll({[released] { released.wait(); }, [failure] { throw failure; }},
                                                     reports.OnFinish(), reports.OnError());
    ASSERT_EQ(workers.size(), 2u);

    // The failing task has ended, the other still waits: nothing is reported yet.
    workers[1].Join();
    {
        const std::lock_guard lock(reports.mutex);
        EXPECT_TRUE(reports.errors.empty());
    }

    // The release has to come before the first worker is joined, or the join would wait forever.
    release.set_value();
    for (const auto& worker : workers)
        worker.Join();

    EXPECT_EQ(reports.finished, 0);
    ASSERT_EQ(reports.errors.size(), 1u);
    EXPECT_EQ(reports.callbackThread, workers[0].Id()); // the task that ended last
    try
    {
        std::rethrow_exception(reports.errors[0]);
    }
    catch (const AggregateException& aggregate)
    {
        EXPECT_STREQ(aggregate.what(), "Multiple exceptions occured");
        const auto inner = aggregate.InnerExceptions();
        // One of the two tasks failed, so the aggregate holds one entry; the task that succeeded
        // adds none.
        ASSERT_EQ(inner.size(), 1u);
        EXPECT_EQ(AggregateException::MessageOf(inner[0]), "second failed");
    }
}

TEST(ThreadingUtilities, WaitAllCallsOnFinishOnceWhenAllSucceed)
{
    Reports reports;
    std::atomic<int> ran = 0;
    // Eight copies of one action share the same counter, which is why it is atomic.
    std::vector<ThreadingUtilities::Action> actions(8, [&] { ++ran; });
    for (const auto& worker : ThreadingUtilities::WaitAll(actions, reports.OnFinish(), reports.OnError()))
        worker.Join();
    EXPECT_EQ(ran, 8);
    EXPECT_EQ(reports.finished, 1);
    EXPECT_TRUE(reports.errors.empty());
}

// Both tasks succeed, but `onFinish` throws. The error arrives wrapped in an aggregate, as a task
// failure would, so a handler for `WaitAll` has one type to deal with.
TEST(ThreadingUtilities, WaitAllTurnsAFailingOnFinishIntoOnError)
{
    Reports reports;
    for (const auto& worker : ThreadingUtilities::WaitAll(
             {[] {}, [] {}}, [] { throw std::runtime_error("finish failed"); }, reports.OnError()))
        worker.Join();
    ASSERT_EQ(reports.errors.size(), 1u);
    try
    {
        std::rethrow_exception(reports.errors[0]);
    }
    catch (const AggregateException& aggregate)
    {
        ASSERT_EQ(aggregate.InnerExceptions().size(), 1u);
        EXPECT_EQ(AggregateException::MessageOf(aggregate.InnerExceptions()[0]), "finish failed");
    }
}

// The outer worker starts another one, possibly while `JoinAll` is already waiting. Waiting for a
// list taken once at the start could miss the inner worker and leave the count at 1.
TEST(ThreadingUtilities, JoinAllWaitsForWorkersStartedByWorkers)
{
    std::atomic<int> ran = 0;
    ThreadingUtilities::Run(
        [&]
        {
            ThreadingUtilities::Run([&] { ++ran; }, nullptr, [](std::exception_ptr) {});
            ++ran;
        },
        nullptr, [](std::exception_ptr) {});
    ThreadingUtilities::JoinAll();
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(ThreadingUtilities::RunningCount(), 0u);
}

// A worker that waits for itself would never end, whether directly or through `JoinAll`, so both
// calls must throw a `std::logic_error` instead of blocking.
TEST(ThreadingUtilities, WorkerCannotJoinItselfOrAll)
{
    std::promise<std::string> outcome;
    // The handle exists only after `Run` has returned, when the task may already be running. The
    // promise passes it in, and the task waits for it.
    std::promise<app::WorkerThread> self;
    auto selfFuture = self.get_future().share();
    const auto worker = ThreadingUtilities::Run(
        [&, selfFuture]
        {
            std::string text;
            try
            {
                selfFuture.get().Join();
            }
            catch (const std::logic_error&)
            {
                text += "self;";
            }
            try
            {
                ThreadingUtilities::JoinAll();
            }
            catch (const std::logic_error&)
            {
                text += "all;";
            }
            outcome.set_value(text);
        },
        nullptr, [](std::exception_ptr) {});
    self.set_value(worker);
    // Blocks until the worker has tried both calls; the text shows that each of them threw.
    EXPECT_EQ(outcome.get_future().get(), "self;all;");
    worker.Join();
}

TEST(AggregateException, CopiesTheGivenExceptions)
{
    std::vector<std::exception_ptr> source{std::make_exception_ptr(std::runtime_error("a"))};
    const AggregateException aggregate("several", source);
    // The list is copied on construction, so adding to the source afterwards leaves the aggregate
    // at one entry.
    source.push_back(std::make_exception_ptr(std::runtime_error("b")));
    EXPECT_STREQ(aggregate.what(), "several");
    EXPECT_EQ(aggregate.InnerExceptions().size(), 1u);
}

} // namespace
