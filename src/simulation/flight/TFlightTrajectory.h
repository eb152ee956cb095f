#pragma once

#include "simulation/flight/TFlightPoint.h"

#include <span>
#include <vector>

namespace simulation
{

/// A path cut into its carry and roll parts, with their concatenation.
class TFlightTrajectory
{
  public:
    TFlightTrajectory(std::vector<TFlightPoint> carryTrajectory, std::vector<TFlightPoint> rollTrajectory);

    [[nodiscard]] std::span<const TFlightPoint> CarryTrajectory() const { return _carry; }
    [[nodiscard]] std::span<const TFlightPoint> RollTrajectory() const { return _roll; }
    /// The carry points followed by the roll points.
    [[nodiscard]] std::span<const TFlightPoint> TotalTrajectory() const { return _total; }

  private:
    std::vector<TFlightPoint> _carry;
    std::vector<TFlightPoint> _roll;
    std::vector<TFlightPoint> _total;
};

} // namespace simulation
