#pragma once

#include "engine/ui/Dropdown.h"

namespace app
{

/// The toolkit's dropdown whose open list registers with the screen controller, so the back key
/// closes it first. Closing the list and selecting the control return it to its normal look at once.
class EscapableDropdown : public engine::Cloneable<EscapableDropdown, engine::Dropdown>
{
    /// Selecting the control shows its normal look at once, not the selected tint.
    void OnSelect() override;

  protected:
    engine::SceneObject* CreateDropdownList(engine::SceneObject& templateObject) override;
    void DestroyDropdownList(engine::SceneObject& list) override;
};

} // namespace app
