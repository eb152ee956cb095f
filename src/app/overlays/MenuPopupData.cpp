/*
 * Runs the message queue and tells the view what to draw. `Enqueue` starts a message at once when
 * `_shown` is empty; otherwise the message waits until `HidePopup` clears `_shown` and calls
 * `ShowNext`. `Present` fills the view and starts the button delay on it, so without a view a
 * message stays in `_shown` with no delay running.
 */
#include "app/overlays/MenuPopupData.h"

#include "app/localization/LocalizationManager.h"
#include "app/overlays/MenuPopupUI.h"
#include "engine/routine/Waits.h"
#include "engine/scene/SceneObject.h"

#include <utility>

namespace app
{

void MenuPopupData::Show(const std::string& header, const std::string& content, float showButtonsDelay, bool autoHide,
                         Delegate<> onHide)
{
    _OnHide = std::move(onHide);
    MenuPopupParams params;
    params.Header = header;
    params.Content = content;
    params.ShowButtonsDelay = showButtonsDelay;
    params.AutoHide = autoHide;
    params.DefaultOkButton = true;
    Enqueue(std::move(params));
}

void MenuPopupData::Show(MenuPopupParams params) { Enqueue(std::move(params)); }

void MenuPopupData::SetUi(MenuPopupUI* ui)
{
    _ui = ui;
    // Detaching leaves `_shown` and the queue alone, so the next view can take the message up
    // again.
    if (ui == nullptr)
        return;
    if (_shown)
        Present(*ui, *_shown); // a message shown before this view existed, or on the scene before
    else
        ShowNext();
}

void MenuPopupData::Enqueue(MenuPopupParams params)
{
    _popupQueue.push_back(std::move(params));
    if (!_shown)
        ShowNext();
}

void MenuPopupData::ShowNext()
{
    if (_popupQueue.empty())
        return;
    _shown = std::move(_popupQueue.front());
    _popupQueue.pop_front();
    if (auto* ui = _ui.Get())
        Present(*ui, *_shown);
}

void MenuPopupData::Present(MenuPopupUI& ui, const MenuPopupParams& params)
{
    // Ends the wait of an earlier message, whose buttons would otherwise appear on this one.
    ui.StopAllRoutines();
    ui.Show();
    ui.FillLabels(params.Header, params.Content);
    if (ui.Owner().ActiveInHierarchy())
        ui.StartRoutine(ButtonsAfterDelay(params));
}

// Takes the record by value: `_shown` may be reset during the wait, and a reference into it would
// dangle.
engine::Routine MenuPopupData::ButtonsAfterDelay(MenuPopupParams params)
{
    co_await engine::WaitForSeconds(params.ShowButtonsDelay);
    if (params.AutoHide)
    {
        HidePopup();
        co_return;
    }
    // Read after the wait, as the view and the flag may have changed meanwhile.
    auto* ui = _ui.Get();
    if (!IsButtonEnable || ui == nullptr)
        co_return;
    if (params.DefaultOkButton)
    {
        ui->CreateButton(LocalizationManager::GetLocalizedString("Menu_Ok"), [this] { HidePopup(); });
        co_return;
    }
    ui->CreateButtons(params.Buttons, [this] { HidePopup(); });
}

// Works on the record, not the view, so it also answers while the button delay runs.
bool MenuPopupData::PressButton(std::size_t index)
{
    if (!_shown || !IsButtonEnable)
        return false;
    if (_shown->DefaultOkButton)
    {
        if (index != 0)
            return false;
        HidePopup();
        return true;
    }
    if (index >= _shown->Buttons.size())
        return false;
    const Delegate<> handler = _shown->Buttons[index].ButtonHandler; // the handler may close the popup
    if (handler)
        handler();
    return true;
}

void MenuPopupData::HidePopup()
{
    if (auto* ui = _ui.Get())
    {
        ui->StopAllRoutines();
        ui->Hide();
    }
    // Cleared before `ShowNext`, which fills it again when a message waits; the callback below
    // therefore runs with the next message already shown.
    _shown.reset();
    ShowNext();
    IsButtonEnable = true;
    // Not cleared: it runs at every later close until a new `Show` with a callback replaces it.
    if (_OnHide)
        _OnHide();
}

void MenuPopupData::Reset()
{
    if (auto* ui = _ui.Get())
        ui->StopAllRoutines();
    _ui.Reset();
    _popupQueue.clear();
    _shown.reset();
    _OnHide = {};
    IsButtonEnable = true;
}

} // namespace app
