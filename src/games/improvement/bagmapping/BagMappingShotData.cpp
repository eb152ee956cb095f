/*
 * Keeps one shot's flight record with its carry and total positions, and works out the tendency
 * text on request from the record's side spin and handedness.
 */
#include "games/improvement/bagmapping/BagMappingShotData.h"

#include "games/improvement/bagmapping/BagMappingPointSetup.h"
#include "simulation/flight/TFlightData.h"

#include <cassert>

namespace games
{

BagMappingShotData::BagMappingShotData(FlightPtr shotFlightData, engine::Vector2 totalBallPosition,
                                       engine::Vector2 carryBallPosition)
    : _shotFlightData(std::move(shotFlightData)), _totalBallPosition(totalBallPosition),
      _carryBallPosition(carryBallPosition)
{
    // Tested through the member, because the parameter is already empty after the move.
    assert(_shotFlightData && "A Bag Mapping shot needs its flight record");
}

std::string BagMappingShotData::GetTendency() const
{
    return BagMappingPointSetup::GetTendency(_shotFlightData->sideSpin, _shotFlightData->isLefty);
}

} // namespace games
