#pragma once

#include "engine/assets/Texture2D.h"
#include "engine/ui/Button.h"

#include <memory>

namespace engine
{
class Graphic;
}

namespace app
{

/// A button drawn as a link: while the pointer is over it the underline takes the button's
/// highlighted colour and the mouse cursor becomes `_mouseCursor` (hot spot at its top-left);
/// when the pointer leaves, the underline turns fully transparent and the system cursor returns.
class HypertextButton : public engine::Cloneable<HypertextButton, engine::Button>
{
  public:
    engine::Ref<engine::Graphic> _hyperLine;
    std::shared_ptr<engine::Texture2D> _mouseCursor;

    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    void RemapReferences(const engine::CloneMap& map) override;
};

} // namespace app
