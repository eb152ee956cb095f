/*
 * Looks up the active step of the current improvement mode and passes that step's club on to the
 * picker. Nothing is remembered between calls, so a call picks up a new step only once the model
 * has made it active.
 */
#include "simulation/game/controllers/ClubController.h"

#include "games/improvement/GameImprovementModel.h"
#include "games/improvement/bagmapping/BagMappingPointSetup.h"
#include "games/improvement/skills/SkillsAssessmentData.h"
#include "games/improvement/wedgematrix/WedgeMatrixData.h"
#include "hud/ClubPopUpManager.h"
#include "hud/GameUIHolder.h"
#include "simulation/game/models/GameTypeModel.h"

namespace simulation
{

void ClubController::SetClub() const
{
    hud::ClubPopUpManager* picker = _gameUiHolder != nullptr ? _gameUiHolder->ClubPopUpManager_.Get() : nullptr;
    // The holder may be absent, and so may the picker inside it; either case ends here, before the
    // model is read.
    if (picker == nullptr || _gameImprovementModel == nullptr)
        return;
    const games::GameImprovementModel& model = *_gameImprovementModel;
    switch (_gameTypeModel.CurrentGameType())
    {
    case GAME_RULES_TYPE::SkillsAssessment:
        if (const games::SkillAssessmentTargetSetup* target = model.SAActiveTarget())
            picker->SetClub(target->ClubInfo);
        break;
    case GAME_RULES_TYPE::BagMapping:
        // An active point can be null, and then the picker keeps its present club.
        if (const games::BagMappingPointSetup* point = model.BagMappingActivePoint())
            picker->SetClub(point->ClubInfo);
        break;
    case GAME_RULES_TYPE::WedgeMatrix:
        if (const games::WedgeMatrixPointSetup* point = model.WedgeMatrixActivePoint())
            picker->SetClub(point->ClubInfo);
        break;
    default:
        break;
    }
}

} // namespace simulation
