#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/EventInterfaces.h"

#include <vector>

namespace app
{

/// Passes the pointer events its object receives (begin drag, drag, end drag, enter, exit) on to
/// other components, for instance to a scroll view behind a button. When it starts, each target
/// joins every list whose kind of event it handles, once.
class PointerInputCaller : public engine::Cloneable<PointerInputCaller>,
                           public engine::IBeginDragHandler,
                           public engine::IDragHandler,
                           public engine::IEndDragHandler,
                           public engine::IPointerEnterHandler,
                           public engine::IPointerExitHandler
{
  public:
    std::vector<engine::Ref<engine::Component>> _Targets;

    std::vector<engine::IBeginDragHandler*> BeginDragHandlers;
    std::vector<engine::IDragHandler*> DragHandlers;
    std::vector<engine::IEndDragHandler*> EndDragHandlers;
    std::vector<engine::IPointerEnterHandler*> PointerEnterHandlers;
    std::vector<engine::IPointerExitHandler*> PointerExitHandlers;

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;

    PointerInputCaller() = default;
    /// A copy keeps its targets; its lists are filled again when it starts.
    PointerInputCaller(const PointerInputCaller& other);
    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void Start() override;

  private:
    /// Calls `call` on every handler of a list whose component still lives.
    template <typename Handler, typename Call> void Forward(const std::vector<Handler*>& handlers, Call call);
};

} // namespace app
