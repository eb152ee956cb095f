#pragma once

#include "engine/core/Object.h"
#include "engine/scene/LifecycleHook.h"

#include <cstddef>
#include <vector>

namespace engine
{

class Component;

/// Every attached component, in the order they were added, for the update passes. A destroyed
/// component leaves a hole that is closed once no pass is running, so a pass may add, remove,
/// switch or destroy components safely.
class ComponentRegistry
{
  public:
    void Add(Component& component);
    void Remove(Component& component);

    /// Queues a component that has just been enabled and has not started for its Start. Only
    /// enabled components wait, so components that stay switched off cost no frame anything.
    void QueueStart(Component& component);
    /// Runs Start on every queued component that is still active and enabled.
    void RunPendingStarts();
    /// Calls one update hook (FixedUpdate, Update or LateUpdate) on every started, active and
    /// enabled component that was present when the pass began.
    void RunPass(LifecycleHook hook);

    [[nodiscard]] std::size_t Count() const { return _components.size() - _holes; }

  private:
    void CompactIfIdle();

    std::vector<Component*> _components;
    std::size_t _holes = 0;
    int _passDepth = 0;
    std::vector<Ref<Component>> _pendingStart;
};

} // namespace engine
