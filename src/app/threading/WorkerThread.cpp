/*
 * Answers a handle's questions from the state it shares with its worker, under that state's mutex
 * because the worker writes its id and finished flag there.
 */
#include "app/threading/WorkerThread.h"

#include "app/threading/WorkerThreadState.h"

#include <stdexcept>

namespace app
{

bool WorkerThread::IsFinished() const
{
    if (_state == nullptr)
        return true;
    const std::lock_guard lock(_state->mutex);
    return _state->finished;
}

void WorkerThread::Join() const
{
    if (_state == nullptr)
        return;
    std::unique_lock lock(_state->mutex);
    if (_state->id == std::this_thread::get_id())
        throw std::logic_error("A worker thread cannot wait for itself; join it from another thread");
    // The flag is tested before sleeping, so a worker that has already ended causes no wait.
    _state->ended.wait(lock, [this] { return _state->finished; });
}

std::thread::id WorkerThread::Id() const
{
    if (_state == nullptr)
        return {};
    const std::lock_guard lock(_state->mutex);
    return _state->id;
}

} // namespace app
