#pragma once

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "games/improvement/common/ResultsPagesView.h"
#include "games/improvement/skills/results/ISkillsAssessmentReport.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine
{
class Button;
class RectTransform;
class SceneObject;
class Slider;
class Text;
class Texture2D;
} // namespace engine

namespace games
{

class GameImprovementModel;
class SAGameData;
class SAPerformanceIndividualView;
class SAPerformanceOverview;
class SkillAssessmentTargetSetup;

/// The paged results of a Skills Assessment game: page 1 the overview of every target (distance
/// graph, table, summary figures), then one page per target with its green, shots and table. Opens
/// at the end of a game (with a close action that asks whether to leave the mode) and from the
/// session history.
class SkillAssessmentPerformanceView : public ReportingResultsPagesView<ISkillsAssessmentReport>
{
  public:
    using PicturesAction =
        std::function<void(std::shared_ptr<SAGameData>, std::vector<std::shared_ptr<engine::Texture2D>>)>;

    SkillAssessmentPerformanceView();

    engine::Ref<engine::Button> _prevTargetButton;
    engine::Ref<engine::Button> _nextTargetButton;
    engine::Ref<engine::Button> _pdfExportButton;
    engine::Ref<engine::Slider> _pdfExportProgress;
    engine::Ref<engine::Text> _dateLabel;
    engine::Ref<engine::Text> _targetNumberLabel;
    engine::Ref<SAPerformanceIndividualView> _targetPerformanceView;
    engine::Ref<SAPerformanceOverview> _finalOverview;

    /// In-game entry: the model's Skills Assessment data is shown; `onCloseClicked` runs instead of
    /// closing. The page is kept.
    void Init(GameImprovementModel* model, std::function<void()> onCloseClicked);
    /// History entry: a stored game, shown from page 1.
    void Init(std::shared_ptr<SAGameData> gameData);
    /// Back to page 1; the next Init redraws the overview (a new or repeated game).
    void Deinit();

    /// The targets shown: the model's game when it has one, else the stored game's.
    [[nodiscard]] std::vector<SkillAssessmentTargetSetup>* Targets() const;
    /// Targets + 1; 0 without a target list.
    [[nodiscard]] int PageCount() const override;
    [[nodiscard]] int GetMaxPageNumber() const { return PageCount(); }
    [[nodiscard]] int GetTargetIndex() const;
    [[nodiscard]] const std::shared_ptr<SAGameData>& GameData() const { return _gameData; }

    void OnPdfExportButtonClick() { OnExportClick(); }

    /// Captures the overview's and every target's graph, back on page 1 afterwards.
    engine::Routine PdfExportProcess(PicturesAction result, std::function<void(float)> progress);
    void PdfExportProcessResultAction(std::shared_ptr<SAGameData> gameData,
                                      std::vector<std::shared_ptr<engine::Texture2D>> pictures);
    void FinishExport() { EndExport(); }

    /// Builds the screen under `parent` (a canvas with a screen navigator), hidden.
    static SkillAssessmentPerformanceView& Build(engine::SceneObject& parent);

  protected:
    void OnEnable() override;

    [[nodiscard]] ResultsScreenParts Parts() const override;
    [[nodiscard]] bool HasPages() const override { return Targets() != nullptr; }
    [[nodiscard]] std::optional<engine::DateTime> GameStartTime() const override;
    void ShowPage() override;
    void ClearPages() override;
    [[nodiscard]] bool CanExport() const override;
    engine::Routine ExportRoutine() override;

  private:
    /// The stored game of a history entry, whose targets are shown without a model.
    std::shared_ptr<SAGameData> _storedGame;
    GameImprovementModel* _gameImprovementModel = nullptr;
    std::shared_ptr<SAGameData> _gameData;
    std::unique_ptr<ISkillsAssessmentReport> _report;
};

/// Where the screen keeps the parts its shared paging drives.
inline constexpr ResultsScreenMembers<SkillAssessmentPerformanceView> kSkillAssessmentPerformanceMembers{
    .prevButton = &SkillAssessmentPerformanceView::_prevTargetButton,
    .nextButton = &SkillAssessmentPerformanceView::_nextTargetButton,
    .exportButton = &SkillAssessmentPerformanceView::_pdfExportButton,
    .dateLabel = &SkillAssessmentPerformanceView::_dateLabel,
    .pageLabel = &SkillAssessmentPerformanceView::_targetNumberLabel,
    .progressSlider = &SkillAssessmentPerformanceView::_pdfExportProgress};

} // namespace games
