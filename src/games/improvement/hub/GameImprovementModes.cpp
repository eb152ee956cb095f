/*
 * Keeps one program-wide table from game type to mode factory and builds a new mode object on each
 * request. Access is not locked.
 */
#include "games/improvement/hub/GameImprovementModes.h"

#include "games/improvement/hub/IGameImprovementMode.h"

#include <map>
#include <utility>

namespace games
{

namespace
{

std::map<simulation::GAME_RULES_TYPE, GameImprovementModes::Factory>& Factories()
{
    // Built on first use, so a registration made during another file's static initialisation
    // already finds the table.
    static std::map<simulation::GAME_RULES_TYPE, GameImprovementModes::Factory> factories;
    return factories;
}

} // namespace

void GameImprovementModes::Register(simulation::GAME_RULES_TYPE type, Factory factory)
{
    Factories()[type] = std::move(factory);
}

void GameImprovementModes::Unregister(simulation::GAME_RULES_TYPE type) { Factories().erase(type); }

std::unique_ptr<IGameImprovementMode> GameImprovementModes::Create(simulation::GAME_RULES_TYPE type,
                                                                   GameImprovementController& hub)
{
    const auto found = Factories().find(type);
    // An empty factory counts as none, since calling an empty `std::function` throws.
    if (found == Factories().end() || !found->second)
        return nullptr;
    return found->second(hub);
}

} // namespace games
