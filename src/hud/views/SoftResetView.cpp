/*
 * Asks a yes-or-no question on a pushed screen and passes the answer to a callback.
 * `Initialization` stores the callback and has the screen controller show the view; the buttons,
 * wired once by `Wire`, then call it with true or false. `Show` and `Hide` switch the container
 * together with the base screen.
 */
#include "hud/views/SoftResetView.h"

#include "app/screens/ScreenController.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"

namespace hud
{

void SoftResetView::RemapReferences(const engine::CloneMap& map)
{
    app::UIScreen::RemapReferences(map);
    _closeButton = map.Remap(_closeButton);
    _outsideCloseButton = map.Remap(_outsideCloseButton);
    _noButton = map.Remap(_noButton);
    _yesButton = map.Remap(_yesButton);
    _container = map.Remap(_container);
    _resetUnitPopup = map.Remap(_resetUnitPopup);
    // A copy wires its own buttons when it wakes.
    _wired = false;
}

void SoftResetView::Awake() { Wire(); }

void SoftResetView::Wire()
{
    // Once per view: a second wiring would answer twice per click.
    if (_wired)
        return;
    _wired = true;
    if (auto* container = _container.Get())
        container->SetActive(false);
    if (auto* notice = _resetUnitPopup.Get())
        notice->SetActive(false);
    // The listeners read `_onAnswer` at the click, so a later `Initialization` replaces the
    // callback without new wiring.
    for (const auto& button : {_closeButton, _outsideCloseButton, _noButton})
    {
        if (auto* live = button.Get())
            live->onClick.AddListener(
                [this]
                {
                    if (_onAnswer)
                        _onAnswer(false);
                });
    }
    if (auto* yes = _yesButton.Get())
        yes->onClick.AddListener([this] { DoAnswer(true); });
}

void SoftResetView::Initialization(std::function<void(bool)> onAnswer)
{
    // A view built after its scene woke (or whose buttons were set late) wires here.
    Wire();
    // Stored before the screen opens, so the first click already finds it. Without a controller
    // nothing is shown.
    _onAnswer = std::move(onAnswer);
    if (auto* controller = app::ScreenController::Instance())
        controller->ShowScreen<SoftResetView>(false, app::ShowScreenMode::Push, {}, false);
}

void SoftResetView::DoAnswer(bool value)
{
    if (_onAnswer)
        _onAnswer(value);
    // The notice appears after the callback has returned, and for yes alone; the other buttons
    // bypass this method.
    if (value)
    {
        if (auto* notice = _resetUnitPopup.Get())
            notice->SetActive(true);
    }
}

void SoftResetView::Show()
{
    app::UIScreen::Show();
    if (auto* container = _container.Get())
        container->SetActive(true);
}

void SoftResetView::Hide()
{
    if (auto* container = _container.Get())
        container->SetActive(false);
    app::UIScreen::Hide();
}

} // namespace hud
