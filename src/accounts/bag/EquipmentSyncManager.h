#pragma once

#include "engine/format/DateTime.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace data
{
class DataEntry;
class User;
class UserBag;
class UserClub;
struct OldApiBagModel;
struct OldApiClubModel;
} // namespace data

namespace accounts
{

/// Keeps the current user's bag and clubs the same on this device and on the account service.
///
/// A run fetches the online bag, decides by the newest modification time which side wins, merges
/// clubs and slot numbers, and either uploads the merged bag or stores the online state locally.
/// Runs start at login, when another user becomes current and after the bag editor saved a change.
///
/// The checks run on a new worker thread; the fetch reply, the merge, the database writes and the
/// upload reply run on the main thread. One run at a time holds the in-progress flag (one atomic
/// test-and-set), and every path a run ends by releases it, an exception included.
class EquipmentSyncManager
{
  public:
    /// Appended to the user's account id: the key of the short version of the last good run.
    static constexpr const char* LastBagSyncUpdateVersionKey = "LastBagSyncUpdateVersion";

    EquipmentSyncManager() = delete;

    /// Starts one run on a new worker thread. The login flow calls it when the master account has
    /// logged in and, after `Reset`, when another user becomes current.
    static void StartSyncEquipment();
    /// The next run with nothing waiting fetches and merges again (another user, or logout); an
    /// answer still on its way for the previous user is dropped without writing a row.
    static void Reset();

    /// Whether a run holds the in-progress flag.
    [[nodiscard]] static bool IsSyncInProgress();
    /// Whether a run ended with success since the last `Reset`.
    [[nodiscard]] static bool BagWasPulled();

    /// One run's checks on the caller's thread (`StartSyncEquipment` runs it on a worker).
    static void SyncEquipment();

    // Merge steps, public for their tests. They work on the rows of the run's user.

    /// Merges the online clubs into the local bag; a pull first drops local clubs the server no
    /// longer has.
    static void MergeBags(const data::OldApiBagModel& onlineBag, data::UserBag& localBag, bool pulling);
    /// Gives clashing slots a new number after the highest one: the newer club keeps the slot.
    static void MergeSlotNumbers(data::UserBag& localBag, std::int32_t localBagMaxSlotNumber);
    /// Renumbers the collection (slots above 14) 15, 16, ... in slot order.
    static void NormalizeSlotNumbers(data::UserBag& localBag);
    /// Whether the last good run of the user was made by another application version.
    [[nodiscard]] static bool IsForceSync(const data::User& user);

    /// The synchronisation's flag changes, each written to the row; a failure is logged.
    static void MarkPushStarted(data::DataEntry& entry);
    static void MarkPushed(data::DataEntry& entry);
    static void MarkPulled(data::DataEntry& entry, bool updateDatabase);

    /// Back to a new process's state, for tests that run several synchronisations in one process.
    static void ResetProcessState();

  private:
    static void SyncUserBag(const data::OldApiBagModel& onlineBag, std::size_t waiting);
    static void PushLocalBag(const data::OldApiBagModel& onlineBag, const std::shared_ptr<data::UserBag>& localBag,
                             const std::vector<std::shared_ptr<data::UserClub>>& localClubs, std::size_t waiting);
    static void UpdateLocalBag(const data::OldApiBagModel& onlineBag, data::UserBag& localBag,
                               const engine::DateTime& lastModified);
    static void RemoveDeletedClubsFromBag(const data::OldApiBagModel& onlineBag, data::UserBag& localBag);
    static std::int32_t MergeClubs(const data::OldApiBagModel& onlineBag, data::UserBag& localBag, bool pulling);
    static std::shared_ptr<data::UserClub> GetUserClubForMerge(const data::OldApiClubModel& onlineClub);
    static void UpdateLastBagSyncUpdateVersion(const data::User& user);
    /// True (and the run released, a run for the user now signed in started) when the run's user
    /// was reset while its answer was on its way.
    static bool EndIfStale();
    static void EndWithSuccess(std::size_t waiting);
    static void EndWithFailure(const std::string& message);
};

} // namespace accounts
