#include "games/improvement/wedgematrix/results/WedgeMatrixResultsView.h"

#include "app/core/ExtensionsMethods.h"
#include "engine/assets/Texture2D.h"
#include "engine/routine/Waits.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/improvement/GameImprovementModel.h"
#include "games/improvement/wedgematrix/WedgeMatrixData.h"
#include "games/improvement/wedgematrix/results/WedgeMatrixIndividualResultsView.h"
#include "games/improvement/wedgematrix/results/WedgeMatrixOverallResultsView.h"
#include "games/improvement/wedgematrix/results/WedgeMatrixResultsSupport.h"

#include <string>

namespace games
{

namespace
{

/// A club page is given this long before the walk checks whether it is drawn.
constexpr float kClubPageSettleSeconds = 0.5f;

} // namespace

WedgeMatrixResultsView::WedgeMatrixResultsView() : ReportingResultsPagesView("WedgeMatrix_PageOf") {}

ResultsScreenParts WedgeMatrixResultsView::Parts() const { return PartsOf(*this, kWedgeMatrixResultsMembers); }

void WedgeMatrixResultsView::Init(GameImprovementModel* model, std::function<void()> onCloseButtonClicked)
{
    _gameImprovementModel = model;
    _gameData.reset();
    SetOnCloseAction(std::move(onCloseButtonClicked));
    // The cached order refers into the previous game's points.
    DropSortedPoints();
    if (WedgeMatrixOverallResultsView* overall = _overallResults.Get())
        overall->Init(model);
    UpdateView();
}

void WedgeMatrixResultsView::Init(std::shared_ptr<WedgeMatrixGameData> gameData)
{
    _gameImprovementModel = nullptr;
    SetOnCloseAction({});
    _gameData = std::move(gameData);
    DropSortedPoints();
    if (WedgeMatrixOverallResultsView* overall = _overallResults.Get())
        overall->Init(_gameData);
    _currentPage = 1;
    UpdateView();
}

void WedgeMatrixResultsView::Deinit()
{
    _currentPage = 1;
    SetTotalSelected(false);
    if (WedgeMatrixIndividualResultsView* individual = _individualResults.Get())
        individual->CleanUp();
    DropSortedPoints();
}

void WedgeMatrixResultsView::DropSortedPoints()
{
    _sortedPointsCarry.clear();
    _sortedPointsTotal.clear();
    _sortedPointsReady = false;
}

std::shared_ptr<WedgeMatrixGameData> WedgeMatrixResultsView::ShownGameData() const
{
    if (_gameImprovementModel != nullptr && _gameImprovementModel->WedgeMatrixGameData)
        return _gameImprovementModel->WedgeMatrixGameData;
    return _gameData;
}

int WedgeMatrixResultsView::PageCount() const
{
    const std::shared_ptr<WedgeMatrixGameData> game = ShownGameData();
    return game ? static_cast<int>(game->Points.size()) + 1 : 0;
}

bool WedgeMatrixResultsView::HasPages() const { return ShownGameData() != nullptr; }

std::optional<engine::DateTime> WedgeMatrixResultsView::GameStartTime() const
{
    const std::shared_ptr<WedgeMatrixGameData> game = ShownGameData();
    return game ? std::optional<engine::DateTime>(game->GameStartTime) : std::nullopt;
}

bool WedgeMatrixResultsView::CanExport() const
{
    const std::shared_ptr<WedgeMatrixGameData> game = ShownGameData();
    return ReportFactoryOf<IWedgeMatrixReport>() && game && !game->Points.empty();
}

const WedgeMatrixPointSetup* WedgeMatrixResultsView::ShownPoint() const
{
    const std::vector<WedgeMatrixPointSetup*>& sorted = IsTotal() ? _sortedPointsTotal : _sortedPointsCarry;
    const auto index = static_cast<std::size_t>(_currentPage - 2);
    return _currentPage >= 2 && index < sorted.size() ? sorted[index] : nullptr;
}

void WedgeMatrixResultsView::ClearPages()
{
    SetShown(_overallResults.Get(), false);
    SetShown(_individualResults.Get(), false);
}

void WedgeMatrixResultsView::ShowPage()
{
    if (!_sortedPointsReady)
    {
        const std::shared_ptr<WedgeMatrixGameData> game = ShownGameData();
        _sortedPointsCarry = wm_results::SortedPoints(*game, false);
        _sortedPointsTotal = wm_results::SortedPoints(*game, true);
        _sortedPointsReady = true;
    }
    if (_currentPage == 1)
        ShowOverallResults();
    else
        ShowIndividualResults();
}

void WedgeMatrixResultsView::ShowOverallResults()
{
    ShowCarryTotalSwitch(true);
    if (engine::Text* title = _titleLabel.Get())
        app::ExtensionsMethods::SetLocalizedText(*title, "WedgeMatrix_OverallResults");
    if (WedgeMatrixOverallResultsView* overall = _overallResults.Get())
        overall->UpdateView(IsTotal());
    SetShown(_individualResults.Get(), false);
    SetShown(_overallResults.Get(), true);
    _pageIsDone = true;
}

void WedgeMatrixResultsView::ShowIndividualResults()
{
    // Hidden on the club pages; its state still chooses carry or total.
    ShowCarryTotalSwitch(false);
    const bool isTotal = IsTotal();
    const std::vector<WedgeMatrixPointSetup*>& sorted = isTotal ? _sortedPointsTotal : _sortedPointsCarry;
    const auto index = static_cast<std::size_t>(_currentPage - 2);
    if (index >= sorted.size())
        return;
    WedgeMatrixPointSetup& point = *sorted[index];
    if (engine::Text* title = _titleLabel.Get())
        app::ExtensionsMethods::SetLocalizedTextFormat(
            *title, "WedgeMatrix_Club3", {_currentPage - 1, PageCount() - 1, wm_results::LocalizedClubName(point)});
    SetShown(_overallResults.Get(), false);
    SetShown(_individualResults.Get(), true);
    if (WedgeMatrixIndividualResultsView* individual = _individualResults.Get())
        individual->UpdateView(point, isTotal);
    _pageIsDone = true;
}

engine::Routine WedgeMatrixResultsView::ExportRoutine()
{
    const std::shared_ptr<WedgeMatrixGameData> game = ShownGameData();
    const int clubs = static_cast<int>(game->Points.size());
    ShowExportProgress(true);
    ShowBlockPanel(true);
    UpdateExportProgress(1.0f / static_cast<float>(clubs + 3));

    std::unique_ptr<IWedgeMatrixReport> report = ReportFactoryOf<IWedgeMatrixReport>()();
    report->ExportGameData(game, IsTotal());
    IWedgeMatrixReport* reportPtr = report.get();
    // Named, not temporaries in the awaited expression: the compiler mishandles those.
    const auto exported = [reportPtr] { return reportPtr->IsGameDataExported(); };
    co_await engine::WaitUntil(exported);

    // The club pages only; the report's page number is the screen's (the matrix is report page 1).
    ResultsPageCapture plan;
    plan.firstPage = 2;
    plan.settleSeconds = [](int) { return kClubPageSettleSeconds; };
    plan.area = [this](int) -> engine::RectTransform*
    {
        WedgeMatrixIndividualResultsView* individual = _individualResults.Get();
        return individual != nullptr ? individual->_graphTransform.Get() : nullptr;
    };
    plan.captured = [reportPtr](int page, std::shared_ptr<engine::Texture2D> picture)
    {
        // One picture at a time: it goes once the report is done with it.
        const auto held = std::make_shared<std::shared_ptr<engine::Texture2D>>(std::move(picture));
        reportPtr->ExportPageImage(*held, page, [held] { held->reset(); });
    };
    plan.progressOffset = 1;
    plan.progressSteps = clubs + 3;
    plan.progress = [this](float fraction) { UpdateExportProgress(fraction); };
    co_await CapturePages(std::move(plan));

    report->SaveFinalDocument();
    EndExport();
}

} // namespace games
