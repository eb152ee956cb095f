#pragma once

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Component.h"

namespace engine
{
class CanvasGroup;
class Image;
} // namespace engine

namespace simulation
{

/// The invalid-shot banner: fades in over 0.2 s, stays 5 s, fades out over 0.2 s, and swallows
/// touches through a full-screen mask while it shows.
class InvalidShotView : public engine::Component
{
  public:
    static constexpr float _fadeDuration = 0.2f;
    static constexpr float _showDuration = 5.0f;

    /// Set in the scene; either may be absent. Not owned.
    engine::CanvasGroup* _canvasGroup = nullptr;
    engine::Image* _backgroundMask = nullptr;

    void Show();
    /// Stops a running show (without completing it), lets touches through and hides the banner.
    void Hide();
    [[nodiscard]] bool IsShowing() const { return _sequence.IsRunning(); }

  protected:
    void Awake() override { Hide(); }

  private:
    engine::Routine Sequence();
    void SetAlpha(float alpha);

    engine::RoutineHandle _sequence;
};

} // namespace simulation
