/*
 * Relays a toggle's value changes to a handler list of its own. Invoke walks a copy of that list
 * but checks each entry against the live one, so handlers added during a pass wait for the next.
 */
#include "app/widgets/toggles/CustomDifficultyToggle.h"

#include <algorithm>

namespace app
{

engine::SubscriptionId CustomDifficultyToggle::ChangedEvent::Add(Handler handler)
{
    std::lock_guard lock(_mutex);
    // Ids start at 1 and are not reused after a removal, so an old id cannot remove a newer
    // handler.
    const engine::SubscriptionId id = ++_lastId;
    _handlers.emplace_back(id, std::move(handler));
    return id;
}

bool CustomDifficultyToggle::ChangedEvent::Remove(engine::SubscriptionId id)
{
    std::lock_guard lock(_mutex);
    return std::erase_if(_handlers, [id](const auto& entry) { return entry.first == id; }) > 0;
}

void CustomDifficultyToggle::ChangedEvent::Invoke()
{
    std::vector<std::pair<engine::SubscriptionId, Handler>> handlers;
    {
        // The mutex is not recursive: calling handlers while holding it would deadlock as soon as
        // one called Add or Remove.
        std::lock_guard lock(_mutex);
        handlers = _handlers;
    }
    for (const auto& [id, handler] : handlers)
    {
        // A handler removed by an earlier one in this pass is not called.
        bool stillThere = false;
        {
            std::lock_guard lock(_mutex);
            stillThere = std::any_of(_handlers.begin(), _handlers.end(),
                                     [id = id](const auto& entry) { return entry.first == id; });
        }
        // An empty handler can be added, and calling it would throw, so it is skipped.
        if (stillThere && handler)
            handler();
    }
}

std::size_t CustomDifficultyToggle::ChangedEvent::Count() const
{
    std::lock_guard lock(_mutex);
    return _handlers.size();
}

void CustomDifficultyToggle::Awake()
{
    // The toggle's own event: the listener lives and dies with this component.
    onValueChanged.AddListener([this](bool) { OnToggleValueChangedEvent.Invoke(); });
}

} // namespace app
