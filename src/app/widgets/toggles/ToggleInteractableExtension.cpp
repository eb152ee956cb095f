/*
 * Ties whether a toggle takes input to its own state, in `Start` and then on each reported change.
 */
#include "app/widgets/toggles/ToggleInteractableExtension.h"

#include "engine/scene/CloneMap.h"

namespace app
{

void ToggleInteractableExtension::RemapReferences(const engine::CloneMap& map) { _toggle = map.Remap(_toggle); }

void ToggleInteractableExtension::Start()
{
    engine::Toggle* toggle = _toggle.Get();
    if (toggle == nullptr)
        return;
    Apply(toggle->IsOn());
    const engine::Ref<ToggleInteractableExtension> self(this);
    _listener.Connect(toggle, &engine::Toggle::onValueChanged,
                      [self](bool isOn)
                      {
                          if (ToggleInteractableExtension* extension = self.Get())
                              extension->Apply(isOn);
                      });
}

void ToggleInteractableExtension::Apply(bool isOn)
{
    // When a change to off is reported, the toggle takes input again. The reference is resolved
    // anew on each call, and null leaves nothing to do.
    if (engine::Toggle* toggle = _toggle.Get())
        toggle->SetInteractable(!isOn);
}

} // namespace app
