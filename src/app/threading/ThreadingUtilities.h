#pragma once

#include "app/core/ArgumentNullException.h"
#include "app/threading/WorkerThread.h"

#include <cstddef>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

namespace app
{

/// Starts blocking work on a new worker thread per task. Results and failures are reported through
/// callbacks that run on that same worker thread, never on the main thread: a callback that touches
/// scene objects must hand its work to the main thread itself.
///
/// Every worker is kept in a registry: finished workers are joined as new ones start, and
/// `JoinAll()` (called by the application's shutdown, and again when the process's static objects
/// are torn down) waits for the rest, so the process never ends under a running worker.
///
/// A failure of an `onError` callback itself is caught and written to the application log.
class ThreadingUtilities
{
  public:
    using Action = std::function<void()>;
    using ErrorCallback = std::function<void(std::exception_ptr)>;

    ThreadingUtilities() = delete;

    /// Runs `action`, then `onFinish` (optional). A failure of either goes to `onError`.
    /// Throws `ArgumentNullException` ("action", then "onError") before any thread starts.
    static WorkerThread Run(Action action, Action onFinish, ErrorCallback onError);

    /// Runs `onFinish(func())`. A failure of `func` or of `onFinish` goes to `onError`.
    /// All three are required: throws `ArgumentNullException` naming the first missing one in the
    /// order "func", "onFinish", "onError" before any thread starts.
    template <typename T>
    static WorkerThread Run(std::function<T()> func, std::function<void(T)> onFinish, ErrorCallback onError)
    {
        if (!func)
            throw ArgumentNullException("func");
        if (!onFinish)
            throw ArgumentNullException("onFinish");
        if (!onError)
            throw ArgumentNullException("onError");
        return StartWorker(
            [func = std::move(func), onFinish = std::move(onFinish), onError = std::move(onError)]
            {
                try
                {
                    onFinish(func());
                }
                catch (...)
                {
                    ReportError(onError, std::current_exception());
                }
            });
    }

    /// Runs every action on its own worker (in the order of `actions`) and reports once, when all
    /// have ended, on the thread of the task that ended last: `onFinish` when none failed, otherwise
    /// `onError` with one `AggregateException` of every failure. A failing `onFinish` is reported
    /// the same way. An empty list starts nothing and calls neither callback.
    /// Throws `ArgumentNullException` for a null action ("actions"), then for "onFinish", "onError".
    static std::vector<WorkerThread> WaitAll(const std::vector<Action>& actions, Action onFinish,
                                             ErrorCallback onError);

    /// Waits until every worker, including those started meanwhile by other workers, has ended.
    /// Must not be called from a worker (throws `std::logic_error`).
    static void JoinAll();

    /// Number of workers whose body has not ended yet.
    [[nodiscard]] static std::size_t RunningCount();

  private:
    static WorkerThread StartWorker(std::function<void()> body);
    static void ReportError(const ErrorCallback& onError, std::exception_ptr error) noexcept;
};

} // namespace app
