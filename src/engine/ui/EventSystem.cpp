#include "engine/ui/EventSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/InputQueue.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectGeometry.h"
#include "engine/ui/RectMask2D.h"

#include <algorithm>

namespace engine
{

namespace
{

Ref<EventSystem>& CurrentRef()
{
    static Ref<EventSystem> current;
    return current;
}

struct RayWalk
{
    Vector2 point;
    std::vector<RaycastResult>& results;
    int& depth;
    int sortingIndex;
    const SceneObject* start;
};

void WalkForRays(SceneObject& object, bool raysAllowed, bool clipped, RayWalk& walk)
{
    if (!object.ActiveInHierarchy())
        return;
    if (&object != walk.start)
        if (const auto* canvas = object.GetComponent<Canvas>();
            canvas != nullptr && canvas->IsEnabled() && canvas->overrideSorting)
            return; // walked on its own, in its own place of the order
    for (const CanvasGroup* group : object.GetComponents<CanvasGroup>())
    {
        if (!group->IsEnabled())
            continue;
        raysAllowed = group->ignoreParentGroups ? group->blocksRaycasts : raysAllowed && group->blocksRaycasts;
    }
    for (Graphic* graphic : object.GetComponents<Graphic>())
    {
        ++walk.depth;
        if (!raysAllowed || clipped || !graphic->IsActiveAndEnabled() || !graphic->raycastTarget)
            continue;
        if (!graphic->IsRaycastLocationValid(walk.point))
            continue;
        RaycastResult result;
        result.gameObject = &object;
        result.graphic = graphic;
        result.screenPosition = walk.point;
        result.sortingIndex = walk.sortingIndex;
        result.depth = walk.depth;
        walk.results.push_back(result);
    }
    if (ClipsChildren(object) && !RectGeometry::ContainsScreenPoint(object, walk.point))
        clipped = true;
    for (SceneObject* child : object.Children())
        WalkForRays(*child, raysAllowed, clipped, walk);
}

/// Whether the masks above a nested canvas leave the point visible.
bool ClippedByAncestors(const SceneObject& object, Vector2 point)
{
    for (const SceneObject* parent = object.Parent(); parent != nullptr; parent = parent->Parent())
        if (ClipsChildren(*parent) && !RectGeometry::ContainsScreenPoint(*parent, point))
            return true;
    return false;
}

} // namespace

EventSystem* EventSystem::Existing()
{
    if (EventSystem* current = CurrentRef().Get(); current != nullptr && current->IsActiveAndEnabled())
        return current;
    if (!Engine::Exists())
        return nullptr;
    for (EventSystem* found : SceneObject::FindObjectsOfType<EventSystem>())
        if (found->IsActiveAndEnabled())
        {
            CurrentRef() = found;
            return found;
        }
    return nullptr;
}

EventSystem* EventSystem::Current()
{
    if (EventSystem* existing = Existing())
        return existing;
    if (!Engine::Exists())
        return nullptr;
    SceneObject* object = SceneObject::Create("EventSystem");
    DontDestroyOnLoad(object);
    return object->AddComponent<EventSystem>();
}

void EventSystem::OnEnable()
{
    CurrentRef() = this;
    const Ref<EventSystem> self(this);
    Engine::Instance().Input().SetHandler(
        [self](const InputEvent& event)
        {
            if (EventSystem* system = self.Get(); system != nullptr && system->IsActiveAndEnabled())
                system->ProcessEvent(event);
        });
}

void EventSystem::OnDisable()
{
    if (CurrentRef().Get() == this)
    {
        CurrentRef().Reset();
        Engine::Instance().Input().SetHandler({});
        // Another enabled event system takes over.
        if (EventSystem* other = Existing(); other != nullptr && other != this)
            other->OnEnable();
    }
}

void EventSystem::OnDestroy() { _pointers.clear(); }

void EventSystem::SetSelectedGameObject(SceneObject* object)
{
    if (_selecting)
        return; // a select or deselect handler asked for another selection; the first one stands
    if (object == _selected.Get())
        return;
    _selecting = true;
    SceneObject* previous = _selected.Get();
    _selected.Reset();
    Execute<IDeselectHandler>(previous, [](IDeselectHandler& handler) { handler.OnDeselect(); });
    _selected = object;
    Execute<ISelectHandler>(object, [](ISelectHandler& handler) { handler.OnSelect(); });
    _selecting = false;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const
{
    LayoutRebuilder::RebuildAll();
    std::vector<RaycastResult> results;
    int depth = 0;
    const auto canvases = Canvas::SortedDrawingCanvases();
    for (std::size_t index = 0; index < canvases.size(); ++index)
    {
        SceneObject& root = canvases[index]->Owner();
        const bool rays = root.Parent() == nullptr || CanvasGroup::AllowsRaycasts(*root.Parent());
        const bool clipped = ClippedByAncestors(root, screenPoint);
        RayWalk walk{screenPoint, results, depth, static_cast<int>(index), &root};
        WalkForRays(root, rays, clipped, walk);
    }
    std::stable_sort(results.begin(), results.end(),
                     [](const RaycastResult& a, const RaycastResult& b) { return a.depth > b.depth; });
    return results;
}

SceneObject* EventSystem::RaycastTop(Vector2 screenPoint) const
{
    const auto results = RaycastAll(screenPoint);
    return results.empty() ? nullptr : results.front().Object();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const
{
    const auto it = _pointers.find(pointerId);
    return it != _pointers.end() && it->second.pointerEnter.IsAlive();
}

PointerEventData& EventSystem::Pointer(int pointerId)
{
    PointerEventData& data = _pointers[pointerId];
    data.pointerId = pointerId;
    return data;
}

void EventSystem::Raycast(PointerEventData& data) const
{
    const auto results = RaycastAll(data.position);
    data.pointerCurrentRaycast = results.empty() ? RaycastResult{} : results.front();
    data.pointerCurrentRaycast.screenPosition = data.position;
}

void EventSystem::ProcessEvent(const InputEvent& event)
{
    if (event.type == InputEventType::BackKey)
    {
        BackKeyPressed.Invoke();
        return;
    }
    if (event.type == InputEventType::Scroll)
    {
        ProcessScroll(event);
        return;
    }
    if (event.type == InputEventType::Text)
    {
        Execute<ITextInputHandler>(_selected.Get(), [&event](ITextInputHandler& handler)
                                   { handler.OnTextInput(event.text); });
        return;
    }
    if (event.type == InputEventType::EditKey)
    {
        Execute<ITextInputHandler>(_selected.Get(), [&event](ITextInputHandler& handler)
                                   { handler.OnEditKey(event.editKey); });
        return;
    }
    if (event.type == InputEventType::TabKey || event.type == InputEventType::Key)
        return; // no pointer: components that move the selection read it from the frame's events
    PointerEventData& data = Pointer(event.pointerId);
    data.delta = event.type == InputEventType::PointerDown ? Vector2::Zero() : event.position - data.position;
    data.position = event.position;
    data.used = false;
    Raycast(data);
    ProcessEnterExit(data, data.pointerCurrentRaycast.Object());
    switch (event.type)
    {
    case InputEventType::PointerDown:
        ProcessPress(data);
        break;
    case InputEventType::PointerMove:
        ProcessMove(data);
        break;
    case InputEventType::PointerUp:
        ProcessMove(data); // a release away from the press finishes the drag that far first
        ProcessRelease(data);
        break;
    default:
        break;
    }
}

void EventSystem::ProcessPress(PointerEventData& data)
{
    SceneObject* hit = data.pointerCurrentRaycast.Object();
    data.eligibleForClick = true;
    data.dragging = false;
    data.pressed = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;

    // Pressing anything but the selected object's own handler ends its selection.
    if (GetEventHandler<ISelectHandler>(hit) != _selected.Get())
        SetSelectedGameObject(nullptr);

    SceneObject* pressed = ExecuteHierarchy<IPointerDownHandler>(hit, [&data](IPointerDownHandler& handler)
                                                                 { handler.OnPointerDown(data); });
    if (pressed == nullptr)
        pressed = GetEventHandler<IPointerClickHandler>(hit);

    const float now = Time::UnscaledTime();
    if (pressed != nullptr && pressed == data.pointerPress.Get() && now - data.clickTime < 0.3f)
        ++data.clickCount;
    else
        data.clickCount = 1;
    data.clickTime = now;
    data.pointerPress = pressed;
    data.rawPointerPress = hit;
    data.pointerDrag = GetEventHandler<IDragHandler>(hit);
    if (SceneObject* drag = data.pointerDrag.Get())
        Execute<IInitializePotentialDragHandler>(drag, [&data](IInitializePotentialDragHandler& handler)
                                                 { handler.OnInitializePotentialDrag(data); });
}

void EventSystem::ProcessMove(PointerEventData& data)
{
    SceneObject* drag = data.pointerDrag.Get();
    if (!data.pressed || drag == nullptr)
        return;
    if (!data.dragging)
    {
        const float threshold = static_cast<float>(pixelDragThreshold);
        if ((data.position - data.pressPosition).SqrMagnitude() < threshold * threshold)
            return;
        Execute<IBeginDragHandler>(drag, [&data](IBeginDragHandler& handler) { handler.OnBeginDrag(data); });
        data.dragging = true;
        if (SceneObject* press = data.pointerPress.Get(); press != nullptr && press != drag)
        {
            Execute<IPointerUpHandler>(press, [&data](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
            data.eligibleForClick = false;
            data.pointerPress.Reset();
        }
    }
    if (data.delta.SqrMagnitude() > 0.0f)
        Execute<IDragHandler>(data.pointerDrag.Get(), [&data](IDragHandler& handler) { handler.OnDrag(data); });
}

void EventSystem::ProcessRelease(PointerEventData& data)
{
    SceneObject* hit = data.pointerCurrentRaycast.Object();
    SceneObject* press = data.pointerPress.Get();
    Execute<IPointerUpHandler>(press, [&data](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
    SceneObject* clickHandler = GetEventHandler<IPointerClickHandler>(hit);
    if (press != nullptr && data.pointerPress.IsAlive() && press == clickHandler && data.eligibleForClick)
        Execute<IPointerClickHandler>(press, [&data](IPointerClickHandler& handler) { handler.OnPointerClick(data); });
    if (SceneObject* drag = data.pointerDrag.Get(); drag != nullptr && data.dragging)
        Execute<IEndDragHandler>(drag, [&data](IEndDragHandler& handler) { handler.OnEndDrag(data); });
    data.pressed = false;
    data.eligibleForClick = false;
    data.dragging = false;
    data.pointerPress.Reset();
    data.rawPointerPress.Reset();
    data.pointerDrag.Reset();
}

void EventSystem::ProcessScroll(const InputEvent& event)
{
    PointerEventData& data = Pointer(event.pointerId);
    data.position = event.position;
    data.scrollDelta = event.scrollDelta;
    Raycast(data);
    ExecuteHierarchy<IScrollHandler>(data.pointerCurrentRaycast.Object(),
                                     [&data](IScrollHandler& handler) { handler.OnScroll(data); });
    data.scrollDelta = Vector2::Zero();
}

void EventSystem::ProcessEnterExit(PointerEventData& data, SceneObject* newEnter)
{
    SceneObject* old = data.pointerEnter.Get();
    if (old == newEnter)
        return;
    SceneObject* common = nullptr;
    for (SceneObject* candidate = old; candidate != nullptr && common == nullptr; candidate = candidate->Parent())
        if (newEnter != nullptr && (newEnter == candidate || newEnter->IsChildOf(*candidate)))
            common = candidate;
    for (SceneObject* exited = old; exited != nullptr && exited != common; exited = exited->Parent())
        Execute<IPointerExitHandler>(exited, [&data](IPointerExitHandler& handler) { handler.OnPointerExit(data); });
    data.pointerEnter = newEnter;
    for (SceneObject* entered = newEnter; entered != nullptr && entered != common; entered = entered->Parent())
        Execute<IPointerEnterHandler>(entered,
                                      [&data](IPointerEnterHandler& handler) { handler.OnPointerEnter(data); });
}

} // namespace engine
