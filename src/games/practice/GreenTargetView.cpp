#include "games/practice/GreenTargetView.h"

#include "games/practice/PracticeGreensTargetView.h"

namespace games::practice
{

void GreenTargetView::CreateTarget(PracticeAreaFieldType /*field*/, float /*yards*/, ITargetHitResultReceiver* /*receiver*/) {}
void GreenTargetView::CreateSkillsAssessmentTarget(int /*diameterYards*/, float /*yards*/, ITargetHitResultReceiver* /*receiver*/) {}
void GreenTargetView::RemoveTarget() {}
engine::Vector3 GreenTargetView::GetPosition() const { return {}; }
void GreenTargetView::CheckBall(engine::Transform& /*ballTransform*/) {}
std::string GreenTargetView::ObjectName(PracticeAreaFieldType /*field*/) { return "TargetEasy1"; }

} // namespace games::practice
