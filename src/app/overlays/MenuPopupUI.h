#pragma once

#include "app/core/Delegate.h"
#include "app/overlays/MenuPopupData.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace app
{

/// The view of the message popup (the component of "Prefabs/MenuPopup"): a header, a content text
/// and a grid of buttons copied from a button template with a "Text" child.
class MenuPopupUI : public engine::Cloneable<MenuPopupUI>
{
  public:
    engine::Ref<engine::SceneObject> _buttonPrefab;
    engine::Ref<engine::SceneObject> HeaderLabel;
    engine::Ref<engine::SceneObject> ContentLabel;
    engine::Ref<engine::SceneObject> Grid;

    /// Starts a new, empty button list and switches the popup on.
    void Show();
    void FillLabels(std::string_view header, std::string_view content);
    /// Takes every button's listeners away and destroys the buttons (the last made first), then
    /// switches the popup off.
    void Hide();
    /// One button per entry, in order.
    void CreateButtons(const std::vector<MenuPopupData::MenuPopupButton>& buttons, const Delegate<>& hidePopupHandler);
    /// Copies the button template under `Grid` with `header` on its "Text" child and `action` on
    /// its click. Throws when the template lacks the text child or the button.
    engine::SceneObject* CreateButton(std::string_view header, const Delegate<>& action);
    /// Runs `callback` after `delay` seconds of game time while the popup is shown.
    void RunActionAfterDelay(Delegate<> callback, float delay);

    [[nodiscard]] const std::vector<engine::Ref<engine::SceneObject>>& Buttons() const { return _buttons; }

    void RemapReferences(const engine::CloneMap& map) override;

  private:
    engine::Routine ActionAfterDelay(Delegate<> callback, float delay);

    std::vector<engine::Ref<engine::SceneObject>> _buttons;
};

} // namespace app
