#pragma once

#include "accounts/ColorSettings.h"
#include "app/screens/UIScreen.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"

#include <functional>
#include <vector>

namespace data
{
class User;
}

namespace engine
{
class Button;
class SceneObject;
} // namespace engine

namespace accounts
{

class ColorItemView;
class EditUserDialogView;

/// Picks a user's profile colour from the palette. Colours other users hold are marked as used
/// but stay selectable; applying stores the colour in the master user's settings.
class ColorPickerView : public app::UIScreen
{
  public:
    ColorSettings _colorSettings;
    engine::Ref<engine::SceneObject> _itemsParent;
    engine::Ref<engine::Button> _applyButton;

    void Init(data::User* user, std::function<void(const engine::Color&)> onUserChangeColor,
              EditUserDialogView* dialog);
    void CreateColorItems();
    void OnColorClick(const engine::Color& color);
    void OnApplyClick();

    void Show() override;
    void Hide() override;

    [[nodiscard]] const engine::Color& SelectedColor() const { return _selectedColor; }
    [[nodiscard]] const std::vector<engine::Ref<ColorItemView>>& Items() const { return _colorItemList; }

    /// Builds the picker, hidden, under `parent` (a screen of the navigator there).
    static ColorPickerView& Build(engine::SceneObject& parent);

  protected:
    void Awake() override;

  private:
    data::User* _selectedUser = nullptr;
    engine::Color _userColor;
    engine::Color _selectedColor;
    std::vector<engine::Ref<ColorItemView>> _colorItemList;
    std::function<void(const engine::Color&)> _onUserChangeColor;
    engine::Ref<EditUserDialogView> _userDialogView;
};

} // namespace accounts
