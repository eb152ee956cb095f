#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UiEvent.h"

namespace hud
{

/// Reports pointer-down, pointer-up and click on its object, for buttons that repeat while held.
class PointerEventSource : public engine::Cloneable<PointerEventSource>,
                           public engine::IPointerDownHandler,
                           public engine::IPointerUpHandler,
                           public engine::IPointerClickHandler
{
  public:
    engine::UiEvent<> onPointerDown;
    engine::UiEvent<> onPointerUp;
    engine::UiEvent<> onPointerClick;

    void OnPointerDown(engine::PointerEventData&) override { onPointerDown.Invoke(); }
    void OnPointerUp(engine::PointerEventData&) override { onPointerUp.Invoke(); }
    void OnPointerClick(engine::PointerEventData&) override { onPointerClick.Invoke(); }
};

} // namespace hud
