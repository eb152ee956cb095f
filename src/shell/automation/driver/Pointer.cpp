/*
 * Acts on interface objects by sending pointer events to the current event system, after checking
 * that a person could reach them. Press, Tap and Slide share one path: the refusal check runs
 * first, waiting through the frame runner while the screen moves, and pointer events go out only
 * once it finds nothing to refuse. The frame runner is the one piece of shared state; while it is
 * empty, everything is judged on the current frame. Failures leave as ScriptError, with the
 * caller's wording for the object in most messages.
 */
#include "shell/automation/driver/Pointer.h"

#include "engine/core/Object.h"
#include "engine/input/InputEvent.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"
#include "engine/ui/RectGeometry.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/format/Format.h"
#include "engine/scene/RectTransform.h"
#include "shell/automation/driver/InterfaceProbe.h"
#include "shell/automation/driver/ScriptError.h"
#include "shell/automation/driver/ScriptText.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace app::automation
{

namespace
{

/// How long a press waits for a moving screen to come to rest over its control.
constexpr double kSettleSeconds = 1.5;

// Holds the one runner for the process. Being a local static, it is built on first use, so a
// caller running during static initialisation still finds a valid, empty function.
Pointer::FrameRunner& Runner()
{
    static Pointer::FrameRunner runner;
    return runner;
}

/// The refusal left once the screen has settled: none, or the one of the last frame waited.
std::string SettledRefusal(engine::SceneObject& object, std::string_view what, bool needsInteractable)
{
    // The first check runs no frames, so a control that is already reachable costs no waiting.
    // Without a runner this answer is final.
    std::string refusal = Pointer::Refusal(object, what, needsInteractable);
    if (refusal.empty() || !Runner())
        return refusal;
    // The frames run below may destroy the object, so the lambda goes through this reference and
    // not through the parameter. An empty refusal at the end therefore also tells the caller that
    // the object still exists.
    const engine::Ref<engine::SceneObject> live(&object);
    (void)Runner()(kSettleSeconds,
                   [&]
                   {
                       // Each call overwrites the refusal. That is why the runner's own result can
                       // be dropped: on a timeout the string still holds the reason found last.
                       refusal = live.Get() == nullptr ? std::string(what) + " is gone"
                                                       : Pointer::Refusal(*live.Get(), what, needsInteractable);
                       return refusal.empty();
                   });
    return refusal;
}

// The casts drop the fraction, so (412.7, 96.2) reads "(412, 96)" in a message.
std::string Where(engine::Vector2 point)
{
    return "(" + std::to_string(static_cast<int>(point.x)) + ", " + std::to_string(static_cast<int>(point.y)) + ")";
}

// The far edges are exclusive: on a screen 1920 wide, x = 1919.5 is inside and x = 1920 is
// outside.
bool OnScreen(engine::Vector2 point)
{
    return point.x >= 0.0f && point.y >= 0.0f && point.x < static_cast<float>(engine::Screen::Width()) &&
           point.y < static_cast<float>(engine::Screen::Height());
}

} // namespace

// The checks run from the object's own state outwards to what surrounds it, and the first that
// fails gives the message. The position is worked out only for an active object.
std::string Pointer::Refusal(engine::SceneObject& object, std::string_view what, bool needsInteractable)
{
    const std::string name(what);
    if (!object.ActiveInHierarchy())
        return name + " is not active";
    // An object without a Selectable passes this check even when interactability is asked for,
    // since it has no such state to test.
    if (const auto* selectable = object.GetComponent<engine::Selectable>();
        needsInteractable && selectable != nullptr && !selectable->IsInteractable())
        return name + " cannot be pressed now (not interactable)";
    const auto target = InterfaceProbe::Aim(object);
    if (!OnScreen(target.point))
        return name + " lies outside the screen at " + Where(target.point);
    if (target.hit == nullptr)
        return "nothing takes a click at the centre of " + name + " " + Where(target.point);
    // A hit on a descendant counts as reaching the object, for example a label or icon lying on
    // top of its button.
    if (target.hit != &object && !target.hit->IsChildOf(object))
        return name + " is covered by " + ScriptText::Quote(InterfaceProbe::PathOf(*target.hit)) + " at " +
               Where(target.point);
    return {};
}

namespace
{

// Callers must have cleared the refusal check first, since nothing here looks at what is hit. The
// point is computed once, so press and release land on the same spot.
void TapCentre(engine::SceneObject& object)
{
    engine::EventSystem* events = engine::EventSystem::Current();
    if (events == nullptr)
        throw ScriptError("no event system takes taps");
    const engine::Vector2 point = InterfaceProbe::Aim(object).point;
    // Down and up at once, as a tap arrives within one frame.
    events->ProcessEvent(engine::InputEvent::Pointer(engine::InputEventType::PointerDown, point));
    events->ProcessEvent(engine::InputEvent::Pointer(engine::InputEventType::PointerUp, point));
}

} // namespace

void Pointer::Slide(engine::SceneObject& object, float value, std::string_view what)
{
    // Tested before the refusal check, so a wrong kind of object fails at once without any frames
    // being waited.
    auto* slider = object.GetComponent<engine::Slider>();
    if (slider == nullptr)
        throw ScriptError(std::string(what) + " is no slider");
    if (const std::string refusal = SettledRefusal(object, what, true); !refusal.empty())
        throw ScriptError(refusal);
    // Both limits are valid targets. Checking here keeps the target point computed below within
    // the track.
    if (value < slider->minValue || value > slider->maxValue)
        throw ScriptError(std::string(what) + " goes from " + engine::FormatInvariant("{0}", slider->minValue) +
                          " to " + engine::FormatInvariant("{0}", slider->maxValue));
    engine::RectTransform* handle = slider->handleRect.Get();
    // The handle's parent is the area the handle travels in and may be smaller than the slider
    // itself. Without a handle or a parent, the slider's own rectangle serves.
    const engine::SceneObject& track =
        handle != nullptr && handle->Owner().Parent() != nullptr ? *handle->Owner().Parent() : object;
    const engine::Rect area = engine::RectGeometry::ScreenRect(track);
    const float fraction = (value - slider->minValue) / (slider->maxValue - slider->minValue);
    const bool vertical = slider->direction == engine::SliderDirection::BottomToTop ||
                          slider->direction == engine::SliderDirection::TopToBottom;
    const bool reversed = slider->direction == engine::SliderDirection::RightToLeft ||
                          slider->direction == engine::SliderDirection::TopToBottom;
    // On a slider from 0 to 10, the value 2.5 gives the fraction 0.25. With a track starting at x
    // = 100 and 200 wide, left to right aims at x = 150, and right to left uses 0.75 and aims at x
    // = 250.
    const float along = reversed ? 1.0f - fraction : fraction;
    engine::Vector2 to = area.Center();
    if (vertical)
        to.y = area.YMin() + along * area.height;
    else
        to.x = area.XMin() + along * area.width;
    // Without a handle the drag starts at its own end point, so the moves cover no distance and
    // the press alone has to set the value.
    const engine::Vector2 from =
        handle != nullptr ? engine::RectGeometry::ScreenRect(handle->Owner()).Center() : to;
    engine::EventSystem* events = engine::EventSystem::Current();
    if (events == nullptr)
        throw ScriptError("no event system takes taps");
    using engine::InputEvent;
    using engine::InputEventType;
    events->ProcessEvent(InputEvent::Pointer(InputEventType::PointerDown, from));
    // A stop halfway gives the slider movement before the end point; from x = 100 to x = 300 it
    // lies at x = 200.
    events->ProcessEvent(InputEvent::Pointer(InputEventType::PointerMove, (from + to) * 0.5f));
    events->ProcessEvent(InputEvent::Pointer(InputEventType::PointerMove, to));
    events->ProcessEvent(InputEvent::Pointer(InputEventType::PointerUp, to));
    // One pixel of the track is as near as a finger comes.
    const float span = vertical ? area.height : area.width;
    // A whole-number slider may settle half a step away, so asking for 2.4 accepts 2. A range of
    // 10 over 200 pixels allows 0.05. The lower bound of 1 keeps a track without extent from
    // dividing by zero.
    const float tolerance = slider->wholeNumbers ? 0.5f : (slider->maxValue - slider->minValue) / std::max(span, 1.0f);
    if (std::fabs(slider->Value() - value) > tolerance)
        throw ScriptError(std::string(what) + " came to " + engine::FormatInvariant("{0}", slider->Value()) +
                          ", not " + engine::FormatInvariant("{0}", value));
}

// Replaces the runner for all later calls; an empty function takes it away again.
void Pointer::SetFrameRunner(FrameRunner runner) { Runner() = std::move(runner); }

bool Pointer::WaitForRest(engine::SceneObject& object, double seconds)
{
    if (!Runner())
        return true;
    const engine::Ref<engine::SceneObject> live(&object);
    // Lives outside the lambda so that each frame can be compared with the one before. It starts
    // empty, so the first look never counts as rest and at least two are needed.
    std::optional<engine::Rect> last;
    return Runner()(seconds,
                    [&]
                    {
                        const engine::SceneObject* shown = live.Get();
                        // An object destroyed during the wait ends it with true, so a true result
                        // does not prove that the object still exists.
                        if (shown == nullptr)
                            return true;
                        const engine::Rect now = engine::RectGeometry::ScreenRect(*shown);
                        // The comparison is exact, so even a movement of a fraction of a pixel
                        // restarts the wait.
                        const bool rested = last.has_value() && last->XMin() == now.XMin() &&
                                            last->YMin() == now.YMin() && last->width == now.width &&
                                            last->height == now.height;
                        last = now;
                        return rested;
                    });
}

bool Pointer::RunFramesUntil(double seconds, const std::function<bool()>& done)
{
    // Looking first means no frame is run when the condition already holds. The condition may be
    // called many times, so it has to bear repetition.
    if (done())
        return true;
    return Runner() ? Runner()(seconds, done) : false;
}

void Pointer::Press(engine::SceneObject& object, std::string_view what)
{
    // Passing true makes a disabled control a refusal; Tap passes false and differs in nothing
    // else.
    if (const std::string refusal = SettledRefusal(object, what, true); !refusal.empty())
        throw ScriptError(refusal);
    TapCentre(object);
}

void Pointer::Tap(engine::SceneObject& object, std::string_view what)
{
    if (const std::string refusal = SettledRefusal(object, what, false); !refusal.empty())
        throw ScriptError(refusal);
    TapCentre(object);
}

} // namespace app::automation
