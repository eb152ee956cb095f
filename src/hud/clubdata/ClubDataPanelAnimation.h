#pragma once

#include "engine/core/Object.h"
#include "engine/math/FloatCurve.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Component.h"

namespace engine
{
class CanvasGroup;
} // namespace engine

namespace hud
{

/// Moves its panel vertically and fades it, both by curves of time in seconds; started, stopped
/// and reset by scene events.
class ClubDataPanelAnimation : public engine::Cloneable<ClubDataPanelAnimation>
{
  public:
    engine::FloatCurve _moveCurve;
    engine::FloatCurve _alphaCurve;
    engine::Ref<engine::CanvasGroup> _canvasGroup;

    /// Waits `delay` seconds, then plays both curves to the last key of the move curve.
    void StartAnimation(float delay);
    /// Stops a running animation and shows the start state.
    void StopAnimation();
    void ResetToDefaultState() { AnimateFrame(0.0f); }
    /// The panel at `time`: local height from the move curve, opacity from the alpha curve.
    void AnimateFrame(float time);
    [[nodiscard]] bool IsAnimating() const { return _animation.IsRunning(); }

    void RemapReferences(const engine::CloneMap& map) override;

  private:
    engine::Routine Animate(float delay);

    engine::RoutineHandle _animation;
};

} // namespace hud
