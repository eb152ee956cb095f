/*
 * Runs a panel with three action buttons whose captions and callbacks are supplied anew at each
 * opening. ShowInit swaps the callbacks by means of stored listener ids, then brings the panel to
 * the front and shows it; Hide takes the callbacks off again. The close buttons are connected once
 * and stay connected.
 */
#include "hud/views/GameExitPanelView.h"

#include "app/core/ExtensionsMethods.h"
#include "app/screens/ScreenController.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace hud
{

namespace
{

// Returns the id to keep for the next call, where 0 means that nothing is registered. The old
// listener is removed before the new one is added; an empty action therefore only removes.
engine::SubscriptionId Replace(ButtonWithLocalizedText& target, engine::SubscriptionId previous,
                               std::function<void()> action)
{
    engine::Button* button = target.button.Get();
    if (button == nullptr)
        return 0;
    if (previous != 0)
        button->onClick.RemoveListener(previous);
    return action ? button->onClick.AddListener(std::move(action)) : 0;
}

void SetCaption(ButtonWithLocalizedText& target, const std::string& text)
{
    if (engine::Text* caption = target.caption.Get())
        app::ExtensionsMethods::SetLocalizedText(*caption, text);
}

void ShowButton(ButtonWithLocalizedText& target, bool active)
{
    if (engine::Button* button = target.button.Get())
        button->Owner().SetActive(active);
}

} // namespace

void GameExitPanelView::RemapReferences(const engine::CloneMap& map)
{
    app::UIScreen::RemapReferences(map);
    for (auto* target : {&_newGameButton, &_repeatGameButton, &_exitButton})
    {
        target->button = map.Remap(target->button);
        target->caption = map.Remap(target->caption);
    }
    _closeButton = map.Remap(_closeButton);
    _outsideCloseButton = map.Remap(_outsideCloseButton);
    // The ids belong to listeners on the original's buttons. The copy starts with none, and its
    // first ShowInit connects its own close buttons.
    _newGameListener = _repeatListener = _exitListener = 0;
    _closeWired = false;
}

void GameExitPanelView::ShowInit(const std::string& newGameButtonText, const std::string& repeatGameButtonText,
                                 const std::string& exitButtonText, std::function<void()> newGameAction,
                                 std::function<void()> repeatGameAction, std::function<void()> exitAction)
{
    SetCaption(_newGameButton, newGameButtonText);
    SetCaption(_repeatGameButton, repeatGameButtonText);
    SetCaption(_exitButton, exitButtonText);
    _newGameListener = Replace(_newGameButton, _newGameListener, std::move(newGameAction));
    _repeatListener = Replace(_repeatGameButton, _repeatListener, std::move(repeatGameAction));
    _exitListener = Replace(_exitButton, _exitListener, std::move(exitAction));
    // These listeners keep no id and could not be replaced, so connecting them at each opening
    // would pile them up.
    if (!_closeWired)
    {
        _closeWired = true;
        for (engine::Button* close : {_closeButton.Get(), _outsideCloseButton.Get()})
            if (close != nullptr)
                close->onClick.AddListener([this] { OnCloseButtonClicked(); });
    }
    // Over whatever the game shows now (a results screen stays behind the panel).
    Owner().SetAsLastSibling();
    // The controller shows the panel as a pushed screen; without a controller the base Show is
    // called directly.
    if (auto* controller = app::ScreenController::Instance())
        controller->ShowScreen<GameExitPanelView>(false, app::ShowScreenMode::Push);
    else
        app::UIScreen::Show();
}

void GameExitPanelView::SetButtonsState(bool isNewGameActive, bool isRepeatGameActive, bool isExitGameActive)
{
    ShowButton(_newGameButton, isNewGameActive);
    ShowButton(_repeatGameButton, isRepeatGameActive);
    ShowButton(_exitButton, isExitGameActive);
}

void GameExitPanelView::ClearActions()
{
    // A null action makes Replace drop the listener and return 0, so clearing twice does no harm.
    _newGameListener = Replace(_newGameButton, _newGameListener, nullptr);
    _repeatListener = Replace(_repeatGameButton, _repeatListener, nullptr);
    _exitListener = Replace(_exitButton, _exitListener, nullptr);
}

// Only deactivates the object and does not pass through Hide, so the three actions stay registered
// until the next ShowInit replaces them or Hide clears them.
void GameExitPanelView::OnCloseButtonClicked() { Owner().SetActive(false); }

void GameExitPanelView::Hide()
{
    app::UIScreen::Hide();
    // Takes the callbacks off the buttons, so they do not stay registered after the panel is
    // hidden.
    ClearActions();
}

} // namespace hud
