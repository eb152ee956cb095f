#pragma once

#include <memory>
#include <thread>

namespace app
{

/// Handle of one worker thread started by `ThreadingUtilities`. The thread itself is owned by the
/// `ThreadingUtilities`' registry, which joins it when it has ended and, at the latest, when the
/// process shuts down; the handle only observes it and may wait for it.
class WorkerThread
{
  public:
    /// A handle of no thread: finished, and `Join()` returns at once.
    WorkerThread() = default;

    /// True once the thread's body, including its callbacks, has ended.
    [[nodiscard]] bool IsFinished() const;

    /// Waits until the thread's body has ended. Throws `std::logic_error` when called from the
    /// worker itself (it would wait for ever).
    void Join() const;

    /// The thread's id; the default id before the thread has started running or for an empty handle.
    [[nodiscard]] std::thread::id Id() const;

    [[nodiscard]] bool Valid() const { return _state != nullptr; }

    struct State;

  private:
    friend class ThreadingUtilities;
    explicit WorkerThread(std::shared_ptr<State> state) : _state(std::move(state)) {}

    std::shared_ptr<State> _state;
};

} // namespace app
