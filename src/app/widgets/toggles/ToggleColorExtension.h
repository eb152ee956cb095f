#pragma once

#include "app/widgets/toggles/ControlSubscription.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/Toggle.h"

#include <vector>

namespace engine
{
class Graphic;
}

namespace app
{

/// Colours graphics with a toggle's state: `_onColor` while on, `_offColor` while off, from its
/// start on and on every change.
class ToggleColorExtension : public engine::Cloneable<ToggleColorExtension>
{
  public:
    std::vector<engine::Ref<engine::Graphic>> _toggleGraphics;
    engine::Color _onColor = engine::Color::White();
    engine::Color _offColor = engine::Color::White();
    engine::Ref<engine::Toggle> _toggle;

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void Start() override;

  private:
    void Apply(bool isOn);

    ControlSubscription<engine::Toggle, bool> _listener;
};

} // namespace app
