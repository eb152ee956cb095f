#include "games/practice/GolfFieldFairwaysView.h"

#include "engine/assets/Material.h"

namespace games::practice
{

void GolfFieldFairwaysView::Start() {}
void GolfFieldFairwaysView::ShowFairways(bool /*show*/, bool /*showFlag*/) {}
void GolfFieldFairwaysView::ShowRoughGameField(bool /*show*/) {}
void GolfFieldFairwaysView::SetDogTargetParams(float /*widthMeters*/, float /*distanceMeters*/, float /*angle*/) {}
void GolfFieldFairwaysView::ShowWedgeMatrix(bool /*show*/) {}
void GolfFieldFairwaysView::SetWedgeMatrixParams(float /*widthMeters*/, float /*lengthMeters*/) {}
std::shared_ptr<engine::Material> GolfFieldFairwaysView::DogTargetMaterial() { return _dogTargetMaterial; }

} // namespace games::practice
