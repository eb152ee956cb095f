#pragma once

#include "engine/math/Vector2.h"

#include <memory>
#include <string>

namespace simulation
{
class TFlightData;
}

namespace games
{

/// One Bag Mapping shot: its flight record and where the ball first touched the ground and came
/// to rest, in range yards (x lateral, y downrange; a straight shot has x near 129.64).
/// Immutable once built; the flight record is shared with the range's flights model.
class BagMappingShotData
{
  public:
    using FlightPtr = std::shared_ptr<simulation::TFlightData>;

    BagMappingShotData(FlightPtr shotFlightData, engine::Vector2 totalBallPosition, engine::Vector2 carryBallPosition);

    [[nodiscard]] const simulation::TFlightData& ShotFlightData() const { return *_shotFlightData; }
    [[nodiscard]] const FlightPtr& ShotFlightDataPtr() const { return _shotFlightData; }
    [[nodiscard]] engine::Vector2 TotalBallPosition() const { return _totalBallPosition; }
    [[nodiscard]] engine::Vector2 CarryBallPosition() const { return _carryBallPosition; }

    /// The localised shot-shape word of the flight's side spin and handedness.
    [[nodiscard]] std::string GetTendency() const;

  private:
    FlightPtr _shotFlightData;
    engine::Vector2 _totalBallPosition;
    engine::Vector2 _carryBallPosition;
};

} // namespace games
