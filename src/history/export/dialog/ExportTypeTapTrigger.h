#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/EventInterfaces.h"

#include <functional>

namespace exports
{

/// A tap on its object calls `onTap`: the export-type switch's trigger, which flips the switch
/// instead of letting it be dragged.
class ExportTypeTapTrigger : public engine::Cloneable<ExportTypeTapTrigger>, public engine::IPointerClickHandler
{
  public:
    std::function<void()> onTap;
    void OnPointerClick(engine::PointerEventData& eventData) override;
};

} // namespace exports
