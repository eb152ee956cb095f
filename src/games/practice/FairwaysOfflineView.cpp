#include "games/practice/FairwaysOfflineView.h"

#include "engine/assets/Material.h"

namespace games::practice
{

void FairwaysOfflineView::Start() {}
void FairwaysOfflineView::Show(bool /*show*/) {}
void FairwaysOfflineView::SetDogTargetParams(float /*width*/, float /*distance*/, float /*angle*/) {}
std::shared_ptr<engine::Material> FairwaysOfflineView::Material() { return _material; }

} // namespace games::practice
