#pragma once

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "games/improvement/common/ResultsPagesView.h"
#include "games/improvement/wedgematrix/results/IWedgeMatrixReport.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine
{
class Button;
class Image;
class SceneObject;
class Text;
class Toggle;
} // namespace engine

namespace games
{

class GameImprovementModel;
class WedgeMatrixGameData;
class WedgeMatrixIndividualResultsView;
class WedgeMatrixOverallResultsView;
class WedgeMatrixPointSetup;

/// The paged results of a Wedge Matrix game: page 1 the matrix of average distances per club and
/// swing length, then one page per club (shortest first) with its table and overhead graph. The
/// carry/total switch on page 1 chooses carry or total distances for every page. Opens at the end
/// of a game (with the running game's model and a close action) and from the session history.
class WedgeMatrixResultsView : public ReportingResultsPagesView<IWedgeMatrixReport>
{
  public:
    WedgeMatrixResultsView();

    engine::Ref<engine::Text> _dateLabel;
    engine::Ref<engine::Text> _pageLabel;
    engine::Ref<engine::Text> _titleLabel;
    /// The first child of each page button carries its arrow.
    engine::Ref<engine::Button> _prevButton;
    engine::Ref<engine::Button> _nextButton;
    engine::Ref<engine::Button> _exportButton;
    /// Filled from 0 to 1 during an export.
    engine::Ref<engine::Image> _exportProgress;
    engine::Ref<WedgeMatrixOverallResultsView> _overallResults;
    engine::Ref<WedgeMatrixIndividualResultsView> _individualResults;

    /// At game end: shows the model's game; the page number is kept.
    void Init(GameImprovementModel* model, std::function<void()> onCloseButtonClicked);
    /// From the history: shows the stored game on page 1.
    void Init(std::shared_ptr<WedgeMatrixGameData> gameData);
    /// Back to page 1 with carry chosen; drops the sorted lists and the graph's rings.
    void Deinit();

    void OnPrevButtonClick() { OnPrevPageClick(); }
    void OnNextButtonClick() { OnNextPageClick(); }
    /// Ignored during an export, which walks the pages in the order it started with.
    void OnCarryChanged()
    {
        if (!_isExporting)
            OnCarryTotalChanged();
    }
    void OnPdfExportClicked() { OnExportClick(); }

    /// The model's game when a model is set, else the stored one; may be null.
    [[nodiscard]] std::shared_ptr<WedgeMatrixGameData> ShownGameData() const;
    /// Clubs + 1; 0 without a game.
    [[nodiscard]] int PageCount() const override;
    [[nodiscard]] bool IsTotal() const { return IsTotalSelected(); }
    /// The club shown on the current club page; null on page 1.
    [[nodiscard]] const WedgeMatrixPointSetup* ShownPoint() const;

    /// Builds the screen under `parent` (a canvas with a screen navigator), hidden.
    static WedgeMatrixResultsView& Build(engine::SceneObject& parent);

  protected:
    [[nodiscard]] ResultsScreenParts Parts() const override;
    [[nodiscard]] bool HasPages() const override;
    [[nodiscard]] std::optional<engine::DateTime> GameStartTime() const override;
    void ShowPage() override;
    void ClearPages() override;
    [[nodiscard]] bool CanExport() const override;
    engine::Routine ExportRoutine() override;
    void OnCarryTotalChanged() override { UpdateView(); }
    void OnClosedWithoutAction() override { Deinit(); }

  private:
    void ShowOverallResults();
    void ShowIndividualResults();
    void DropSortedPoints();

    std::shared_ptr<WedgeMatrixGameData> _gameData;
    GameImprovementModel* _gameImprovementModel = nullptr;
    std::vector<WedgeMatrixPointSetup*> _sortedPointsCarry;
    std::vector<WedgeMatrixPointSetup*> _sortedPointsTotal;
    bool _sortedPointsReady = false;
};

/// Where the screen keeps the parts its shared paging drives.
inline constexpr ResultsScreenMembers<WedgeMatrixResultsView> kWedgeMatrixResultsMembers{
    .prevButton = &WedgeMatrixResultsView::_prevButton,
    .nextButton = &WedgeMatrixResultsView::_nextButton,
    .exportButton = &WedgeMatrixResultsView::_exportButton,
    .dateLabel = &WedgeMatrixResultsView::_dateLabel,
    .pageLabel = &WedgeMatrixResultsView::_pageLabel,
    .progressBar = &WedgeMatrixResultsView::_exportProgress};

} // namespace games
