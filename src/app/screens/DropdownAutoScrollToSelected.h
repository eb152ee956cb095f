#pragma once

#include "engine/scene/Component.h"

namespace engine
{
class Dropdown;
class RectTransform;
class ScrollRect;
} // namespace engine

namespace app
{

/// Sits on a dropdown's list template: each time the list opens, its content scrolls so that the
/// selected row is the first one visible.
class DropdownAutoScrollToSelected : public engine::Cloneable<DropdownAutoScrollToSelected>
{
  public:
    engine::Ref<engine::Dropdown> _dd;
    /// The scroll view of the open list.
    engine::Ref<engine::ScrollRect> _templateScroll;
    /// One row of the list (its height is the step).
    engine::Ref<engine::RectTransform> _itemRectTransform;

    /// Puts the list's content at (0, row height x `selectedIndex`).
    static void ScrollToRow(engine::ScrollRect* scroll, engine::RectTransform* item, int selectedIndex);

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void OnEnable() override;
};

} // namespace app
