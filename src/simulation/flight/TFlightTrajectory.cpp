/*
 * Joins the carry and roll parts once, at construction, so that later reads are views of stored
 * points.
 */
#include "simulation/flight/TFlightTrajectory.h"

namespace simulation
{

TFlightTrajectory::TFlightTrajectory(std::vector<TFlightPoint> carryTrajectory,
                                     std::vector<TFlightPoint> rollTrajectory)
    : _carry(std::move(carryTrajectory)), _roll(std::move(rollTrajectory))
{
    // Reads the members, because the parameters have already been moved from.
    _total.reserve(_carry.size() + _roll.size());
    _total.insert(_total.end(), _carry.begin(), _carry.end());
    _total.insert(_total.end(), _roll.begin(), _roll.end());
}

} // namespace simulation
