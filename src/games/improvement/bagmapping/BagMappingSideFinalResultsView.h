#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "games/improvement/common/ResultsGraphPage.h"

#include <memory>
#include <vector>

namespace engine
{
class RectTransform;
}

namespace hud
{
class GraphCurve;
}

namespace games
{

class BagMappingGameData;
class BagMappingPointSetup;
class BagMappingResultsClubView;
class BagMappingShotMarkerView;

/// Page 1 of the results: the average flights of every club seen from the side, with the gap
/// figures of the game (intended gap and tolerance, mean gap, mean dispersion, closest and farthest
/// neighbours), the club list, and the areas between neighbours whose gap is off the tolerance.
class BagMappingSideFinalResultsView : public ResultsGraphPage
{
  public:
    static constexpr int GraphStep = 25;
    static constexpr float DotGraphScale = 1.0f;
    static constexpr float GraphScale = 1.0f;
    static constexpr float BadAreaPadding = 2.0f;

    engine::Ref<engine::Text> _intendedGapLabel;
    engine::Ref<engine::Text> _gapToleranceLabel;
    engine::Ref<engine::Text> _avgClubGapLabel;
    engine::Ref<engine::Text> _avgClubGapUnitLabel;
    engine::Ref<engine::Text> _avgDispersionLabel;
    engine::Ref<engine::Text> _avgDispersionUnitLabel;
    engine::Ref<engine::Text> _closestGapLabel;
    engine::Ref<engine::Text> _closestGapUnitLabel;
    engine::Ref<engine::Text> _closestGapClubsLabel;
    engine::Ref<engine::Text> _farthestGapLabel;
    engine::Ref<engine::Text> _farthestGapUnitLabel;
    engine::Ref<engine::Text> _farthestGapClubsLabel;
    engine::Ref<engine::Text> _graphHeaderLabel;
    /// The rectangle photographed for the report, and the plotting rectangle inside it.
    engine::Ref<engine::RectTransform> _fullGraphArea;
    engine::Ref<engine::RectTransform> _graphArea;
    engine::Ref<engine::SceneObject> _axisMarkTemplate;
    engine::Ref<BagMappingShotMarkerView> _markerTemplate;
    engine::Ref<hud::GraphCurve> _curveTemplate;
    engine::Ref<engine::Image> _badAreaTemplate;
    std::vector<engine::Ref<BagMappingResultsClubView>> _clubItems;

    /// Draws the game unless it has no clubs or is the one shown already.
    void Init(const std::shared_ptr<BagMappingGameData>& gameData);
    virtual void Deinit();
    virtual void UpdateView();
    virtual void DrawGraph();
    virtual void DrawGraphAxises(bool isSideView);

    [[nodiscard]] const std::shared_ptr<BagMappingGameData>& GameData() const { return _gameData; }
    [[nodiscard]] float Factor() const { return _factor; }
    [[nodiscard]] int EndDistance() const { return _endDistance; }
    /// The curves and markers of the sorted clubs, in sorted order.
    [[nodiscard]] const std::vector<engine::Ref<hud::GraphCurve>>& Curves() const { return _curves; }
    [[nodiscard]] const std::vector<engine::Ref<BagMappingShotMarkerView>>& Markers() const { return _markers; }
    [[nodiscard]] int BadAreaCount() const { return _badAreaCount; }
    /// The axis marks drawn, in distance units.
    [[nodiscard]] const std::vector<int>& Marks() const { return _marks; }

  protected:
    void OnDestroy() override;

    void ClearDrawing();
    void UpdateGapLabels();
    void UpdateClubList();
    void DrawOverview(bool isSideView);
    /// The selected average of a club (total or carry, display unit).
    [[nodiscard]] float SelectedAverage(BagMappingPointSetup& point) const;
    [[nodiscard]] int ColorIndexOf(const BagMappingPointSetup& point) const;

    std::shared_ptr<BagMappingGameData> _gameData;
    float _factor = 0.0f;
    int _endDistance = 0;
    std::vector<int> _marks;
    std::vector<engine::Ref<hud::GraphCurve>> _curves;
    std::vector<engine::Ref<BagMappingShotMarkerView>> _markers;
    int _badAreaCount = 0;

  private:
    void OnClubToggled(bool isOn, BagMappingPointSetup* club);
    void Subscribe();
    void Unsubscribe();

    engine::SubscriptionId _totalChangedHandle = 0;
    std::vector<std::pair<engine::Ref<BagMappingResultsClubView>, engine::SubscriptionId>> _itemHandles;
};

} // namespace games
