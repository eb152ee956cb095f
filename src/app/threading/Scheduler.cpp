/*
 * Runs registered callbacks at intervals of whole seconds from the frame update of one surviving
 * Scheduler component. The entries and the global stop flag sit in a static state outside the
 * component, so callbacks can be registered before one exists and outlive it. AddDelegate returns
 * the index by which an entry is later stopped, started or triggered.
 */
#include "app/threading/Scheduler.h"

#include "app/core/ArgumentNullException.h"
#include "app/network/NetworkInternetVerification.h"
#include "engine/core/MainThread.h"
#include "engine/scene/SceneObject.h"

#include <utility>

namespace app
{

namespace
{

struct SchedulerState
{
    std::vector<Scheduler::DELEGATE_OBJECT> all;
    bool allStop = false;
};

SchedulerState& State()
{
    static SchedulerState state;
    return state;
}

} // namespace

Scheduler* Scheduler::instance = nullptr;

// The index stays valid because entries are never removed singly; after ClearEntries numbering
// starts again at 0.
int Scheduler::AddDelegate(delegateMethod method, int intervalSeconds)
{
    engine::AssertMainThread();
    if (!method)
        throw ArgumentNullException("method");
    auto& entries = State().all;
    DELEGATE_OBJECT entry;
    entry.ourDelegate = std::move(method);
    entry.intervalSeconds = intervalSeconds;
    entry.timer = simulation::CKitchenTimer(static_cast<float>(intervalSeconds));
    entries.push_back(std::move(entry));
    return static_cast<int>(entries.size() - 1);
}

bool Scheduler::IsValidIndex(int index) { return index >= 0 && static_cast<std::size_t>(index) < State().all.size(); }

// Only sets a flag: the call happens when Update next reaches the entry, and a stopped entry keeps
// the flag until it is started.
void Scheduler::SetSchedulerIndexToImmediate(int index)
{
    if (IsValidIndex(index))
        State().all[static_cast<std::size_t>(index)].immediate = true;
}

void Scheduler::Stop(int index)
{
    if (IsValidIndex(index))
        State().all[static_cast<std::size_t>(index)].localStop = true;
}

void Scheduler::StartIndex(int index)
{
    if (IsValidIndex(index))
        State().all[static_cast<std::size_t>(index)].localStop = false;
}

// Sets both levels of stop. StartIndex afterwards clears only the entry's own flag, so nothing
// runs until StartAll.
void Scheduler::StopAll()
{
    State().allStop = true;
    for (auto& entry : State().all)
        entry.localStop = true;
}

// Also starts entries that were stopped singly through Stop.
void Scheduler::StartAll()
{
    State().allStop = false;
    for (auto& entry : State().all)
        entry.localStop = false;
}

const std::vector<Scheduler::DELEGATE_OBJECT>& Scheduler::all() { return State().all; }

bool Scheduler::allStop() { return State().allStop; }

void Scheduler::ClearEntries() { State() = SchedulerState{}; }

void Scheduler::Awake()
{
    if (instance != nullptr && instance != this)
    {
        // A second scheduler removes its own object and leaves the first in charge.
        engine::Destroy(&Owner());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(&Owner());
    (void)NetworkInternetVerification::instance().VerifyInternetAvailability();
}

void Scheduler::Update()
{
    auto& state = State();
    if (state.allStop)
        return;

    // By index, re-reading the size: an entry added by a callback is visited in the same pass.
    // Entries are looked up again after each call, since a call may grow the list.
    for (std::size_t index = 0; index < state.all.size(); ++index)
    {
        auto& entry = state.all[index];
        // Tested before the timer advances, so a stopped entry's timer stands still.
        if (entry.localStop)
            continue;
        entry.timer.UpdateDeltaTime();
        if (entry.immediate)
        {
            // Cleared before the call, so a callback can request another immediate run for the
            // next pass.
            entry.immediate = false;
            // The next regular expiry is dropped: with an interval of 10 seconds and an immediate
            // run at second 3, the expiry near 13 is skipped and the next call comes near 23.
            entry.skipNext = true;
            // Called through a copy, because a callback that adds an entry can reallocate the list
            // and destroy the stored function while it runs.
            const auto callback = entry.ourDelegate;
            callback();
            state.all[index].timer.Reset();
        }
        else if (entry.timer.isDone())
        {
            entry.timer.Reset();
            if (entry.skipNext)
            {
                entry.skipNext = false;
                continue;
            }
            const auto callback = entry.ourDelegate;
            callback();
        }
    }
}

void Scheduler::OnApplicationQuit() { OnApplicationQuitting.Invoke(); }

void Scheduler::OnDestroy()
{
    // Only the scheduler itself lets go of the instance; a destroyed duplicate leaves it alone.
    if (instance == this)
        instance = nullptr;
}

} // namespace app
