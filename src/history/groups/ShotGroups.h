#pragma once

#include "history/groups/SessionDataSort.h"

#include <memory>
#include <vector>

namespace data
{
class ApplicationDataManager;
}

namespace history
{

/// The ordered shot groups of one history, each at a fixed address while the list lives.
using SessionGroups = std::vector<std::unique_ptr<SessionDataSort>>;

/// The grouping rule of the shot history: a session's shots become an ordered list of groups, one
/// per club and swing length, or in events one per player and club.
class ShotGroups
{
  public:
    using FlightPtr = SessionDataSort::FlightPtr;

    /// Sorts the given list itself by ascending `esnShotId` (stable), gives each shot its tracer
    /// colour through `colours` (kept as they are when it is null) and groups the shots: a shot
    /// joins the first group of the same club (`ClubInfo::Equals`) and swing length, in events the
    /// first group of the same player (exact text) and club; otherwise it opens a new group with
    /// its club, colour and swing length (`Full` in events) and player (empty outside events).
    /// Groups stand in the order of their first shot. Then `CalcDispersion`. Null entries are
    /// skipped.
    [[nodiscard]] static SessionGroups SortData(std::vector<FlightPtr>& dataList, bool isEvent,
                                                const data::ApplicationDataManager* colours);
    /// The same for the stored shots of one activity: the vector itself is sorted, and the groups
    /// share it (each shot's pointer keeps the whole vector alive).
    [[nodiscard]] static SessionGroups SortData(const std::shared_ptr<std::vector<simulation::TFlightData>>& shots,
                                                bool isEvent, const data::ApplicationDataManager* colours);
    /// The shared pointers of a stored vector's shots, in the vector's order.
    [[nodiscard]] static std::vector<FlightPtr>
    ShareShots(const std::shared_ptr<std::vector<simulation::TFlightData>>& shots);

    /// Gives every group a new full dispersion set with all its shots, in group order.
    static void CalcDispersion(SessionGroups& groups);

    /// Takes a deleted shot out of its group and the group's dispersion sets (their figures are
    /// recomputed on the next read); a group left empty is removed. False when no group holds it.
    static bool RemoveShot(SessionGroups& groups, const simulation::TFlightData* shot);
};

} // namespace history
