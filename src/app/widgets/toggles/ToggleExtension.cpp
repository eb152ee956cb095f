/*
 * Shows or hides additional check marks by recolouring them, first in `Awake` from the toggle's
 * current state and then from the subscription on each change.
 */
#include "app/widgets/toggles/ToggleExtension.h"

#include "engine/math/Color.h"
#include "engine/scene/CloneMap.h"
#include "engine/ui/Graphic.h"

namespace app
{

void ToggleExtension::RemapReferences(const engine::CloneMap& map)
{
    for (auto& mark : _additionalCheckmarks)
        mark = map.Remap(mark);
    _toggle = map.Remap(_toggle);
}

void ToggleExtension::Awake()
{
    engine::Toggle* toggle = _toggle.Get();
    if (toggle == nullptr)
        return;
    Apply(toggle->IsOn());
    const engine::Ref<ToggleExtension> self(this);
    _listener.Connect(toggle, &engine::Toggle::onValueChanged,
                      [self](bool isOn)
                      {
                          if (ToggleExtension* extension = self.Get())
                              extension->Apply(isOn);
                      });
}

void ToggleExtension::Apply(bool isOn)
{
    // Only alpha differs between the states, and the graphics stay in the scene; a tint a mark had
    // before is overwritten with white.
    const engine::Color color{1.0f, 1.0f, 1.0f, isOn ? 1.0f : 0.0f};
    for (const auto& mark : _additionalCheckmarks)
        if (engine::Graphic* graphic = mark.Get())
            graphic->color = color;
}

} // namespace app
