#pragma once

#include "engine/core/Event.h"
#include "engine/input/InputEvent.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/PointerEventData.h"

#include <functional>
#include <map>
#include <vector>

namespace engine
{

/// Delivers interface input. It takes the engine's input events at the start of each frame (it is
/// the input queue's handler while enabled): pointer down, up, move and scroll go to the top-most
/// raycast target under the pointer, the back key to `BackKeyPressed`, typed text and editing keys
/// to the selected object's `ITextInputHandler` (the focused input field).
///
/// Ray casts walk the canvases in drawing order; the graphic drawn last under the point wins.
/// Graphics count when they are active, enabled, raycast targets, inside every clipping mask above
/// them, and no canvas group above them lets rays through (`blocksRaycasts` false). Handlers are
/// looked up from the hit object upwards (see `IEventSystemHandler`).
///
/// `Current()` is the enabled event system; when there is none, one is made in the objects kept
/// across scene loads, so every canvas has one.
class EventSystem : public Component
{
  public:
    /// Pixels a pressed pointer moves before a drag begins.
    int pixelDragThreshold = 10;

    /// The enabled event system, made when none exists; null only without an engine.
    [[nodiscard]] static EventSystem* Current();
    /// The enabled event system, or null (never makes one).
    [[nodiscard]] static EventSystem* Existing();

    /// Raised for each back-key press (Escape on a desktop), in subscription order. Navigation
    /// code subscribes here; the frame's `InputQueue::BackKeyDown()` tells the same.
    Event<> BackKeyPressed;

    [[nodiscard]] SceneObject* CurrentSelectedGameObject() const { return _selected.Get(); }
    /// Deselects the current object and selects `object` (null: none), sending the handlers.
    void SetSelectedGameObject(SceneObject* object);
    [[nodiscard]] bool AlreadySelecting() const { return _selecting; }

    /// Every raycast target under a screen point, top-most first.
    [[nodiscard]] std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
    /// The top-most object under a screen point, or null.
    [[nodiscard]] SceneObject* RaycastTop(Vector2 screenPoint) const;

    /// Handles one input event at once (the frame loop calls this for each queued event).
    void ProcessEvent(const InputEvent& event);
    /// True while a pointer is over a raycast target of an interface.
    [[nodiscard]] bool IsPointerOverGameObject(int pointerId = 0) const;

    // Dispatch helpers: they call `call` on the handlers of the given interface.
    /// On every handler of the object itself; true when there was one.
    template <typename Handler> static bool Execute(SceneObject* target, const std::function<void(Handler&)>& call);
    /// On the first object from `root` upwards that has a handler; returns that object.
    template <typename Handler>
    static SceneObject* ExecuteHierarchy(SceneObject* root, const std::function<void(Handler&)>& call);
    /// The first object from `root` upwards that has a handler, or null.
    template <typename Handler> [[nodiscard]] static SceneObject* GetEventHandler(SceneObject* root);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    template <typename Handler> [[nodiscard]] static std::vector<Handler*> HandlersOf(SceneObject* object);

    PointerEventData& Pointer(int pointerId);
    void ProcessPress(PointerEventData& data);
    void ProcessMove(PointerEventData& data);
    void ProcessRelease(PointerEventData& data);
    void ProcessScroll(const InputEvent& event);
    void ProcessEnterExit(PointerEventData& data, SceneObject* newEnter);
    void Raycast(PointerEventData& data) const;

    std::map<int, PointerEventData> _pointers;
    Ref<SceneObject> _selected;
    bool _selecting = false;
};

template <typename Handler> std::vector<Handler*> EventSystem::HandlersOf(SceneObject* object)
{
    std::vector<Handler*> handlers;
    if (object == nullptr || !object->ActiveInHierarchy())
        return handlers;
    for (Component* component : object->Components())
        if (auto* handler = dynamic_cast<Handler*>(component); handler != nullptr && component->IsActiveAndEnabled())
            handlers.push_back(handler);
    return handlers;
}

template <typename Handler> bool EventSystem::Execute(SceneObject* target, const std::function<void(Handler&)>& call)
{
    const Ref<SceneObject> alive(target);
    const auto handlers = HandlersOf<Handler>(target);
    for (Handler* handler : handlers)
    {
        // A handler may switch off or destroy the object (and so the next handler).
        if (!alive)
            break;
        auto* component = dynamic_cast<Component*>(handler);
        if (component != nullptr && component->IsActiveAndEnabled())
            call(*handler);
    }
    return !handlers.empty();
}

template <typename Handler>
SceneObject* EventSystem::ExecuteHierarchy(SceneObject* root, const std::function<void(Handler&)>& call)
{
    SceneObject* target = GetEventHandler<Handler>(root);
    if (target != nullptr)
        Execute<Handler>(target, call);
    return target;
}

template <typename Handler> SceneObject* EventSystem::GetEventHandler(SceneObject* root)
{
    for (SceneObject* object = root; object != nullptr; object = object->Parent())
        if (!HandlersOf<Handler>(object).empty())
            return object;
    return nullptr;
}

} // namespace engine
