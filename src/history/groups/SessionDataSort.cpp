/*
 * Keeps one group's shot list and its dispersion sets in step. A shot is recognised by the address
 * of its record, so an equal copy does not match. A removal goes to the list first and reaches the
 * sets only when the list held the shot.
 */
#include "history/groups/SessionDataSort.h"

#include "simulation/flight/TFlightData.h"

#include <algorithm>
#include <utility>

namespace history
{

SessionDataSort::SessionDataSort(simulation::ClubInfo club, simulation::Color32 colour, std::int32_t swingType,
                                 std::string eventPlayer)
    : clubInfo(std::move(club)), swingType(swingType), eventPlayer(std::move(eventPlayer)), swatchColor(colour)
{
}

bool SessionDataSort::Contains(const simulation::TFlightData* shot) const
{
    return std::any_of(dataListTFlightData.begin(), dataListTFlightData.end(),
                       [shot](const FlightPtr& held) { return held.get() == shot; });
}

bool SessionDataSort::RemoveShot(const simulation::TFlightData* shot)
{
    // The search stops at the first match, so one call takes out one list entry.
    const auto position = std::find_if(dataListTFlightData.begin(), dataListTFlightData.end(),
                                       [shot](const FlightPtr& held) { return held.get() == shot; });
    if (position == dataListTFlightData.end())
        return false;
    dataListTFlightData.erase(position);
    HistoryDispersionData.FullDispersionData.RemoveShot(shot);
    if (HistoryDispersionData.SelectedShotsDispData)
        HistoryDispersionData.SelectedShotsDispData->RemoveShot(shot);
    return true;
}

} // namespace history
