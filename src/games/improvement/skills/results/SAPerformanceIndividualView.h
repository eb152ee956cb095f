#pragma once

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "games/improvement/common/ResultsGraphPage.h"

#include <vector>

namespace engine
{
class RectTransform;
}

namespace games
{

class SAPerformanceShotView;
class SkillAssessmentTargetSetup;

/// A target's page: a top view of its green centred on the pin with the shots, their tendency
/// point and dispersion ellipse; the shot table with an average row; the target's figures.
class SAPerformanceIndividualView : public ResultsGraphPage
{
  public:
    /// Yards shown over the graph's height.
    static constexpr int FieldWidth = 100;
    /// Grid spacing, yards.
    static constexpr float GridStep = 15.0f;

    engine::Ref<engine::Text> _targetInfoLabel;
    engine::Ref<engine::Text> _graphDistanceLabel;
    engine::Ref<engine::Text> _greenAccuracyLabel;
    engine::Ref<engine::Text> _shotDispersionLabel;
    engine::Ref<engine::Text> _shotDispersionUnits;
    engine::Ref<engine::Text> _tendencyLabel;
    engine::Ref<engine::Text> _handicapLabel;
    std::vector<engine::Ref<SAPerformanceShotView>> _shotInfos;
    engine::Ref<SAPerformanceShotView> _averageShotInfo;
    /// The plot, its scale and the area captured for the report.
    engine::Ref<engine::RectTransform> _graphTransform;
    engine::Ref<engine::Image> _greenTarget;
    /// Templates, switched off.
    engine::Ref<engine::Image> _verticalGridLine;
    engine::Ref<engine::Image> _horizontalGridLine;

    /// Shows a target (null clears the page); `targetNumber` counts from 1.
    void Init(SkillAssessmentTargetSetup* target, int targetNumber);
    void UpdateView();

    [[nodiscard]] engine::RectTransform* GraphTransform() const { return _graphTransform.Get(); }
    [[nodiscard]] SkillAssessmentTargetSetup* Target() const { return _targetSetup; }
    [[nodiscard]] float YardsToPixelsCoef() const { return yardsToPixelsCoef; }
    /// The shot points drawn by the last drawing.
    [[nodiscard]] const std::vector<engine::Ref<engine::SceneObject>>& DrawnShotPoints() const
    {
        return DrawnObjectsOfPage();
    }
    [[nodiscard]] int GridLineCount() const { return static_cast<int>(_gridLines.size()); }

  protected:
    void OnEnable() override;

  private:
    void Clear();
    void FillTable();
    void DrawGraph();
    void DrawGrid();
    [[nodiscard]] engine::Vector2 GraphSize() const;
    [[nodiscard]] bool IsInGraph(engine::Vector2 point) const;

    float yardsToPixelsCoef = 0.0f;
    SkillAssessmentTargetSetup* _targetSetup = nullptr;
    int _targetNumber = 0;
    engine::Vector2 _centerPoint;
    bool _gridAlreadyDrawn = false;
    std::vector<engine::Ref<engine::SceneObject>> _gridLines;
};

} // namespace games
