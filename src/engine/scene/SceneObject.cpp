#include "engine/scene/SceneObject.h"

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineLog.h"
#include "engine/core/MainThread.h"
#include "engine/core/TypeName.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>

namespace engine
{

namespace
{

std::vector<std::string_view> SplitPath(std::string_view path)
{
    std::vector<std::string_view> parts;
    while (!path.empty())
    {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        if (!part.empty())
            parts.push_back(part);
        if (slash == std::string_view::npos)
            break;
        path.remove_prefix(slash + 1);
    }
    return parts;
}

void CollectActive(SceneObject& object, bool includeInactive, std::vector<SceneObject*>& found)
{
    if (object.IsBeingDestroyed() || (!includeInactive && !object.ActiveInHierarchy()))
        return;
    found.push_back(&object);
    for (SceneObject* child : object.Children())
        CollectActive(*child, includeInactive, found);
}

} // namespace

SceneObject::SceneObject(std::string name) : _name(std::move(name)), _transform(*this) {}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::Create(std::string name, SceneObject* parent)
{
    AssertMainThread();
    Assert(parent == nullptr || !parent->_destroying, "SceneObject::Create was given a parent that is being "
                                                      "destroyed; create the object under a live parent or as a root.");
    SceneObject* created = Place(std::unique_ptr<SceneObject>(new SceneObject(std::move(name))), parent);
    Lifecycle::Refresh(*created);
    return created;
}

SceneObject* SceneObject::Place(std::unique_ptr<SceneObject> object, SceneObject* parent)
{
    SceneObject* placed = object.get();
    if (parent != nullptr)
    {
        placed->_parent = parent;
        parent->_children.push_back(std::move(object));
    }
    else
    {
        Scene& scene = Engine::Instance().Scenes().CreationScene();
        placed->_scene = &scene;
        scene._roots.push_back(std::move(object));
    }
    return placed;
}

void SceneObject::SetActive(bool active)
{
    AssertMainThread();
    if (_activeSelf == active || _destroying)
        return;
    _activeSelf = active;
    Lifecycle::Refresh(*this);
}

SceneObject& SceneObject::Root()
{
    SceneObject* object = this;
    while (object->_parent != nullptr)
        object = object->_parent;
    return *object;
}

Scene* SceneObject::GetScene() const
{
    const SceneObject* object = this;
    while (object->_parent != nullptr)
        object = object->_parent;
    return object->_scene;
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays)
{
    AssertMainThread();
    for (const SceneObject* ancestor = parent; ancestor != nullptr; ancestor = ancestor->_parent)
        Assert(ancestor != this,
               "SetParent would make \"" + _name + "\" its own ancestor; pick a parent outside the object's own tree.");
    if (_destroying || (parent != nullptr && parent->_destroying))
    {
        EngineLog::Warning("SetParent ignored for \"" + _name + "\": an object being destroyed is involved.");
        return;
    }
    if (parent == _parent && (parent != nullptr || _scene != nullptr))
        return;

    Scene* scene = GetScene();
    const Vector3 position = _transform.Position();
    const Quaternion rotation = _transform.Rotation();
    const Vector3 scale = _transform.LossyScale();

    std::unique_ptr<SceneObject> self = DetachFromContainer();
    if (parent != nullptr)
    {
        _parent = parent;
        parent->_children.push_back(std::move(self));
    }
    else
    {
        _scene = scene != nullptr ? scene : &Engine::Instance().Scenes().CreationScene();
        _scene->_roots.push_back(std::move(self));
    }

    if (worldPositionStays)
    {
        _transform.SetPosition(position);
        _transform.SetRotation(rotation);
        const Vector3 parentScale = parent != nullptr ? parent->_transform.LossyScale() : Vector3::One();
        _transform.SetLocalScale({parentScale.x != 0.0f ? scale.x / parentScale.x : scale.x,
                                  parentScale.y != 0.0f ? scale.y / parentScale.y : scale.y,
                                  parentScale.z != 0.0f ? scale.z / parentScale.z : scale.z});
    }
    Lifecycle::Refresh(*this);
}

std::vector<std::unique_ptr<SceneObject>>& SceneObject::Siblings()
{
    static std::vector<std::unique_ptr<SceneObject>> none;
    if (_parent != nullptr)
        return _parent->_children;
    if (_scene != nullptr)
        return _scene->_roots;
    none.clear();
    return none;
}

std::unique_ptr<SceneObject> SceneObject::DetachFromContainer()
{
    auto& siblings = Siblings();
    std::unique_ptr<SceneObject> self;
    const auto found =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& s) { return s.get() == this; });
    if (found != siblings.end())
    {
        self = std::move(*found);
        siblings.erase(found);
    }
    _parent = nullptr;
    _scene = nullptr;
    return self;
}

SceneObject* SceneObject::Child(std::size_t index) const
{
    return index < _children.size() ? _children[index].get() : nullptr;
}

std::vector<SceneObject*> SceneObject::Children() const
{
    std::vector<SceneObject*> children;
    children.reserve(_children.size());
    for (const auto& child : _children)
        children.push_back(child.get());
    return children;
}

int SceneObject::SiblingIndex() const
{
    const auto& siblings = const_cast<SceneObject*>(this)->Siblings();
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this)
            return static_cast<int>(i);
    return 0;
}

void SceneObject::SetSiblingIndex(int index)
{
    AssertMainThread();
    auto& siblings = Siblings();
    if (siblings.empty())
        return;
    const int from = SiblingIndex();
    const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from == to)
        return;
    auto self = std::move(siblings[static_cast<std::size_t>(from)]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + to, std::move(self));
}

void SceneObject::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(Siblings().size()) - 1); }

bool SceneObject::IsChildOf(const SceneObject& ancestor) const
{
    for (const SceneObject* object = _parent; object != nullptr; object = object->_parent)
        if (object == &ancestor)
            return true;
    return false;
}

SceneObject* SceneObject::FindChild(std::string_view nameOrPath) const
{
    const SceneObject* current = this;
    for (const std::string_view part : SplitPath(nameOrPath))
    {
        const SceneObject* next = nullptr;
        for (const auto& child : current->_children)
        {
            if (child->_name == part && !child->_destroying)
            {
                next = child.get();
                break;
            }
        }
        if (next == nullptr)
            return nullptr;
        current = next;
    }
    return current == this ? nullptr : const_cast<SceneObject*>(current);
}

Component* SceneObject::AttachComponent(std::unique_ptr<Component> component)
{
    AssertMainThread();
    if (_destroying)
    {
        EngineLog::Error("Cannot add " + TypeName(typeid(*component)) + " to \"" + _name +
                         "\" while it is being destroyed.");
        return nullptr;
    }
    Component* attached = component.get();
    attached->_owner = this;
    _components.push_back(std::move(component));
    Engine::Instance().Components().Add(*attached);
    const Ref<Component> ref(attached);
    Lifecycle::Sync(*attached);
    return ref.Get();
}

bool SceneObject::IsUsable(const Component& component) const
{
    // Components of an object that goes as a whole stay reachable for their siblings' hooks.
    return !component._destroying || _destroying;
}

std::vector<Component*> SceneObject::Components() const
{
    std::vector<Component*> components;
    components.reserve(_components.size());
    for (const auto& component : _components)
        if (IsUsable(*component))
            components.push_back(component.get());
    return components;
}

std::vector<SceneObject*> SceneObject::CollectLoaded(bool includeInactive)
{
    AssertMainThread();
    std::vector<SceneObject*> found;
    for (Scene* scene : Engine::Instance().Scenes().LoadedScenes())
        for (SceneObject* root : scene->GetRootObjects())
            CollectActive(*root, includeInactive, found);
    return found;
}

void SceneObject::SetTag(std::string tag)
{
    if (tag == _tag)
        return;
    _tag = std::move(tag);
    ++_tagChanges;
}

SceneObject* SceneObject::Find(std::string_view name)
{
    const std::vector<std::string_view> parts = SplitPath(name);
    if (parts.empty())
        return nullptr;
    for (SceneObject* object : CollectLoaded(false))
    {
        if (object->_name != parts.front())
            continue;
        if (parts.size() == 1)
            return object;
        const std::string_view rest = name.substr(name.find(parts.front()) + parts.front().size());
        SceneObject* child = object->FindChild(rest);
        if (child != nullptr && child->_activeInHierarchy)
            return child;
    }
    return nullptr;
}

SceneObject* SceneObject::FindWithTag(std::string_view tag, bool includeInactive)
{
    for (SceneObject* object : CollectLoaded(includeInactive))
        if (object->_tag == tag)
            return object;
    return nullptr;
}

std::vector<SceneObject*> SceneObject::FindObjectsWithTag(std::string_view tag, bool includeInactive)
{
    std::vector<SceneObject*> found;
    for (SceneObject* object : CollectLoaded(includeInactive))
        if (object->_tag == tag)
            found.push_back(object);
    return found;
}

std::unique_ptr<SceneObject> SceneObject::CloneTree(const SceneObject& original, CloneMap& map,
                                                    std::vector<Component*>& copies)
{
    std::unique_ptr<SceneObject> copy(new SceneObject(original._name));
    copy->_tag = original._tag;
    copy->_layer = original._layer;
    copy->_activeSelf = original._activeSelf;
    copy->_transform.CopyLocalFrom(original._transform);
    map.Add(original, *copy);
    for (const auto& component : original._components)
    {
        if (!original.IsUsable(*component))
            continue;
        std::unique_ptr<Component> cloned = component->Clone();
        Assert(cloned != nullptr, TypeName(typeid(*component)) +
                                      " cannot be copied: derive it from engine::Cloneable<" +
                                      TypeName(typeid(*component)) + "> or override Component::Clone().");
        map.Add(*component, *cloned);
        // The copy is not in a scene yet, so attaching it wakes nothing.
        copies.push_back(copy->AttachComponent(std::move(cloned)));
    }
    for (const auto& child : original._children)
    {
        if (child->_destroying)
            continue;
        std::unique_ptr<SceneObject> childCopy = CloneTree(*child, map, copies);
        childCopy->_parent = copy.get();
        copy->_children.push_back(std::move(childCopy));
    }
    return copy;
}

void Destroy(SceneObject* object)
{
    AssertMainThread();
    if (object == nullptr || object->IsBeingDestroyed() || object->IsDestroyPending())
        return;
    object->_destroyPending = true;
    Engine::Instance().QueueDestroy(object);
}

void Destroy(Component* component)
{
    AssertMainThread();
    if (component == nullptr || component->IsBeingDestroyed() || component->_destroyPending)
        return;
    component->_destroyPending = true;
    Engine::Instance().QueueDestroy(component);
}

void DestroyImmediate(SceneObject* object)
{
    AssertMainThread();
    if (object != nullptr)
        Lifecycle::DestroyNow(*object);
}

void DestroyImmediate(Component* component)
{
    AssertMainThread();
    if (component != nullptr)
        Lifecycle::DestroyNow(*component);
}

SceneObject* Instantiate(const SceneObject& original, SceneObject* parent)
{
    AssertMainThread();
    Assert(parent == nullptr || !parent->IsBeingDestroyed(),
           "Instantiate was given a parent that is being destroyed; pass a live parent or none.");
    CloneMap map;
    std::vector<Component*> copies;
    std::unique_ptr<SceneObject> copy = SceneObject::CloneTree(original, map, copies);
    copy->_name += "(Clone)";
    for (Component* component : copies)
        if (component != nullptr)
            component->RemapReferences(map);

    SceneObject* placed = SceneObject::Place(std::move(copy), parent);
    const Ref<SceneObject> ref(placed);
    Lifecycle::Refresh(*placed);
    return ref.Get();
}

void DontDestroyOnLoad(SceneObject* object)
{
    AssertMainThread();
    if (object == nullptr || object->IsBeingDestroyed())
        return;
    SceneObject& root = object->Root();
    Scene& kept = Engine::Instance().Scenes().PersistentScene();
    if (root._scene == &kept)
        return;
    std::unique_ptr<SceneObject> owned = root.DetachFromContainer();
    if (!owned)
        return;
    root._scene = &kept;
    kept._roots.push_back(std::move(owned));
    Lifecycle::Refresh(root);
}

} // namespace engine
