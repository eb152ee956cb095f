#pragma once

namespace simulation
{

class FlightsModel;
class GameController;
class IClubModel;

/// Running averages of the session's shots for the numeric displays: over the shots hit with the
/// newest shot's club by the newest shot's event player (or without one).
class FlightsController
{
  public:
    FlightsController(const FlightsModel& flightsModel, const IClubModel& clubModel, GameController* gameController)
        : _flightsModel(flightsModel), _clubModel(clubModel), _gameController(gameController)
    {
    }

    /// Sum of the rounded carries divided by the count plus that of the rolls, both with integer
    /// division, in display units; 0 without shots. Not the average of the totals.
    [[nodiscard]] float GetAVGTotalDistance() const;
    /// The average of the rounded carries in display units; 0 without shots.
    [[nodiscard]] float GetAVGTotalCarry() const;

  private:
    const FlightsModel& _flightsModel;
    const IClubModel& _clubModel;
    GameController* _gameController;
};

} // namespace simulation
