#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "hud/views/SwingTypes.h"

#include <functional>

namespace engine
{
class Button;
class Image;
class Text;
} // namespace engine

namespace games
{

/// One swing-length tile of the setup screens' swing picker: its text and a bar filled to the
/// swing length's quarter, in the swing length's colour.
class SwingTypeButton : public engine::Cloneable<SwingTypeButton>
{
  public:
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Text> _buttonText;
    engine::Ref<engine::Image> _swingTypeFill;
    /// Set in the layout.
    hud::SwingTypes SwingType = hud::SwingTypes::OneQuarter;

    /// Set by the picker; called with `SwingType` on a click.
    std::function<void(hud::SwingTypes)> OnClick;

    void SetInteractable(bool enable);
    /// Shows the text, fill and colour of `SwingType` (done each time the tile becomes visible).
    void Refresh();

  protected:
    void OnEnable() override;
    void Start() override;
    void RemapReferences(const engine::CloneMap& map) override;
};

} // namespace games
