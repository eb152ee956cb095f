#pragma once

#include "engine/core/Object.h"
#include "engine/scene/LifecycleHook.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine
{

class Component;

/// Every attached component, for the update passes. Each pass (FixedUpdate, Update, LateUpdate)
/// keeps its own list of the components it calls: started, active and enabled, not asleep in it,
/// and whose class gives the hook a body (a component whose hook is the base's empty one leaves
/// that list the first time it is called). Lists stay in the order the components were added,
/// so a component switched off and on again keeps its place, and a pass walks only components
/// that do something in it: a frame costs nothing for objects that merely sit in the scene.
///
/// A component that leaves during a pass leaves a hole, closed once no pass runs; one that joins
/// during a pass takes part from the next pass on. Main thread only.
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
    /// Calls one update hook (FixedUpdate, Update or LateUpdate) on every component in its list
    /// when the pass began.
    void RunPass(LifecycleHook hook);
    /// Puts the component into the pass lists it belongs in now and takes it out of the others;
    /// called whenever its state changes (started, enabled, disabled, asleep, awake).
    void Refresh(Component& component);

    [[nodiscard]] std::size_t Count() const { return _count; }
    /// Components the pass of `hook` walks (diagnostics and tests).
    [[nodiscard]] std::size_t PassSize(LifecycleHook hook) const;

  private:
    struct Entry
    {
        std::uint64_t sequence = 0;
        Component* component = nullptr; // null: a hole
    };

    struct PassList
    {
        std::vector<Entry> entries; // by sequence
        std::size_t holes = 0;
    };

    [[nodiscard]] static std::size_t PassSlot(LifecycleHook hook);
    [[nodiscard]] static bool Belongs(const Component& component, std::size_t slot);
    void Join(std::size_t slot, Component& component);
    void Leave(std::size_t slot, Component& component);
    void CompactIfIdle(PassList& list);
    void JoinWaiting();

    std::array<PassList, 3> _passes;
    std::uint64_t _nextSequence = 0;
    std::size_t _count = 0;
    int _passDepth = 0;
    std::vector<Ref<Component>> _pendingStart;
    /// Components that came to belong in a pass while one ran.
    std::vector<Ref<Component>> _waitingToJoin;
};

} // namespace engine
