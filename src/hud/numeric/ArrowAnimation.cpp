/*
 * Chooses side, direction and visibility of an arrow from the sign of a value. Place does the
 * shared work: it hides the arrow, positions it and reports whether it should be seen.
 * SetArrowData then shows it at once, while AnimateArrow fades it in with a routine. Visibility is
 * nothing but the alpha of the image colour.
 */
#include "hud/numeric/ArrowAnimation.h"

#include "engine/core/Time.h"
#include "engine/routine/Waits.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"

#include <cmath>

namespace hud
{

void ArrowAnimation::RemapReferences(const engine::CloneMap& map)
{
    _arrow = map.Remap(_arrow);
    _arrowTransform = map.Remap(_arrowTransform);
}

void ArrowAnimation::SetArrowAlpha(float alpha)
{
    if (engine::Image* arrow = _arrow.Get())
        arrow->color = _color.WithAlpha(alpha);
}

float ArrowAnimation::ArrowAlpha() const
{
    const engine::Image* arrow = _arrow.Get();
    return arrow != nullptr ? arrow->color.a : 0.0f;
}

bool ArrowAnimation::Place(float value, engine::Color arrowColor, float centerVal, bool canCenter)
{
    // Stored before the alpha is set, because SetArrowAlpha builds the image colour from this
    // field.
    _color = arrowColor;
    // A fade left from the previous value would raise the alpha again after it is cleared here.
    StopRoutine(_fade);
    SetArrowAlpha(0.0f);
    // Inversion swaps the two sides: with it, a value of -3 counts as positive. Zero belongs to
    // neither side, so the arrow stays hidden and unmoved.
    const bool negativeSide = (value < 0.0f && !_invertArrow) || (value > 0.0f && _invertArrow);
    const bool positiveSide = (value > 0.0f && !_invertArrow) || (value < 0.0f && _invertArrow);
    if (!negativeSide && !positiveSide)
        return false;
    engine::RectTransform* rect = _arrowTransform.Get();
    if (rect != nullptr)
    {
        const auto anchor = [rect](engine::Vector2 at, float x)
        {
            // Both anchors get the same point, which ties the arrow to one spot of its parent;
            // just x is replaced and the layout's y offset is kept.
            rect->anchorMin = at;
            rect->anchorMax = at;
            rect->anchoredPosition = {x, rect->anchoredPosition.y};
        };
        if (negativeSide)
        {
            anchor({0.0f, 0.5f}, _leftXPos);
            if (_upDown)
                rect->Owner().GetTransform().SetLocalScale({1.0f, -1.0f, 1.0f});
            else
                rect->Owner().GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
        }
        else
        {
            if (_upDown)
            {
                anchor({0.0f, 0.5f}, _leftXPos);
                rect->Owner().GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
            }
            else
            {
                anchor({1.0f, 0.5f}, _rightXPos);
                rect->Owner().GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 180.0f});
            }
            // Overrides the placement chosen above: the arrow stays at the parent's left edge, but
            // with the right-hand offset, and is still turned by 180 degrees.
            if (_keepArrowLeft)
            {
                anchor({0.0f, 0.5f}, _rightXPos);
                rect->Owner().GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 180.0f});
            }
        }
    }
    // Inside the centre zone the value reads as centred and needs no sign.
    const float zone = std::fabs(centerVal);
    // The limits themselves lie outside the zone: with a centre value of 2, 1.5 hides the arrow
    // and 2 shows it. The arrow has been placed in either case.
    return !(canCenter && -zone < value && value < zone);
}

void ArrowAnimation::SetArrowData(float value, engine::Color arrowColor, float centerVal, bool canCenter)
{
    if (Place(value, arrowColor, centerVal, canCenter))
        SetArrowAlpha(1.0f);
}

void ArrowAnimation::AnimateArrow(float value, engine::Color arrowColor, float centerVal, bool canCenter)
{
    if (!Place(value, arrowColor, centerVal, canCenter))
        return;
    // An inactive component cannot run the fade, so the arrow appears at full alpha directly.
    if (IsActiveAndEnabled())
        _fade = StartRoutine(FadeIn());
    else
        SetArrowAlpha(1.0f);
}

engine::Routine ArrowAnimation::FadeIn()
{
    while (ArrowAlpha() < 1.0f)
    {
        // The alpha grows by 0.75 per second, so a full fade takes about 1.3 seconds.
        const float next = ArrowAlpha() + 0.75f * engine::Time::SmoothDeltaTime();
        SetArrowAlpha(next >= 1.0f ? 1.0f : next);
        if (next >= 1.0f)
            break;
        co_await engine::WaitForNextFrame();
    }
}

} // namespace hud
