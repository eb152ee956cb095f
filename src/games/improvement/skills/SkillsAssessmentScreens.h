#pragma once

#include "games/improvement/common/ImprovementScreens.h"

namespace games
{

class SkillAssessmentPerformanceView;
class SkillsAssessmentHudView;
class SkillsAssessmentNextTargetPopupView;
class SkillsAssessmentSetupView;
class SkillsAssessmentTargetInfoView;

/// Builds the Skills Assessment screens of the range, hidden until the mode shows them.
struct SkillsAssessmentScreens
    : ImprovementScreens<SkillsAssessmentSetupView, SkillsAssessmentHudView, SkillsAssessmentTargetInfoView,
                         SkillsAssessmentNextTargetPopupView, SkillAssessmentPerformanceView>
{
    /// Setup, HUD strip (on `hudParent`), target panel, next-target popup and results.
    static SkillsAssessmentScreens BuildRange(engine::SceneObject& canvas, engine::SceneObject& hudParent);
};

} // namespace games
