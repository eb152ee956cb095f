/*
 * Picks the index of a club from the game type first and asks the club model only when the mode
 * does not fix it. Both public lookups share that first step.
 */
#include "simulation/game/services/ClubService.h"

#include "games/improvement/GameImprovementModel.h"
#include "simulation/game/models/GameTypeModel.h"
#include "simulation/game/models/IClubModel.h"

namespace simulation
{

// `found` tells a fixed index of 0 from no fixed index, since both return 0. Without an
// improvement model the point-based modes use 0.
int ClubService::ImprovementIndex(bool& found) const
{
    found = true;
    switch (_gameTypeModel.CurrentGameType())
    {
    case GAME_RULES_TYPE::SkillsAssessment:
        return 0;
    case GAME_RULES_TYPE::BagMapping:
    case GAME_RULES_TYPE::WedgeMatrix:
        return _gameImprovementModel != nullptr ? _gameImprovementModel->CurrentPoint : 0;
    default:
        found = false;
        return 0;
    }
}

int ClubService::GetClubColorIndex(const ClubInfo& club) const
{
    bool improvement = false;
    const int index = ImprovementIndex(improvement);
    return improvement ? index : _clubModel.GetClubsColor(club);
}

int ClubService::GetClubIndex(const ClubInfo& club) const
{
    bool improvement = false;
    const int index = ImprovementIndex(improvement);
    return improvement ? index : _clubModel.GetClubsIndex(club);
}

} // namespace simulation
