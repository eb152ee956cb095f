#pragma once

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Component.h"

namespace engine
{
class Image;
class RectTransform;
} // namespace engine

namespace hud
{

/// A small arrow beside a value that marks its sign: left (or down) for negative values, right
/// (or up) for positive ones, hidden for zero and inside a centre zone.
class ArrowAnimation : public engine::Cloneable<ArrowAnimation>
{
  public:
    engine::Ref<engine::Image> _arrow;
    engine::Ref<engine::RectTransform> _arrowTransform;
    bool _invertArrow = false;
    bool _keepArrowLeft = false;
    bool _upDown = false;
    float _leftXPos = -15.0f;
    float _rightXPos = 15.0f;

    [[nodiscard]] engine::Image* Arrow() const { return _arrow.Get(); }

    /// Places the arrow for the value and fades it in.
    void AnimateArrow(float value, engine::Color arrowColor, float centerVal, bool canCenter);
    /// Places the arrow for the value at once.
    void SetArrowData(float value, engine::Color arrowColor, float centerVal, bool canCenter);
    void ResetArrow() { SetArrowAlpha(0.0f); }
    void SetArrowAlpha(float alpha);
    [[nodiscard]] float ArrowAlpha() const;

    void RemapReferences(const engine::CloneMap& map) override;

  private:
    /// Whether the arrow shows at all.
    bool Place(float value, engine::Color arrowColor, float centerVal, bool canCenter);
    engine::Routine FadeIn();

    engine::Color _color = engine::Color::White();
    engine::RoutineHandle _fade;
};

} // namespace hud
