/*
 * Draws one message at a time: `Show` switches the popup on, `FillLabels` sets its texts,
 * `CreateButton` copies the template and `Hide` destroys the copies. `_buttons` tracks the copies
 * between `Show` and `Hide`. `MenuPopupData` drives these calls and runs its button delay as a
 * routine on this component, so `StopAllRoutines` here ends that wait.
 */
#include "app/overlays/MenuPopupUI.h"

#include "app/widgets/input/UiBindings.h"
#include "engine/routine/Waits.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"

#include <stdexcept>

namespace app
{

void MenuPopupUI::RemapReferences(const engine::CloneMap& map)
{
    _buttonPrefab = map.Remap(_buttonPrefab);
    HeaderLabel = map.Remap(HeaderLabel);
    ContentLabel = map.Remap(ContentLabel);
    Grid = map.Remap(Grid);
    // The listed buttons belong to the original; if kept, they would be destroyed by this copy's
    // `Hide`.
    _buttons.clear();
}

void MenuPopupUI::Show()
{
    _buttons.clear();
    Owner().SetActive(true);
}

void MenuPopupUI::FillLabels(std::string_view header, std::string_view content)
{
    if (auto* label = HeaderLabel.Get())
        SetText(*label, header);
    if (auto* label = ContentLabel.Get())
        SetText(*label, content);
}

void MenuPopupUI::Hide()
{
    // Can run inside a click on one of these buttons, since the OK button's action calls
    // `HidePopup`.
    for (auto it = _buttons.rbegin(); it != _buttons.rend(); ++it)
    {
        if (auto* button = it->Get())
        {
            RemoveAllClickListeners(*button);
            engine::Destroy(button);
        }
    }
    _buttons.clear();
    Owner().SetActive(false);
}

void MenuPopupUI::CreateButtons(const std::vector<MenuPopupData::MenuPopupButton>& buttons,
                                const Delegate<>& hidePopupHandler)
{
    (void)hidePopupHandler; // custom handlers close the popup themselves
    for (const auto& button : buttons)
        CreateButton(button.ButtonHeader, button.ButtonHandler);
}

engine::SceneObject* MenuPopupUI::CreateButton(std::string_view header, const Delegate<>& action)
{
    auto* prefab = _buttonPrefab.Get();
    if (prefab == nullptr)
        throw std::runtime_error("MenuPopUI::CreateButton button template missing");
    // Falls back to the popup object itself when `Grid` is empty.
    auto* copy = engine::Instantiate(*prefab, Grid.Get() != nullptr ? Grid.Get() : &Owner());
    auto* label = copy->FindChild("Text");
    if (label == nullptr || !HasText(*label))
    {
        // The half-built copy goes before the throw, or it would stay under the grid.
        engine::Destroy(copy);
        throw std::runtime_error("MenuPopUI::CreateButton label not found");
    }
    SetText(*label, header);
    if (!HasButton(*copy))
    {
        engine::Destroy(copy);
        throw std::runtime_error("MenuPopUI::CreateButton eventListener not found");
    }
    if (action)
        AddClickListener(*copy, action);
    // Switched on last, with label and listener in place; the template is kept inactive, so its
    // copies need this.
    copy->SetActive(true);
    _buttons.emplace_back(copy);
    return copy;
}

void MenuPopupUI::RunActionAfterDelay(Delegate<> callback, float delay)
{
    // On an inactive popup the callback is dropped, not postponed.
    if (Owner().ActiveInHierarchy())
        StartRoutine(ActionAfterDelay(std::move(callback), delay));
}

engine::Routine MenuPopupUI::ActionAfterDelay(Delegate<> callback, float delay)
{
    co_await engine::WaitForSeconds(delay);
    if (callback)
        callback();
}

} // namespace app
