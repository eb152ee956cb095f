#pragma once

#include "simulation/clubs/ClubInfo.h"

namespace simulation
{
class GameTypeModel;
}

namespace games
{

/// The active target or point of an improvement mode and the club played at it.
struct ImprovementTarget
{
    simulation::ClubInfo ClubInfo;
};

/// The state of the running improvement mode as the range's game loop reads it.
class GameImprovementModel
{
  public:
    explicit GameImprovementModel(const simulation::GameTypeModel* gameTypeModel) : _gameTypeModel(gameTypeModel) {}

    bool IsReadyForShot = false;
    bool IsGameCompleted = false;
    /// Cleared after each shot.
    bool IsHitResultDisplayed = false;
    /// The active point of Bag Mapping and Wedge Matrix; their tracer colour index.
    int CurrentPoint = 0;
    ImprovementTarget SAActiveTarget;
    ImprovementTarget BagMappingActivePoint;
    ImprovementTarget WedgeMatrixActivePoint;

    [[nodiscard]] const simulation::GameTypeModel* GameType() const { return _gameTypeModel; }

  private:
    const simulation::GameTypeModel* _gameTypeModel;
};

} // namespace games
