#include "engine/scene/Lifecycle.h"

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineLog.h"
#include "engine/core/TypeName.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <exception>
#include <span>
#include <string>

namespace engine
{

namespace
{

// The component may have gone during the hook; it is only read when no object went meanwhile.
void LogHookFailure(const Component& component, std::uint64_t destroyedBefore, LifecycleHook hook, const char* what)
{
    std::string message = std::string("Exception in ") + LifecycleHookName(hook);
    if (Object::DestroyedCount() == destroyedBefore)
        message += " of " + TypeName(typeid(component)) + " on \"" + component.Owner().Name() + "\"";
    EngineLog::Error(message + ": " + what);
}

void CollectSubtree(SceneObject& object, std::vector<SceneObject*>& nodes)
{
    nodes.push_back(&object);
    for (SceneObject* child : object.Children())
        CollectSubtree(*child, nodes);
}

std::vector<Ref<Component>> ComponentRefs(std::span<SceneObject* const> objects)
{
    std::vector<Ref<Component>> refs;
    for (const SceneObject* object : objects)
        for (Component* component : object->Components())
            refs.emplace_back(component);
    return refs;
}

} // namespace

const char* LifecycleHookName(LifecycleHook hook)
{
    switch (hook)
    {
    case LifecycleHook::Awake:
        return "Awake";
    case LifecycleHook::OnEnable:
        return "OnEnable";
    case LifecycleHook::Start:
        return "Start";
    case LifecycleHook::FixedUpdate:
        return "FixedUpdate";
    case LifecycleHook::Update:
        return "Update";
    case LifecycleHook::LateUpdate:
        return "LateUpdate";
    case LifecycleHook::OnDisable:
        return "OnDisable";
    case LifecycleHook::OnDestroy:
        return "OnDestroy";
    case LifecycleHook::OnApplicationQuit:
        return "OnApplicationQuit";
    }
    return "?";
}

void Lifecycle::Call(Component& component, LifecycleHook hook)
{
    const std::uint64_t destroyedBefore = Object::DestroyedCount();
    try
    {
        switch (hook)
        {
        case LifecycleHook::Awake:
            component.Awake();
            break;
        case LifecycleHook::OnEnable:
            component.OnEnable();
            break;
        case LifecycleHook::Start:
            component.Start();
            break;
        case LifecycleHook::FixedUpdate:
            component.FixedUpdate();
            break;
        case LifecycleHook::Update:
            component.Update();
            break;
        case LifecycleHook::LateUpdate:
            component.LateUpdate();
            break;
        case LifecycleHook::OnDisable:
            component.OnDisable();
            break;
        case LifecycleHook::OnDestroy:
            component.OnDestroy();
            break;
        case LifecycleHook::OnApplicationQuit:
            component.OnApplicationQuit();
            break;
        }
    }
    catch (const AssertionFailure&)
    {
        throw; // a broken engine rule is not a hook failure: let it reach whoever checks rules
    }
    catch (const std::exception& exception)
    {
        LogHookFailure(component, destroyedBefore, hook, exception.what());
    }
    catch (...)
    {
        LogHookFailure(component, destroyedBefore, hook, "unknown exception");
    }
}

void Lifecycle::Sync(Component& component)
{
    const Ref<Component> ref(&component);
    const SceneObject& owner = *component._owner;
    if (!component._awoken && !component._destroying && owner._activeInHierarchy)
    {
        component._awoken = true;
        Call(component, LifecycleHook::Awake);
        if (!ref)
            return;
    }
    const bool wanted =
        component._awoken && component._enabled && !component._destroying && component._owner->_activeInHierarchy;
    if (wanted && !component._enabledState)
    {
        component._enabledState = true;
        if (component._registered)
        {
            ComponentRegistry& registry = Engine::Instance().Components();
            if (!component._started)
                registry.QueueStart(component);
            registry.Refresh(component);
        }
        Call(component, LifecycleHook::OnEnable);
    }
    else if (!wanted && component._enabledState)
    {
        component._enabledState = false;
        if (component._registered)
            Engine::Instance().Components().Refresh(component);
        Call(component, LifecycleHook::OnDisable);
    }
}

void Lifecycle::CollectChanges(SceneObject& object, bool parentActive, std::vector<Ref<SceneObject>>& changed)
{
    const bool active = parentActive && object._activeSelf && !object._destroying;
    if (active == object._activeInHierarchy)
        return; // the children's state follows from this one, so it has not changed either
    object._activeInHierarchy = active;
    changed.emplace_back(&object);
    for (const auto& child : object._children)
        CollectChanges(*child, active, changed);
}

void Lifecycle::Refresh(SceneObject& object) { RefreshAll({&object}); }

void Lifecycle::RefreshAll(const std::vector<SceneObject*>& objects)
{
    // Every state is worked out before the first hook runs, so a waking component finds the
    // rest of its scene (or copied tree) active already.
    std::vector<Ref<SceneObject>> changed;
    for (SceneObject* object : objects)
    {
        bool parentActive = false;
        if (object->_parent != nullptr)
            parentActive = object->_parent->_activeInHierarchy;
        else
            parentActive = object->_scene != nullptr && object->_scene->_loaded;
        CollectChanges(*object, parentActive, changed);
    }

    RoutineScheduler& routines = Engine::Instance().Routines();
    for (const auto& entry : changed)
    {
        SceneObject* node = entry.Get();
        if (node == nullptr)
            continue;
        for (const auto& componentRef : ComponentRefs(std::span(&node, 1)))
        {
            Component* component = componentRef.Get();
            if (component == nullptr)
                continue;
            Sync(*component);
            if (componentRef && !component->_owner->_activeInHierarchy)
                routines.StopAll(*component);
        }
    }
}

void Lifecycle::DestroyNow(SceneObject& object)
{
    if (object._destroying)
        return;
    std::vector<SceneObject*> nodes;
    CollectSubtree(object, nodes);
    std::vector<Ref<SceneObject>> nodeRefs;
    for (SceneObject* node : nodes)
    {
        node->_destroying = true;
        node->_activeInHierarchy = false;
        nodeRefs.emplace_back(node);
    }

    // Disable every component first, then destroy them, parents before children; hooks may still
    // reach their siblings, whose memory stays until the end.
    const std::vector<Ref<Component>> components = ComponentRefs(nodes);
    for (const auto& ref : components)
        if (Component* component = ref.Get())
            Sync(*component);
    for (const auto& ref : components)
    {
        Component* component = ref.Get();
        if (component != nullptr && component->_awoken && !component->_destroying)
        {
            component->_destroying = true;
            Call(*component, LifecycleHook::OnDestroy);
        }
    }

    Engine& engine = Engine::Instance();
    for (const auto& ref : components)
    {
        if (Component* component = ref.Get())
        {
            component->_destroying = true;
            engine.Routines().StopAll(*component);
            engine.Components().Remove(*component);
            ObjectLife::End(*component);
        }
    }
    SceneObject* root = nodeRefs.front().Get();
    for (const auto& ref : nodeRefs)
        if (SceneObject* node = ref.Get())
            ObjectLife::End(*node);
    if (root != nullptr)
    {
        // A hook may have moved the object; it goes from wherever it is now.
        std::unique_ptr<SceneObject> owned = root->DetachFromContainer();
        owned.reset();
    }
}

void Lifecycle::DestroyNow(Component& component)
{
    if (component._destroying)
        return;
    const Ref<Component> ref(&component);
    component._destroying = true;
    Sync(component);
    if (!ref)
        return;
    if (component._awoken)
    {
        Call(component, LifecycleHook::OnDestroy);
        if (!ref)
            return;
    }
    Engine& engine = Engine::Instance();
    engine.Routines().StopAll(component);
    engine.Components().Remove(component);
    ObjectLife::End(component);
    auto& list = component._owner->_components;
    for (auto it = list.begin(); it != list.end(); ++it)
    {
        if (it->get() == &component)
        {
            list.erase(it);
            return;
        }
    }
}

void Lifecycle::Quit(SceneObject& object)
{
    std::vector<SceneObject*> nodes;
    CollectSubtree(object, nodes);
    const std::vector<Ref<Component>> components = ComponentRefs(nodes);
    for (const auto& ref : components)
    {
        Component* component = ref.Get();
        if (component != nullptr && component->_awoken && !component->_destroying)
            Call(*component, LifecycleHook::OnApplicationQuit);
    }
}

} // namespace engine
