#pragma once

#include "engine/scene/Component.h"

namespace hud
{

/// The needle of a circular dial. Angles are z rotations in degrees; the value range of the dial
/// always runs from the smaller to the larger value.
class UI_NeedleAnimator : public engine::Cloneable<UI_NeedleAnimator>
{
  public:
    enum class NEEDLE_DIRECTION
    {
        EULER_POSITIVE = 0,
        EULER_NEGATIVE = 1,
        BI_DIRECTIONAL = 2,
    };

    float startPositionEuler = 0.0f;
    float endPositionEuler = 0.0f;
    float deltaAnglesEuler = 0.0f;
    float midPositionEuler = 0.0f;
    NEEDLE_DIRECTION needleDirection = NEEDLE_DIRECTION::EULER_POSITIVE;
    float dialValueAtStart = 0.0f;
    float dialValueAtEnd = 0.0f;
    float dialValueDelta = 0.0f;
    float needlePositionEuler = 0.0f;

    [[nodiscard]] float startValue() const { return dialValueAtStart; }
    [[nodiscard]] float endValue() const { return dialValueAtEnd; }

    void SetBaseValues();
    void SetUpDialValues(float minValue, float maxValue);
    void SetUpNeedlePositions(float startAngleEuler, float endAngleEuler, NEEDLE_DIRECTION direction);
    void UpdateNeedle(float currentValue);
    void Reset();

  protected:
    void Awake() override { SetBaseValues(); }

  private:
    void Apply(float angle);
};

} // namespace hud
