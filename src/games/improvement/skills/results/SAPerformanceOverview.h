#pragma once

#include "engine/core/Object.h"
#include "games/improvement/common/ResultsGraphPage.h"

#include <memory>
#include <vector>

namespace engine
{
class RectTransform;
}

namespace app
{
class EllipseData;
}

namespace games
{

class SAFinalScreenTargetTableRow;
class SAGameData;
class SkillAssessmentTargetSetup;

/// Page 1 of the results: every target's green on one distance strip with its tendency point,
/// the line to it and its dispersion ellipse; a table row per target with an average row; and
/// the game's accuracy, dispersion, tendency and handicap.
class SAPerformanceOverview : public ResultsGraphPage
{
  public:
    /// Yards shown over the graph's height.
    static constexpr int MaxDistance = 350;
    /// Green target diameter, yards.
    static constexpr float GreenSize = 30.0f;

    engine::Ref<engine::Text> _accuracyLabel;
    engine::Ref<engine::Text> _dispersionLabel;
    engine::Ref<engine::Text> _dispersionUnits;
    engine::Ref<engine::Text> _tendencyLabel;
    engine::Ref<engine::Text> _handicapLabel;
    std::vector<engine::Ref<SAFinalScreenTargetTableRow>> _shotInfos;
    engine::Ref<SAFinalScreenTargetTableRow> _averageShotInfo;
    engine::Ref<engine::RectTransform> _graphTransform;
    engine::Ref<engine::RectTransform> _fullGraphTransform;
    /// Templates, switched off (the tendency point too); the green carries a child text for the
    /// target number.
    engine::Ref<engine::Image> _greenTarget;
    engine::Ref<engine::Image> _tendencyConnectLine;

    /// Draws the game unless it is the one drawn already (or there is none).
    void Init(const std::shared_ptr<SAGameData>& gameData);
    /// Forgets the game drawn, so that the next Init draws again.
    void Deinit();
    void UpdateView();

    /// The area captured for the report.
    [[nodiscard]] engine::RectTransform* GraphTransform() const { return _fullGraphTransform.Get(); }
    [[nodiscard]] float YardsToPixelsCoef() const { return yardsToPixelsCoef; }
    [[nodiscard]] const std::shared_ptr<SAGameData>& GameData() const { return _gameData; }
    /// Clones made by the last drawing, in order: per target green, tendency point, line.
    [[nodiscard]] const std::vector<engine::Ref<engine::SceneObject>>& DrawnObjects() const
    {
        return DrawnObjectsOfPage();
    }
    /// How many times the page was drawn.
    [[nodiscard]] int DrawCount() const { return _drawCount; }

    /// The ellipse of one target, in graph pixels measured from the graph's centre; `d` is the
    /// target's rounded distance in the distance unit.
    [[nodiscard]] app::EllipseData GetEllipseData(SkillAssessmentTargetSetup& target, float d) const;

  protected:
    void OnDestroy() override;

  private:
    void Clear();
    void DrawTarget(SkillAssessmentTargetSetup& target, int index, float d);
    void UpdateTableRow(SkillAssessmentTargetSetup& target, int index);
    void UpdateAvgTableRow();
    [[nodiscard]] float GraphHeight() const;

    float yardsToPixelsCoef = 0.0f;
    std::shared_ptr<SAGameData> _gameData;
    int _drawCount = 0;
};

} // namespace games
