/*
 * Slides a panel between two marker rectangles, using either anchored or local positions for both
 * reading and writing. Showing jumps to the outside marker, switches the objects on and tweens
 * inward; hiding tweens outward from wherever the panel is and switches the objects off in the
 * completion callback. The shown flag follows the request, so it changes before the movement ends.
 */
#include "app/screens/ShowHideSlideAnimationController.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/DefaultControls.h"

#include <string>

namespace app
{

namespace
{

/// A copy of the panel's rectangle under `parent`, moved by `offset`.
engine::RectTransform& SlideMarker(const std::string& name, engine::SceneObject& parent,
                                   const engine::RectTransform& panel, engine::Vector2 offset)
{
    engine::RectTransform* marker = engine::DefaultControls::CreateRect(name, &parent);
    // An anchored position is measured from the anchors to the pivot, so the marker needs the
    // panel's anchors and pivot for its position to mean the same place.
    marker->anchorMin = panel.anchorMin;
    marker->anchorMax = panel.anchorMax;
    marker->pivot = panel.pivot;
    marker->sizeDelta = panel.sizeDelta;
    // For a panel at (0, 0) and an offset of (800, 0) the marker lands at (800, 0); a zero offset
    // marks the panel's own place.
    marker->anchoredPosition = panel.anchoredPosition + offset;
    return *marker;
}

} // namespace

ShowHideSlideAnimationController* ShowHideSlideAnimationController::AddTo(engine::SceneObject& screen,
                                                                          engine::RectTransform& panel,
                                                                          engine::Vector2 hiddenOffset)
{
    // The markers copy the panel's rectangle as it is now, so the panel must already be laid out
    // in its shown position; later layout changes do not reach them.
    auto* slide = screen.AddComponent<ShowHideSlideAnimationController>();
    slide->_panel = &panel;
    slide->_panelRolledInsideRect = &SlideMarker("PanelRolledInside", screen, panel, {0.0f, 0.0f});
    slide->_panelRolledOutsideRect = &SlideMarker("PanelRolledOutside", screen, panel, hiddenOffset);
    slide->_useAnchorPosition = true;
    return slide;
}

void ShowHideSlideAnimationController::RemapReferences(const engine::CloneMap& map)
{
    _panel = map.Remap(_panel);
    _panelRolledInsideRect = map.Remap(_panelRolledInsideRect);
    _panelRolledOutsideRect = map.Remap(_panelRolledOutsideRect);
    baseObject = map.Remap(baseObject);
    for (auto& object : _objectsToActivate)
        object = map.Remap(object);
}

engine::Vector2 ShowHideSlideAnimationController::PositionOf(const engine::RectTransform& rect) const
{
    if (_useAnchorPosition)
        return rect.anchoredPosition;
    const auto local = rect.Owner().GetTransform().LocalPosition();
    return {local.x, local.y};
}

void ShowHideSlideAnimationController::JumpTo(engine::RectTransform& panel, engine::Vector2 position) const
{
    if (_useAnchorPosition)
    {
        panel.anchoredPosition = position;
        return;
    }
    auto& transform = panel.Owner().GetTransform();
    // Positions here are two-dimensional, so the panel's own z is read and written back to keep
    // its depth.
    const auto local = transform.LocalPosition();
    transform.SetLocalPosition({position.x, position.y, local.z});
}

void ShowHideSlideAnimationController::MoveTo(engine::RectTransform& panel, engine::Vector2 position, float duration,
                                              bool switchOffAtEnd)
{
    engine::Tween tween;
    if (_useAnchorPosition)
    {
        tween = engine::Tweens::AnchorPos(panel, position, duration);
    }
    else
    {
        auto& transform = panel.Owner().GetTransform();
        tween = engine::Tweens::LocalMove(transform, {position.x, position.y, transform.LocalPosition().z}, duration);
    }
    // Only a hide passes true. The callback holds a Ref because the component may be gone when the
    // tween ends.
    if (switchOffAtEnd)
        tween.OnComplete([controller = engine::Ref<ShowHideSlideAnimationController>(this)]
                         {
                             if (auto* live = controller.Get())
                                 live->SwitchAllOff();
                         });
}

void ShowHideSlideAnimationController::SlideFromRightShow(bool show, float duration)
{
    auto* panel = _panel.Get();
    if (panel == nullptr)
        return;
    if (show)
    {
        // Showing restarts from the outside marker even if the panel is halfway through a slide;
        // without that marker it starts from where it stands.
        if (auto* outside = _panelRolledOutsideRect.Get())
            JumpTo(*panel, PositionOf(*outside));
        _isShown = true;
        engine::Tweens::Kill(panel->Owner());
        SetBaseObject(true);
        if (auto* inside = _panelRolledInsideRect.Get())
            MoveTo(*panel, PositionOf(*inside), duration, false);
        for (const auto& object : _objectsToActivate)
            if (auto* live = object.Get())
                live->SetActive(true);
        return;
    }
    _isShown = false;
    engine::Tweens::Kill(panel->Owner());
    // No jump here, so a hide that interrupts a show turns back from the current position. With no
    // outside marker there is no movement to wait for, and the objects go off at once.
    if (auto* outside = _panelRolledOutsideRect.Get())
        MoveTo(*panel, PositionOf(*outside), duration, true);
    else
        SwitchAllOff();
}

void ShowHideSlideAnimationController::SwitchAllOff()
{
    for (const auto& object : _objectsToActivate)
        if (auto* live = object.Get())
            live->SetActive(false);
    SetBaseObject(false);
}

void ShowHideSlideAnimationController::SetBaseObject(bool active)
{
    // The base object is left alone unless the flag asks for it, even when one is assigned.
    if (!activeBaseObject)
        return;
    if (auto* base = baseObject.Get())
        base->SetActive(active);
}

void ShowHideSlideAnimationController::OnDestroy()
{
    // An unfinished slide-out still switches its objects off.
    if (auto* panel = _panel.Get())
    {
        // Complete has to come before Kill, because killing first would discard the completion
        // callback that switches the objects off.
        engine::Tweens::Complete(panel->Owner());
        engine::Tweens::Kill(panel->Owner());
    }
}

} // namespace app
