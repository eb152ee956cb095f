#include "games/improvement/skills/results/SkillAssessmentPerformanceView.h"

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
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "games/improvement/GameImprovementModel.h"
#include "games/improvement/skills/SkillsAssessmentData.h"
#include "games/improvement/skills/results/ISkillsAssessmentReport.h"
#include "games/improvement/skills/results/SAPerformanceIndividualView.h"
#include "games/improvement/skills/results/SAPerformanceOverview.h"

#include <cctype>
#include <string>

namespace games
{

namespace
{

constexpr const char* kScreenshotCameraTag = "CameraUI";
constexpr float kPageLayoutSeconds = 1.0f;
constexpr float kReturnSeconds = 0.5f;

SkillAssessmentPerformanceView::ReportFactory& Factory()
{
    static SkillAssessmentPerformanceView::ReportFactory factory;
    return factory;
}

template <typename T> void SetShown(const engine::Ref<T>& part, bool shown)
{
    if (T* live = part.Get())
        live->Owner().SetActive(shown);
}

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown)
{
    if (engine::SceneObject* live = object.Get())
        live->SetActive(shown);
}

void SetNavigation(engine::Button* button, bool enabled)
{
    if (button == nullptr)
        return;
    button->SetInteractable(enabled);
    if (button->Owner().ChildCount() == 0)
        return;
    // The arrow graphic is dimmed while the button cannot be used.
    const float g = enabled ? 1.0f : 0.4f;
    engine::SceneObject& arrow = *button->Owner().Child(0);
    if (auto* image = arrow.GetComponent<engine::Image>())
        image->color = engine::Color{g, g, g, 1.0f};
    else if (auto* text = arrow.GetComponent<engine::Text>())
        text->color = engine::Color{g, g, g, 1.0f};
}

void ClearText(const engine::Ref<engine::Text>& label)
{
    if (engine::Text* live = label.Get())
    {
        app::ExtensionsMethods::ResetLocalization(*live);
        live->text.clear();
    }
}

std::string Upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

void SkillAssessmentPerformanceView::SetReportFactory(ReportFactory factory) { Factory() = std::move(factory); }

void SkillAssessmentPerformanceView::Start() { ConnectButtons(); }

void SkillAssessmentPerformanceView::OnEnable() { UpdateView(); }

void SkillAssessmentPerformanceView::ConnectButtons()
{
    if (_buttonsConnected)
        return;
    _buttonsConnected = true;
    const engine::Ref<SkillAssessmentPerformanceView> self(this);
    const auto bind = [&self](const engine::Ref<engine::Button>& button,
                              void (SkillAssessmentPerformanceView::*handler)())
    {
        engine::Button* live = button.Get();
        if (live == nullptr)
            return;
        live->onClick.AddListener(
            [self, handler]
            {
                if (SkillAssessmentPerformanceView* view = self.Get())
                    (view->*handler)();
            });
    };
    bind(_prevTargetButton, &SkillAssessmentPerformanceView::OnPrevPageClick);
    bind(_nextTargetButton, &SkillAssessmentPerformanceView::OnNextPageClick);
    bind(_pdfExportButton, &SkillAssessmentPerformanceView::OnPdfExportButtonClick);
}

void SkillAssessmentPerformanceView::Init(GameImprovementModel* model, std::function<void()> onCloseClicked)
{
    _gameImprovementModel = model;
    _gameData = model != nullptr ? model->SkillsAssessmentGameData : nullptr;
    _onCloseClickedCallback = std::move(onCloseClicked);
    UpdateView();
}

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

void SkillAssessmentPerformanceView::HideViewWhenStartedNewGame() { Owner().SetActive(false); }

void SkillAssessmentPerformanceView::DestroyView() { engine::Destroy(&Owner()); }

bool SkillAssessmentPerformanceView::OnClose()
{
    // The pictures are being taken: the screen stays until they are done.
    if (_isCapturing)
        return false;
    if (!_onCloseClickedCallback)
        return true;
    const std::function<void()> callback = _onCloseClickedCallback;
    callback();
    return false;
}

std::vector<SkillAssessmentTargetSetup>* SkillAssessmentPerformanceView::Targets() const
{
    if (_gameImprovementModel != nullptr && _gameImprovementModel->SkillsAssessmentGameData)
        return &_gameImprovementModel->SkillsAssessmentGameData->Targets;
    return _storedGame ? &_storedGame->Targets : nullptr;
}

int SkillAssessmentPerformanceView::GetMaxPageNumber() const
{
    const std::vector<SkillAssessmentTargetSetup>* targets = Targets();
    return targets != nullptr ? static_cast<int>(targets->size()) + 1 : 0;
}

int SkillAssessmentPerformanceView::GetTargetIndex() const { return Targets() != nullptr ? _currentPage - 2 : 0; }

void SkillAssessmentPerformanceView::UpdateView()
{
    const int pages = GetMaxPageNumber();
    SetNavigation(_nextTargetButton.Get(), _currentPage < pages);
    SetNavigation(_prevTargetButton.Get(), _currentPage > 1);
    SetShown(_pdfExportButton, static_cast<bool>(Factory()) && _gameData != nullptr);

    std::vector<SkillAssessmentTargetSetup>* targets = Targets();
    SAPerformanceIndividualView* individual = _targetPerformanceView.Get();
    SAPerformanceOverview* overview = _finalOverview.Get();
    if (targets == nullptr)
    {
        SetShown(_targetPerformanceView, false);
        SetShown(_finalOverview, false);
        ClearText(_dateLabel);
        ClearText(_targetNumberLabel);
        if (individual != nullptr)
            individual->Init(nullptr, 0);
        return;
    }
    if (engine::Text* date = _dateLabel.Get())
    {
        app::ExtensionsMethods::ResetLocalization(*date);
        date->text = _gameData ? Upper(engine::date_format::Format(_gameData->GameStartTime, "D",
                                                                    app::LocalizationManager::CurrentCultureInfo()))
                               : std::string();
    }
    if (engine::Text* page = _targetNumberLabel.Get())
        app::ExtensionsMethods::SetLocalizedTextFormat(*page, "SkillsAssessment_PageOf", {_currentPage, pages});

    if (_currentPage == 1)
    {
        if (overview != nullptr)
            overview->Init(_gameData);
        SetShown(_targetPerformanceView, false);
        SetShown(_finalOverview, true);
        return;
    }
    const int index = _currentPage - 2;
    SkillAssessmentTargetSetup* target =
        index >= 0 && static_cast<std::size_t>(index) < targets->size() ? &(*targets)[static_cast<std::size_t>(index)]
                                                                         : nullptr;
    if (individual != nullptr)
        individual->Init(target, _currentPage - 1);
    SetShown(_finalOverview, false);
    SetShown(_targetPerformanceView, true);
}

void SkillAssessmentPerformanceView::OnPrevPageClick()
{
    const std::vector<SkillAssessmentTargetSetup>* targets = Targets();
    if (targets == nullptr || targets->empty() || _currentPage <= 1)
        return;
    --_currentPage;
    UpdateView();
}

void SkillAssessmentPerformanceView::OnNextPageClick()
{
    const std::vector<SkillAssessmentTargetSetup>* targets = Targets();
    if (targets == nullptr || targets->empty() || _currentPage >= GetMaxPageNumber())
        return;
    ++_currentPage;
    UpdateView();
}

void SkillAssessmentPerformanceView::OnPdfExportButtonClick()
{
    if (_isExporting || !Factory() || !_gameData)
        return;
    _isExporting = true;
    UpdateExportProgress(0.0f);
    SetShown(_pdfExportProgress, true);
    const engine::Ref<SkillAssessmentPerformanceView> self(this);
    StartRoutine(PdfExportProcess(
        [self](std::shared_ptr<SAGameData> data, std::vector<std::shared_ptr<engine::Texture2D>> pictures)
        {
            if (SkillAssessmentPerformanceView* live = self.Get())
                live->PdfExportProcessResultAction(std::move(data), std::move(pictures));
        },
        [self](float fraction)
        {
            if (SkillAssessmentPerformanceView* live = self.Get())
                live->UpdateExportProgress(fraction);
        }));
}

engine::Routine SkillAssessmentPerformanceView::MakeScreenshotOf(
    app::WidgetScreenshot* capture, engine::RectTransform* area,
    std::function<void(std::shared_ptr<engine::Texture2D>)> result)
{
    // Shared with the capture's callback, which may come after this routine was stopped.
    struct Delivery
    {
        bool delivered = false;
        std::shared_ptr<engine::Texture2D> picture;
    };
    const auto delivery = std::make_shared<Delivery>();
    if (capture != nullptr && area != nullptr)
        capture->MakeScreenshotOf(area,
                                  [delivery](std::shared_ptr<engine::Texture2D> texture)
                                  {
                                      delivery->picture = std::move(texture);
                                      delivery->delivered = true;
                                  });
    else
        delivery->delivered = true;
    while (!delivery->delivered)
        co_await engine::WaitForEndOfFrame();
    if (result)
        result(std::move(delivery->picture));
}

engine::Routine SkillAssessmentPerformanceView::PdfExportProcess(PicturesAction result,
                                                                 std::function<void(float)> progress)
{
    _isCapturing = true;
    SetShown(_blockPanel, true);
    if (_currentPage != 1)
    {
        _currentPage = 1;
        UpdateView();
        co_await engine::WaitForSeconds(kPageLayoutSeconds);
    }
    const std::shared_ptr<SAGameData> data = _gameData;
    const int n = data ? static_cast<int>(data->Targets.size()) : 0;
    const auto steps = static_cast<float>(n + 2);
    engine::SceneObject* camera = engine::SceneObject::FindWithTag(kScreenshotCameraTag, true);
    app::WidgetScreenshot* capture = camera != nullptr ? camera->GetComponent<app::WidgetScreenshot>() : nullptr;
    if (capture == nullptr)
        app::AppLog::LogError("Skills Assessment export: no screen capture in the scene");

    std::vector<std::shared_ptr<engine::Texture2D>> pictures;
    const auto keep = [&pictures](std::shared_ptr<engine::Texture2D> picture) { pictures.push_back(std::move(picture)); };
    SAPerformanceOverview* overview = _finalOverview.Get();
    co_await MakeScreenshotOf(capture, overview != nullptr ? overview->GraphTransform() : nullptr, keep);
    if (progress)
        progress(1.0f / steps);
    for (int i = 0; i < n; ++i)
    {
        OnNextPageClick();
        co_await engine::WaitForSeconds(kPageLayoutSeconds);
        SAPerformanceIndividualView* individual = _targetPerformanceView.Get();
        co_await MakeScreenshotOf(capture, individual != nullptr ? individual->GraphTransform() : nullptr, keep);
        if (progress)
            progress(static_cast<float>(i + 2) / steps);
    }
    _currentPage = 1;
    UpdateView();
    if (progress)
        progress(1.0f);
    co_await engine::WaitForSeconds(kReturnSeconds);
    SetShown(_blockPanel, false);
    _isCapturing = false;
    if (result)
        result(data, std::move(pictures));
}

void SkillAssessmentPerformanceView::PdfExportProcessResultAction(
    std::shared_ptr<SAGameData> gameData, std::vector<std::shared_ptr<engine::Texture2D>> pictures)
{
    if (!Factory())
    {
        FinishExport();
        return;
    }
    _report = Factory()();
    if (_report == nullptr)
    {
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

void SkillAssessmentPerformanceView::UpdateExportProgress(float fraction)
{
    if (engine::Slider* slider = _pdfExportProgress.Get())
        slider->SetValueWithoutNotify(fraction);
}

void SkillAssessmentPerformanceView::FinishExport()
{
    SetShown(_pdfExportProgress, false);
    _isExporting = false;
}

} // namespace games
