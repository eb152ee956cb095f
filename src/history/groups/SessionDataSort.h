#pragma once

#include "history/groups/HistoryDispersionData.h"
#include "simulation/clubs/ClubInfo.h"
#include "simulation/flight/Color32.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace simulation
{
class TFlightData;
}

namespace history
{

/// One shot group of a session's history: outside events the shots of one club and swing length,
/// in events the shots of one player and club. The group shares the shot records of the list it
/// was built from; it copies none.
class SessionDataSort
{
  public:
    using FlightPtr = std::shared_ptr<simulation::TFlightData>;

    /// swingType is a `hud::SwingTypes` value; eventPlayer is empty outside events.
    SessionDataSort(simulation::ClubInfo club, simulation::Color32 colour, std::int32_t swingType,
                    std::string eventPlayer);

    /// Takes the shot out of the group's list and out of both dispersion sets; false when the
    /// group does not hold it.
    bool RemoveShot(const simulation::TFlightData* shot);
    [[nodiscard]] bool Contains(const simulation::TFlightData* shot) const;

    simulation::ClubInfo clubInfo;
    /// Always `Full` (3) in events.
    std::int32_t swingType = 3;
    std::string eventPlayer;
    /// The tracer colour of the shot that created the group.
    simulation::Color32 swatchColor;
    /// Ascending by `esnShotId`.
    std::vector<FlightPtr> dataListTFlightData;
    history::HistoryDispersionData HistoryDispersionData;
};

} // namespace history
