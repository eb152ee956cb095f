#pragma once

#include "engine/scene/Component.h"

namespace engine
{
class Selectable;
}

namespace app
{

/// Moves the selection down to the next control when the Tab key goes down, while enabled
/// through `IsEnabled` (off at start).
class TabSelector : public engine::Cloneable<TabSelector>
{
  public:
    [[nodiscard]] static bool IsEnabled();
    static void SetIsEnabled(bool enabled);

    /// The active, interactable control that lies below `from` on the screen and is nearest in
    /// that direction, or null.
    [[nodiscard]] static engine::Selectable* FindSelectableOnDown(const engine::Selectable& from);

  protected:
    void Update() override;
};

} // namespace app
