#pragma once

#include "simulation/clubs/ClubInfo.h"

namespace games
{
class GameImprovementModel;
}

namespace simulation
{

class GameTypeModel;
class IClubModel;

/// A club's tracer colour index and set index in the current mode.
class ClubService
{
  public:
    ClubService(const GameTypeModel& gameTypeModel, IClubModel& clubModel,
                const games::GameImprovementModel* gameImprovementModel)
        : _gameTypeModel(gameTypeModel), _clubModel(clubModel), _gameImprovementModel(gameImprovementModel)
    {
    }

    /// Skills Assessment 0; Bag Mapping and Wedge Matrix the current point; otherwise the club
    /// model's colour of the club.
    [[nodiscard]] int GetClubColorIndex(const ClubInfo& club) const;
    /// The same with the club model's position of the club.
    [[nodiscard]] int GetClubIndex(const ClubInfo& club) const;

  private:
    [[nodiscard]] int ImprovementIndex(bool& found) const;

    const GameTypeModel& _gameTypeModel;
    IClubModel& _clubModel;
    const games::GameImprovementModel* _gameImprovementModel;
};

} // namespace simulation
