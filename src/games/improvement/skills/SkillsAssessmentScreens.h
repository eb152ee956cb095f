#pragma once

namespace engine
{
class SceneObject;
}

namespace games
{

class SkillAssessmentPerformanceView;
class SkillsAssessmentHudView;
class SkillsAssessmentNextTargetPopupView;
class SkillsAssessmentSetupView;
class SkillsAssessmentTargetInfoView;

/// Builds the Skills Assessment screens of the range, hidden until the mode shows them.
struct SkillsAssessmentScreens
{
    SkillsAssessmentSetupView* setupView = nullptr;
    SkillsAssessmentHudView* hudView = nullptr;
    SkillsAssessmentTargetInfoView* targetInfoView = nullptr;
    SkillsAssessmentNextTargetPopupView* nextTargetView = nullptr;
    SkillAssessmentPerformanceView* resultsView = nullptr;

    /// Setup, HUD strip (on `hudParent`), target panel, next-target popup and results.
    static SkillsAssessmentScreens BuildRange(engine::SceneObject& canvas, engine::SceneObject& hudParent);
};

} // namespace games
