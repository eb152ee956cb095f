#pragma once

#include "games/improvement/bagmapping/BagMappingSideFinalResultsView.h"

namespace games
{

/// Page 2 of the results: the same flights seen from above over distance arcs, with the game's
/// direction tendencies (side angle, shot shape, mean offline).
class BagMappingTopFinalResultsView : public BagMappingSideFinalResultsView
{
  public:
    engine::Ref<engine::Text> _sideAngleTendencyLabel;
    engine::Ref<engine::Text> _shotShapeTendencyLabel;
    engine::Ref<engine::Text> _offlineTendencyLabel;
    engine::Ref<engine::Text> _offlineTendencyUnitLabel;
    engine::Ref<engine::Text> _offlineDirectionLabel;
    engine::Ref<engine::SceneObject> _topAxisMarkTemplate;

    void Deinit() override;
    void UpdateView() override;
    void DrawGraph() override;
    void DrawGraphAxises(bool isSideView) override;
};

} // namespace games
