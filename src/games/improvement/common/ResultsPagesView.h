#pragma once

#include "app/screens/UIScreen.h"
#include "engine/core/Object.h"
#include "engine/format/DateTime.h"
#include "engine/routine/Routine.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace app
{
class WidgetScreenshot;
}

namespace engine
{
class Button;
class Image;
class RectTransform;
class SceneObject;
class Slider;
class Text;
class Texture2D;
class Toggle;
} // namespace engine

namespace games
{

/// The parts of a results screen that the shared paging drives; any of them may be missing.
struct ResultsScreenParts
{
    /// The first child of each page button carries its arrow.
    engine::Button* prevButton = nullptr;
    engine::Button* nextButton = nullptr;
    engine::Button* exportButton = nullptr;
    engine::Text* dateLabel = nullptr;
    engine::Text* pageLabel = nullptr;
    /// The carry/total switch: two toggles of which exactly one is on; none on screens without it.
    engine::Toggle* carryToggle = nullptr;
    engine::Toggle* totalToggle = nullptr;
    /// The export's progress, shown while it runs: a filled bar or a slider.
    engine::Image* progressBar = nullptr;
    engine::Slider* progressSlider = nullptr;
    /// Covers the screen while the pages are photographed.
    engine::SceneObject* blockPanel = nullptr;
};

/// The maker of a mode's report, one per report interface; set once at start-up, empty while the
/// application has no report writer (the export button then stays hidden).
template <typename Report> std::function<std::unique_ptr<Report>()>& ReportFactoryOf()
{
    static std::function<std::unique_ptr<Report>()> factory;
    return factory;
}

/// Where a mode's screen keeps the shared parts it names itself: pointers to its own members, so
/// that its parts keep the names the rest of the application knows them by. A null entry: the
/// screen has no such part. The parts every screen names alike live in `ResultsPagesView`.
template <typename View> struct ResultsScreenMembers
{
    engine::Ref<engine::Button> View::*prevButton = nullptr;
    engine::Ref<engine::Button> View::*nextButton = nullptr;
    engine::Ref<engine::Button> View::*exportButton = nullptr;
    engine::Ref<engine::Text> View::*dateLabel = nullptr;
    engine::Ref<engine::Text> View::*pageLabel = nullptr;
    engine::Ref<engine::Image> View::*progressBar = nullptr;
    engine::Ref<engine::Slider> View::*progressSlider = nullptr;
};

/// The live parts of `view`: those named by `members` and those of the shared base.
template <typename View>
[[nodiscard]] ResultsScreenParts PartsOf(const View& view, const ResultsScreenMembers<View>& members)
{
    const auto get = [&view](auto member) { return member != nullptr ? (view.*member).Get() : nullptr; };
    ResultsScreenParts parts;
    parts.prevButton = get(members.prevButton);
    parts.nextButton = get(members.nextButton);
    parts.exportButton = get(members.exportButton);
    parts.dateLabel = get(members.dateLabel);
    parts.pageLabel = get(members.pageLabel);
    parts.carryToggle = view._carryToggle.Get();
    parts.totalToggle = view._totalToggle.Get();
    parts.progressBar = get(members.progressBar);
    parts.progressSlider = get(members.progressSlider);
    parts.blockPanel = view._blockPanel.Get();
    return parts;
}

/// One walk over the pages that photographs their graphs for the report.
struct ResultsPageCapture
{
    /// Pages before this one are passed without a picture.
    int firstPage = 1;
    /// Seconds a page is given to lay out once shown; the walk then also waits, half a second at a
    /// time, until the page says it is drawn.
    std::function<float(int page)> settleSeconds;
    /// The area photographed on a page.
    std::function<engine::RectTransform*(int page)> area;
    /// Receives each page's picture as soon as it is taken.
    std::function<void(int page, std::shared_ptr<engine::Texture2D> picture)> captured;
    /// When set, a page that cannot be photographed (no capture component or no area) still reaches
    /// `captured`, with no picture; otherwise it is left out.
    bool deliverMissing = false;
    /// Progress after page p is (p + progressOffset) / progressSteps; 1 once back on page 1.
    int progressOffset = 0;
    int progressSteps = 1;
    std::function<void(float fraction)> progress;
};

/// The paged machinery every results screen shares: page number and page count, the previous and
/// next buttons with their dimmed arrows, the header's date and "page n of m" texts, the close
/// action, the carry/total switch where the screen has one, and the walk over the pages that
/// photographs them for the report with the screen blocked meanwhile.
///
/// A mode's screen states its parts (`Parts`), what it shows on a page (`ShowPage`), how an empty
/// screen looks (`ClearPages`), and how its export runs (`ExportRoutine`, usually over
/// `CapturePages`).
class ResultsPagesView : public app::UIScreen
{
  public:
    /// Covers the screen while the pages are photographed.
    engine::Ref<engine::SceneObject> _blockPanel;
    engine::Ref<engine::Button> _closeButton;
    /// The carry/total switch; both null on a screen without one.
    engine::Ref<engine::Toggle> _carryToggle;
    /// On: total distances.
    engine::Ref<engine::Toggle> _totalToggle;

    /// Redraws the header and the current page; an empty screen hides its pages.
    void UpdateView();
    /// Page back or forward; nothing without pages or at the first or last page.
    void OnPrevPageClick();
    void OnNextPageClick();
    /// Starts the export unless one runs, the screen is off, or there is nothing to export.
    void OnExportClick();

    void ResetPageNumber() { _currentPage = 1; }
    /// Switches the screen off (a new game or a repeat started from it).
    void HideViewWhenStartedNewGame();
    void DestroyView();
    /// Refused while the pages are photographed. With a close action, runs it and keeps the screen
    /// (the action decides); without one the screen may close.
    [[nodiscard]] bool OnClose() override;

    [[nodiscard]] virtual int PageCount() const = 0;
    [[nodiscard]] int CurrentPage() const { return _currentPage; }
    [[nodiscard]] bool IsPageDone() const { return _pageIsDone; }
    /// From the export button until the report has been handed over.
    [[nodiscard]] bool IsExporting() const { return _isExporting; }
    /// While the pages are walked and photographed (the block panel is up).
    [[nodiscard]] bool IsCapturing() const { return _isCapturing; }

    void UpdateExportProgress(float fraction);
    /// Photographs `area` with `capture` and hands the picture to `result`: at once when there is
    /// nothing to photograph (no picture), else after the frame the picture arrives in.
    engine::Routine MakeScreenshotOf(app::WidgetScreenshot* capture, engine::RectTransform* area,
                                     std::function<void(std::shared_ptr<engine::Texture2D>)> result);

  protected:
    /// `pageOfKey`: the localised "page {0} of {1}" format of the header.
    explicit ResultsPagesView(std::string_view pageOfKey);
    ResultsPagesView(const ResultsPagesView& other) = default;

    [[nodiscard]] virtual ResultsScreenParts Parts() const = 0;
    /// Whether the screen has a game to page through; without one it shows empty pages.
    [[nodiscard]] virtual bool HasPages() const = 0;
    [[nodiscard]] virtual std::optional<engine::DateTime> GameStartTime() const = 0;
    /// Shows `_currentPage` (within 1 .. PageCount()).
    virtual void ShowPage() = 0;
    /// Empties the page bodies of a screen without a game.
    virtual void ClearPages() = 0;
    /// Whether a report can be written for the game shown; also shows the export button.
    [[nodiscard]] virtual bool CanExport() const = 0;
    /// The export, started with `_isExporting` set; it ends with `EndExport`.
    virtual engine::Routine ExportRoutine() = 0;
    /// The carry/total switch changed (not during an export).
    virtual void OnCarryTotalChanged() {}
    /// The screen closes without a close action.
    virtual void OnClosedWithoutAction() {}

    /// Connects the page and export buttons and the carry/total switch, once.
    void Awake() override;
    /// Switching the screen off stops a running export: nothing of it is left behind.
    void OnDisable() override;

    void ConnectButtons();
    void SetOnCloseAction(std::function<void()> action) { _onCloseClickedCallback = std::move(action); }
    [[nodiscard]] bool IsTotalSelected() const;
    /// Sets the switch without telling anyone.
    void SetTotalSelected(bool isTotal);
    void ShowCarryTotalSwitch(bool shown);
    void ShowBlockPanel(bool shown);
    void ShowExportProgress(bool shown);
    /// Block panel and progress hidden, the export over.
    void EndExport();
    /// Page 1, given a second to lay out, unless already there.
    engine::Routine ReturnToFirstPage();
    /// Walks from page 1 over every page and photographs each from `plan.firstPage`, then returns
    /// to page 1 and lifts the block panel half a second later.
    engine::Routine CapturePages(ResultsPageCapture plan);
    [[nodiscard]] static app::WidgetScreenshot* FindScreenshot();
    /// Switches a part's object on or off; nothing for a missing part.
    static void SetShown(engine::Component* part, bool shown);

    int _currentPage = 1;
    bool _pageIsDone = false;
    bool _isExporting = false;

  private:
    void OnSwitchChanged();
    engine::Routine SettlePage(float seconds);

    std::string _pageOfKey;
    std::function<void()> _onCloseClickedCallback;
    bool _isCapturing = false;
    bool _connected = false;
};

/// A results screen whose export writes a `Report`: the maker of that report is set once, for
/// every screen of the mode.
template <typename Report> class ReportingResultsPagesView : public ResultsPagesView
{
  public:
    using ReportFactory = std::function<std::unique_ptr<Report>()>;

    /// Makes the report an export writes into; without one the export button stays hidden.
    static void SetReportFactory(ReportFactory factory) { ReportFactoryOf<Report>() = std::move(factory); }

  protected:
    using ResultsPagesView::ResultsPagesView;
};

} // namespace games
