/*
 * Holds the range's game mode and logs each assignment by name.
 */
#include "simulation/game/models/GameTypeModel.h"

#include "app/log/AppLog.h"

#include <array>
#include <string>

namespace simulation
{

namespace
{

// Indexed by the enum's value, so the order must match GAME_RULES_TYPE: 3 gives "ClosestToPin".
constexpr std::array<std::string_view, 8> kGameRulesTypeNames = {
    "None", "Practice", "LongDrive", "ClosestToPin", "Bullseye", "SkillsAssessment", "BagMapping", "WedgeMatrix",
};

} // namespace

std::string_view ToString(GAME_RULES_TYPE type)
{
    // A negative value turns into a huge index, so the one bound check catches both -1 and 8.
    const auto index = static_cast<std::size_t>(type);
    if (index >= kGameRulesTypeNames.size())
        return "Unknown";
    return kGameRulesTypeNames[index];
}

void GameTypeModel::SetCurrentGameType(GAME_RULES_TYPE type)
{
    _currentGameType = type;
    app::AppLog::Log(std::string("GameType ").append(ToString(type)));
}

} // namespace simulation
