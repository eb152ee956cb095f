#pragma once

#include "app/core/Delegate.h"

namespace app
{

/// Keeps the clearing callbacks of every initialised single-instance component, so that all of
/// them can be reset at once. Adding and removing are safe from any thread.
class MonoSingletonUtility
{
  public:
    MonoSingletonUtility() = delete;

    static void AddClearCallback(const Delegate<>& callback);
    static void RemoveClearCallback(const Delegate<>& callback);
    /// Calls every clearing callback (each removes itself); does nothing when there is none.
    static void ClearSingletons();
    [[nodiscard]] static Delegate<> ClearCallback();
};

} // namespace app
