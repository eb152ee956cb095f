#include "app/threading/ThreadingUtilities.h"

#include "app/log/AppLog.h"
#include "app/threading/AggregateException.h"
#include "app/threading/WorkerThreadState.h"

#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace app
{

namespace
{

thread_local bool tIsWorker = false;

/// Owns the threads of all workers. Finished ones are joined whenever a new one starts; the rest
/// are joined by `JoinAll`, at the latest from the destructor during static teardown.
class WorkerRegistry
{
  public:
    static WorkerRegistry& Instance()
    {
        static WorkerRegistry registry;
        return registry;
    }

    ~WorkerRegistry() { JoinAll(); }

    void Start(const std::shared_ptr<WorkerThread::State>& state, std::function<void()> body)
    {
        std::vector<Entry> finished;
        {
            const std::lock_guard lock(_mutex);
            _entries.reserve(_entries.size() + 1); // a made thread must always find its place
            std::thread thread(
                [state, body = std::move(body)]
                {
                    tIsWorker = true;
                    {
                        const std::lock_guard stateLock(state->mutex);
                        state->id = std::this_thread::get_id();
                    }
                    try
                    {
                        body();
                    }
                    catch (...)
                    {
                        // Bodies report their own failures; this only keeps the thread from ending
                        // the process.
                    }
                    {
                        const std::lock_guard stateLock(state->mutex);
                        state->finished = true;
                    }
                    state->ended.notify_all();
                });
            _entries.push_back({state, std::move(thread)});
            // Only once the new thread exists: when making it fails, no finished thread has been
            // taken out yet, so none is left unjoined (which would end the process).
            TakeFinished(finished);
        }
        // Outside the lock: a finished worker may still be on its way out.
        for (auto& entry : finished)
            entry.thread.join();
    }

    void JoinAll()
    {
        if (tIsWorker)
            throw std::logic_error("JoinAll must not be called from a worker thread; call it from the main thread");
        for (;;)
        {
            std::vector<Entry> entries;
            {
                const std::lock_guard lock(_mutex);
                entries.swap(_entries);
            }
            if (entries.empty())
                return;
            for (auto& entry : entries)
                entry.thread.join();
        }
    }

    std::size_t RunningCount()
    {
        const std::lock_guard lock(_mutex);
        std::size_t running = 0;
        for (const auto& entry : _entries)
        {
            const std::lock_guard stateLock(entry.state->mutex);
            if (!entry.state->finished)
                ++running;
        }
        return running;
    }

  private:
    struct Entry
    {
        std::shared_ptr<WorkerThread::State> state;
        std::thread thread;
    };

    void TakeFinished(std::vector<Entry>& finished)
    {
        for (auto it = _entries.begin(); it != _entries.end();)
        {
            bool done = false;
            {
                const std::lock_guard stateLock(it->state->mutex);
                done = it->state->finished;
            }
            if (done)
            {
                finished.push_back(std::move(*it));
                it = _entries.erase(it);
            }
            else
            {
                ++it;
            }
        }
    }

    std::mutex _mutex;
    std::vector<Entry> _entries; // GUARDED_BY(_mutex)
};

/// What the tasks of one `WaitAll` share; only touched under `mutex`.
struct WaitAllState
{
    std::mutex mutex;
    std::size_t remaining = 0;
    std::vector<std::exception_ptr> exceptions;
};

} // namespace

WorkerThread ThreadingUtilities::Run(Action action, Action onFinish, ErrorCallback onError)
{
    if (!action)
        throw ArgumentNullException("action");
    if (!onError)
        throw ArgumentNullException("onError");
    return StartWorker(
        [action = std::move(action), onFinish = std::move(onFinish), onError = std::move(onError)]
        {
            try
            {
                action();
                if (onFinish)
                    onFinish();
            }
            catch (...)
            {
                ReportError(onError, std::current_exception());
            }
        });
}

std::vector<WorkerThread> ThreadingUtilities::WaitAll(const std::vector<Action>& actions, Action onFinish,
                                                      ErrorCallback onError)
{
    for (const auto& action : actions)
    {
        if (!action)
            throw ArgumentNullException("actions", "Some of actions are null");
    }
    if (!onFinish)
        throw ArgumentNullException("onFinish");
    if (!onError)
        throw ArgumentNullException("onError");

    auto shared = std::make_shared<WaitAllState>();
    shared->remaining = actions.size();

    // Both per-task callbacks hold the shared lock for their whole work, so the final report is
    // made exactly once, by the task that ends last.
    const ErrorCallback taskError = [shared, onError](std::exception_ptr error)
    {
        const std::lock_guard lock(shared->mutex);
        shared->exceptions.push_back(std::move(error));
        if (--shared->remaining == 0)
            ReportError(onError, std::make_exception_ptr(AggregateException(shared->exceptions)));
    };
    const Action taskFinish = [shared, onFinish, onError]
    {
        const std::lock_guard lock(shared->mutex);
        if (--shared->remaining != 0)
            return;
        if (shared->exceptions.empty())
        {
            try
            {
                onFinish();
                return;
            }
            catch (...)
            {
                shared->exceptions.push_back(std::current_exception());
            }
        }
        ReportError(onError, std::make_exception_ptr(AggregateException(shared->exceptions)));
    };

    std::vector<WorkerThread> threads;
    threads.reserve(actions.size());
    for (std::size_t index = 0; index < actions.size(); ++index)
    {
        try
        {
            threads.push_back(Run(actions[index], taskFinish, taskError));
        }
        catch (...)
        {
            // No thread could be made: this task and the ones not started yet count as failed, so
            // the group still reports exactly once.
            const auto error = std::current_exception();
            for (; index < actions.size(); ++index)
                taskError(error);
            break;
        }
    }
    return threads;
}

void ThreadingUtilities::JoinAll() { WorkerRegistry::Instance().JoinAll(); }

std::size_t ThreadingUtilities::RunningCount() { return WorkerRegistry::Instance().RunningCount(); }

WorkerThread ThreadingUtilities::StartWorker(std::function<void()> body)
{
    auto state = std::make_shared<WorkerThread::State>();
    WorkerRegistry::Instance().Start(state, std::move(body));
    return WorkerThread(std::move(state));
}

void ThreadingUtilities::ReportError(const ErrorCallback& onError, std::exception_ptr error) noexcept
{
    try
    {
        onError(std::move(error));
    }
    catch (...)
    {
        try
        {
            AppLog::LogError("The error callback of a worker task failed: " +
                             AggregateException::MessageOf(std::current_exception()));
        }
        catch (...)
        {
            // Nothing is left to report to; the worker must still end cleanly.
        }
    }
}

} // namespace app
