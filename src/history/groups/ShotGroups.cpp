/*
 * Turns a flat list of shots into groups and keeps them right when a shot is deleted. The
 * stored-vector form of SortData sorts the records and hands out pointers into the vector, then
 * goes on through the pointer form, which sorts, colours, groups and finally computes the
 * dispersion. Groups and callers work on the same records, so a colour set here is seen by both.
 */
#include "history/groups/ShotGroups.h"

#include "data/ApplicationDataManager.h"
#include "simulation/flight/TFlightData.h"

#include <algorithm>

namespace history
{

namespace
{

constexpr std::int32_t kFullSwing = 3;

bool Matches(const SessionDataSort& group, const simulation::TFlightData& shot, bool isEvent)
{
    // Swing length does not count in events: a player's half and full swings with one club share a
    // group there, but make two groups elsewhere.
    if (isEvent)
        return group.eventPlayer == shot.eventPlayer && group.clubInfo.Equals(shot.ClubInfo);
    return group.clubInfo.Equals(shot.ClubInfo) && group.swingType == shot.swingLength;
}

bool ByEsnShotId(const ShotGroups::FlightPtr& left, const ShotGroups::FlightPtr& right)
{
    return left->esnShotId < right->esnShotId;
}

} // namespace

SessionGroups ShotGroups::SortData(std::vector<FlightPtr>& dataList, bool isEvent,
                                   const data::ApplicationDataManager* colours)
{
    SessionGroups groups;
    // Nulls must go before the sort, because the comparison reads through both pointers.
    std::erase(dataList, nullptr);
    if (dataList.empty())
        return groups;

    std::stable_sort(dataList.begin(), dataList.end(), ByEsnShotId);
    // Colours come before grouping, since a new group copies the colour its first shot has at that
    // moment.
    if (colours != nullptr)
        colours->AssignTracerColorsToTFlightData(dataList);

    for (const FlightPtr& shot : dataList)
    {
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const std::unique_ptr<SessionDataSort>& held)
                                  { return Matches(*held, *shot, isEvent); });
        if (group == groups.end())
        {
            groups.push_back(std::make_unique<SessionDataSort>(shot->ClubInfo, shot->flightColor,
                                                               isEvent ? kFullSwing : shot->swingLength,
                                                               isEvent ? shot->eventPlayer : std::string()));
            group = std::prev(groups.end());
        }
        (*group)->dataListTFlightData.push_back(shot);
    }
    for (const auto& group : groups)
        std::stable_sort(group->dataListTFlightData.begin(), group->dataListTFlightData.end(), ByEsnShotId);

    CalcDispersion(groups);
    return groups;
}

SessionGroups ShotGroups::SortData(const std::shared_ptr<std::vector<simulation::TFlightData>>& shots, bool isEvent,
                                   const data::ApplicationDataManager* colours)
{
    if (shots == nullptr)
        return {};
    // The records are sorted before pointers to them are taken; sorting them afterwards would
    // leave each pointer on a different shot.
    std::stable_sort(shots->begin(), shots->end(),
                     [](const simulation::TFlightData& left, const simulation::TFlightData& right)
                     { return left.esnShotId < right.esnShotId; });
    std::vector<FlightPtr> shared = ShareShots(shots);
    return SortData(shared, isEvent, colours);
}

std::vector<ShotGroups::FlightPtr>
ShotGroups::ShareShots(const std::shared_ptr<std::vector<simulation::TFlightData>>& shots)
{
    std::vector<FlightPtr> shared;
    if (shots == nullptr)
        return shared;
    shared.reserve(shots->size());
    // Each pointer aims at an element but shares ownership of the vector. Growing the vector later
    // could move the elements and leave the pointers dangling.
    for (simulation::TFlightData& shot : *shots)
        shared.emplace_back(shots, &shot);
    return shared;
}

void ShotGroups::CalcDispersion(SessionGroups& groups)
{
    for (const auto& group : groups)
    {
        // Starting from an empty set keeps a repeated call from counting shots twice. The selected
        // set is left alone.
        games::ShotsDispersionData full;
        for (const FlightPtr& shot : group->dataListTFlightData)
            full.AddShot(shot);
        group->HistoryDispersionData.FullDispersionData = std::move(full);
    }
}

bool ShotGroups::RemoveShot(SessionGroups& groups, const simulation::TFlightData* shot)
{
    for (auto group = groups.begin(); group != groups.end(); ++group)
    {
        if (!(*group)->RemoveShot(shot))
            continue;
        // Erasing invalidates the loop's iterator, which is harmless only because the method
        // returns right after it.
        if ((*group)->dataListTFlightData.empty())
            groups.erase(group);
        return true;
    }
    return false;
}

} // namespace history
