/*
 * Drives a panel's height and opacity from two curves sampled at the same time value.
 * StartAnimation runs the Animate routine, which waits, then advances the time frame by frame
 * through AnimateFrame; StopAnimation cancels it and shows the state at time 0. The handle in
 * _animation is cleared when the routine ends, is stopped or the object is remapped as a clone.
 */
#include "hud/clubdata/ClubDataPanelAnimation.h"

#include "engine/core/Time.h"
#include "engine/routine/Waits.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"

namespace hud
{

void ClubDataPanelAnimation::RemapReferences(const engine::CloneMap& map)
{
    _canvasGroup = map.Remap(_canvasGroup);
    _animation = {};
}

void ClubDataPanelAnimation::StartAnimation(float delay) { _animation = StartRoutine(Animate(delay)); }

void ClubDataPanelAnimation::StopAnimation()
{
    if (_animation.IsRunning())
        StopRoutine(_animation);
    _animation = {};
    AnimateFrame(0.0f);
}

void ClubDataPanelAnimation::AnimateFrame(float time)
{
    // An interface panel's own position is its anchored position (the local position adds to it
    // there); any other object moves by its local position.
    const float y = _moveCurve.Evaluate(time);
    if (auto* rect = Owner().GetComponent<engine::RectTransform>())
        rect->anchoredPosition.y = y;
    else
    {
        engine::Transform& transform = Owner().GetTransform();
        engine::Vector3 position = transform.LocalPosition();
        position.y = y;
        transform.SetLocalPosition(position);
    }
    if (engine::CanvasGroup* group = _canvasGroup.Get())
        group->alpha = _alphaCurve.Evaluate(time);
}

engine::Routine ClubDataPanelAnimation::Animate(float delay)
{
    co_await engine::WaitForSeconds(delay);
    // The length comes from the move curve alone; without keys it is 0, so the loop is skipped and
    // time 0 is shown.
    const float end = _moveCurve.Keys().empty() ? 0.0f : _moveCurve.Keys().back().time;
    float time = 0.0f;
    while (end > time)
    {
        time += engine::Time::DeltaTime();
        AnimateFrame(time);
        co_await engine::WaitForNextFrame();
    }
    AnimateFrame(end);
    _animation = {};
}

} // namespace hud
