#pragma once

#include "engine/ui/Slider.h"

namespace app
{

/// A slider used as a two-position switch (values 0 and 1): every press and release flips it,
/// wherever the finger went in between. The press notes the opposite of the current value; the
/// release sets it unless the drag already ended there.
class SliderToggle : public engine::Cloneable<SliderToggle, engine::Slider>
{
  public:
    float _predictValue = 0.0f;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
};

} // namespace app
