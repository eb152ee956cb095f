#pragma once

#include "app/screens/UIScreen.h"
#include "engine/core/Object.h"

#include <functional>

namespace engine
{
class Button;
}

namespace app
{
class ShowHideSlideAnimationController;
}

namespace hud
{

/// The range's slide-in pause menu: its buttons open the settings, the shot history, the static
/// numeric panel and the club data screen, and its exit button asks the game to end. The history,
/// settings and exit buttons rest while a ball flies.
class PauseMenu : public engine::Cloneable<PauseMenu, app::UIScreen>
{
  public:
    static constexpr float kSlideSeconds = 0.5f;

    /// Raised by the exit button.
    std::function<void()> OnGameExitRequestedCallback;

    engine::Ref<engine::Button> _historyButton;
    engine::Ref<engine::Button> _settingsButton;
    engine::Ref<engine::Button> _numericButton;
    engine::Ref<engine::Button> _shotOptimizerButton;
    engine::Ref<engine::Button> _exitButton;
    engine::Ref<app::ShowHideSlideAnimationController> _showHideSlideAnimationController;
    /// Where the device battery panel is placed.
    engine::Ref<engine::SceneObject> batteryUiRoot;

    void Show() override;
    void Hide() override;
    void SetSettingsButtonListener(std::function<void()> action);
    void SetHistoryButtonListener(std::function<void()> action);
    void SetNumericButtonListener(std::function<void()> action);
    void SetShotOptimizerButtonListener(std::function<void()> action);
    void BlockButtonsDuringShot(bool block);
    [[nodiscard]] bool AreButtonsBlocked() const { return _blocked; }
    void RequestExitGame();
    /// Slides out and asks to exit once the blur is gone.
    void TryToExit();
    /// What a tap on the exit button does.
    void ExitButtonClick() { RequestExitGame(); }

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void Start() override;

  private:
    bool _blocked = false;
    bool _started = false;
};

/// The range HUD's component that carries the pause button.
class HUDView : public engine::Cloneable<HUDView, app::UIScreen>
{
  public:
    engine::Ref<engine::Button> _pauseButton;
    void SetPauseButtonListener(std::function<void()> callback);
    void RemapReferences(const engine::CloneMap& map) override;
};

} // namespace hud
