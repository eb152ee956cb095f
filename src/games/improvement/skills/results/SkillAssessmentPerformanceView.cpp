/*
 * Pages through a Skills Assessment game, with an overview page followed by a page per target, and
 * exports the pages' graphs as pictures for a report. Both Init overloads set the game data and
 * call UpdateView; the overrides then tell the shared paging base how many pages exist and let it
 * fill one of two child views according to _currentPage. An export goes from ExportRoutine through
 * PdfExportProcess to PdfExportProcessResultAction and ends in FinishExport. The target list and
 * _gameData are looked up separately, and Targets prefers the model's game to a stored one.
 */
#include "games/improvement/skills/results/SkillAssessmentPerformanceView.h"

#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "games/improvement/GameImprovementModel.h"
#include "games/improvement/skills/SkillsAssessmentData.h"
#include "games/improvement/skills/results/ISkillsAssessmentReport.h"
#include "games/improvement/skills/results/SAPerformanceIndividualView.h"
#include "games/improvement/skills/results/SAPerformanceOverview.h"

namespace games
{

namespace
{

/// Each target page is given this long to lay out before it is photographed.
constexpr float kPageLayoutSeconds = 1.0f;

} // namespace

SkillAssessmentPerformanceView::SkillAssessmentPerformanceView() : ReportingResultsPagesView("SkillsAssessment_PageOf")
{
}

ResultsScreenParts SkillAssessmentPerformanceView::Parts() const
{
    return PartsOf(*this, kSkillAssessmentPerformanceMembers);
}

void SkillAssessmentPerformanceView::OnEnable() { UpdateView(); }

// A null model leaves _gameData empty, which rules out an export and leaves the screen without a
// start time.
void SkillAssessmentPerformanceView::Init(GameImprovementModel* model, std::function<void()> onCloseClicked)
{
    _gameImprovementModel = model;
    _gameData = model != nullptr ? model->SkillsAssessmentGameData : nullptr;
    SetOnCloseAction(std::move(onCloseClicked));
    UpdateView();
}

// The pointer is copied into _storedGame before it is moved into _gameData; the other order would
// store an empty pointer. Targets reads the first, while the overview, the start time and the
// export read the second.
void SkillAssessmentPerformanceView::Init(std::shared_ptr<SAGameData> gameData)
{
    _storedGame = gameData;
    _gameData = std::move(gameData);
    _currentPage = 1;
    UpdateView();
}

void SkillAssessmentPerformanceView::Deinit()
{
    _currentPage = 1;
    if (SAPerformanceOverview* overview = _finalOverview.Get())
        overview->Deinit();
}

// The result points into a game owned by the model or by _storedGame, so fetch it again after an
// Init instead of keeping it.
std::vector<SkillAssessmentTargetSetup>* SkillAssessmentPerformanceView::Targets() const
{
    if (_gameImprovementModel != nullptr && _gameImprovementModel->SkillsAssessmentGameData)
        return &_gameImprovementModel->SkillsAssessmentGameData->Targets;
    return _storedGame ? &_storedGame->Targets : nullptr;
}

// The extra page is the overview: 9 targets give 10 pages, and an empty list still gives 1.
int SkillAssessmentPerformanceView::PageCount() const
{
    const std::vector<SkillAssessmentTargetSetup>* targets = Targets();
    return targets != nullptr ? static_cast<int>(targets->size()) + 1 : 0;
}

// Zero-based position in the target list: page 2 gives 0 and page 5 gives 3. The overview on page
// 1 gives -1, so check the value before indexing with it.
int SkillAssessmentPerformanceView::GetTargetIndex() const { return Targets() != nullptr ? _currentPage - 2 : 0; }

std::optional<engine::DateTime> SkillAssessmentPerformanceView::GameStartTime() const
{
    return _gameData ? std::optional<engine::DateTime>(_gameData->GameStartTime) : std::nullopt;
}

bool SkillAssessmentPerformanceView::CanExport() const
{
    return ReportFactoryOf<ISkillsAssessmentReport>() && _gameData != nullptr;
}

void SkillAssessmentPerformanceView::ClearPages()
{
    SetShown(_targetPerformanceView.Get(), false);
    SetShown(_finalOverview.Get(), false);
    // The null target replaces the pointer into the target list that ShowPage handed over last.
    if (SAPerformanceIndividualView* individual = _targetPerformanceView.Get())
        individual->Init(nullptr, 0);
}

void SkillAssessmentPerformanceView::ShowPage()
{
    // Every page is drawn at once.
    _pageIsDone = true;
    if (_currentPage == 1)
    {
        if (SAPerformanceOverview* overview = _finalOverview.Get())
            overview->Init(_gameData);
        SetShown(_targetPerformanceView.Get(), false);
        SetShown(_finalOverview.Get(), true);
        return;
    }
    // Pages after the first need a target list, which is what HasPages reports; the pointer is not
    // checked again here.
    std::vector<SkillAssessmentTargetSetup>& targets = *Targets();
    const int index = _currentPage - 2;
    // Page 4 maps to index 2 and is announced to the view as target 3. A page past the end of the
    // list gives a null target instead of an out-of-range access.
    SkillAssessmentTargetSetup* target = index >= 0 && static_cast<std::size_t>(index) < targets.size()
                                             ? &targets[static_cast<std::size_t>(index)]
                                             : nullptr;
    if (SAPerformanceIndividualView* individual = _targetPerformanceView.Get())
        individual->Init(target, _currentPage - 1);
    SetShown(_finalOverview.Get(), false);
    SetShown(_targetPerformanceView.Get(), true);
}

// This is a plain function, not a coroutine, so the progress display is reset and shown at the
// moment of the call, before the returned routine does its work. The callbacks go through a Ref
// and do nothing once it yields null.
engine::Routine SkillAssessmentPerformanceView::ExportRoutine()
{
    UpdateExportProgress(0.0f);
    ShowExportProgress(true);
    const engine::Ref<SkillAssessmentPerformanceView> self(this);
    return PdfExportProcess(
        [self](std::shared_ptr<SAGameData> data, std::vector<std::shared_ptr<engine::Texture2D>> pictures)
        {
            if (SkillAssessmentPerformanceView* live = self.Get())
                live->PdfExportProcessResultAction(std::move(data), std::move(pictures));
        },
        [self](float fraction)
        {
            if (SkillAssessmentPerformanceView* live = self.Get())
                live->UpdateExportProgress(fraction);
        });
}

engine::Routine SkillAssessmentPerformanceView::PdfExportProcess(PicturesAction result,
                                                                 std::function<void(float)> progress)
{
    // Every page's picture, in page order; a page that could not be photographed keeps its place.
    std::vector<std::shared_ptr<engine::Texture2D>> pictures;
    ResultsPageCapture plan;
    plan.settleSeconds = [](int) { return kPageLayoutSeconds; };
    plan.area = [this](int page) -> engine::RectTransform*
    {
        if (page == 1)
        {
            SAPerformanceOverview* overview = _finalOverview.Get();
            return overview != nullptr ? overview->GraphTransform() : nullptr;
        }
        SAPerformanceIndividualView* individual = _targetPerformanceView.Get();
        return individual != nullptr ? individual->GraphTransform() : nullptr;
    };
    // The vector lives in this coroutine's frame, which stays alive across the co_await below, so
    // capturing it by reference holds for the whole capture.
    plan.captured = [&pictures](int, std::shared_ptr<engine::Texture2D> picture)
    { pictures.push_back(std::move(picture)); };
    // A failed page is reported too, which keeps picture n matched to page n + 1.
    plan.deliverMissing = true;
    // One step more than there are pages: 9 targets make 10 pages and 11 steps.
    plan.progressSteps = PageCount() + 1;
    plan.progress = std::move(progress);
    co_await CapturePages(std::move(plan));
    if (result)
        result(_gameData, std::move(pictures));
}

void SkillAssessmentPerformanceView::PdfExportProcessResultAction(
    std::shared_ptr<SAGameData> gameData, std::vector<std::shared_ptr<engine::Texture2D>> pictures)
{
    // The report is held in a member because its export routine goes on running after this method
    // returns.
    _report = ReportFactoryOf<ISkillsAssessmentReport>() ? ReportFactoryOf<ISkillsAssessmentReport>()() : nullptr;
    if (_report == nullptr)
    {
        // The export has to be ended on this path as well, since no completion callback will do
        // it.
        FinishExport();
        return;
    }
    const engine::Ref<SkillAssessmentPerformanceView> self(this);
    StartRoutine(_report->ExportSAGame(std::move(gameData), std::move(pictures),
                                       [self]
                                       {
                                           if (SkillAssessmentPerformanceView* live = self.Get())
                                               live->FinishExport();
                                       }));
}

} // namespace games
