#pragma once

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

#include <functional>

namespace engine
{
class Button;
class Image;
class SceneObject;
} // namespace engine

namespace accounts
{

/// One entry of the profile colour palette: a swatch with a "selected" and a "used" mark.
class ColorItemView : public engine::Component
{
  public:
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::SceneObject> _selectedLabel;
    engine::Ref<engine::SceneObject> _usedLabel;
    engine::Ref<engine::Button> _button;

    /// Paints the swatch and reports `color` to `onClick` on every click.
    void Initialize(const engine::Color& color, std::function<void(const engine::Color&)> onClick);
    /// The selected mark shows when the item's colour equals `reference` (the used mark is then
    /// hidden); otherwise the used mark follows `used`.
    void UpdateView(const engine::Color& reference, bool used);
    [[nodiscard]] const engine::Color& ItemColor() const { return _itemColor; }

    /// Two colours are the same when the squared differences of their channels (0..1) add up to
    /// less than 1e-10.
    [[nodiscard]] static bool SameColor(const engine::Color& a, const engine::Color& b);

    /// A swatch button of `size` pixels named `name` under `parent`.
    static ColorItemView& Build(engine::SceneObject& parent, const std::string& name, float size);

  private:
    engine::Color _itemColor;
    std::function<void(const engine::Color&)> _onClick;
};

} // namespace accounts
