#include "games/improvement/wedgematrix/results/WedgeMatrixResultsView.h"

#include "app/core/ExtensionsMethods.h"
#include "app/localization/LocalizationManager.h"
#include "app/log/AppLog.h"
#include "app/screens/WidgetScreenshot.h"
#include "engine/assets/Texture2D.h"
#include "engine/format/DateFormatter.h"
#include "engine/routine/Waits.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "games/improvement/GameImprovementModel.h"
#include "games/improvement/wedgematrix/WedgeMatrixData.h"
#include "games/improvement/wedgematrix/results/WedgeMatrixIndividualResultsView.h"
#include "games/improvement/wedgematrix/results/WedgeMatrixOverallResultsView.h"
#include "games/improvement/wedgematrix/results/WedgeMatrixResultsSupport.h"

#include <cctype>
#include <string>

namespace games
{

namespace
{

constexpr const char* kScreenshotCameraTag = "CameraUI";
constexpr float kWaitHalfSecond = 0.5f;
constexpr float kWaitOneSecond = 1.0f;
/// The first club's page in the report; the overview is page 1.
constexpr int kFirstReportClubPage = 2;

WedgeMatrixResultsView::ReportFactory& Factory()
{
    static WedgeMatrixResultsView::ReportFactory factory;
    return factory;
}

void SetShown(engine::Component* component, bool shown)
{
    if (component != nullptr)
        component->Owner().SetActive(shown);
}

/// A page button: usable or not, its arrow (first child) white or grey.
void SetNavigation(engine::Button* button, bool enabled)
{
    if (button == nullptr)
        return;
    button->SetInteractable(enabled);
    if (button->Owner().ChildCount() > 0)
    {
        const engine::Color colour =
            enabled ? engine::Color{1.0f, 1.0f, 1.0f, 1.0f} : engine::Color{0.4f, 0.4f, 0.4f, 1.0f};
        engine::SceneObject* arrow = button->Owner().Child(0);
        if (auto* picture = arrow->GetComponent<engine::Image>())
            picture->color = colour;
        else if (auto* text = arrow->GetComponent<engine::Text>())
            text->color = colour;
    }
}

std::string Upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

void WedgeMatrixResultsView::SetReportFactory(ReportFactory factory) { Factory() = std::move(factory); }

void WedgeMatrixResultsView::Awake()
{
    const engine::Ref<WedgeMatrixResultsView> self(this);
    const auto bind = [&self](const engine::Ref<engine::Button>& button, void (WedgeMatrixResultsView::*handler)())
    {
        if (engine::Button* live = button.Get())
            live->onClick.AddListener(
                [self, handler]
                {
                    if (WedgeMatrixResultsView* view = self.Get())
                        (view->*handler)();
                });
    };
    bind(_exportButton, &WedgeMatrixResultsView::OnPdfExportClicked);
    bind(_prevButton, &WedgeMatrixResultsView::OnPrevButtonClick);
    bind(_nextButton, &WedgeMatrixResultsView::OnNextButtonClick);
    // The two toggles are one switch: turning one on turns the other off.
    if (engine::Toggle* carry = _carryToggle.Get())
        carry->onValueChanged.AddListener(
            [self](bool isOn)
            {
                WedgeMatrixResultsView* live = self.Get();
                if (live == nullptr)
                    return;
                if (engine::Toggle* total = live->_totalToggle.Get())
                    total->SetIsOnWithoutNotify(!isOn);
                live->OnCarryChanged();
            });
    if (engine::Toggle* total = _totalToggle.Get())
        total->onValueChanged.AddListener(
            [self](bool isOn)
            {
                WedgeMatrixResultsView* live = self.Get();
                if (live == nullptr)
                    return;
                if (engine::Toggle* carry = live->_carryToggle.Get())
                    carry->SetIsOnWithoutNotify(!isOn);
                live->OnCarryChanged();
            });
}

void WedgeMatrixResultsView::OnDisable()
{
    // Switching the screen off stops a running export: leave nothing of it behind.
    if (_isExporting)
        EndExport();
}

void WedgeMatrixResultsView::Init(GameImprovementModel* model, std::function<void()> onCloseButtonClicked)
{
    _gameImprovementModel = model;
    _gameData.reset();
    _onCloseClickedCallback = std::move(onCloseButtonClicked);
    // The cached order refers into the previous game's points.
    DropSortedPoints();
    if (WedgeMatrixOverallResultsView* overall = _overallResults.Get())
        overall->Init(model);
    UpdateView();
}

void WedgeMatrixResultsView::Init(std::shared_ptr<WedgeMatrixGameData> gameData)
{
    _gameImprovementModel = nullptr;
    _onCloseClickedCallback = {};
    _gameData = std::move(gameData);
    DropSortedPoints();
    if (WedgeMatrixOverallResultsView* overall = _overallResults.Get())
        overall->Init(_gameData);
    _currentPage = 1;
    UpdateView();
}

bool WedgeMatrixResultsView::OnClose()
{
    if (_onCloseClickedCallback)
    {
        const std::function<void()> callback = _onCloseClickedCallback;
        callback();
        return false;
    }
    Deinit();
    return true;
}

void WedgeMatrixResultsView::Deinit()
{
    _currentPage = 1;
    if (engine::Toggle* total = _totalToggle.Get())
        total->SetIsOnWithoutNotify(false);
    if (engine::Toggle* carry = _carryToggle.Get())
        carry->SetIsOnWithoutNotify(true);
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

void WedgeMatrixResultsView::DestroyView() { engine::Destroy(&Owner()); }

void WedgeMatrixResultsView::UpdateExportProgress(float progress)
{
    if (engine::Image* bar = _exportProgress.Get())
        bar->SetFillAmount(progress);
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

bool WedgeMatrixResultsView::IsTotal() const
{
    const engine::Toggle* total = _totalToggle.Get();
    return total != nullptr && total->IsOn();
}

const WedgeMatrixPointSetup* WedgeMatrixResultsView::ShownPoint() const
{
    const std::vector<WedgeMatrixPointSetup*>& sorted = IsTotal() ? _sortedPointsTotal : _sortedPointsCarry;
    const auto index = static_cast<std::size_t>(_currentPage - 2);
    return _currentPage >= 2 && index < sorted.size() ? sorted[index] : nullptr;
}

void WedgeMatrixResultsView::OnPrevButtonClick()
{
    if (_currentPage <= 1)
        return;
    _pageIsDone = false;
    --_currentPage;
    UpdateView();
}

void WedgeMatrixResultsView::OnNextButtonClick()
{
    if (_currentPage >= PageCount())
        return;
    _pageIsDone = false;
    ++_currentPage;
    UpdateView();
}

void WedgeMatrixResultsView::OnCarryChanged()
{
    // The export walks the pages in the order it started with.
    if (_isExporting)
        return;
    UpdateView();
}

void WedgeMatrixResultsView::UpdateView()
{
    const std::shared_ptr<WedgeMatrixGameData> game = ShownGameData();
    SetShown(_exportButton.Get(), game && static_cast<bool>(Factory()));
    if (!game)
    {
        SetShown(_overallResults.Get(), false);
        SetShown(_individualResults.Get(), false);
        SetNavigation(_nextButton.Get(), false);
        SetNavigation(_prevButton.Get(), false);
        if (engine::Text* date = _dateLabel.Get())
            date->text.clear();
        return;
    }
    if (!_sortedPointsReady)
    {
        _sortedPointsCarry = wm_results::SortedPoints(*game, false);
        _sortedPointsTotal = wm_results::SortedPoints(*game, true);
        _sortedPointsReady = true;
    }
    const int pages = PageCount();
    // A shorter game than the page shown (a new game in the same screen) starts over.
    if (_currentPage > pages)
        _currentPage = 1;
    SetNavigation(_nextButton.Get(), _currentPage < pages);
    SetNavigation(_prevButton.Get(), _currentPage > 1);
    if (engine::Text* date = _dateLabel.Get())
        date->text = Upper(
            engine::date_format::Format(game->GameStartTime, "D", app::LocalizationManager::CurrentCultureInfo()));
    if (engine::Text* page = _pageLabel.Get())
        app::ExtensionsMethods::SetLocalizedTextFormat(*page, "WedgeMatrix_PageOf", {_currentPage, pages});
    if (_currentPage == 1)
        ShowOverallResults();
    else
        ShowIndividualResults();
}

void WedgeMatrixResultsView::ShowOverallResults()
{
    SetShown(_carryToggle.Get(), true);
    SetShown(_totalToggle.Get(), true);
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
    SetShown(_carryToggle.Get(), false);
    SetShown(_totalToggle.Get(), false);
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

void WedgeMatrixResultsView::OnPdfExportClicked()
{
    if (_isExporting || !Factory() || !Owner().ActiveInHierarchy())
        return;
    const std::shared_ptr<WedgeMatrixGameData> game = ShownGameData();
    if (!game || game->Points.empty())
        return;
    StartRoutine(ExportRoutine());
}

void WedgeMatrixResultsView::EndExport()
{
    if (engine::SceneObject* block = _blockPanel.Get())
        block->SetActive(false);
    SetShown(_exportProgress.Get(), false);
    _isExporting = false;
}

engine::Routine WedgeMatrixResultsView::ExportRoutine()
{
    _isExporting = true;
    const std::shared_ptr<WedgeMatrixGameData> game = ShownGameData();
    const int clubs = static_cast<int>(game->Points.size());
    const auto steps = static_cast<float>(clubs + 3);
    SetShown(_exportProgress.Get(), true);
    if (engine::SceneObject* block = _blockPanel.Get())
        block->SetActive(true);
    UpdateExportProgress(1.0f / steps);

    std::unique_ptr<IWedgeMatrixReport> report = Factory()();
    report->ExportGameData(game, IsTotal());
    IWedgeMatrixReport* reportPtr = report.get();
    // Named, not temporaries in the awaited expression: the compiler mishandles those.
    const auto exported = [reportPtr] { return reportPtr->IsGameDataExported(); };
    co_await engine::WaitUntil(exported);

    engine::SceneObject* camera = engine::SceneObject::FindWithTag(kScreenshotCameraTag, true);
    app::WidgetScreenshot* screenshot = camera != nullptr ? camera->GetComponent<app::WidgetScreenshot>() : nullptr;
    if (screenshot == nullptr)
        app::AppLog::LogError("Wedge Matrix export: no screen capture, the club graphs are left out");
    int reportPage = kFirstReportClubPage;
    if (_currentPage != 1)
    {
        _currentPage = 1;
        UpdateView();
        co_await engine::WaitForSeconds(kWaitOneSecond);
    }

    for (int i = 0; i < clubs; ++i)
    {
        OnNextButtonClick();
        do
            co_await engine::WaitForSeconds(kWaitHalfSecond);
        while (!_pageIsDone);
        WedgeMatrixIndividualResultsView* individual = _individualResults.Get();
        engine::RectTransform* graph = individual != nullptr ? individual->_graphTransform.Get() : nullptr;
        if (screenshot != nullptr && graph != nullptr)
        {
            // Shared with the capture's callback, which may come after this routine was stopped.
            struct Delivery
            {
                bool delivered = false;
                std::shared_ptr<engine::Texture2D> picture;
            };
            const auto delivery = std::make_shared<Delivery>();
            screenshot->MakeScreenshotOf(graph,
                                         [delivery](std::shared_ptr<engine::Texture2D> texture)
                                         {
                                             delivery->picture = std::move(texture);
                                             delivery->delivered = true;
                                         });
            const auto isDelivered = [delivery] { return delivery->delivered; };
            co_await engine::WaitUntil(isDelivered);
            // One picture at a time: it goes once the report is done with it.
            const std::function<void()> dropPicture = [delivery] { delivery->picture.reset(); };
            report->ExportPageImage(delivery->picture, reportPage, dropPicture);
        }
        ++reportPage;
        UpdateExportProgress(static_cast<float>(i + 3) / steps);
    }

    _currentPage = 1;
    UpdateView();
    UpdateExportProgress(1.0f);
    co_await engine::WaitForSeconds(kWaitHalfSecond);
    if (engine::SceneObject* block = _blockPanel.Get())
        block->SetActive(false);
    report->SaveFinalDocument();
    EndExport();
}

} // namespace games
