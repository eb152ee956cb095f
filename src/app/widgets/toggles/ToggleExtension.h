#pragma once

#include "app/widgets/toggles/ControlSubscription.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/Toggle.h"

#include <vector>

namespace engine
{
class Graphic;
} // namespace engine

namespace app
{

/// Shows extra check marks with a toggle: opaque white while it is on, transparent white while it
/// is off, from creation on and on every change.
class ToggleExtension : public engine::Cloneable<ToggleExtension>
{
  public:
    std::vector<engine::Ref<engine::Graphic>> _additionalCheckmarks;
    engine::Ref<engine::Toggle> _toggle;

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void Awake() override;

  private:
    void Apply(bool isOn);

    ControlSubscription<engine::Toggle, bool> _listener;
};

} // namespace app
