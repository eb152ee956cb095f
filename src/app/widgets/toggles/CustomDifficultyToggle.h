#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Toggle.h"

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace app
{

/// A toggle of the challenge difficulty choice: it raises `OnToggleValueChangedEvent` on every
/// change, on and off. Its container numbers the toggles 1, 2, 3 … through `Difficulty`.
class CustomDifficultyToggle : public engine::Cloneable<CustomDifficultyToggle, engine::Toggle>
{
  public:
    /// An event without arguments whose handlers may be added and removed from any thread; it is
    /// raised on the main thread, outside its lock, so a handler may add or remove handlers.
    class ChangedEvent
    {
      public:
        using Handler = std::function<void()>;

        ChangedEvent() = default;
        /// A copied toggle starts without handlers, as copied controls do.
        ChangedEvent(const ChangedEvent&) {}
        ChangedEvent& operator=(const ChangedEvent&) = delete;

        engine::SubscriptionId Add(Handler handler);
        bool Remove(engine::SubscriptionId id);
        void Invoke();
        [[nodiscard]] std::size_t Count() const;

      private:
        mutable std::mutex _mutex;
        std::vector<std::pair<engine::SubscriptionId, Handler>> _handlers; // guarded by _mutex
        engine::SubscriptionId _lastId = 0;                                // guarded by _mutex
    };

    int Difficulty = 0;
    ChangedEvent OnToggleValueChangedEvent;

  protected:
    void Awake() override;
};

} // namespace app
