#pragma once

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "games/improvement/common/ResultsGraphPage.h"

#include <functional>
#include <vector>

namespace engine
{
class RectTransform;
}

namespace games
{

class BagMappingPointSetup;
class BagMappingResultsShotView;

/// One club's page of the results: its averages, tendencies and neighbour gaps, its shot table,
/// and a dispersion graph of where its shots came down (carry) or rest (total), seen from above.
class BagMappingIndividualResultsView : public ResultsGraphPage
{
  public:
    /// The ball's starting lateral position in the range, metres.
    static constexpr float BallStartingPositionX = 118.5399f;
    static constexpr int MinStep = 5;

    engine::Ref<engine::Text> _clubPositionLabel;
    engine::Ref<engine::Text> _clubNameLabel;
    engine::Ref<engine::Text> _brandModelLabel;
    engine::Ref<engine::Image> _clubImage;
    engine::Ref<engine::Text> _avgDistanceLabel;
    engine::Ref<engine::Text> _avgDistanceUnitLabel;
    engine::Ref<engine::Text> _avgDistanceHeaderLabel;
    engine::Ref<engine::Text> _dispersionLabel;
    engine::Ref<engine::Text> _dispersionUnitLabel;
    engine::Ref<engine::Text> _offlineLabel;
    engine::Ref<engine::Text> _offlineUnitLabel;
    engine::Ref<engine::SceneObject> _offlineLeftArrow;
    engine::Ref<engine::SceneObject> _offlineRightArrow;
    engine::Ref<engine::Text> _shapeLabel;
    engine::Ref<engine::SceneObject> _shapeLeftArrow;
    engine::Ref<engine::SceneObject> _shapeRightArrow;
    engine::Ref<engine::Text> _gapNextLabel;
    engine::Ref<engine::Text> _gapNextUnitLabel;
    engine::Ref<engine::SceneObject> _gapNextOkMark;
    engine::Ref<engine::SceneObject> _gapNextWarningMark;
    engine::Ref<engine::Text> _gapPrevLabel;
    engine::Ref<engine::Text> _gapPrevUnitLabel;
    engine::Ref<engine::SceneObject> _gapPrevOkMark;
    engine::Ref<engine::SceneObject> _gapPrevWarningMark;
    std::vector<engine::Ref<BagMappingResultsShotView>> _shotRows;
    engine::Ref<BagMappingResultsShotView> _averageRow;
    engine::Ref<engine::Text> _distanceColumnHeader;
    /// The rectangle photographed for the report, and the plotting rectangle inside it.
    engine::Ref<engine::RectTransform> _fullGraphArea;
    engine::Ref<engine::RectTransform> _graphArea;

    /// Draws one club (none: an empty page) and then runs `viewIsDoneAction`. Gap and tolerance
    /// in yards.
    void Init(BagMappingPointSetup* setup, int pointNumber, int maxPoints, bool isTotal, float intendedGap,
              float gapTolerance, const std::function<void()>& viewIsDoneAction);
    /// Releases the axis texture.
    void Deinit();

    [[nodiscard]] int Low() const { return _low; }
    [[nodiscard]] int High() const { return _high; }
    [[nodiscard]] float Factor() const { return _factor; }
    [[nodiscard]] const std::vector<int>& Marks() const { return _marks; }
    /// Pixel positions of the shots (drawn or not): x from the vertical centre line, y from the bottom.
    [[nodiscard]] const std::vector<engine::Vector2>& ShotPoints() const { return _shotPoints; }
    [[nodiscard]] int DrawnShotPointCount() const { return _drawnShotPoints; }
    [[nodiscard]] bool IsEllipseShown() const;

    /// The graph's distance range for a club centred at `centre` with its shortest and longest
    /// shot (display unit): low, high, and the step of the distance marks.
    struct GraphRange
    {
        int low = 0;
        int high = 0;
        int step = MinStep;
    };
    [[nodiscard]] static GraphRange CalculateRange(float centre, float shortest, float longest);

  protected:
    void OnDestroy() override;

  private:
    void UpdateLabels(bool isTotal);
    void UpdateTable(bool isTotal);
    void DrawGraph(bool isTotal);
    void ClearDrawing();

    BagMappingPointSetup* _setup = nullptr;
    int _pointNumber = 0;
    int _maxPoints = 0;
    float _intendedGap = 0.0f;
    float _gapTolerance = 0.0f;
    float _factor = 0.0f;
    int _low = 0;
    int _high = 0;
    std::vector<int> _marks;
    std::vector<engine::Vector2> _shotPoints;
    int _drawnShotPoints = 0;
};

} // namespace games
