/*
 * Gives a list of graphics one of two colours by a toggle's state, set once in `Start` and again
 * from the subscription made there.
 */
#include "app/widgets/toggles/ToggleColorExtension.h"

#include "engine/scene/CloneMap.h"
#include "engine/ui/Graphic.h"

namespace app
{

void ToggleColorExtension::RemapReferences(const engine::CloneMap& map)
{
    for (auto& graphic : _toggleGraphics)
        graphic = map.Remap(graphic);
    _toggle = map.Remap(_toggle);
}

void ToggleColorExtension::Start()
{
    engine::Toggle* toggle = _toggle.Get();
    if (toggle == nullptr)
        return;
    // The subscription only reports later changes, so the state the toggle already has is applied
    // by hand first.
    Apply(toggle->IsOn());
    const engine::Ref<ToggleColorExtension> self(this);
    _listener.Connect(toggle, &engine::Toggle::onValueChanged,
                      [self](bool isOn)
                      {
                          if (ToggleColorExtension* extension = self.Get())
                              extension->Apply(isOn);
                      });
}

void ToggleColorExtension::Apply(bool isOn)
{
    // Entries that resolve to null are skipped.
    for (const auto& graphic : _toggleGraphics)
        if (engine::Graphic* target = graphic.Get())
            target->color = isOn ? _onColor : _offColor;
}

} // namespace app
