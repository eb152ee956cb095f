#include "engine/scene/ComponentRegistry.h"

#include "engine/scene/Component.h"
#include "engine/scene/Lifecycle.h"

namespace engine
{

void ComponentRegistry::Add(Component& component)
{
    component._registryIndex = _components.size();
    _components.push_back(&component);
}

void ComponentRegistry::QueueStart(Component& component) { _pendingStart.emplace_back(&component); }

void ComponentRegistry::Remove(Component& component)
{
    if (component._registryIndex == Component::kNotRegistered)
        return;
    _components[component._registryIndex] = nullptr;
    component._registryIndex = Component::kNotRegistered;
    ++_holes;
    CompactIfIdle();
}

void ComponentRegistry::RunPendingStarts()
{
    if (_pendingStart.empty())
        return;
    // Components enabled by a Start wait for the next run. One switched off before its turn is
    // dropped; enabling it again queues it again.
    std::vector<Ref<Component>> batch;
    batch.swap(_pendingStart);
    for (const auto& entry : batch)
    {
        Component* component = entry.Get();
        if (component == nullptr || component->_started || component->_destroying || !component->_enabledState)
            continue;
        component->_started = true;
        Lifecycle::Call(*component, LifecycleHook::Start);
    }
}

void ComponentRegistry::RunPass(LifecycleHook hook)
{
    ++_passDepth;
    const std::size_t count = _components.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        Component* component = _components[i];
        if (component == nullptr || !component->_started || !component->_enabledState)
            continue;
        Lifecycle::Call(*component, hook);
    }
    --_passDepth;
    CompactIfIdle();
}

void ComponentRegistry::CompactIfIdle()
{
    // Closing holes moves entries, so it waits until no pass walks the list; it is done in bulk
    // to keep removal cheap.
    if (_passDepth > 0 || _holes == 0 || _holes * 4 < _components.size())
        return;
    std::size_t next = 0;
    for (Component* component : _components)
    {
        if (component == nullptr)
            continue;
        component->_registryIndex = next;
        _components[next++] = component;
    }
    _components.resize(next);
    _holes = 0;
}

} // namespace engine
