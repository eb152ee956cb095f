/*
 * Wraps the creation and destruction of the dropdown's list so that the screen controller knows
 * which dropdown is open, then leaves the work to the base class. Without a controller the
 * dropdown still opens and closes.
 */
#include "app/screens/EscapableDropdown.h"

#include "app/screens/ScreenController.h"

namespace app
{

engine::SceneObject* EscapableDropdown::CreateDropdownList(engine::SceneObject& templateObject)
{
    if (auto* controller = ScreenController::Instance())
        controller->SetActiveDropdown(this);
    return engine::Dropdown::CreateDropdownList(templateObject);
}

void EscapableDropdown::DestroyDropdownList(engine::SceneObject& list)
{
    if (auto* controller = ScreenController::Instance())
        controller->RemoveActiveDropdown();
    DoStateTransition(SelectionState::Normal, true);
    engine::Dropdown::DestroyDropdownList(list);
}

void EscapableDropdown::OnSelect()
{
    engine::Dropdown::OnSelect();
    DoStateTransition(SelectionState::Normal, true);
}

} // namespace app
