#pragma once

#include "app/screens/UIScreen.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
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

namespace app
{
class WidgetScreenshot;
}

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
class SkillAssessmentPerformanceView : public app::UIScreen
{
  public:
    using ReportFactory = std::function<std::unique_ptr<ISkillsAssessmentReport>()>;
    using PicturesAction =
        std::function<void(std::shared_ptr<SAGameData>, std::vector<std::shared_ptr<engine::Texture2D>>)>;

    engine::Ref<engine::Button> _prevTargetButton;
    engine::Ref<engine::Button> _nextTargetButton;
    engine::Ref<engine::Button> _pdfExportButton;
    engine::Ref<engine::Slider> _pdfExportProgress;
    engine::Ref<engine::Text> _dateLabel;
    engine::Ref<engine::Text> _targetNumberLabel;
    engine::Ref<SAPerformanceIndividualView> _targetPerformanceView;
    engine::Ref<SAPerformanceOverview> _finalOverview;
    engine::Ref<engine::SceneObject> _blockPanel;
    engine::Ref<engine::Button> _closeButton;

    /// In-game entry: the model's Skills Assessment data is shown; `onCloseClicked` runs instead of
    /// closing. The page is kept.
    void Init(GameImprovementModel* model, std::function<void()> onCloseClicked);
    /// History entry: a stored game, shown from page 1.
    void Init(std::shared_ptr<SAGameData> gameData);
    /// Back to page 1; the next Init redraws the overview (a new or repeated game).
    void Deinit();
    void HideViewWhenStartedNewGame();
    void ResetPageNumber() { _currentPage = 1; }
    void DestroyView();
    /// Runs the close action when there is one; the screen may close only without one.
    [[nodiscard]] bool OnClose() override;

    /// The targets shown: the model's game when it has one, else the stored game's.
    [[nodiscard]] std::vector<SkillAssessmentTargetSetup>* Targets() const;
    [[nodiscard]] int GetMaxPageNumber() const;
    [[nodiscard]] int GetTargetIndex() const;
    [[nodiscard]] int CurrentPage() const { return _currentPage; }
    [[nodiscard]] const std::shared_ptr<SAGameData>& GameData() const { return _gameData; }
    [[nodiscard]] bool IsExporting() const { return _isExporting; }
    [[nodiscard]] bool IsCapturing() const { return _isCapturing; }

    void UpdateView();
    void OnPrevPageClick();
    void OnNextPageClick();
    void OnPdfExportButtonClick();

    /// Captures the overview's and every target's graph, back on page 1 afterwards.
    engine::Routine PdfExportProcess(PicturesAction result, std::function<void(float)> progress);
    engine::Routine MakeScreenshotOf(app::WidgetScreenshot* capture, engine::RectTransform* area,
                                     std::function<void(std::shared_ptr<engine::Texture2D>)> result);
    void PdfExportProcessResultAction(std::shared_ptr<SAGameData> gameData,
                                      std::vector<std::shared_ptr<engine::Texture2D>> pictures);
    void UpdateExportProgress(float fraction);
    void FinishExport();

    /// Makes the report an export writes into; without one the export button stays hidden.
    static void SetReportFactory(ReportFactory factory);

    /// Builds the screen under `parent` (a canvas with a screen navigator), hidden.
    static SkillAssessmentPerformanceView& Build(engine::SceneObject& parent);

  protected:
    void Start() override;
    void OnEnable() override;

  private:
    void ConnectButtons();

    /// The stored game of a history entry, whose targets are shown without a model.
    std::shared_ptr<SAGameData> _storedGame;
    GameImprovementModel* _gameImprovementModel = nullptr;
    std::shared_ptr<SAGameData> _gameData;
    int _currentPage = 1;
    std::function<void()> _onCloseClickedCallback;
    bool _buttonsConnected = false;
    bool _isExporting = false;
    bool _isCapturing = false;
    std::unique_ptr<ISkillsAssessmentReport> _report;
};

} // namespace games
