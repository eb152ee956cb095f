#pragma once

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/LifecycleHook.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace engine
{

class CloneMap;
class SceneObject;
class Transform;

/// Base of every behaviour attached to a scene object.
///
/// Life cycle, per component:
/// - `Awake`: once, when the component is added to an object that is active in the hierarchy,
///   otherwise when its object first becomes active (a scene or a copied tree wakes as a whole,
///   after all of it exists).
/// - `OnEnable` / `OnDisable`: each time the component becomes, or stops being, enabled on an
///   active object; `OnEnable` follows `Awake` directly.
/// - `Start`: once, before the first fixed step, Update or LateUpdate pass the component takes
///   part in. A component added or enabled during a pass takes part from the next pass on.
/// - `FixedUpdate`, `Update`, `LateUpdate`: every fixed step / frame while active and enabled.
/// - `OnDestroy`: when destroyed, after `OnDisable`, only for components that were woken.
/// - `OnApplicationQuit`: on `Engine::Quit`, for every woken component.
///
/// An exception thrown by a hook is logged and the next component goes on.
///
/// The base's `FixedUpdate`, `Update` and `LateUpdate` do nothing and tell the engine so: the
/// first call takes the component out of that pass for good. An override does not call them.
///
/// Copying (`Instantiate`): a component is copied through `Clone()`. Derive from
/// `Cloneable<Derived>` to get it from the copy constructor; the copy keeps the component's own
/// fields and its enabled flag, never its place in a tree, its routines or its life-cycle state.
/// Override `RemapReferences` to move references into the copied tree onto the copy.
class Component : public Object
{
  public:
    ~Component() override;

    /// The object this component is attached to.
    [[nodiscard]] SceneObject& Owner() const { return *_owner; }
    [[nodiscard]] Transform& GetTransform() const;
    [[nodiscard]] const std::string& Name() const;

    [[nodiscard]] bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// Enabled, woken, on an object active in the hierarchy, and not being destroyed.
    [[nodiscard]] bool IsActiveAndEnabled() const { return _enabledState; }
    [[nodiscard]] bool IsBeingDestroyed() const { return _destroying; }

    template <typename T> [[nodiscard]] T* GetComponent() const;

    /// Starts a routine on this component and runs it up to its first wait. It is refused (and
    /// logged) while the object is not active in the hierarchy. Disabling the component does not
    /// stop its routines; switching its object off or destroying it does.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    /// The copy used by `Instantiate`; null (the default) means the component cannot be copied.
    [[nodiscard]] virtual std::unique_ptr<Component> Clone() const { return nullptr; }
    /// Called on each copy once the whole tree is copied, before any copy wakes.
    virtual void RemapReferences(const CloneMap& map) { (void)map; }

  protected:
    Component() = default;
    /// Copies the enabled flag only; the copy is not attached to anything.
    Component(const Component& other) : Object(other), _enabled(other._enabled) {}

    /// Leaves the pass of `hook` (FixedUpdate, Update or LateUpdate) out for this component
    /// while `asleep`, for one that has nothing to do there for a while; waking it puts it back
    /// in its place from the next pass on.
    void SetAsleepIn(LifecycleHook hook, bool asleep);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() { _emptyHooks |= HookBit(LifecycleHook::FixedUpdate); }
    virtual void Update() { _emptyHooks |= HookBit(LifecycleHook::Update); }
    virtual void LateUpdate() { _emptyHooks |= HookBit(LifecycleHook::LateUpdate); }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}

  private:
    friend class SceneObject;
    friend class Lifecycle;
    friend class ComponentRegistry;
    friend class RoutineScheduler;
    friend void Destroy(Component* component);

    [[nodiscard]] static constexpr unsigned HookBit(LifecycleHook hook) { return 1u << static_cast<unsigned>(hook); }

    SceneObject* _owner = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _enabledState = false; // OnEnable called and OnDisable not yet
    bool _started = false;
    bool _destroying = false;
    bool _destroyPending = false;
    bool _registered = false;
    std::uint64_t _sequence = 0; // order of registration
    unsigned _inPasses = 0;      // hook bits of the pass lists it is in
    unsigned _emptyHooks = 0;    // hooks found to be the base's empty ones
    unsigned _asleepHooks = 0;   // hooks it asked to be left out of
    int _routineCount = 0;
};

/// Gives `Derived` a `Clone()` made by its copy constructor.
template <typename Derived, typename Base = Component> class Cloneable : public Base
{
  public:
    using Base::Base;

    [[nodiscard]] std::unique_ptr<Component> Clone() const override
    {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

} // namespace engine

#include "engine/scene/SceneObject.h"

namespace engine
{

template <typename T> T* Component::GetComponent() const { return _owner->GetComponent<T>(); }

} // namespace engine
