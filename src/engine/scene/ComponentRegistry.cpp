#include "engine/scene/ComponentRegistry.h"

#include "engine/core/Assert.h"
#include "engine/scene/Component.h"
#include "engine/scene/Lifecycle.h"

#include <algorithm>

namespace engine
{

namespace
{

constexpr std::array<LifecycleHook, 3> kPassHooks{LifecycleHook::FixedUpdate, LifecycleHook::Update,
                                                  LifecycleHook::LateUpdate};

} // namespace

std::size_t ComponentRegistry::PassSlot(LifecycleHook hook)
{
    switch (hook)
    {
    case LifecycleHook::FixedUpdate:
        return 0;
    case LifecycleHook::Update:
        return 1;
    case LifecycleHook::LateUpdate:
        return 2;
    default:
        Assert(false, "ComponentRegistry: only FixedUpdate, Update and LateUpdate run as passes");
        return 1;
    }
}

bool ComponentRegistry::Belongs(const Component& component, std::size_t slot)
{
    const unsigned bit = Component::HookBit(kPassHooks[slot]);
    return component._registered && component._started && component._enabledState && !component._destroying &&
           ((component._emptyHooks | component._asleepHooks) & bit) == 0;
}

void ComponentRegistry::Add(Component& component)
{
    component._sequence = _nextSequence++;
    component._registered = true;
    ++_count;
    Refresh(component);
}

void ComponentRegistry::Remove(Component& component)
{
    if (!component._registered)
        return;
    component._registered = false;
    --_count;
    Refresh(component);
}

void ComponentRegistry::Refresh(Component& component)
{
    for (std::size_t slot = 0; slot < _passes.size(); ++slot)
    {
        const unsigned bit = Component::HookBit(kPassHooks[slot]);
        const bool in = (component._inPasses & bit) != 0;
        const bool belongs = Belongs(component, slot);
        if (belongs && !in)
        {
            if (_passDepth > 0)
                _waitingToJoin.emplace_back(&component);
            else
                Join(slot, component);
        }
        else if (!belongs && in)
        {
            Leave(slot, component);
        }
    }
}

void ComponentRegistry::Join(std::size_t slot, Component& component)
{
    PassList& list = _passes[slot];
    const auto at = std::lower_bound(list.entries.begin(), list.entries.end(), component._sequence,
                                     [](const Entry& entry, std::uint64_t sequence) { return entry.sequence < sequence; });
    if (at != list.entries.end() && at->sequence == component._sequence)
    {
        // Its hole is still there: it fills it again.
        at->component = &component;
        --list.holes;
    }
    else
    {
        list.entries.insert(at, Entry{component._sequence, &component});
    }
    component._inPasses |= Component::HookBit(kPassHooks[slot]);
}

void ComponentRegistry::Leave(std::size_t slot, Component& component)
{
    PassList& list = _passes[slot];
    const auto at = std::lower_bound(list.entries.begin(), list.entries.end(), component._sequence,
                                     [](const Entry& entry, std::uint64_t sequence) { return entry.sequence < sequence; });
    component._inPasses &= ~Component::HookBit(kPassHooks[slot]);
    if (at == list.entries.end() || at->component != &component)
        return;
    at->component = nullptr;
    ++list.holes;
    CompactIfIdle(list);
}

void ComponentRegistry::QueueStart(Component& component) { _pendingStart.emplace_back(&component); }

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
        if (entry)
            Refresh(*component);
    }
}

void ComponentRegistry::RunPass(LifecycleHook hook)
{
    const std::size_t slot = PassSlot(hook);
    PassList& list = _passes[slot];
    const unsigned bit = Component::HookBit(hook);
    ++_passDepth;
    const std::size_t count = list.entries.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        Component* component = list.entries[i].component;
        if (component == nullptr)
            continue;
        Lifecycle::Call(*component, hook);
        // Still here (not gone during its hook) and the hook was the base's empty one.
        if (list.entries[i].component == component && (component->_emptyHooks & bit) != 0)
            Leave(slot, *component);
    }
    --_passDepth;
    for (PassList& each : _passes)
        CompactIfIdle(each);
    JoinWaiting();
}

void ComponentRegistry::JoinWaiting()
{
    if (_passDepth > 0 || _waitingToJoin.empty())
        return;
    std::vector<Ref<Component>> waiting;
    waiting.swap(_waitingToJoin);
    for (const auto& entry : waiting)
    {
        if (Component* component = entry.Get())
            Refresh(*component);
    }
}

std::size_t ComponentRegistry::PassSize(LifecycleHook hook) const
{
    const PassList& list = _passes[PassSlot(hook)];
    return list.entries.size() - list.holes;
}

void ComponentRegistry::CompactIfIdle(PassList& list)
{
    // Closing holes moves entries, so it waits until no pass walks the list; it is done in bulk
    // to keep leaving cheap.
    if (_passDepth > 0 || list.holes == 0 || list.holes * 4 < list.entries.size())
        return;
    std::erase_if(list.entries, [](const Entry& entry) { return entry.component == nullptr; });
    list.holes = 0;
}

} // namespace engine
