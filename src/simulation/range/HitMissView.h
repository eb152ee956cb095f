#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine
{
class Animator;
class CanvasGroup;
} // namespace engine

namespace simulation
{

/// The hit and miss banner over the range. Each `ShowHit` or `ShowMiss` starts its own 5-second
/// timer that hides the banner, so a second call within 5 s is hidden when the first one's ends.
class HitMissView : public engine::Component
{
  public:
    static constexpr float kShowSeconds = 5.0f;

    /// Set in the scene; either may be absent. Not owned.
    engine::Animator* _animator = nullptr;
    engine::CanvasGroup* _cGroup = nullptr;

    void ShowHit() { Show("Hit"); }
    void ShowMiss() { Show("Miss"); }
    void HideAll();

  private:
    void Show(const char* state);
    engine::Routine HideLater();
};

} // namespace simulation
