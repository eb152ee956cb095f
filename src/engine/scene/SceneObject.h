#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine
{

class CloneMap;
class Component;
class Scene;

/// A node of the scene tree: a name, a tag, a layer, an active flag, a transform, components and
/// children. Parents own their children; a scene owns its root objects. Objects are made with
/// `SceneObject::Create` and ended with `Destroy` (at the end of the frame) or `DestroyImmediate`.
///
/// An object is active in the hierarchy when it and all its parents are switched on and it
/// belongs to a loaded scene; only then do its components wake and update.
class SceneObject final : public Object
{
  public:
    ~SceneObject() override;

    /// Makes an object under `parent`, or as a root of the scene being built (a scene or template
    /// builder is running) or else of the active scene.
    static SceneObject* Create(std::string name = "New Object", SceneObject* parent = nullptr);

    [[nodiscard]] const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    [[nodiscard]] const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag);
    /// Counts tag changes of every object, so a cache keyed by tags knows when to look again.
    [[nodiscard]] static std::uint64_t TagChanges() { return _tagChanges; }
    [[nodiscard]] bool CompareTag(std::string_view tag) const { return _tag == tag; }
    [[nodiscard]] int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    [[nodiscard]] bool ActiveSelf() const { return _activeSelf; }
    [[nodiscard]] bool ActiveInHierarchy() const { return _activeInHierarchy; }
    /// Switches the object on or off; components below it wake, enable or disable at once, and
    /// the routines of components that stop being active are stopped.
    void SetActive(bool active);
    /// True once `Destroy` was asked for (the object goes at the end of the frame).
    [[nodiscard]] bool IsDestroyPending() const { return _destroyPending; }
    [[nodiscard]] bool IsBeingDestroyed() const { return _destroying; }

    [[nodiscard]] Transform& GetTransform() { return _transform; }
    [[nodiscard]] const Transform& GetTransform() const { return _transform; }

    // Hierarchy.
    [[nodiscard]] SceneObject* Parent() const { return _parent; }
    [[nodiscard]] SceneObject& Root();
    /// The scene this object's root belongs to; null for a copy not yet placed.
    [[nodiscard]] Scene* GetScene() const;
    /// Moves the object under `parent` (null: to the root of its scene), as the last child. With
    /// `worldPositionStays` the world position, rotation and scale are kept, otherwise the local ones.
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    [[nodiscard]] std::size_t ChildCount() const { return _children.size(); }
    [[nodiscard]] SceneObject* Child(std::size_t index) const;
    [[nodiscard]] std::vector<SceneObject*> Children() const;
    [[nodiscard]] int SiblingIndex() const;
    /// Moves the object among its siblings; the index is clamped to the valid range.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    [[nodiscard]] bool IsChildOf(const SceneObject& ancestor) const;
    /// A direct child by name, or a deeper one by a path of names ("Panel/Title"); inactive ones
    /// included.
    [[nodiscard]] SceneObject* FindChild(std::string_view nameOrPath) const;

    // Components.
    /// Adds a component built from `args`. It wakes at once when the object is active in the
    /// hierarchy. Null when the component destroyed itself while waking.
    template <typename T, typename... Args> T* AddComponent(Args&&... args)
    {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a class derived from engine::Component");
        return static_cast<T*>(AttachComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    template <typename T> [[nodiscard]] T* GetComponent() const;
    template <typename T> [[nodiscard]] std::vector<T*> GetComponents() const;
    /// This object's and then its descendants' (depth first); inactive objects only when asked.
    template <typename T> [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    /// This object's and then its ancestors'; inactive objects only when asked.
    template <typename T> [[nodiscard]] T* GetComponentInParent(bool includeInactive = false) const;
    /// Destroys the first component of type T at the end of the frame; false when there is none.
    template <typename T> bool RemoveComponent();
    [[nodiscard]] std::size_t ComponentCount() const { return _components.size(); }
    [[nodiscard]] std::vector<Component*> Components() const;

    // Finding in the loaded scenes (the active one and the objects kept across loads).
    /// The first active object with this name, or null.
    [[nodiscard]] static SceneObject* Find(std::string_view name);
    [[nodiscard]] static SceneObject* FindWithTag(std::string_view tag, bool includeInactive = false);
    [[nodiscard]] static std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag,
                                                                      bool includeInactive = false);
    template <typename T> [[nodiscard]] static T* FindObjectOfType(bool includeInactive = false);
    template <typename T> [[nodiscard]] static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

  private:
    friend class Lifecycle;
    friend class Scene;
    friend class SceneManager;
    friend SceneObject* Instantiate(const SceneObject& original, SceneObject* parent);
    friend void DontDestroyOnLoad(SceneObject* object);
    friend void Destroy(SceneObject* object);

    explicit SceneObject(std::string name);

    /// Hands `object` to `parent`, or makes it a root of the scene objects are created in.
    static SceneObject* Place(std::unique_ptr<SceneObject> object, SceneObject* parent);
    Component* AttachComponent(std::unique_ptr<Component> component);
    [[nodiscard]] bool IsUsable(const Component& component) const;
    [[nodiscard]] std::vector<std::unique_ptr<SceneObject>>& Siblings();
    [[nodiscard]] std::unique_ptr<SceneObject> DetachFromContainer();
    static std::vector<SceneObject*> CollectLoaded(bool includeInactive);
    static std::unique_ptr<SceneObject> CloneTree(const SceneObject& original, CloneMap& map,
                                                  std::vector<Component*>& copies);
    template <typename T> void CollectInChildren(std::vector<T*>& found, bool includeInactive, bool firstOnly) const;

    static inline std::uint64_t _tagChanges = 0;

    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _destroying = false;
    bool _destroyPending = false;
    SceneObject* _parent = nullptr;
    Scene* _scene = nullptr; // set on root objects only
    Transform _transform;
    std::vector<std::unique_ptr<SceneObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
};

/// Destroys an object (with its children) or a component at the end of the current frame.
void Destroy(SceneObject* object);
void Destroy(Component* component);
/// Destroys at once: disable and destroy hooks run now and the memory goes before returning.
/// Meant for tests and tools; inside a frame prefer `Destroy`.
void DestroyImmediate(SceneObject* object);
void DestroyImmediate(Component* component);
/// Copies an object tree (see `Component` for how components are copied) and places the copy under
/// `parent`, or as a root of the active scene. The copy's root is named like the original with
/// "(Clone)" appended; its local transform values are the original's. It wakes as a whole.
SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
/// Copies the tree of `component`'s object and returns the matching component of the copy.
template <typename T> T* Instantiate(const T& component, SceneObject* parent = nullptr);
/// Keeps the object's whole tree (from its root) across scene loads.
void DontDestroyOnLoad(SceneObject* object);

} // namespace engine

#include "engine/scene/Component.h"

namespace engine
{

template <typename T> T* SceneObject::GetComponent() const
{
    for (const auto& component : _components)
    {
        if (!IsUsable(*component))
            continue;
        if (auto* typed = dynamic_cast<T*>(component.get()))
            return typed;
    }
    return nullptr;
}

template <typename T> std::vector<T*> SceneObject::GetComponents() const
{
    std::vector<T*> found;
    for (const auto& component : _components)
    {
        if (!IsUsable(*component))
            continue;
        if (auto* typed = dynamic_cast<T*>(component.get()))
            found.push_back(typed);
    }
    return found;
}

template <typename T>
void SceneObject::CollectInChildren(std::vector<T*>& found, bool includeInactive, bool firstOnly) const
{
    if (!includeInactive && !_activeInHierarchy)
        return;
    for (const auto& component : _components)
    {
        if (!IsUsable(*component))
            continue;
        if (auto* typed = dynamic_cast<T*>(component.get()))
        {
            found.push_back(typed);
            if (firstOnly)
                return;
        }
    }
    for (const auto& child : _children)
    {
        child->CollectInChildren(found, includeInactive, firstOnly);
        if (firstOnly && !found.empty())
            return;
    }
}

template <typename T> T* SceneObject::GetComponentInChildren(bool includeInactive) const
{
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, true);
    return found.empty() ? nullptr : found.front();
}

template <typename T> std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const
{
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, false);
    return found;
}

template <typename T> T* SceneObject::GetComponentInParent(bool includeInactive) const
{
    for (const SceneObject* object = this; object != nullptr; object = object->_parent)
    {
        if (!includeInactive && !object->_activeInHierarchy)
            continue;
        if (T* found = object->GetComponent<T>())
            return found;
    }
    return nullptr;
}

template <typename T> bool SceneObject::RemoveComponent()
{
    T* component = GetComponent<T>();
    if (component == nullptr)
        return false;
    Destroy(component);
    return true;
}

template <typename T> T* SceneObject::FindObjectOfType(bool includeInactive)
{
    for (SceneObject* object : CollectLoaded(includeInactive))
    {
        if (T* found = object->GetComponent<T>())
            return found;
    }
    return nullptr;
}

template <typename T> std::vector<T*> SceneObject::FindObjectsOfType(bool includeInactive)
{
    std::vector<T*> found;
    for (SceneObject* object : CollectLoaded(includeInactive))
    {
        for (T* component : object->GetComponents<T>())
            found.push_back(component);
    }
    return found;
}

template <typename T> T* Instantiate(const T& component, SceneObject* parent)
{
    static_assert(std::is_base_of_v<Component, T>, "Instantiate(component) needs a class derived from Component");
    const SceneObject& original = component.Owner();
    SceneObject* copy = Instantiate(original, parent);
    if (copy == nullptr)
        return nullptr;
    // The component sits at the same index among its object's components in the copy.
    const std::vector<Component*> originals = original.Components();
    const std::vector<Component*> copies = copy->Components();
    for (std::size_t i = 0; i < originals.size() && i < copies.size(); ++i)
    {
        if (originals[i] == &component)
            return dynamic_cast<T*>(copies[i]);
    }
    return nullptr;
}

} // namespace engine
