#pragma once

#include "app/widgets/toggles/ControlSubscription.h"
#include "engine/scene/Component.h"
#include "engine/ui/Toggle.h"

namespace app
{

/// Shows one of two texts with a toggle: `_activeText` while it is on, `_notActiveText` while it
/// is off.
class HistoryToggleControl : public engine::Cloneable<HistoryToggleControl>
{
  public:
    engine::Ref<engine::Toggle> _toggle;
    engine::Ref<engine::SceneObject> _activeText;
    engine::Ref<engine::SceneObject> _notActiveText;

    /// Shows the text of the toggle's current state; runs when it starts and on every change.
    void OnToggled();

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void Start() override;

  private:
    ControlSubscription<engine::Toggle, bool> _listener;
};

} // namespace app
