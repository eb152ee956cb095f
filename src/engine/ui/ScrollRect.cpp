#include "engine/ui/ScrollRect.h"

#include "engine/math/Mathf.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectGeometry.h"
#include "engine/ui/Slider.h"

#include <algorithm>

namespace engine
{

namespace
{

float AxisOf(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

} // namespace

const SceneObject* ScrollRect::ViewObject() const
{
    if (const RectTransform* view = viewport.Get())
        return &view->Owner();
    return &Owner();
}

bool ScrollRect::GetBounds(Bounds& bounds) const
{
    const RectTransform* target = content.Get();
    if (target == nullptr)
        return false;
    const SceneObject& view = *ViewObject();
    bounds.view = RectGeometry::LocalRect(view);
    const Affine2D toView = RectGeometry::LocalToScreen(view).Inverse();
    const auto corners = RectGeometry::ScreenCorners(target->Owner());
    Vector2 min = toView.Apply(corners[0]);
    Vector2 max = min;
    for (const Vector2& corner : corners)
    {
        const Vector2 local = toView.Apply(corner);
        min = Vector2::Min(min, local);
        max = Vector2::Max(max, local);
    }
    bounds.content = Rect::MinMax(min, max);
    return true;
}

Vector2 ScrollRect::NormalizedPosition() const
{
    Bounds bounds;
    if (!GetBounds(bounds))
        return {0.0f, 0.0f};
    Vector2 result;
    for (int axis = 0; axis < 2; ++axis)
    {
        const float hidden = AxisOf(bounds.content.Size(), axis) - AxisOf(bounds.view.Size(), axis);
        const float offset = AxisOf(bounds.view.Min(), axis) - AxisOf(bounds.content.Min(), axis);
        // With nothing hidden the content shows its top-left corner.
        const float value = hidden > 0.001f ? offset / hidden : (axis == 0 ? 0.0f : 1.0f);
        (axis == 0 ? result.x : result.y) = value;
    }
    return result;
}

void ScrollRect::SetNormalizedPosition(Vector2 position)
{
    SetAxis(0, position.x);
    SetAxis(1, position.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetAxis(0, value); }

void ScrollRect::SetVerticalNormalizedPosition(float value) { SetAxis(1, value); }

void ScrollRect::SetAxis(int axis, float value)
{
    Bounds bounds;
    if (!GetBounds(bounds))
        return;
    const float hidden = AxisOf(bounds.content.Size(), axis) - AxisOf(bounds.view.Size(), axis);
    // Content shorter than the view keeps to its left or top edge.
    const float viewMin = AxisOf(bounds.view.Min(), axis);
    const float desiredMin = hidden > 0.0f ? viewMin - hidden * value : (axis == 0 ? viewMin : viewMin - hidden);
    const float delta = desiredMin - AxisOf(bounds.content.Min(), axis);
    RectTransform* target = content.Get();
    // The content lies directly in the viewport, so the viewport's units are the content's.
    if (axis == 0)
        target->anchoredPosition.x += delta;
    else
        target->anchoredPosition.y += delta;
    NotifyIfMoved();
}

void ScrollRect::MoveContent(Vector2 viewDelta)
{
    RectTransform* target = content.Get();
    if (target == nullptr)
        return;
    if (horizontal)
        target->anchoredPosition.x += viewDelta.x;
    if (vertical)
        target->anchoredPosition.y += viewDelta.y;
    Clamp();
    NotifyIfMoved();
}

void ScrollRect::Clamp()
{
    if (movementType == MovementType::Unrestricted)
        return;
    const Vector2 position = NormalizedPosition();
    Bounds bounds;
    if (!GetBounds(bounds))
        return;
    for (int axis = 0; axis < 2; ++axis)
    {
        const float hidden = AxisOf(bounds.content.Size(), axis) - AxisOf(bounds.view.Size(), axis);
        const float value = AxisOf(position, axis);
        if (hidden <= 0.001f)
            SetAxis(axis, axis == 0 ? 0.0f : 1.0f);
        else if (value < 0.0f || value > 1.0f)
            SetAxis(axis, Mathf::Clamp01(value));
    }
}

void ScrollRect::UpdateScrollbars()
{
    Bounds bounds;
    if (!GetBounds(bounds))
        return;
    _updatingScrollbars = true;
    const Vector2 position = NormalizedPosition();
    for (int axis = 0; axis < 2; ++axis)
    {
        Scrollbar* bar = axis == 0 ? horizontalScrollbar.Get() : verticalScrollbar.Get();
        if (bar == nullptr)
            continue;
        const float contentSize = AxisOf(bounds.content.Size(), axis);
        bar->size = contentSize > 0.0f ? Mathf::Clamp01(AxisOf(bounds.view.Size(), axis) / contentSize) : 1.0f;
        bar->SetValueWithoutNotify(AxisOf(position, axis));
        bar->UpdateVisuals();
    }
    _updatingScrollbars = false;
}

void ScrollRect::NotifyIfMoved()
{
    const Vector2 position = NormalizedPosition();
    if (position.Equals(_lastPosition))
        return;
    _lastPosition = position;
    UpdateScrollbars();
    onValueChanged.Invoke(position);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {}

void ScrollRect::OnBeginDrag(PointerEventData&) {}

void ScrollRect::OnDrag(PointerEventData& eventData)
{
    if (!IsActiveAndEnabled())
        return;
    const Affine2D toView = RectGeometry::LocalToScreen(*ViewObject()).Inverse();
    MoveContent(toView.ApplyVector(eventData.delta));
}

void ScrollRect::OnEndDrag(PointerEventData&) {}

void ScrollRect::OnScroll(PointerEventData& eventData)
{
    if (!IsActiveAndEnabled() || !wheelScrolling)
        return;
    Vector2 delta = eventData.scrollDelta * scrollSensitivity;
    // A wheel turned up shows what lies above: the content moves down. A horizontal-only view
    // takes the wheel as sideways movement.
    if (horizontal && !vertical && delta.x == 0.0f)
        delta = {delta.y, 0.0f};
    MoveContent({-delta.x, -delta.y});
}

void ScrollRect::OnEnable()
{
    if (Scrollbar* bar = horizontalScrollbar.Get())
        _horizontalListener = bar->onValueChanged.AddListener(
            [this](float value)
            {
                if (!_updatingScrollbars)
                    SetAxis(0, value);
            });
    if (Scrollbar* bar = verticalScrollbar.Get())
        _verticalListener = bar->onValueChanged.AddListener(
            [this](float value)
            {
                if (!_updatingScrollbars)
                    SetAxis(1, value);
            });
    UpdateScrollbars();
}

void ScrollRect::OnDisable()
{
    if (Scrollbar* bar = horizontalScrollbar.Get())
        bar->onValueChanged.RemoveListener(_horizontalListener);
    if (Scrollbar* bar = verticalScrollbar.Get())
        bar->onValueChanged.RemoveListener(_verticalListener);
    _horizontalListener = 0;
    _verticalListener = 0;
}

void ScrollRect::LateUpdate()
{
    Clamp();
    UpdateScrollbars();
    NotifyIfMoved();
}

void ScrollRect::RemapReferences(const CloneMap& map)
{
    content = map.Remap(content);
    viewport = map.Remap(viewport);
    horizontalScrollbar = map.Remap(horizontalScrollbar);
    verticalScrollbar = map.Remap(verticalScrollbar);
}

} // namespace engine
