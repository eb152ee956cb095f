#pragma once

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "games/improvement/common/ResultsGraphPage.h"
#include "games/improvement/wedgematrix/WedgeMatrixData.h"

#include <vector>

namespace engine
{
class RectTransform;
}

namespace games
{

/// One table row of a club page: a swing length's average distance, offline tendency and
/// dispersion.
struct WMIndividualSwingUIData
{
    SwingTypes Type = SwingTypes::OneQuarter;
    engine::Ref<engine::Text> AvgDistance;
    engine::Ref<engine::Text> AvgDistanceTitle;
    engine::Ref<engine::Text> OfflineTendency;
    engine::Ref<engine::Text> Dispersion;
    engine::Ref<engine::Image> OfflineTendencyArrowLeft;
    engine::Ref<engine::Image> OfflineTendencyArrowRight;
};

/// A club page of the results: the table of its swing lengths and an overhead graph of where
/// its shots came down (carry) or rest (total), with distance rings and one dispersion ellipse
/// per swing length, all in the swing lengths' colours.
class WedgeMatrixIndividualResultsView : public ResultsGraphPage
{
  public:
    /// The tee's lateral position in the range, metres.
    static constexpr float BallStartingPositionX = 118.5399f;
    static constexpr int Multiplicity = 5;
    static constexpr int AxisCount = 12;

    engine::Ref<engine::Text> _clubLabel;
    std::vector<WMIndividualSwingUIData> _swingData;
    /// The graph; shot positions start at its bottom centre (the tee).
    engine::Ref<engine::RectTransform> _graphTransform;

    void UpdateView(WedgeMatrixPointSetup& point, bool isTotal);
    /// Releases the rings' picture.
    void CleanUp();

    [[nodiscard]] int MaxGraphDistance() const { return _maxGraphDistance; }
    [[nodiscard]] float MetersToPixelCoef() const { return _metersToPixelCoef; }
    /// The ring distances drawn, display units.
    [[nodiscard]] const std::vector<int>& AxisDistances() const { return _axisDistances; }
    /// Pixel positions of the drawn shot points, from the graph's bottom centre.
    [[nodiscard]] const std::vector<engine::Vector2>& DrawnShotPoints() const { return _drawnShotPoints; }
    /// Number of ellipses drawn.
    [[nodiscard]] int EllipseCount() const { return _ellipseCount; }

    /// The top distance and ring step for a longest shot `m`: 65 * k and 5 * k for the smallest
    /// k >= 1 with 65 * k >= m.
    struct Axis
    {
        int top = (AxisCount + 1) * Multiplicity;
        int step = Multiplicity;
    };
    [[nodiscard]] static Axis AxisFor(float m);

  protected:
    void OnDestroy() override;

  private:
    void Clear();
    void FillTable(WedgeMatrixPointSetup& point, bool isTotal);
    void DrawAxis(WedgeMatrixPointSetup& point, bool isTotal);
    void DrawShots(WedgeMatrixPointSetup& point, bool isTotal);
    void DrawDispersionEllipses(WedgeMatrixPointSetup& point, bool isTotal);
    /// A position in range yards as pixels from the graph's bottom centre.
    [[nodiscard]] engine::Vector2 ToGraph(engine::Vector2 yards) const;

    int _maxGraphDistance = 0;
    float _metersToPixelCoef = 0.0f;
    std::vector<int> _axisDistances;
    std::vector<engine::Vector2> _drawnShotPoints;
    int _ellipseCount = 0;
};

} // namespace games
