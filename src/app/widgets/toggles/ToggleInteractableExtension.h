#pragma once

#include "app/widgets/toggles/ControlSubscription.h"
#include "engine/scene/Component.h"
#include "engine/ui/Toggle.h"

namespace app
{

/// Lets a toggle be switched on but not off by the user: it takes input only while it is off.
/// Applied when it starts and on every change.
class ToggleInteractableExtension : public engine::Cloneable<ToggleInteractableExtension>
{
  public:
    engine::Ref<engine::Toggle> _toggle;

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void Start() override;

  private:
    void Apply(bool isOn);

    ControlSubscription<engine::Toggle, bool> _listener;
};

} // namespace app
