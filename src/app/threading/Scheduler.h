#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "simulation/game/CKitchenTimer.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace app
{

/// Calls registered callbacks on the main thread at fixed intervals counted in frame time (the
/// engine's scaled frame time). One scheduler lives for the whole process, kept across scene
/// loads; a second one destroys its object when it wakes. Entries are never removed.
///
/// Rules of an entry's pass, once per frame while not stopped: its timer counts the frame's time;
/// an entry made immediate is called at once and its timer restarts, and its next regular expiry
/// is skipped (so the next call comes two intervals later); otherwise the entry is called on the
/// first frame after its interval has passed, and the rest of that frame's time is dropped.
///
/// Main thread only: the entry list takes no lock.
class Scheduler final : public engine::Component
{
  public:
    /// A callback without arguments or result.
    using delegateMethod = std::function<void()>;

    /// One registered callback.
    struct DELEGATE_OBJECT
    {
        delegateMethod ourDelegate;
        int intervalSeconds = 0;
        simulation::CKitchenTimer timer{0.0f};
        bool immediate = false;
        bool skipNext = false;
        bool localStop = false;
    };

    /// The first scheduler that woke; null before that and after it is destroyed.
    static Scheduler* instance;

    /// Appends an entry and returns its index. The list exists before any scheduler wakes, so
    /// entries may be registered at any time from the main thread. Throws
    /// `ArgumentNullException` ("method") for an empty callback.
    static int AddDelegate(delegateMethod method, int intervalSeconds);
    /// Makes the entry call at its next pass; an index outside the list is ignored.
    static void SetSchedulerIndexToImmediate(int index);
    /// Stops one entry; an index outside the list is ignored.
    static void Stop(int index);
    /// Restarts one entry (not while everything is stopped); an index outside the list is ignored.
    static void StartIndex(int index);
    /// Stops every entry, and keeps them all stopped until `StartAll`.
    static void StopAll();
    static void StartAll();

    /// The registered entries, in index order.
    [[nodiscard]] static const std::vector<DELEGATE_OBJECT>& all();
    [[nodiscard]] static bool allStop();

    /// Raised when the application quits while a scheduler lives: the shell stops the second
    /// device's link there.
    static inline engine::Event<> OnApplicationQuitting;

    /// Forgets every entry and the stop flag. The application never calls this; it gives tests
    /// running in one process a fresh list.
    static void ClearEntries();

  protected:
    void Awake() override;
    void Update() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

  private:
    [[nodiscard]] static bool IsValidIndex(int index);
};

} // namespace app
