#pragma once

#include "app/core/Delegate.h"
#include "app/core/MessageEvents.h"

#include <map>
#include <stdexcept>
#include <string>

namespace app
{

/// Raised by `Messenger<...>::RemoveListener` for a message kind that never had a listener on that bus.
class MissingKeyError : public std::out_of_range
{
  public:
    using std::out_of_range::out_of_range;
};

/// The process-wide event bus, reached through static operations only. There is one table per
/// distinct list of argument types: `Messenger<int>` and `Messenger<float>` never see each
/// other's handlers, even for the same message kind. `Messenger<>` carries messages without
/// arguments.
///
/// Main thread only: the bus takes no lock.
template <typename... Args> class Messenger
{
    static_assert(sizeof...(Args) <= 3, "Messages carry at most three arguments");

  public:
    using Handler = Delegate<Args...>;

    Messenger() = delete;

    /// Adds `handler` at the end of the kind's call list; no duplicate test is made.
    static void AddListener(MESSAGE_EVENTS eventType, const Handler& handler) { eventTable()[eventType] += handler; }

    /// Takes the last occurrence of `handler` out of the kind's call list. The kind's entry stays
    /// in the table even when it becomes empty. Throws `MissingKeyError` when the kind never had
    /// an entry on this bus; the table is then unchanged.
    static void RemoveListener(MESSAGE_EVENTS eventType, const Handler& handler)
    {
        auto& table = eventTable();
        const auto entry = table.find(eventType);
        if (entry == table.end())
            throw MissingKeyError("No listener was ever added for message kind " +
                                  std::to_string(static_cast<std::int32_t>(eventType)));
        entry->second -= handler;
    }

    /// Calls every handler of the kind in order, before returning. Without handlers nothing
    /// happens. A handler that throws stops the broadcast and the exception reaches the sender.
    static void Broadcast(MESSAGE_EVENTS eventType, Args... args)
    {
        const auto& table = eventTable();
        const auto entry = table.find(eventType);
        if (entry == table.end() || entry->second.Empty())
            return;
        // A copy, so handlers added or removed by a handler take effect from the next broadcast.
        const Handler handler = entry->second;
        handler(args...);
    }

    /// The bus's table; made empty on first use and kept until the process ends. It is never
    /// destroyed, so listeners that leave during the process's own clean-up (static holders of
    /// the data manager) still find it.
    static std::map<MESSAGE_EVENTS, Handler>& eventTable()
    {
        static auto* const table = new std::map<MESSAGE_EVENTS, Handler>();
        return *table;
    }
};

} // namespace app
