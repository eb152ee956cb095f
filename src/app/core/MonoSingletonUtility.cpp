/*
 * Holds one process-wide list of clearing callbacks behind one mutex. Adding, removing and copying
 * take the lock, while running the callbacks works on a copy, since a callback that removes itself
 * needs that same non-recursive mutex.
 */
#include "app/core/MonoSingletonUtility.h"

#include <mutex>

namespace app
{

namespace
{

std::mutex& CallbackMutex()
{
    static std::mutex mutex;
    return mutex;
}

Delegate<>& Callbacks() // GUARDED_BY(CallbackMutex())
{
    static Delegate<> callbacks;
    return callbacks;
}

} // namespace

void MonoSingletonUtility::AddClearCallback(const Delegate<>& callback)
{
    const std::lock_guard lock(CallbackMutex());
    Callbacks() += callback;
}

void MonoSingletonUtility::RemoveClearCallback(const Delegate<>& callback)
{
    const std::lock_guard lock(CallbackMutex());
    Callbacks() -= callback;
}

Delegate<> MonoSingletonUtility::ClearCallback()
{
    const std::lock_guard lock(CallbackMutex());
    // The copy is made before the lock is released.
    return Callbacks();
}

void MonoSingletonUtility::ClearSingletons()
{
    // Called outside the lock: each callback removes itself.
    const Delegate<> callbacks = ClearCallback();
    if (!callbacks.Empty())
        callbacks();
}

} // namespace app
