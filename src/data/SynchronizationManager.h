#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace data
{

class Activity;
class DataEntry;
class Session;
class Shot;
class User;
class WebServiceResponse;

/// What the shot, activity and session synchronisation is doing.
enum class SynchronizationState : std::int32_t
{
    Waiting = 0,
    Done = 1,
    Pushing = 2,
    InProgress = 3,
    Pulling = 4,
    NotPossible = 5,
    Error = 6,
};

/// Keeps the logged-in user's shots, activities and sessions in step with the account service.
///
/// A 10-second timer starts runs; each run, on a worker thread of its own, either pushes up to 10
/// waiting rows or, when nothing waits, pulls the sessions the server holds and this device does
/// not, with their activities and shots. A run that did something starts the next one at once;
/// the pull budget (2 after a reset, one spent per sessions list, one given back by every fetch
/// that brought rows) ends the chain. Requests go through the queued web client; their replies
/// arrive on worker threads.
///
/// Thread rule: the state, the run flag and the budget are atomics read and written from any
/// thread; one run at a time holds the run flag, claimed with one test-and-set and released on
/// every path a run can end by, an exception included.
class SynchronizationManager
{
  public:
    static constexpr int DataEntriesAmountPerPush = 10;
    static constexpr int SynchronizationTimerPeriod = 10;
    static constexpr int PullsCount = 2;
    static constexpr int MaxSessionsToBePulledPerPull = 100;

    using FinishCallback = std::function<void()>;
    using ErrorCallback = std::function<void(const std::string&)>;

    SynchronizationManager() = delete;

    /// Registers `SynchronizationTimerCallback` with the application's interval timer.
    static void StartSynchronizationTimer();
    /// Starts one run on a new worker thread.
    static void SynchronizationTimerCallback();

    [[nodiscard]] static SynchronizationState State();
    /// Another user became current, or nobody is: the next run starts afresh (budget restored,
    /// new user and token); replies still under way end without chaining.
    static void Reset();

    /// One run, on the caller's thread (the timer runs it on a worker).
    static void PushOrPull();

    /// Whether a run holds the run flag.
    [[nodiscard]] static bool IsSyncInProgress();
    /// The pull budget left.
    [[nodiscard]] static int PullCount();

    /// The internet check a run makes before sending; the default is the login state's online
    /// flag. Empty restores the default.
    static void SetInternetCheck(std::function<bool()> check);
    /// Back to the state of a new process (state Waiting, budget 2, no run, no reset pending).
    /// For tests that run several synchronisations in one process.
    static void ResetProcessState();

    /// The synchronisation's flag changes, each written to the row. A failure is logged.
    static void MarkPushStarted(DataEntry& entry);
    static void MarkPushed(DataEntry& entry);
    static void MarkPulled(DataEntry& entry, bool updateDatabase);

    /// The id the account service knows a row by: its own id, unless the row was pulled while
    /// that id was taken here by another row and so is stored under a local one.
    [[nodiscard]] static std::int32_t ServerIdOf(std::string_view tableName, std::int32_t localId);
};

} // namespace data
