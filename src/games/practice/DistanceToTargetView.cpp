#include "games/practice/DistanceToTargetView.h"

namespace games::practice
{

void DistanceToTargetView::Show(bool /*show*/, int /*distance*/) {}

} // namespace games::practice
