/*
 * Slides the pause menu in and out and passes its button taps to callbacks supplied from outside.
 * Start finds the slide controller and wires the exit button, and Show and Hide animate only after
 * that. An exit tap raises the exit callback at once, while TryToExit slides the menu out first
 * and raises it when the blur has finished.
 */
#include "hud/PauseMenu.h"

#include "app/screens/BlurManager.h"
#include "app/screens/ShowHideSlideAnimationController.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"

namespace hud
{

namespace
{

void AddListener(const engine::Ref<engine::Button>& button, std::function<void()> action)
{
    // A missing button or an empty action is skipped, since calling an empty std::function throws.
    if (engine::Button* live = button.Get(); live != nullptr && action)
        live->onClick.AddListener(std::move(action));
}

} // namespace

void PauseMenu::RemapReferences(const engine::CloneMap& map)
{
    app::UIScreen::RemapReferences(map);
    _historyButton = map.Remap(_historyButton);
    _settingsButton = map.Remap(_settingsButton);
    _numericButton = map.Remap(_numericButton);
    _shotOptimizerButton = map.Remap(_shotOptimizerButton);
    _exitButton = map.Remap(_exitButton);
    _showHideSlideAnimationController = map.Remap(_showHideSlideAnimationController);
    batteryUiRoot = map.Remap(batteryUiRoot);
    // The flag may be copied from a menu that has already started; clearing it keeps the clone
    // from sliding before its own Start.
    _started = false;
}

void PauseMenu::Start()
{
    if (_showHideSlideAnimationController.Get() == nullptr)
        _showHideSlideAnimationController = Owner().GetComponent<app::ShowHideSlideAnimationController>();
    // The lambda reads OnGameExitRequestedCallback at tap time, so the callback may be assigned
    // after Start.
    AddListener(_exitButton, [this] { RequestExitGame(); });
    _started = true;
}

void PauseMenu::Show()
{
    app::UIScreen::Show();
    // Before Start the controller may not have been looked up yet, so the menu appears without
    // sliding.
    if (!_started)
        return;
    if (auto* slide = _showHideSlideAnimationController.Get())
        slide->SlideFromRightShow(true, kSlideSeconds);
}

void PauseMenu::Hide()
{
    if (_started)
    {
        if (auto* slide = _showHideSlideAnimationController.Get())
            slide->SlideFromRightShow(false, kSlideSeconds);
    }
    app::UIScreen::Hide();
}

void PauseMenu::SetSettingsButtonListener(std::function<void()> action)
{
    AddListener(_settingsButton, std::move(action));
}

void PauseMenu::SetHistoryButtonListener(std::function<void()> action)
{
    AddListener(_historyButton, std::move(action));
}

void PauseMenu::SetNumericButtonListener(std::function<void()> action)
{
    AddListener(_numericButton, std::move(action));
}

void PauseMenu::SetShotOptimizerButtonListener(std::function<void()> action)
{
    AddListener(_shotOptimizerButton, std::move(action));
}

void PauseMenu::BlockButtonsDuringShot(bool block)
{
    _blocked = block;
    // The numeric and shot optimizer buttons keep their state; a missing button is skipped.
    for (engine::Button* button : {_historyButton.Get(), _settingsButton.Get(), _exitButton.Get()})
        if (button != nullptr)
            button->SetInteractable(!block);
}

void PauseMenu::RequestExitGame()
{
    if (OnGameExitRequestedCallback)
        OnGameExitRequestedCallback();
}

void PauseMenu::TryToExit()
{
    if (auto* slide = _showHideSlideAnimationController.Get())
        slide->SlideFromRightShow(false, kSlideSeconds);
    // The blur ends later, when the menu may be gone, so the action holds a Ref and checks it
    // instead of capturing this.
    app::BlurManager::AddActionOnFinishBlur(
        [self = engine::Ref<PauseMenu>(this)]
        {
            if (PauseMenu* live = self.Get())
                live->RequestExitGame();
        });
}

void HUDView::RemapReferences(const engine::CloneMap& map)
{
    app::UIScreen::RemapReferences(map);
    _pauseButton = map.Remap(_pauseButton);
}

void HUDView::SetPauseButtonListener(std::function<void()> callback) { AddListener(_pauseButton, std::move(callback)); }

} // namespace hud
