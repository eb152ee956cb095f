#include "games/improvement/bagmapping/BagMappingResultsView.h"

#include "app/core/ExtensionsMethods.h"
#include "app/localization/LocalizationManager.h"
#include "app/log/AppLog.h"
#include "app/screens/WidgetScreenshot.h"
#include "engine/format/DateFormatter.h"
#include "engine/routine/Waits.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "games/improvement/GameImprovementModel.h"
#include "games/improvement/bagmapping/BagMappingGameData.h"
#include "games/improvement/bagmapping/BagMappingIndividualResultsView.h"
#include "games/improvement/bagmapping/BagMappingSideFinalResultsView.h"
#include "games/improvement/bagmapping/BagMappingTopFinalResultsView.h"

#include <cctype>
#include <string>

namespace games
{

namespace
{

constexpr const char* kScreenshotCameraTag = "CameraUI";
constexpr float kWaitHalfSecond = 0.5f;
constexpr float kWaitOneSecond = 1.0f;

BagMappingResultsView::ReportFactory& Factory()
{
    static BagMappingResultsView::ReportFactory factory;
    return factory;
}

void SetShown(engine::Component* component, bool shown)
{
    if (component != nullptr)
        component->Owner().SetActive(shown);
}

void SetNavigation(engine::Button* button, bool enabled)
{
    if (button == nullptr)
        return;
    button->SetInteractable(enabled);
    if (button->Owner().ChildCount() > 0)
        if (auto* picture = button->Owner().Child(0)->GetComponent<engine::Image>())
            picture->color = enabled ? engine::Color{1.0f, 1.0f, 1.0f, 1.0f} : engine::Color{0.4f, 0.4f, 0.4f, 1.0f};
}

std::string Upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

void BagMappingResultsView::SetReportFactory(ReportFactory factory) { Factory() = std::move(factory); }

void BagMappingResultsView::Awake()
{
    const engine::Ref<BagMappingResultsView> self(this);
    // The two toggles act as one switch: turning one on turns the other off.
    if (engine::Toggle* total = _totalToggle.Get())
        total->onValueChanged.AddListener(
            [self](bool isOn)
            {
                BagMappingResultsView* live = self.Get();
                if (live == nullptr)
                    return;
                if (engine::Toggle* carry = live->_carryToggle.Get())
                    carry->SetIsOnWithoutNotify(!isOn);
                live->OnCarryToggleChanged();
            });
    if (engine::Toggle* carry = _carryToggle.Get())
        carry->onValueChanged.AddListener(
            [self](bool isOn)
            {
                BagMappingResultsView* live = self.Get();
                if (live == nullptr)
                    return;
                if (engine::Toggle* total = live->_totalToggle.Get())
                    total->SetIsOnWithoutNotify(!isOn);
                live->OnCarryToggleChanged();
            });
}

void BagMappingResultsView::OnDestroy()
{
    if (const std::shared_ptr<BagMappingGameData> data = _subscribedData.lock())
        data->OnIsTotalChanged.Unsubscribe(_totalChangedHandle);
}

std::shared_ptr<BagMappingGameData> BagMappingResultsView::ShownGameData() const
{
    if (_gameImprovementModel != nullptr && _gameImprovementModel->BagMappingGameData)
        return _gameImprovementModel->BagMappingGameData;
    return _gameData;
}

int BagMappingResultsView::PageCount() const
{
    const std::shared_ptr<BagMappingGameData> data = ShownGameData();
    return data ? static_cast<int>(data->Points.size()) + 2 : 0;
}

void BagMappingResultsView::SubscribeTo(const std::shared_ptr<BagMappingGameData>& data)
{
    if (const std::shared_ptr<BagMappingGameData> previous = _subscribedData.lock())
        previous->OnIsTotalChanged.Unsubscribe(_totalChangedHandle);
    _totalChangedHandle = 0;
    _subscribedData = data;
    if (!data)
        return;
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
    _gameData = std::move(gameData);
    _gameImprovementModel = gameImprovementModel;
    const std::shared_ptr<BagMappingGameData> shown = ShownGameData();
    SubscribeTo(shown);

    const engine::Ref<BagMappingResultsView> self(this);
    const auto bind = [&self](const engine::Ref<engine::Button>& button, void (BagMappingResultsView::*handler)())
    {
        engine::Button* live = button.Get();
        if (live == nullptr)
            return;
        live->onClick.RemoveAllListeners();
        live->onClick.AddListener(
            [self, handler]
            {
                if (BagMappingResultsView* view = self.Get())
                    (view->*handler)();
            });
    };
    bind(_prevPageButton, &BagMappingResultsView::OnPrevPage);
    bind(_nextPageButton, &BagMappingResultsView::OnNextPage);
    bind(_exportButton, &BagMappingResultsView::OnExport);
    _onCloseClickedCallback = std::move(onCloseButtonClicked);

    if (shown)
    {
        if (engine::Toggle* total = _totalToggle.Get())
            total->SetIsOnWithoutNotify(shown->IsTotalSelected());
        if (engine::Toggle* carry = _carryToggle.Get())
            carry->SetIsOnWithoutNotify(!shown->IsTotalSelected());
    }
    _currentPage = 1;
    Redraw();
}

bool BagMappingResultsView::OnClose()
{
    if (!_onCloseClickedCallback)
        return true;
    const std::function<void()> callback = _onCloseClickedCallback;
    callback();
    return false;
}

void BagMappingResultsView::HideViewWhenStartedNewGame() { Owner().SetActive(false); }

void BagMappingResultsView::OnDisable()
{
    // A closed screen starts again on page 1 with carry chosen; the game keeps its own choice.
    _currentPage = 1;
    if (engine::Toggle* total = _totalToggle.Get())
        total->SetIsOnWithoutNotify(false);
    if (engine::Toggle* carry = _carryToggle.Get())
        carry->SetIsOnWithoutNotify(true);
    if (BagMappingIndividualResultsView* individual = _individualView.Get())
        individual->Deinit();
    if (BagMappingSideFinalResultsView* side = _sideView.Get())
        side->Deinit();
    if (BagMappingTopFinalResultsView* top = _topView.Get())
        top->Deinit();
}

void BagMappingResultsView::OnCarryToggleChanged()
{
    if (!Owner().ActiveInHierarchy() || _isExporting)
        return;
    const std::shared_ptr<BagMappingGameData> data = ShownGameData();
    const engine::Toggle* total = _totalToggle.Get();
    if (data && total != nullptr)
        data->SetIsTotalSelected(total->IsOn());
}

void BagMappingResultsView::OnPrevPage()
{
    const std::shared_ptr<BagMappingGameData> data = ShownGameData();
    if (!data || data->Points.empty() || _currentPage <= 1)
        return;
    --_currentPage;
    _pageIsDone = false;
    Redraw();
}

void BagMappingResultsView::OnNextPage()
{
    const std::shared_ptr<BagMappingGameData> data = ShownGameData();
    if (!data || data->Points.empty() || _currentPage >= PageCount())
        return;
    ++_currentPage;
    _pageIsDone = false;
    Redraw();
}

void BagMappingResultsView::Redraw()
{
    const std::shared_ptr<BagMappingGameData> data = ShownGameData();
    if (!data || data->Points.empty())
    {
        SetShown(_individualView.Get(), false);
        SetShown(_sideView.Get(), false);
        SetShown(_topView.Get(), false);
        SetShown(_exportButton.Get(), false);
        if (engine::Text* date = _pageDateLabel.Get())
            date->text.clear();
        if (engine::Text* page = _pageNumberLabel.Get())
        {
            app::ExtensionsMethods::ResetLocalization(*page);
            page->text.clear();
        }
        if (BagMappingIndividualResultsView* individual = _individualView.Get())
            individual->Init(nullptr, 0, 0, false, data ? data->IntendedGap : 0.0f,
                             data ? data->GapTolerance : 0.0f, {});
        return;
    }
    SetShown(_exportButton.Get(), static_cast<bool>(Factory()));
    const int pages = PageCount();
    SetNavigation(_nextPageButton.Get(), _currentPage < pages);
    SetNavigation(_prevPageButton.Get(), _currentPage > 1);
    if (engine::Text* date = _pageDateLabel.Get())
        date->text = Upper(engine::date_format::Format(data->GameStartTime, "D",
                                                       app::LocalizationManager::CurrentCultureInfo()));
    if (engine::Text* page = _pageNumberLabel.Get())
        app::ExtensionsMethods::SetLocalizedTextFormat(*page, "BagMapping_PageOf", {_currentPage, pages});
    ShowPage();
}

void BagMappingResultsView::ShowPage()
{
    const std::shared_ptr<BagMappingGameData> data = ShownGameData();
    data->CheckCalculated();
    BagMappingIndividualResultsView* individual = _individualView.Get();
    BagMappingSideFinalResultsView* side = _sideView.Get();
    BagMappingTopFinalResultsView* top = _topView.Get();
    const bool overview = _currentPage <= 2;
    SetShown(_totalToggle.Get(), overview);
    SetShown(_carryToggle.Get(), overview);
    if (overview)
    {
        BagMappingSideFinalResultsView* shownBody = _currentPage == 1 ? side : top;
        SetShown(individual, false);
        SetShown(_currentPage == 1 ? static_cast<engine::Component*>(top) : side, false);
        SetShown(shownBody, true);
        if (shownBody != nullptr)
            shownBody->Init(data);
        _pageIsDone = true;
        return;
    }
    SetShown(side, false);
    SetShown(top, false);
    SetShown(individual, true);
    const std::vector<BagMappingPointSetup*>& sorted = data->SortedPoints();
    const auto index = static_cast<std::size_t>(_currentPage - 3);
    if (individual != nullptr && index < sorted.size())
        individual->Init(sorted[index], _currentPage - 2, static_cast<int>(sorted.size()), data->IsTotalSelected(),
                         data->IntendedGap, data->GapTolerance,
                         [self = engine::Ref<BagMappingResultsView>(this)]
                         {
                             if (BagMappingResultsView* live = self.Get())
                                 live->_pageIsDone = true;
                         });
}

void BagMappingResultsView::SetProgress(float fraction)
{
    if (engine::Image* bar = _pdfExportProgressBar.Get())
        bar->SetFillAmount(fraction);
}

void BagMappingResultsView::OnExport()
{
    if (_isExporting || !Factory())
        return;
    const std::shared_ptr<BagMappingGameData> data = ShownGameData();
    if (!data || data->Points.empty())
        return;
    StartRoutine(ExportRoutine());
}

engine::Routine BagMappingResultsView::CapturePage(engine::RectTransform* area, int page, IBagMappingReport& report)
{
    engine::SceneObject* camera = engine::SceneObject::FindWithTag(kScreenshotCameraTag, true);
    app::WidgetScreenshot* screenshot = camera != nullptr ? camera->GetComponent<app::WidgetScreenshot>() : nullptr;
    if (screenshot == nullptr || area == nullptr)
    {
        app::AppLog::LogError("Bag Mapping export: no screen capture for page " + std::to_string(page));
        co_return;
    }
    // Shared with the capture's callback, which may come after this routine was stopped.
    struct Delivery
    {
        bool delivered = false;
        std::shared_ptr<engine::Texture2D> picture;
    };
    const auto delivery = std::make_shared<Delivery>();
    screenshot->MakeScreenshotOf(area,
                                 [delivery](std::shared_ptr<engine::Texture2D> texture)
                                 {
                                     delivery->picture = std::move(texture);
                                     delivery->delivered = true;
                                 });
    const auto isDelivered = [delivery] { return delivery->delivered; };
    co_await engine::WaitUntil(isDelivered);
    report.ExportPageImage(delivery->picture, page);
    // One page picture at a time: it goes as soon as the report has it.
    delivery->picture.reset();
}

engine::Routine BagMappingResultsView::ExportRoutine()
{
    _isExporting = true;
    SetShown(_pdfExportProgressBar.Get(), true);
    if (engine::SceneObject* block = _blockPanel.Get())
        block->SetActive(true);
    const std::shared_ptr<BagMappingGameData> data = ShownGameData();
    const int clubs = static_cast<int>(data->Points.size());
    const auto steps = static_cast<float>(clubs + 4);
    std::unique_ptr<IBagMappingReport> report = Factory()();
    report->ExportGameData(data);
    IBagMappingReport* reportPtr = report.get();
    const auto exported = [reportPtr] { return reportPtr->IsGameDataExported(); };
    co_await engine::WaitUntil(exported);

    SetProgress(1.0f / steps);
    if (_currentPage != 1)
    {
        _currentPage = 1;
        Redraw();
        co_await engine::WaitForSeconds(kWaitOneSecond);
    }
    BagMappingSideFinalResultsView* side = _sideView.Get();
    co_await CapturePage(side != nullptr ? side->_fullGraphArea.Get() : nullptr, 1, *report);
    SetProgress(2.0f / steps);

    OnNextPage();
    co_await engine::WaitForSeconds(kWaitOneSecond);
    BagMappingTopFinalResultsView* top = _topView.Get();
    co_await CapturePage(top != nullptr ? top->_fullGraphArea.Get() : nullptr, 2, *report);
    SetProgress(3.0f / steps);

    for (int i = 0; i < clubs; ++i)
    {
        OnNextPage();
        while (!_pageIsDone)
            co_await engine::WaitForSeconds(kWaitHalfSecond);
        BagMappingIndividualResultsView* individual = _individualView.Get();
        co_await CapturePage(individual != nullptr ? individual->_fullGraphArea.Get() : nullptr, 3 + i, *report);
        SetProgress(static_cast<float>(i + 4) / steps);
    }

    _currentPage = 1;
    Redraw();
    SetProgress(1.0f);
    co_await engine::WaitForSeconds(kWaitHalfSecond);
    if (engine::SceneObject* block = _blockPanel.Get())
        block->SetActive(false);
    report->SaveFinalDocument();
    SetShown(_pdfExportProgressBar.Get(), false);
    _isExporting = false;
}

} // namespace games
