#pragma once

#include "engine/scene/Component.h"

namespace engine
{
class RectTransform;
class ScrollRect;
} // namespace engine

namespace app
{

class ModifiedDropdown;

/// `DropdownAutoScrollToSelected` for the application's `ModifiedDropdown`: each time the list
/// opens, the selected row becomes the first one visible.
class ModifiedDropdownAutoScrollToSelected : public engine::Cloneable<ModifiedDropdownAutoScrollToSelected>
{
  public:
    engine::Ref<ModifiedDropdown> _dd;
    engine::Ref<engine::ScrollRect> _templateScroll;
    engine::Ref<engine::RectTransform> _itemRectTransform;

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void OnEnable() override;
};

} // namespace app
