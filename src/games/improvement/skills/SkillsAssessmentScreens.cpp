/*
 * Assembles the range screens by handing the shared builder the one part it is given from here,
 * the function that builds the setup screen.
 */
#include "games/improvement/skills/SkillsAssessmentScreens.h"

#include "games/improvement/skills/SkillsAssessmentHudView.h"
#include "games/improvement/skills/SkillsAssessmentNextTargetPopupView.h"
#include "games/improvement/skills/SkillsAssessmentSetupView.h"
#include "games/improvement/skills/SkillsAssessmentTargetInfoView.h"
#include "games/improvement/skills/results/SkillAssessmentPerformanceView.h"

namespace games
{

SkillsAssessmentScreens SkillsAssessmentScreens::BuildRange(engine::SceneObject& canvas, engine::SceneObject& hudParent)
{
    // The braces initialise the base part of the struct from the builder's result.
    return {BuildRangeWith(BuildSkillsAssessmentSetupView, canvas, hudParent)};
}

} // namespace games
