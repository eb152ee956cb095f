#include "app/widgets/toggles/SliderToggle.h"

#include "app/core/ExtensionsMethods.h"

namespace app
{

namespace
{

/// Decimal digits to which the released value must match the predicted one.
constexpr int kMatchDecimalPlaces = 4;

} // namespace

void SliderToggle::OnPointerDown(engine::PointerEventData& eventData)
{
    if (!IsInteractable())
        return;
    _predictValue = Value() >= 1.0f ? 0.0f : 1.0f;
    engine::Slider::OnPointerDown(eventData);
}

void SliderToggle::OnPointerUp(engine::PointerEventData& eventData)
{
    // The press always ends, so a switch made non-interactable mid-press does not keep its pressed
    // look; only the flip needs the switch to take input.
    engine::Slider::OnPointerUp(eventData);
    if (!IsInteractable())
        return;
    if (!ExtensionsMethods::NearEquals(Value(), _predictValue, kMatchDecimalPlaces))
        SetValue(_predictValue);
}

} // namespace app
