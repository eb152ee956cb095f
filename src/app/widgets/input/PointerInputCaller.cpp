/*
 * Forwards five kinds of pointer event from this object to the components in _Targets. Start sorts
 * the targets into one handler list per event kind, and each event method passes its list to
 * Forward with the call to make. The lists hold raw pointers, so Forward checks them against the
 * references in _Targets before using them.
 */
#include "app/widgets/input/PointerInputCaller.h"

#include "engine/scene/CloneMap.h"

#include <algorithm>

namespace app
{

namespace
{

template <typename Handler> void AddOnce(std::vector<Handler*>& handlers, engine::Component& target)
{
    // The cast yields null for a target that does not handle this kind of event; the search keeps
    // a target listed twice from getting the event twice.
    auto* handler = dynamic_cast<Handler*>(&target);
    if (handler != nullptr && std::find(handlers.begin(), handlers.end(), handler) == handlers.end())
        handlers.push_back(handler);
}

} // namespace

// The handler lists are left empty on purpose: copied pointers would still lead to the source's
// targets, and AddOnce would keep them beside the copy's own.
PointerInputCaller::PointerInputCaller(const PointerInputCaller& other) : Cloneable(other), _Targets(other._Targets) {}

void PointerInputCaller::RemapReferences(const engine::CloneMap& map)
{
    for (auto& target : _Targets)
        target = map.Remap(target);
}

void PointerInputCaller::Start()
{
    // This runs once, so a target added to _Targets later joins no list. Handlers are called in
    // the order of _Targets.
    for (const auto& reference : _Targets)
    {
        engine::Component* target = reference.Get();
        // Passing its own events to itself would never end.
        if (target == nullptr || target == this)
            continue;
        AddOnce(BeginDragHandlers, *target);
        AddOnce(DragHandlers, *target);
        AddOnce(EndDragHandlers, *target);
        AddOnce(PointerEnterHandlers, *target);
        AddOnce(PointerExitHandlers, *target);
    }
}

// The loop runs over a copy of the list, so a handler may change the list during its call without
// breaking the iteration.
template <typename Handler, typename Call>
void PointerInputCaller::Forward(const std::vector<Handler*>& handlers, Call call)
{
    // The lists hold raw handlers; a target destroyed since it joined is left out.
    for (Handler* handler : std::vector<Handler*>(handlers))
    {
        // The stored pointer is only compared here, not followed, because its object may be gone.
        // The check comes right before each call, so it also notices a target destroyed by an
        // earlier handler. A target taken out of _Targets stops receiving events too.
        const bool alive =
            std::any_of(_Targets.begin(), _Targets.end(),
                        [handler](const engine::Ref<engine::Component>& target)
                        { return target.Get() != nullptr && dynamic_cast<Handler*>(target.Get()) == handler; });
        if (alive)
            call(*handler);
    }
}

void PointerInputCaller::OnBeginDrag(engine::PointerEventData& eventData)
{
    Forward(BeginDragHandlers, [&eventData](engine::IBeginDragHandler& handler) { handler.OnBeginDrag(eventData); });
}

void PointerInputCaller::OnDrag(engine::PointerEventData& eventData)
{
    Forward(DragHandlers, [&eventData](engine::IDragHandler& handler) { handler.OnDrag(eventData); });
}

void PointerInputCaller::OnEndDrag(engine::PointerEventData& eventData)
{
    Forward(EndDragHandlers, [&eventData](engine::IEndDragHandler& handler) { handler.OnEndDrag(eventData); });
}

void PointerInputCaller::OnPointerEnter(engine::PointerEventData& eventData)
{
    Forward(PointerEnterHandlers,
            [&eventData](engine::IPointerEnterHandler& handler) { handler.OnPointerEnter(eventData); });
}

void PointerInputCaller::OnPointerExit(engine::PointerEventData& eventData)
{
    Forward(PointerExitHandlers,
            [&eventData](engine::IPointerExitHandler& handler) { handler.OnPointerExit(eventData); });
}

} // namespace app
