/*
 * Colours the two element lists and the background of a slider switch from its value: `Awake`
 * applies the current value once, then subscribes, and from then on each reported change runs
 * `Apply` again with the new value.
 */
#include "app/widgets/toggles/SliderElementsColorChanger.h"

#include "engine/scene/CloneMap.h"
#include "engine/ui/Graphic.h"

namespace app
{

void SliderElementsColorChanger::RemapReferences(const engine::CloneMap& map)
{
    for (auto& element : _disabledElements)
        element = map.Remap(element);
    for (auto& element : _enabledElements)
        element = map.Remap(element);
    _background = map.Remap(_background);
    _slider = map.Remap(_slider);
}

void SliderElementsColorChanger::Awake()
{
    engine::Slider* slider = _slider.Get();
    if (slider == nullptr)
        return;
    Apply(slider->Value());
    // The handler keeps a `Ref` instead of a bare `this`, so a change reported after this
    // component is gone finds null and does nothing.
    const engine::Ref<SliderElementsColorChanger> self(this);
    _listener.Connect(slider, &engine::Slider::onValueChanged,
                      [self](float value)
                      {
                          if (SliderElementsColorChanger* changer = self.Get())
                              changer->Apply(value);
                      });
}

void SliderElementsColorChanger::Apply(float value)
{
    // A drag value of 0.6 still gives the off colours.
    const bool on = value >= 1.0f;
    for (const auto& element : _enabledElements)
        if (engine::Graphic* graphic = element.Get())
            graphic->color = on ? _enabledColor : _disabledColor;
    for (const auto& element : _disabledElements)
        if (engine::Graphic* graphic = element.Get())
            graphic->color = on ? _disabledColor : _enabledColor;
    if (engine::Graphic* background = _background.Get())
        background->color = (on ? _onColor : _offColor).ToColor();
}

} // namespace app
