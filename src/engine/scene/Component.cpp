#include "engine/scene/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/MainThread.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Lifecycle.h"

namespace engine
{

Component::~Component()
{
    // Components normally leave through the life cycle; one dropped with its object (engine
    // shutdown, a copy that failed half-way) still leaves the update list.
    if (_registered && Engine::Exists())
        Engine::Instance().Components().Remove(*this);
}

Transform& Component::GetTransform() const { return _owner->GetTransform(); }

const std::string& Component::Name() const { return _owner->Name(); }

void Component::SetEnabled(bool enabled)
{
    AssertMainThread();
    if (_enabled == enabled)
        return;
    _enabled = enabled;
    if (_owner != nullptr)
        Lifecycle::Sync(*this);
}

void Component::SetAsleepIn(LifecycleHook hook, bool asleep)
{
    const unsigned bit = HookBit(hook);
    if (((_asleepHooks & bit) != 0) == asleep)
        return;
    _asleepHooks = asleep ? (_asleepHooks | bit) : (_asleepHooks & ~bit);
    if (_registered && Engine::Exists())
        Engine::Instance().Components().Refresh(*this);
}

RoutineHandle Component::StartRoutine(Routine routine)
{
    return Engine::Instance().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) { Engine::Instance().Routines().Stop(handle, *this); }

void Component::StopAllRoutines()
{
    AssertMainThread();
    Engine::Instance().Routines().StopAll(*this);
}

} // namespace engine
