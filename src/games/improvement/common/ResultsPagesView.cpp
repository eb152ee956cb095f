/*
 * Pages through a game's results and walks the same pages to photograph them for an export. A page
 * click clears the page-done flag, changes the page number and runs UpdateView, which redraws the
 * header and lets the derived screen draw the page in ShowPage. The export button starts the
 * derived ExportRoutine, and CapturePages turns pages through the same click handler, waiting for
 * the page-done flag after each turn. The exporting flag refuses a second export and holds back
 * switch changes, while the capturing flag keeps the screen from closing; EndExport clears both.
 */
#include "games/improvement/common/ResultsPagesView.h"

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
#include "engine/ui/TextMetrics.h"
#include "engine/ui/Toggle.h"
#include "platform/crypto/TextEncoding.h"


namespace games
{

namespace
{

constexpr const char* kScreenshotCameraTag = "CameraUI";
constexpr float kPageLayoutSeconds = 1.0f;
constexpr float kHalfSecond = 0.5f;
constexpr float kDimmedArrow = 0.4f;

/// A page button: usable or not, its arrow (first child, a picture or a text) white or dimmed.
void SetNavigation(engine::Button* button, bool enabled)
{
    if (button == nullptr)
        return;
    button->SetInteractable(enabled);
    if (button->Owner().ChildCount() == 0)
        return;
    // One grey level goes to red, green and blue while alpha stays 1, so a dimmed arrow turns
    // darker and not transparent.
    const float g = enabled ? 1.0f : kDimmedArrow;
    engine::SceneObject& arrow = *button->Owner().Child(0);
    if (auto* picture = arrow.GetComponent<engine::Image>())
        picture->color = engine::Color{g, g, g, 1.0f};
    else if (auto* text = arrow.GetComponent<engine::Text>())
        text->color = engine::Color{g, g, g, 1.0f};
}

void SetText(engine::Text* label, std::string text)
{
    if (label == nullptr)
        return;
    app::ExtensionsMethods::ResetLocalization(*label);
    label->text = std::move(text);
}

/// The capital of a Latin letter, accented ones of the European languages included ("é" gives
/// "É", "ä" "Ä"); every other character as it is.
char32_t UpperLetter(char32_t c)
{
    // In this range a capital sits 0x20 below its small letter: U+00E9 gives U+00C9. U+00F7 is the
    // division sign and is left out, as subtracting would turn it into the multiplication sign.
    if ((c >= U'a' && c <= U'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
        return c - 0x20;
    // The capital of this letter lies outside the Latin-1 block, so the fixed distance of 0x20
    // does not reach it.
    if (c == 0xFF)
        return 0x178;
    // The four excluded characters have no capital directly before them; U+0131, for one, would
    // otherwise become the dotted capital U+0130.
    if (c >= 0x100 && c <= 0x17F && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F)
    {
        // Latin Extended-A pairs capital and small letter; in two runs the capital comes at odd points.
        const bool capitalIsOdd = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        // True only for the small letter of a pair. U+0101 is odd in a run with even capitals and
        // gives U+0100; U+013A is even in a run with odd capitals and gives U+0139. A capital
        // fails the test and is returned unchanged.
        if ((c % 2 == 0) == capitalIsOdd)
            return c - 1;
    }
    return c;
}

/// The text in capitals, read as UTF-8 (a date in French keeps its accents: "DÉCEMBRE").
std::string Upper(std::string_view text)
{
    std::string upper;
    upper.reserve(text.size());
    // NextCodepoint moves the index past the bytes it read, which is why the loop has no step of
    // its own.
    for (std::size_t index = 0; index < text.size();)
        platform::TextEncoding::AppendUtf8(upper, UpperLetter(engine::TextMetrics::NextCodepoint(text, index)));
    return upper;
}

} // namespace

ResultsPagesView::ResultsPagesView(std::string_view pageOfKey) : _pageOfKey(pageOfKey) {}

void ResultsPagesView::Awake() { ConnectButtons(); }

void ResultsPagesView::ConnectButtons()
{
    // A second pass would add every listener again, and one click would then turn two pages.
    if (_connected)
        return;
    _connected = true;
    const ResultsScreenParts parts = Parts();
    // The listeners keep a Ref instead of the bare pointer, so an event that arrives after the
    // view is destroyed finds null and does nothing.
    const engine::Ref<ResultsPagesView> self(this);
    const auto bind = [&self](engine::Button* button, void (ResultsPagesView::*handler)())
    {
        if (button != nullptr)
            button->onClick.AddListener(
                [self, handler]
                {
                    if (ResultsPagesView* view = self.Get())
                        (view->*handler)();
                });
    };
    bind(parts.prevButton, &ResultsPagesView::OnPrevPageClick);
    bind(parts.nextButton, &ResultsPagesView::OnNextPageClick);
    bind(parts.exportButton, &ResultsPagesView::OnExportClick);

    // The two toggles are one switch: turning one on turns the other off.
    const auto pair = [&self](engine::Toggle* toggle, bool isCarry)
    {
        if (toggle != nullptr)
            toggle->onValueChanged.AddListener(
                [self, isCarry](bool isOn)
                {
                    ResultsPagesView* live = self.Get();
                    if (live == nullptr)
                        return;
                    const ResultsScreenParts now = live->Parts();
                    // The partner is set silently. With a notification its own listener would run
                    // too, and OnSwitchChanged would be called twice for one click.
                    if (engine::Toggle* other = isCarry ? now.totalToggle : now.carryToggle)
                        other->SetIsOnWithoutNotify(!isOn);
                    live->OnSwitchChanged();
                });
    };
    pair(parts.carryToggle, true);
    pair(parts.totalToggle, false);
}

void ResultsPagesView::OnSwitchChanged()
{
    // The export walks the pages in the order it started with.
    if (_isExporting)
        return;
    OnCarryTotalChanged();
}

void ResultsPagesView::OnDisable()
{
    // The flags have to be cleared here because a stopped routine no longer reaches its own end.
    // Left set, they would make OnExportClick refuse every later export and OnClose refuse to
    // close.
    if (_isExporting || _isCapturing)
        EndExport();
}

bool ResultsPagesView::OnClose()
{
    // The pictures are being taken: the screen stays until they are done.
    if (_isCapturing)
        return false;
    if (_onCloseClickedCallback)
    {
        // Runs a copy, because the action may set another close action or destroy this screen, and
        // a std::function must not be replaced or destroyed during its own call.
        const std::function<void()> callback = _onCloseClickedCallback;
        callback();
        return false;
    }
    OnClosedWithoutAction();
    return true;
}

void ResultsPagesView::HideViewWhenStartedNewGame() { Owner().SetActive(false); }

void ResultsPagesView::DestroyView() { engine::Destroy(&Owner()); }

bool ResultsPagesView::IsTotalSelected() const
{
    const engine::Toggle* total = Parts().totalToggle;
    // A screen without the switch counts as showing carry distances.
    return total != nullptr && total->IsOn();
}

void ResultsPagesView::SetTotalSelected(bool isTotal)
{
    const ResultsScreenParts parts = Parts();
    if (parts.totalToggle != nullptr)
        parts.totalToggle->SetIsOnWithoutNotify(isTotal);
    if (parts.carryToggle != nullptr)
        parts.carryToggle->SetIsOnWithoutNotify(!isTotal);
}

void ResultsPagesView::ShowCarryTotalSwitch(bool shown)
{
    const ResultsScreenParts parts = Parts();
    SetShown(parts.carryToggle, shown);
    SetShown(parts.totalToggle, shown);
}

void ResultsPagesView::UpdateView()
{
    const ResultsScreenParts parts = Parts();
    const bool hasPages = HasPages();
    // CanExport is asked only when there are pages, so a derived screen can rely on having a game
    // there.
    SetShown(parts.exportButton, hasPages && CanExport());
    if (!hasPages)
    {
        // The empty case returns before PageCount, GameStartTime and ShowPage are called, so none
        // of them has to cope with a missing game here.
        SetNavigation(parts.nextButton, false);
        SetNavigation(parts.prevButton, false);
        SetText(parts.dateLabel, {});
        SetText(parts.pageLabel, {});
        ClearPages();
        return;
    }
    const int pages = PageCount();
    // A shorter game than the page shown (a new game in the same screen) starts over.
    if (_currentPage > pages)
        _currentPage = 1;
    // On page 1 of 3 only the next button works; with a single page both are off.
    SetNavigation(parts.nextButton, _currentPage < pages);
    SetNavigation(parts.prevButton, _currentPage > 1);
    const std::optional<engine::DateTime> start = GameStartTime();
    // Without a start time the label is emptied, so that the date of an earlier game does not
    // linger.
    SetText(parts.dateLabel,
            start ? Upper(engine::date_format::Format(*start, "D", app::LocalizationManager::CurrentCultureInfo()))
                  : std::string());
    if (parts.pageLabel != nullptr)
        app::ExtensionsMethods::SetLocalizedTextFormat(*parts.pageLabel, _pageOfKey, {_currentPage, pages});
    // Comes last, once the page number has been brought back into range.
    ShowPage();
}

void ResultsPagesView::OnPrevPageClick()
{
    if (!HasPages() || _currentPage <= 1)
        return;
    // Cleared before the redraw, so that a page which finishes drawing inside ShowPage can set the
    // flag and have it stay set.
    _pageIsDone = false;
    --_currentPage;
    UpdateView();
}

void ResultsPagesView::OnNextPageClick()
{
    if (!HasPages() || _currentPage >= PageCount())
        return;
    // The page walk of the export depends on this reset: a flag left over from the previous page
    // would end its wait too early.
    _pageIsDone = false;
    ++_currentPage;
    UpdateView();
}

void ResultsPagesView::OnExportClick()
{
    if (_isExporting || !Owner().ActiveInHierarchy() || !HasPages() || !CanExport())
        return;
    // Set before the routine starts, so its first step already runs with further clicks refused
    // and switch changes held back.
    _isExporting = true;
    StartRoutine(ExportRoutine());
}

void ResultsPagesView::UpdateExportProgress(float fraction)
{
    const ResultsScreenParts parts = Parts();
    if (parts.progressBar != nullptr)
        parts.progressBar->SetFillAmount(fraction);
    if (parts.progressSlider != nullptr)
        parts.progressSlider->SetValueWithoutNotify(fraction);
}

void ResultsPagesView::ShowBlockPanel(bool shown)
{
    // The flag follows the call even on a screen that has no panel, since OnClose looks at the
    // flag and not at the panel.
    _isCapturing = shown;
    if (engine::SceneObject* block = Parts().blockPanel)
        block->SetActive(shown);
}

void ResultsPagesView::ShowExportProgress(bool shown)
{
    const ResultsScreenParts parts = Parts();
    SetShown(parts.progressBar, shown);
    SetShown(parts.progressSlider, shown);
}

// Works at any point of an export, also after CapturePages has already lifted the block panel.
void ResultsPagesView::EndExport()
{
    ShowBlockPanel(false);
    ShowExportProgress(false);
    _isExporting = false;
}

void ResultsPagesView::SetShown(engine::Component* part, bool shown)
{
    if (part != nullptr)
        part->Owner().SetActive(shown);
}

app::WidgetScreenshot* ResultsPagesView::FindScreenshot()
{
    engine::SceneObject* camera = engine::SceneObject::FindWithTag(kScreenshotCameraTag, true);
    // Null both when no camera carries the tag and when the camera has no capture component.
    return camera != nullptr ? camera->GetComponent<app::WidgetScreenshot>() : nullptr;
}

engine::Routine ResultsPagesView::MakeScreenshotOf(app::WidgetScreenshot* capture, engine::RectTransform* area,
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
    // Looks again at the end of each frame until the callback has run; with nothing to photograph
    // the flag is already set and the loop is passed over.
    while (!delivery->delivered)
        co_await engine::WaitForEndOfFrame();
    if (result)
        result(std::move(delivery->picture));
}

engine::Routine ResultsPagesView::ReturnToFirstPage()
{
    if (_currentPage == 1)
        co_return;
    _currentPage = 1;
    UpdateView();
    co_await engine::WaitForSeconds(kPageLayoutSeconds);
}

// The given seconds are a minimum, and the flag is then polled. With 1.2 seconds and a page drawn
// after 1.5, the check at 1.2 fails and the one at about 1.7 lets the walk go on.
engine::Routine ResultsPagesView::SettlePage(float seconds)
{
    if (seconds > 0.0f)
        co_await engine::WaitForSeconds(seconds);
    while (!_pageIsDone)
        co_await engine::WaitForSeconds(kHalfSecond);
}

// The plan is taken by value so that its callbacks live in the routine's own frame; a reference
// could dangle after the first wait.
engine::Routine ResultsPagesView::CapturePages(ResultsPageCapture plan)
{
    ShowBlockPanel(true);
    co_await ReturnToFirstPage();
    app::WidgetScreenshot* capture = FindScreenshot();
    // The walk goes on without a camera component: pages still turn and progress still advances,
    // and with deliverMissing set each page from firstPage on arrives with a null picture.
    if (capture == nullptr)
        app::AppLog::LogError("Results export: no screen capture in the scene, the pictures are left out");

    const auto report = [&plan](float fraction)
    {
        if (plan.progress)
            plan.progress(fraction);
    };
    const int pages = PageCount();
    for (int page = 1; page <= pages; ++page)
    {
        if (page > 1)
        {
            // Uses the button's handler, which clears the page-done flag and redraws, so the wait
            // below is for this page.
            OnNextPageClick();
            co_await SettlePage(plan.settleSeconds ? plan.settleSeconds(page) : 0.0f);
        }
        // Skipped pages have still been shown and settled, but they report no progress.
        if (page < plan.firstPage)
            continue;
        engine::RectTransform* area = plan.area ? plan.area(page) : nullptr;
        if (capture != nullptr && area != nullptr)
        {
            std::shared_ptr<engine::Texture2D> picture;
            // Named, not a temporary in the awaited expression: the compiler mishandles those.
            const std::function<void(std::shared_ptr<engine::Texture2D>)> keep =
                [&picture](std::shared_ptr<engine::Texture2D> taken) { picture = std::move(taken); };
            // The callback writes to a local of this frame, which stays alive because the routine
            // is awaited to its end before the picture is handed on.
            co_await MakeScreenshotOf(capture, area, keep);
            if (plan.captured)
                plan.captured(page, std::move(picture));
        }
        else if (plan.deliverMissing && plan.captured)
            plan.captured(page, nullptr);
        // With progressOffset 1 and progressSteps 10, page 4 reports 5 / 10 = 0.5. The casts avoid
        // an integer division, and progressSteps must not be zero.
        report(static_cast<float>(page + plan.progressOffset) / static_cast<float>(plan.progressSteps));
    }

    _currentPage = 1;
    UpdateView();
    report(1.0f);
    co_await engine::WaitForSeconds(kHalfSecond);
    // Only the photographing ends here. The exporting flag stays set until EndExport, so the
    // derived routine can still write its report without a second export starting.
    ShowBlockPanel(false);
}

} // namespace games
