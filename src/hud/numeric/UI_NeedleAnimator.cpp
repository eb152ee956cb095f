/*
 * Maps a dial value to a z rotation and turns the needle's transform to it. The set-up calls store
 * the angle sweep and the value range, and UpdateNeedle() combines them, so both must be set
 * before the first update. Every rotation goes through Apply(), which also records the angle.
 */
#include "hud/numeric/UI_NeedleAnimator.h"

#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace hud
{

void UI_NeedleAnimator::SetBaseValues()
{
    deltaAnglesEuler = endPositionEuler - startPositionEuler;
    // Equal end angles mean a full circle.
    if (startPositionEuler == endPositionEuler)
        deltaAnglesEuler = 360.0f;
    // This records the rest angle without turning the transform; Reset() or UpdateNeedle() does
    // that.
    needlePositionEuler = startPositionEuler;
    if (needleDirection == NEEDLE_DIRECTION::BI_DIRECTIONAL)
        midPositionEuler = startPositionEuler + deltaAnglesEuler / 2.0f;
    else if (needleDirection == NEEDLE_DIRECTION::EULER_NEGATIVE)
        deltaAnglesEuler = -deltaAnglesEuler;
}

// Swapped arguments are put in order, so the range is not negative.
void UI_NeedleAnimator::SetUpDialValues(float minValue, float maxValue)
{
    dialValueAtStart = std::min(minValue, maxValue);
    dialValueAtEnd = std::max(minValue, maxValue);
    dialValueDelta = dialValueAtEnd - dialValueAtStart;
}

void UI_NeedleAnimator::SetUpNeedlePositions(float startAngleEuler, float endAngleEuler, NEEDLE_DIRECTION direction)
{
    startPositionEuler = startAngleEuler;
    endPositionEuler = endAngleEuler;
    needleDirection = direction;
    SetBaseValues();
}

void UI_NeedleAnimator::UpdateNeedle(float currentValue)
{
    float angle = 0.0f;
    if (needleDirection == NEEDLE_DIRECTION::BI_DIRECTIONAL)
    {
        // A two-sided dial turns one degree per unit away from its rest angle.
        const float half = deltaAnglesEuler / 2.0f;
        angle = half != 0.0f ? midPositionEuler - half * (currentValue / half) : midPositionEuler - currentValue;
    }
    else
    {
        // The ratio is not clamped: with a range of 0 to 200 and a sweep of 180 from 0, 50 gives
        // 45 degrees and 250 gives 225. An empty range rests at the start angle.
        const float ratio = dialValueDelta != 0.0f ? (currentValue - dialValueAtStart) / dialValueDelta : 0.0f;
        angle = startPositionEuler + ratio * deltaAnglesEuler;
    }
    Apply(angle);
}

void UI_NeedleAnimator::Reset()
{
    Apply(needleDirection == NEEDLE_DIRECTION::BI_DIRECTIONAL ? midPositionEuler : startPositionEuler);
}

void UI_NeedleAnimator::Apply(float angle)
{
    needlePositionEuler = angle;
    GetTransform().SetLocalEulerAngles({0.0f, 0.0f, angle});
}

} // namespace hud
