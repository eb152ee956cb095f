#include "games/practice/PracticeGreensTargetView.h"

namespace games::practice
{

void PracticeGreensTargetView::Remove() {}
void PracticeGreensTargetView::CheckBall(engine::Transform& /*ballTransform*/) {}

} // namespace games::practice
