#pragma once

namespace games
{
class GameImprovementController;
class GameImprovementModel;
class PracticeGameType;
} // namespace games

namespace simulation
{

class GameTypeModel;
class IChallengeGame;

/// Prepares and moves the tee for every new ball, through the current mode's rules.
class TeeController
{
  public:
    TeeController(const GameTypeModel& gameTypeModel, const games::GameImprovementModel* gameImprovementModel)
        : _gameTypeModel(gameTypeModel), _gameImprovementModel(gameImprovementModel)
    {
    }

    /// True when a new ball is ready; modes without rules are always ready.
    [[nodiscard]] bool PrepareTee();
    /// Improvement modes wait until their model is ready for the shot; the others are done at once.
    [[nodiscard]] bool MoveTee();

    /// Filled by the mode object when it is built. Not owned.
    games::PracticeGameType* PracticeGameType = nullptr;
    /// The running challenge, set when one is built. Not owned.
    IChallengeGame* Challenge = nullptr;
    games::GameImprovementController* GameImprovementController = nullptr;

  private:
    const GameTypeModel& _gameTypeModel;
    const games::GameImprovementModel* _gameImprovementModel;
};

} // namespace simulation
