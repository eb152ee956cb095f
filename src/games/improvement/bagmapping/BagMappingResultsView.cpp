/*
 * Runs a paged results screen over one game's data: two overview pages, then a page for each club.
 * Init stores the data, subscribes to its total-changed event and draws. After that, a flip of the
 * carry/total switch is written to the game data, and the redraw comes back through the event. The
 * export coroutine first has the report take in the game, then captures the same pages in order
 * and saves the document last.
 */
#include "games/improvement/bagmapping/BagMappingResultsView.h"

#include "app/core/ExtensionsMethods.h"
#include "engine/routine/Waits.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "games/improvement/GameImprovementModel.h"
#include "games/improvement/bagmapping/BagMappingGameData.h"
#include "games/improvement/bagmapping/BagMappingIndividualResultsView.h"
#include "games/improvement/bagmapping/BagMappingSideFinalResultsView.h"
#include "games/improvement/bagmapping/BagMappingTopFinalResultsView.h"
#include "simulation/clubs/Club.h"

namespace games
{

namespace
{

/// The side view's page waits this long once shown before it is photographed.
constexpr float kOverviewLayoutSeconds = 1.0f;

} // namespace

BagMappingResultsView::BagMappingResultsView() : ReportingResultsPagesView("BagMapping_PageOf") {}

ResultsScreenParts BagMappingResultsView::Parts() const { return PartsOf(*this, kBagMappingResultsMembers); }

void BagMappingResultsView::OnDestroy()
{
    // The lock fails once the game data has gone, and then there is no event left to unsubscribe
    // from.
    if (const std::shared_ptr<BagMappingGameData> data = _subscribedData.lock())
        data->OnIsTotalChanged.Unsubscribe(_totalChangedHandle);
}

std::shared_ptr<BagMappingGameData> BagMappingResultsView::ShownGameData() const
{
    // The model is asked on each call, not once in Init, so the answer can change while the screen
    // is open. Methods that need the data more than once take one copy and work from that.
    if (_gameImprovementModel != nullptr && _gameImprovementModel->BagMappingGameData)
        return _gameImprovementModel->BagMappingGameData;
    return _gameData;
}

int BagMappingResultsView::PageCount() const
{
    const std::shared_ptr<BagMappingGameData> data = ShownGameData();
    // The two overview pages come before the clubs, so a game with 9 clubs has 11 pages.
    return data ? static_cast<int>(data->Points.size()) + 2 : 0;
}

bool BagMappingResultsView::HasPages() const
{
    const std::shared_ptr<BagMappingGameData> data = ShownGameData();
    // A game without clubs still gives 2 in PageCount, so emptiness has to be tested on the points
    // themselves.
    return data && !data->Points.empty();
}

std::optional<engine::DateTime> BagMappingResultsView::GameStartTime() const
{
    const std::shared_ptr<BagMappingGameData> data = ShownGameData();
    return data ? std::optional<engine::DateTime>(data->GameStartTime) : std::nullopt;
}

// ExportRoutine calls the factory without testing it and so relies on this having answered true.
bool BagMappingResultsView::CanExport() const { return static_cast<bool>(ReportFactoryOf<IBagMappingReport>()); }

void BagMappingResultsView::SubscribeTo(const std::shared_ptr<BagMappingGameData>& data)
{
    // The old subscription goes first, so a second Init leaves one listener and one redraw per
    // change.
    if (const std::shared_ptr<BagMappingGameData> previous = _subscribedData.lock())
        previous->OnIsTotalChanged.Unsubscribe(_totalChangedHandle);
    _totalChangedHandle = 0;
    // Storing a null game empties the weak pointer, which leaves OnDestroy with nothing to
    // unsubscribe.
    _subscribedData = data;
    if (!data)
        return;
    // The handler keeps an engine reference instead of a bare pointer and looks it up at each
    // event, so nothing is drawn when the lookup gives null.
    _totalChangedHandle = data->OnIsTotalChanged.Subscribe(
        [self = engine::Ref<BagMappingResultsView>(this)]
        {
            if (BagMappingResultsView* live = self.Get())
                live->Redraw();
        });
}

void BagMappingResultsView::Init(std::shared_ptr<BagMappingGameData> gameData,
                                 GameImprovementModel* gameImprovementModel, std::function<void()> onCloseButtonClicked)
{
    // Both sources must be in place before ShownGameData is called, because it chooses between
    // them.
    _gameData = std::move(gameData);
    _gameImprovementModel = gameImprovementModel;
    const std::shared_ptr<BagMappingGameData> shown = ShownGameData();
    SubscribeTo(shown);
    ConnectButtons();
    SetOnCloseAction(std::move(onCloseButtonClicked));
    if (shown)
        SetTotalSelected(shown->IsTotalSelected());
    _currentPage = 1;
    Redraw();
}

void BagMappingResultsView::OnDisable()
{
    ResultsPagesView::OnDisable();
    // A closed screen starts again on page 1 with carry chosen; the game keeps its own choice.
    _currentPage = 1;
    SetTotalSelected(false);
    if (BagMappingIndividualResultsView* individual = _individualView.Get())
        individual->Deinit();
    if (BagMappingSideFinalResultsView* side = _sideView.Get())
        side->Deinit();
    if (BagMappingTopFinalResultsView* top = _topView.Get())
        top->Deinit();
}

void BagMappingResultsView::OnCarryTotalChanged()
{
    // The game data recomputes and raises its event, which redraws every listening view.
    const std::shared_ptr<BagMappingGameData> data = ShownGameData();
    // The active check keeps a switch change on an inactive screen from being written to the game.
    if (Owner().ActiveInHierarchy() && data)
        data->SetIsTotalSelected(IsTotalSelected());
}

void BagMappingResultsView::ClearPages()
{
    const std::shared_ptr<BagMappingGameData> data = ShownGameData();
    SetShown(_individualView.Get(), false);
    SetShown(_sideView.Get(), false);
    SetShown(_topView.Get(), false);
    // A null club with zero counts empties the club page. The gap figures still come from the game
    // if there is one, and the empty callback means this draw cannot mark a page as done.
    if (BagMappingIndividualResultsView* individual = _individualView.Get())
        individual->Init(nullptr, 0, 0, false, data ? data->IntendedGap : 0.0f, data ? data->GapTolerance : 0.0f, {});
}

void BagMappingResultsView::ShowPage()
{
    // A game must be present here, since the data is used without a null test.
    const std::shared_ptr<BagMappingGameData> data = ShownGameData();
    data->CheckCalculated();
    BagMappingIndividualResultsView* individual = _individualView.Get();
    BagMappingSideFinalResultsView* side = _sideView.Get();
    BagMappingTopFinalResultsView* top = _topView.Get();
    const bool overview = _currentPage <= 2;
    ShowCarryTotalSwitch(overview);
    engine::Text* title = _titleLabel.Get();
    if (overview)
    {
        if (title != nullptr)
            app::ExtensionsMethods::SetLocalizedText(
                *title, _currentPage == 1 ? "BagMapping_OverallResults" : "BagMapping_OverallResultsTop");
        // The top view derives from the side view, so one base pointer can drive both overview
        // pages.
        BagMappingSideFinalResultsView* shownBody = _currentPage == 1 ? side : top;
        SetShown(individual, false);
        SetShown(_currentPage == 1 ? static_cast<engine::Component*>(top) : side, false);
        SetShown(shownBody, true);
        if (shownBody != nullptr)
            shownBody->Init(data);
        // An overview counts as done as soon as its Init returns, while a club page is done only
        // when its own view calls back.
        _pageIsDone = true;
        return;
    }
    SetShown(side, false);
    SetShown(top, false);
    SetShown(individual, true);
    const std::vector<BagMappingPointSetup*>& sorted = data->SortedPoints();
    // Page 3 is index 0. With 5 clubs, page 7 gives index 4 and is numbered 5 of 5. An index past
    // the sorted list leaves the title and the club view as they were.
    const auto index = static_cast<std::size_t>(_currentPage - 3);
    // A club page is titled with its club, as its report page is, not with the overall results.
    if (title != nullptr && index < sorted.size())
        app::ExtensionsMethods::SetLocalizedTextFormat(
            *title, "BagMapping_ClubOf",
            {_currentPage - 2, static_cast<int>(sorted.size()),
             simulation::Club::GetLocalizedClubName(sorted[index]->ClubInfo.ClubName)
                 .value_or(sorted[index]->ClubInfo.ClubName.value_or(""))});
    if (individual != nullptr && index < sorted.size())
        individual->Init(sorted[index], _currentPage - 2, static_cast<int>(sorted.size()), data->IsTotalSelected(),
                         data->IntendedGap, data->GapTolerance,
                         [self = engine::Ref<BagMappingResultsView>(this)]
                         {
                             if (BagMappingResultsView* live = self.Get())
                                 live->_pageIsDone = true;
                         });
}

engine::Routine BagMappingResultsView::ExportRoutine()
{
    ShowExportProgress(true);
    ShowBlockPanel(true);
    // The coroutine holds its own shared pointer, so the game data stays alive across the waits.
    const std::shared_ptr<BagMappingGameData> data = ShownGameData();
    const int clubs = static_cast<int>(data->Points.size());
    // The coroutine owns the report. The callbacks below borrow a bare pointer, which stays valid
    // because they are awaited before the routine ends.
    std::unique_ptr<IBagMappingReport> report = ReportFactoryOf<IBagMappingReport>()();
    report->ExportGameData(data);
    IBagMappingReport* reportPtr = report.get();
    // Named, not temporaries in the awaited expression: the compiler mishandles those.
    const auto exported = [reportPtr] { return reportPtr->IsGameDataExported(); };
    co_await engine::WaitUntil(exported);
    // The steps are one for the game data, one for each of the clubs + 2 pages, and one more. With
    // 6 clubs the bar stands at 1/10 here.
    UpdateExportProgress(1.0f / static_cast<float>(clubs + 4));

    // Pages in report order: the side view, the top view, then the clubs, shortest first.
    ResultsPageCapture plan;
    plan.settleSeconds = [](int page) { return page == 2 ? kOverviewLayoutSeconds : 0.0f; };
    plan.area = [this](int page) -> engine::RectTransform*
    {
        if (page <= 2)
        {
            // Both overviews keep their graph area in the shared base class, so only the choice of
            // view depends on the page. A missing view gives a null area.
            BagMappingSideFinalResultsView* overview =
                page == 1 ? _sideView.Get() : static_cast<BagMappingSideFinalResultsView*>(_topView.Get());
            return overview != nullptr ? overview->_fullGraphArea.Get() : nullptr;
        }
        BagMappingIndividualResultsView* individual = _individualView.Get();
        return individual != nullptr ? individual->_fullGraphArea.Get() : nullptr;
    };
    // One page picture at a time: it goes as soon as the report has it.
    plan.captured = [reportPtr](int page, std::shared_ptr<engine::Texture2D> picture)
    { reportPtr->ExportPageImage(picture, page); };
    // The offset counts the step already shown for the game data, and the total matches the one
    // used there, so both parts of the export share one scale.
    plan.progressOffset = 1;
    plan.progressSteps = clubs + 4;
    plan.progress = [this](float fraction) { UpdateExportProgress(fraction); };
    co_await CapturePages(std::move(plan));

    // Saving waits until the capture has ended, because the report gets its page pictures during
    // it.
    report->SaveFinalDocument();
    EndExport();
}

} // namespace games
