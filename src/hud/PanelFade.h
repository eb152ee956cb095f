#pragma once

#include "engine/core/Object.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine
{
class CanvasGroup;
class SceneObject;
} // namespace engine

namespace simulation
{
class GameModel;
}

namespace hud
{

class GameUIHolder;

/// Fades the in-game numeric panels out when a shot is taken and in when it has been watched.
/// The end of a fade-in starts the count-up of the shot's values. A running fade cannot be
/// interrupted: requests made meanwhile are refused, and callers polling every frame get through
/// once it has ended.
class PanelFade : public engine::Cloneable<PanelFade>
{
  public:
    static constexpr float kAlphaEpsilon = 0.0001f;

    float fadeTime = 0.1f;
    std::vector<engine::Ref<engine::CanvasGroup>> _canvasGroup;
    engine::Ref<engine::SceneObject> _heatmap;

    void Init(GameUIHolder* gameUiHolder, simulation::GameModel* gameModel);
    void FadeIn();
    void FadeOut();
    /// Shown once the last fade-in ended (or before any fade).
    [[nodiscard]] bool IsShown() const { return _currentAlpha >= 1.0f - kAlphaEpsilon && !_inProgress; }
    [[nodiscard]] bool InProgress() const { return _inProgress; }
    [[nodiscard]] float CurrentAlpha() const { return _currentAlpha; }
    [[nodiscard]] int FadeInsCompleted() const { return _fadeInsCompleted; }
    [[nodiscard]] GameUIHolder* Holder() const { return _gameUiHolder; }

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void OnDisable() override;

  private:
    void StartFade(float target);
    engine::Routine Fade(float target);
    void ApplyAlpha();
    /// Views that follow a running fade: shown while fading in, hidden while fading out.
    void ShowFadedViews(bool fadingIn);

    GameUIHolder* _gameUiHolder = nullptr;
    simulation::GameModel* _gameModel = nullptr;
    bool _inProgress = false;
    bool _isFadeIn = false;
    float _currentAlpha = 1.0f;
    int _fadeInsCompleted = 0;
    engine::RoutineHandle _fade;
};

} // namespace hud
