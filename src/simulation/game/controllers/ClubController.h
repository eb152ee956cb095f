#pragma once

namespace games
{
class GameImprovementModel;
}

namespace hud
{
class GameUIHolder;
}

namespace simulation
{

class GameTypeModel;

/// Puts the club the current improvement step asks for into the club picker.
class ClubController
{
  public:
    ClubController(const GameTypeModel& gameTypeModel, hud::GameUIHolder* gameUiHolder,
                   const games::GameImprovementModel* gameImprovementModel)
        : _gameTypeModel(gameTypeModel), _gameUiHolder(gameUiHolder), _gameImprovementModel(gameImprovementModel)
    {
    }

    /// Skills Assessment: the active target's club; Bag Mapping and Wedge Matrix: the active
    /// point's club. Every other game type, or a step without a club, leaves the picker alone.
    void SetClub() const;

  private:
    const GameTypeModel& _gameTypeModel;
    hud::GameUIHolder* _gameUiHolder;
    const games::GameImprovementModel* _gameImprovementModel;
};

} // namespace simulation
