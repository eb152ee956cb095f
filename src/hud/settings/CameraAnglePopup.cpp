/*
 * Extends the dropdown's open list with a camera offset button. The two flags are stored while the
 * list is closed and applied when CreateDropdownList() builds one, so a later change shows at the
 * next opening. A click closes the list and then calls the callback.
 */
#include "hud/settings/CameraAnglePopup.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

#include <string_view>

namespace hud
{

namespace
{

// Searches depth first and returns the first match; the root's own name is not tested.
engine::SceneObject* FindDescendant(engine::SceneObject& root, std::string_view name)
{
    for (engine::SceneObject* child : root.Children())
    {
        if (child->Name() == name)
            return child;
        if (engine::SceneObject* found = FindDescendant(*child, name))
            return found;
    }
    return nullptr;
}

} // namespace

engine::SceneObject* CameraAnglePopup::CreateDropdownList(engine::SceneObject& templateObject)
{
    engine::SceneObject* list = EscapableDropdown::CreateDropdownList(templateObject);
    if (list == nullptr)
        return nullptr;
    engine::SceneObject* buttonObject = FindDescendant(*list, "CameraOffsetButton");
    engine::Button* button = buttonObject != nullptr ? buttonObject->GetComponent<engine::Button>() : nullptr;
    // This is assigned even when null, so no button of an earlier list stays referenced.
    _adjustOffsetButton = button;
    if (button != nullptr)
    {
        button->onClick.AddListener([this] { OnAdjustOffsetButtonClick(); });
        button->SetInteractable(_isButtonActive);
        // The search starts at the button because the list's option rows may hold check marks too.
        engine::SceneObject* checkmark = FindDescendant(*buttonObject, "Item Checkmark");
        _adjustOffsetCheckmark = checkmark;
        if (checkmark != nullptr)
            checkmark->SetActive(_isCheckmarkActive);
    }
    return list;
}

void CameraAnglePopup::OnAdjustOffsetButtonClick()
{
    Hide();
    if (OnAdjustOffsetButton)
        OnAdjustOffsetButton();
}

void CameraAnglePopup::RemapReferences(const engine::CloneMap& map)
{
    EscapableDropdown::RemapReferences(map);
    _adjustOffsetButton = map.Remap(_adjustOffsetButton);
    _adjustOffsetCheckmark = map.Remap(_adjustOffsetCheckmark);
}

} // namespace hud
