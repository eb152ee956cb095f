#pragma once

#include "app/widgets/toggles/ControlSubscription.h"
#include "engine/assets/Texture2D.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/Slider.h"

#include <vector>

namespace engine
{
class Graphic;
}

namespace app
{

/// Colours the parts of a slider used as a switch: on is a value of 1 or more. Enabled elements
/// take `_enabledColor` when on and `_disabledColor` when off, disabled elements the opposite, and
/// the background (when there is one) `_onColor` or `_offColor`. Applied from creation on and on
/// every value change.
class SliderElementsColorChanger : public engine::Cloneable<SliderElementsColorChanger>
{
  public:
    std::vector<engine::Ref<engine::Graphic>> _disabledElements;
    std::vector<engine::Ref<engine::Graphic>> _enabledElements;
    engine::Color _enabledColor = engine::Color::White();
    engine::Color _disabledColor = engine::Color::White();
    engine::Ref<engine::Graphic> _background;
    engine::Color32 _onColor{123, 193, 68, 255};
    engine::Color32 _offColor{174, 52, 0, 255};
    engine::Ref<engine::Slider> _slider;

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void Awake() override;

  private:
    void Apply(float value);

    ControlSubscription<engine::Slider, float> _listener;
};

} // namespace app
