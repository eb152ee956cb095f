#pragma once

#include "simulation/game/models/GameTypeModel.h"

#include <functional>
#include <memory>

namespace games
{

class GameImprovementController;
class IGameImprovementMode;

/// Builds the mode object of an improvement game type for the range's game loop. Each mode
/// registers its factory here; a registered factory replaces the one before it.
class GameImprovementModes
{
  public:
    using Factory = std::function<std::unique_ptr<IGameImprovementMode>(GameImprovementController& hub)>;

    static void Register(simulation::GAME_RULES_TYPE type, Factory factory);
    /// Removes the factory of the type (a test's stand-in goes again).
    static void Unregister(simulation::GAME_RULES_TYPE type);
    /// The mode of the type, built by its factory; null when none is registered.
    [[nodiscard]] static std::unique_ptr<IGameImprovementMode> Create(simulation::GAME_RULES_TYPE type,
                                                                      GameImprovementController& hub);
};

} // namespace games
