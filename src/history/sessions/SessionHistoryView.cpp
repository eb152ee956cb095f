/*
 * Shows the signed-in user's past sessions as a paged list under three tabs, and opens the results
 * or shot history that a click on a row asks for. Control runs from Show, which waits for the
 * synchronisation to settle, through the practice tab's handler to OpenHistoryFor; a routine polls
 * for the query's answer and FillTable then writes the rows of the current page. Shot counts,
 * button facts and shots are read on workers, while the result buttons read their records directly
 * in the click. Late answers are kept out by _loadTag, raised by each new load and by Hide, and by
 * a fill token that a newer fill or Hide cancels.
 */
#include "history/sessions/SessionHistoryView.h"

#include "accounts/LoginManager.h"
#include "app/core/ExtensionsMethods.h"
#include "app/localization/LocalizationManager.h"
#include "app/log/AppLog.h"
#include "app/screens/ScreenController.h"
#include "app/screens/ShowHideSlideAnimationController.h"
#include "app/threading/ThreadingUtilities.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "app/widgets/toggles/HistoryToggleControl.h"
#include "data/HistoryActivityData.h"
#include "data/User.h"
#include "engine/format/DateFormatter.h"
#include "engine/routine/Waits.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "games/improvement/GameImprovementResults.h"
#include "games/practice/performance/PerformanceData.h"
#include "games/practice/performance/PerformanceView.h"
#include "history/sessions/SessionHistoryItem.h"

#include <atomic>
#include <map>
#include <exception>
#include <utility>

namespace history
{

namespace
{

namespace ui = app::ShellWidgets;
using Rules = simulation::GAME_RULES_TYPE;
using data::SynchronizationState;

constexpr float kSlideSeconds = 0.5f;
constexpr float kRowHeight = 54.0f;
constexpr float kRowGap = 6.0f;
// Shared by the tabs, column headings, rows and footer so that they line up; the card behind the
// list is 32 wider, 1216.
constexpr float kListWidth = 1184.0f;

/// The answer of a task run on a worker, read by a routine on the main thread once `done`.
template <typename T> struct WorkerResult
{
    // Only this flag is atomic. It is stored with release after `value` or `error` is written and
    // loaded with acquire by the waiting routine, so the other two members may be read only once
    // it is seen true.
    std::atomic<bool> done = false;
    T value{};
    std::exception_ptr error;
};

// The callbacks share ownership of the result, so a worker can still finish after the routine
// waiting for it has been stopped. `work` should capture copies, as the callers here do, because
// the view may change meanwhile. If it throws, `value` keeps its default and `error` is set.
template <typename T> std::shared_ptr<WorkerResult<T>> RunOnWorker(std::function<T()> work)
{
    auto result = std::make_shared<WorkerResult<T>>();
    (void)app::ThreadingUtilities::Run([result, work = std::move(work)] { result->value = work(); },
                                       [result] { result->done.store(true, std::memory_order_release); },
                                       [result](std::exception_ptr error)
                                       {
                                           // The error is stored before the flag is raised; the
                                           // other way round the waiting routine could see a
                                           // finished task with no error and take the default
                                           // value for a real answer.
                                           result->error = std::move(error);
                                           result->done.store(true, std::memory_order_release);
                                       });
    return result;
}

// Rethrows the stored exception to get its type back, since an exception_ptr cannot be inspected
// directly. The pointer must not be null: rethrowing a null one is undefined.
void LogFailure(const std::exception_ptr& error)
{
    try
    {
        std::rethrow_exception(error);
    }
    catch (const std::exception& exception)
    {
        app::AppLog::LogException(exception);
    }
    catch (...)
    {
        app::AppLog::LogError("Unknown failure while loading the history");
    }
}

/// The shots of an activity as the stored rows give them, for the shot history a row opens. What
/// a row shows needs no flight path; the shot history simulates a path when it draws one and keeps
/// it with the record, so no stored shot is simulated for the list or twice.
std::vector<simulation::TFlightData> LoadShots(std::int32_t mainActivityId)
{
    return data::DatabaseManager::GetHistoryShotsAsFlightData(mainActivityId);
}

/// What a row's result buttons need to know, gathered on a worker.
struct ButtonFacts
{
    // These defaults are also what a row gets when the worker fails: a challenge button is then
    // grey and inert, and a practice row shows its not-available marker.
    bool hasLeaderboard = false;
    std::int32_t gameModeFlag = 0;
    bool greens = false;
    bool fairways = false;
};

// Runs on a worker, so it takes plain values and touches nothing of the view. A game-improvement
// row needs no facts and gets the defaults without a query.
ButtonFacts GatherFacts(data::DatabaseManager::QueryType type, std::int32_t activityId)
{
    ButtonFacts facts;
    if (type == data::DatabaseManager::QueryType::Challenges)
    {
        facts.hasLeaderboard = data::DatabaseManager::DoesChallengeHaveLeaderboard(activityId);
        facts.gameModeFlag = data::DatabaseManager::GetActivityGameModeFlag(activityId);
    }
    else if (type == data::DatabaseManager::QueryType::Practices)
    {
        // Without a sub-activity both flags stay false, which the row shows as practice results
        // not being available.
        if (data::DatabaseManager::QueryExistsSubActivity(activityId))
            data::DatabaseManager::CheckPracticeAreaGameTypes(activityId, facts.greens, facts.fairways);
    }
    return facts;
}

app::ScreenController* Screens() { return app::ScreenController::Instance(); }

// Builds one tab 250 wide with its left edge at `x`; Build places them at 0, 262 and 524, which
// leaves gaps of 12. Both captions fill the same rectangle, and HistoryToggleControl is given the
// two so that it can swap them with the toggle's state.
engine::Toggle& Tab(engine::SceneObject& parent, engine::ToggleGroup& group, const std::string& name,
                    std::string_view key, float x)
{
    engine::Image& background = ui::Panel(name, parent, ui::SurfaceRaised());
    ui::Place(background.Owner(), {0.0f, 1.0f}, {x, 0.0f}, {250.0f, 46.0f});
    engine::Image& on = ui::Panel("On", background.Owner(), ui::AccentDark());
    ui::Stretch(on.Owner());
    // The overlay and the captions take no pointer hits, so a press reaches the background, which
    // carries the toggle.
    on.raycastTarget = false;
    // The chosen tab's caption is bold and bright, the others' plain and dim.
    const auto caption = [&](const char* captionName, engine::Color color, engine::FontStyle style) -> engine::Text&
    {
        engine::Text& label = ui::Label(captionName, background.Owner(), "", 19, color);
        label.fontStyle = style;
        label.alignment = engine::TextAnchor::MiddleCenter;
        label.raycastTarget = false;
        ui::Stretch(label.Owner());
        app::ExtensionsMethods::SetLocalizedText(label, key);
        return label;
    };
    engine::Text& active = caption("Label", ui::TextPrimary(), engine::FontStyle::Bold);
    engine::Text& notActive = caption("LabelNotActive", ui::TextSecondary(), engine::FontStyle::Normal);
    auto* toggle = background.Owner().AddComponent<engine::Toggle>();
    toggle->targetGraphic = &background;
    toggle->graphic = &on;
    toggle->toggleTransition = engine::Toggle::ToggleTransition::None;
    // Each tab joins the group switched off; Build turns the practice tab on once all three exist.
    toggle->SetIsOnWithoutNotify(false);
    toggle->SetGroup(&group);
    auto* captions = background.Owner().AddComponent<app::HistoryToggleControl>();
    captions->_toggle = toggle;
    captions->_activeText = &active.Owner();
    captions->_notActiveText = &notActive.Owner();
    return *toggle;
}

engine::Text& HeaderLabel(engine::SceneObject& parent, const std::string& name, std::string_view key, float x,
                          float width, engine::TextAnchor alignment)
{
    engine::Text& text = ui::Label(name, parent, "", 15, ui::TextSecondary());
    text.fontStyle = engine::FontStyle::Bold;
    text.alignment = alignment;
    text.raycastTarget = false;
    ui::Place(text.Owner(), {0.0f, 0.5f}, {x, 0.0f}, {width, 30.0f});
    // An empty key leaves the label blank. The right-hand heading is built that way because
    // OnTabToggle writes its text for the tab opened.
    if (!key.empty())
        app::ExtensionsMethods::SetLocalizedText(text, key);
    return text;
}

} // namespace

// Binds rows, tabs and page buttons through the references Build has stored. Both Build and Show
// call it, and the guard matters: a second round of listeners would start two page changes for one
// click.
void SessionHistoryView::Wire()
{
    if (_wired)
        return;
    _wired = true;
    // A query or state source already set is kept; only an empty one is given the standard
    // function.
    if (!_historyQuery)
        _historyQuery = &data::DatabaseManager::GetHistoryActivityDataByUserAsync;
    if (!_synchronizationState)
        _synchronizationState = &data::SynchronizationManager::State;
    // The slide controller must already be on this object, which is why Build adds it before
    // wiring. Without one, Show and Hide simply skip the slide.
    _slide = Owner().GetComponent<app::ShowHideSlideAnimationController>();
    for (const auto& reference : _historyItems)
    {
        SessionHistoryItem* item = reference.Get();
        if (item == nullptr)
            continue;
        item->Wire();
        // The row callbacks hold a Ref and look the view up again on each click, so a row that
        // outlives the view does nothing instead of using a dead pointer.
        const engine::Ref<SessionHistoryView> self(this);
        item->OnActivityItemClick = [self](const Record& record)
        {
            if (SessionHistoryView* live = self.Get())
                live->ActivityItemClick(record);
        };
        item->OnPGButtonClick = [self](std::int32_t id, const engine::DateTime& start)
        {
            if (SessionHistoryView* live = self.Get())
                live->OnPgButtonClick(id, start);
        };
        item->OnChallengeButtonClick = [self](std::int32_t id, Rules type)
        {
            if (SessionHistoryView* live = self.Get())
                live->OnChallengeButtonClick(id, type);
        };
        item->OnSAButtonClick = [self](std::int32_t id, const engine::DateTime& start)
        {
            if (SessionHistoryView* live = self.Get())
                live->OnSaButtonClick(id, start);
        };
        item->OnBMButtonClick = [self](std::int32_t id, const engine::DateTime& start)
        {
            if (SessionHistoryView* live = self.Get())
                live->OnBmButtonClick(id, start);
        };
        item->OnWmButtonClick = [self](std::int32_t id, const engine::DateTime& start)
        {
            if (SessionHistoryView* live = self.Get())
                live->OnWmButtonClick(id, start);
        };
    }
    // The listener passes on both the on and the off change. OnTabToggle drops the off half, so
    // moving from one tab to another starts one load.
    const auto bindTab = [this](const engine::Ref<engine::Toggle>& toggle, void (SessionHistoryView::*handler)(bool))
    {
        if (engine::Toggle* live = toggle.Get())
            live->onValueChanged.AddListener([this, handler](bool on) { (this->*handler)(on); });
    };
    bindTab(_practiceToggle, &SessionHistoryView::OnPracticeTabToggle);
    bindTab(_challengesToggle, &SessionHistoryView::OnChallengesTabToggle);
    bindTab(_gameImprovementToggle, &SessionHistoryView::OnGameImprovementsTabToggle);
    if (engine::Button* previous = _prevPageButton.Get())
        previous->onClick.AddListener([this] { OnPrevPageButtonClick(); });
    if (engine::Button* next = _nextPageButton.Get())
        next->onClick.AddListener([this] { OnNextPageButtonClick(); });
}

// Wiring comes first because the slide and the synchronisation wait below use members that Wire
// fills.
void SessionHistoryView::Show()
{
    Wire();
    app::UIScreen::Show();
    if (app::ShowHideSlideAnimationController* slide = _slide.Get())
        slide->SlideFromRightShow(true, kSlideSeconds);
    // Raised before the routine starts: with the state already settled the routine can reach its
    // end without waiting a frame, and raising the flag afterwards would leave it set for good.
    _waitingForSync = true;
    _syncWait = StartRoutine(ShowLoaderDuringSync());
}

void SessionHistoryView::Hide()
{
    if (_syncWait.IsRunning())
        StopRoutine(_syncWait);
    _waitingForSync = false;
    ShowLoader(false);
    if (app::ShowHideSlideAnimationController* slide = _slide.Get())
        slide->SlideFromRightShow(false, kSlideSeconds);
    // A fill that is waiting for a worker sees this on its next check and leaves the rows alone.
    if (_cancellationTokenSource)
        _cancellationTokenSource->cancelled = true;
    // Answers still under way belong to a display that is gone; the routines waiting for them
    // stop with the screen's object.
    ++_loadTag;
    // These are reset by hand because the routines that would lower them no longer get that far. A
    // leftover value would make the next display report itself busy for ever.
    _asyncOpInProgress = false;
    _loadPending = false;
    _fillRunning = false;
    _shotLoad.reset();
    _pageChanges = 0;
    app::UIScreen::Hide();
}

// True once the rows show the current page. _loadPending is tested as well as _asyncOpInProgress
// because the answer clears the latter up to a frame before the waiting routine notices and starts
// the fill.
bool SessionHistoryView::IsPageFilled() const
{
    return !_waitingForSync && !_asyncOpInProgress && !_loadPending && !_fillRunning && _pageChanges == 0;
}

// Stricter than IsPageFilled: a page can be complete and usable while the shots of its rows are
// still being read in the background.
bool SessionHistoryView::IsIdle() const { return IsPageFilled() && !IsLoadingShots(); }

// Gives the first stage that applies, in the order the tests stand, and an empty string when none
// does. It tests the same state as IsIdle, so a new busy flag has to be added to both.
std::string SessionHistoryView::BusyReason() const
{
    if (_waitingForSync)
        return "waiting for the synchronisation";
    if (_asyncOpInProgress || _loadPending)
        return "loading the list";
    if (_pageChanges > 0)
        return "changing the page";
    if (_fillRunning)
        return "filling the rows";
    if (IsLoadingShots())
        return "reading the shots of the rows";
    return {};
}

// Looks at the state once a frame and keeps the loader up and the rows hidden until it settles.
engine::Routine SessionHistoryView::ShowLoaderDuringSync()
{
    while (true)
    {
        const SynchronizationState state = _synchronizationState();
        // A failed or impossible synchronisation ends the wait just as a finished one does, so the
        // list still opens with whatever the query returns.
        if (state == SynchronizationState::Done || state == SynchronizationState::NotPossible ||
            state == SynchronizationState::Error)
            break;
        // Without a session token no run can start, so a waiting synchronisation would keep the
        // list closed for good (a user signed in offline).
        if (state == SynchronizationState::Waiting && !accounts::LoginManager::TokenPennatel())
            break;
        engine::SceneObject* loader = _loader.Get();
        if (loader != nullptr && !loader->ActiveSelf())
            loader->SetActive(true);
        HideAllRows();
        co_await engine::WaitForNextFrame();
    }
    // The loader is left on here; the load that OnOpenView starts takes it down when the page is
    // filled, empty or failed.
    _waitingForSync = false;
    OnOpenView();
}

// Each display opens on the practice tab. If the screen was left on Challenges, that tab is
// switched off without notice and the practice tab is switched on with notice, so its listener
// starts a single load.
void SessionHistoryView::OnOpenView()
{
    engine::Toggle* practice = _practiceToggle.Get();
    if (practice != nullptr && practice->IsOn())
    {
        // The tab is already on, so there is no change event to start the load and the handler is
        // called directly.
        OnPracticeTabToggle(true);
        return;
    }
    for (const auto& tab : {_gameImprovementToggle, _challengesToggle})
        if (engine::Toggle* live = tab.Get())
        {
            live->SetIsOnWithoutNotify(false);
            // Switched off quietly: its caption is told directly.
            if (auto* captions = live->Owner().GetComponent<app::HistoryToggleControl>())
                captions->OnToggled();
        }
    if (practice != nullptr)
        practice->SetIsOn(true);
    else
        OnPracticeTabToggle(true);
}

void SessionHistoryView::OnPracticeTabToggle(bool on) { OnTabToggle(on, PracticeHeader, QueryType::Practices); }

void SessionHistoryView::OnChallengesTabToggle(bool on) { OnTabToggle(on, ChallengesHeader, QueryType::Challenges); }

void SessionHistoryView::OnGameImprovementsTabToggle(bool on)
{
    OnTabToggle(on, GameImprovementsHeader, QueryType::GameImprovements);
}

void SessionHistoryView::OnTabToggle(bool on, std::string_view header, QueryType type)
{
    // A hidden screen loads nothing: showing it opens the practice tab anyway.
    if (!on || !Owner().ActiveInHierarchy())
        return;
    // The old tab's rows go before the load starts; otherwise they could still be read and clicked
    // under the new heading.
    HideAllRows();
    if (engine::Text* text = _rightHeader.Get())
        app::ExtensionsMethods::SetLocalizedText(*text, header);
    OpenHistoryFor(type);
}

// Starts the query for one tab and returns without waiting. The answer is left in
// _historyActivities or _loadFailed, and WaitForAsyncOperation picks it up once _asyncOpInProgress
// falls.
void SessionHistoryView::OpenHistoryFor(QueryType type)
{
    _currentActivityType = type;
    // A new load makes every earlier answer stale, and the rows it fills will be of this tab.
    const std::uint64_t tag = ++_loadTag;
    _historyActivities.clear();
    _loadFailed = false;
    if (engine::Text* error = _errorText.Get())
        error->Owner().SetActive(false);
    const data::User* user = accounts::LoginManager::CurrentUserData();
    if (!accounts::LoginManager::IsUserLoggedIn() || user == nullptr)
    {
        // An earlier load may have left these flags raised, and its answer and its waiting routine
        // are now stale and will not lower them. With no user the list settles as a single empty
        // page.
        _asyncOpInProgress = false;
        _loadPending = false;
        CalculateTotalPages(0);
        ShowLoader(false);
        return;
    }
    // Raised before the query is called, because an answer given during the call would clear the
    // flag first and the waiting routine would then never end.
    _asyncOpInProgress = true;
    const engine::Ref<SessionHistoryView> self(this);
    auto onResult = [self, tag](std::vector<data::HistoryActivityData> list)
    {
        SessionHistoryView* live = self.Get();
        if (live == nullptr || tag != live->_loadTag)
            return;
        live->_historyActivities.clear();
        live->_historyActivities.reserve(list.size());
        // Records become shared so that rows, page copies and the shot loader refer to the same
        // one; shots stored in it later are seen by all of them.
        for (data::HistoryActivityData& record : list)
            live->_historyActivities.push_back(std::make_shared<data::HistoryActivityData>(std::move(record)));
        live->_asyncOpInProgress = false;
    };
    auto onError = [self, tag](std::exception_ptr error)
    {
        // A stale failure is still logged, but it must not mark the newer load as failed.
        LogFailure(error);
        SessionHistoryView* live = self.Get();
        if (live == nullptr || tag != live->_loadTag)
            return;
        live->_loadFailed = true;
        live->_asyncOpInProgress = false;
    };
    try
    {
        _historyQuery(user->MorvaneId, type, std::move(onResult), std::move(onError));
    }
    catch (const std::exception& exception)
    {
        // A query that throws while starting ends like one that fails later: the waiting routine
        // finds the flag and shows the error text.
        app::AppLog::LogException(exception);
        _loadFailed = true;
        _asyncOpInProgress = false;
    }
    if (Owner().ActiveInHierarchy())
    {
        // Raised only when a routine is started that will lower it again.
        _loadPending = true;
        (void)StartRoutine(WaitForAsyncOperation(tag));
    }
}

// Ends on the answer or as soon as a newer load, or Hide, raises _loadTag. An outdated wait
// returns without touching the flags or the loader, which by then belong to the newer load.
engine::Routine SessionHistoryView::WaitForAsyncOperation(std::uint64_t loadTag)
{
    ShowLoader(true);
    while (_asyncOpInProgress && loadTag == _loadTag)
        co_await engine::WaitForNextFrame();
    // A newer load has a wait of its own.
    if (loadTag != _loadTag)
        co_return;
    _loadPending = false;
    if (_loadFailed)
    {
        CalculateTotalPages(0);
        HideAllRows();
        ShowLoader(false);
        if (engine::Text* error = _errorText.Get())
        {
            app::ExtensionsMethods::SetLocalizedText(*error, LoadErrorKey);
            error->Owner().SetActive(true);
        }
        co_return;
    }
    co_await SyncCallback();
}

engine::Routine SessionHistoryView::SyncCallback()
{
    // Must come before the fill: it sets _currentPage back to 0, and FillTable picks its records
    // by that page.
    CalculateTotalPages(static_cast<int>(_historyActivities.size()));
    if (_historyActivities.empty())
    {
        HideAllRows();
        ShowLoader(false);
        co_return;
    }
    // Remembered because another tab may be opened during the fill; the loader is then up for that
    // load and must stay.
    const std::uint64_t tag = _loadTag;
    co_await FillTable();
    if (tag == _loadTag)
        ShowLoader(false);
}

// _totalPages is the index of the last page, not a number of pages. With 7 rows, 15 records give
// 14 / 7 = 2, so pages 0 to 2; 14 records give 13 / 7 = 1, and the minus one avoids an empty third
// page. No records or no rows give 0, which also keeps the division away from zero.
void SessionHistoryView::CalculateTotalPages(int count)
{
    _currentPage = 0;
    const int rows = RowsPerPage();
    _totalPages = count > 0 && rows > 0 ? (count - 1) / rows : 0;
    UpdatePagesLabel();
    UpdateNavigationButtonsVisiblity();
}

// Both numbers are shown counting from one: page 0 with a last index of 2 reads as 1 and 3.
void SessionHistoryView::UpdatePagesLabel()
{
    if (engine::Text* label = _pageLabel.Get())
        app::ExtensionsMethods::SetLocalizedTextFormat(*label, "ProfileHistory_PageOf",
                                                       {_currentPage + 1, _totalPages + 1});
}

// With a single page both tests fail and both buttons are inert.
void SessionHistoryView::UpdateNavigationButtonsVisiblity()
{
    if (engine::Button* previous = _prevPageButton.Get())
        previous->SetInteractable(_currentPage > 0);
    if (engine::Button* next = _nextPageButton.Get())
        next->SetInteractable(_currentPage < _totalPages);
}

void SessionHistoryView::OnPrevPageButtonClick()
{
    if (_currentPage > 0 && Owner().ActiveInHierarchy())
        (void)StartRoutine(ChangePage(-1));
}

void SessionHistoryView::OnNextPageButtonClick()
{
    if (_currentPage < _totalPages && Owner().ActiveInHierarchy())
        (void)StartRoutine(ChangePage(1));
}

// Shows the loader for _loaderDelay and only then turns the page, so several clicks can pass the
// button's test before the first takes effect. The step is therefore applied to the page current
// after the delay and checked again: with last index 2 and page 1, two quick clicks on next go to
// 2, and the second works out 3 and stops.
engine::Routine SessionHistoryView::ChangePage(int step)
{
    // A counter and not a flag, since several page changes can be in their delay at once.
    ++_pageChanges;
    const std::uint64_t tag = _loadTag;
    ShowLoader(true);
    co_await engine::WaitForSeconds(_loaderDelay);
    // Lowered before the early return below so that each way out has taken its own count back.
    --_pageChanges;
    // A tab opened meanwhile starts on its own first page; a second click may have turned
    // the page already.
    const int page = _currentPage + step;
    if (tag != _loadTag || page < 0 || page > _totalPages)
        co_return;
    _currentPage = page;
    UpdateNavigationButtonsVisiblity();
    UpdatePagesLabel();
    HideAllRows();
    co_await FillTable();
    if (tag == _loadTag)
        ShowLoader(false);
}

// The two tests cover different moments: a new load raises _loadTag at once, while the token
// itself is cancelled only when the next fill starts or the screen is hidden.
bool SessionHistoryView::IsStale(const FillToken& token) const
{
    return token.cancelled || token.loadTag != _loadTag;
}

// Fills the rows of the current page from top to bottom. It first cancels the fill before it, so
// at most one token is current, and that token goes along to the row fills and the shot loader.
engine::Routine SessionHistoryView::FillTable()
{
    if (_cancellationTokenSource)
        _cancellationTokenSource->cancelled = true;
    auto token = std::make_shared<FillToken>();
    token->loadTag = _loadTag;
    _cancellationTokenSource = token;
    _fillRunning = true;
    // The page's shot counts come from the database in one pass: a row needs no shot itself.
    std::vector<std::int32_t> ids;
    // Records whose shots are already in memory supply their own count, so only the others are
    // asked for.
    for (const Record& record : PageRecords())
        if (!record->ShotsData)
            ids.push_back(record->MainActivityId);
    _pageShotCounts.clear();
    if (!ids.empty())
    {
        using Counts = std::map<std::int32_t, std::int32_t>;
        auto counts = RunOnWorker<Counts>([ids] { return data::DatabaseManager::CountHistoryShots(ids); });
        auto countsReady = [counts] { return counts->done.load(std::memory_order_acquire); };
        co_await engine::WaitUntil(countsReady);
        // After a failure the map stays empty and rows without loaded shots show 0. A stale result
        // is dropped because a newer fill may already have put its own counts in the map.
        if (counts->error)
            LogFailure(counts->error);
        else if (!IsStale(*token))
            _pageShotCounts = std::move(counts->value);
    }
    for (int i = 0; i < RowsPerPage(); ++i)
    {
        if (IsStale(*token))
            break;
        co_await FillHistoryItem(i, token);
    }
    // Compares tokens instead of asking IsStale: a fill that was replaced must leave the flag to
    // its successor, while one outdated only by a new load is still the current fill and has to
    // lower it.
    if (_cancellationTokenSource == token)
        _fillRunning = false;
    // Started but not awaited, so the caller can take the loader down while the shots are still
    // being read.
    if (!IsStale(*token))
        (void)StartRoutine(LoadPageShots(token));
}

// Both ends are limited to the list. With 7 rows and 15 records, page 2 gives 14 to min(15, 21) =
// 15, one record; a start past the end gives an empty result. The copies share ownership, so the
// records stay alive if the list is cleared during a wait.
std::vector<SessionHistoryView::Record> SessionHistoryView::PageRecords() const
{
    const std::size_t first = static_cast<std::size_t>(_currentPage) * static_cast<std::size_t>(RowsPerPage());
    const std::size_t last = std::min(_historyActivities.size(), first + static_cast<std::size_t>(RowsPerPage()));
    return {_historyActivities.begin() + static_cast<std::ptrdiff_t>(std::min(first, last)),
            _historyActivities.begin() + static_cast<std::ptrdiff_t>(last)};
}

engine::Routine SessionHistoryView::LoadPageShots(std::shared_ptr<FillToken> token)
{
    // The shots of the rows shown, read one session at a time after the page is filled, so a
    // press on a row usually finds them loaded.
    _shotLoad = token;
    const std::vector<Record> records = PageRecords();
    for (const Record& record : records)
    {
        // Checked between sessions only; a read already under way is waited for, and its shots are
        // still stored, since they belong to the record and not to the page.
        if (IsStale(*token))
            break;
        if (record->ShotsData)
            continue;
        const std::int32_t activityId = record->MainActivityId;
        auto shots = RunOnWorker<std::vector<simulation::TFlightData>>([activityId] { return LoadShots(activityId); });
        auto shotsReady = [shots] { return shots->done.load(std::memory_order_acquire); };
        co_await engine::WaitUntil(shotsReady);
        // After a failure ShotsData stays null, so a later fill of the page tries again. The
        // second test on it keeps shots that were stored during the wait.
        if (shots->error)
            LogFailure(shots->error);
        else if (!record->ShotsData)
            record->ShotsData = std::make_shared<std::vector<simulation::TFlightData>>(std::move(shots->value));
    }
    // A newer loader may have registered its own token meanwhile, and an older one must not clear
    // that.
    if (_shotLoad == token)
        _shotLoad.reset();
}

// Fills row `index` of the page, counted from 0. With 7 rows, row 2 of page 1 takes record 1 * 7 +
// 2 = 9.
engine::Routine SessionHistoryView::FillHistoryItem(int index, std::shared_ptr<FillToken> token)
{
    SessionHistoryItem* item = _historyItems[static_cast<std::size_t>(index)].Get();
    if (item == nullptr)
        co_return;
    const std::size_t activityIndex =
        static_cast<std::size_t>(_currentPage) * static_cast<std::size_t>(RowsPerPage()) + static_cast<std::size_t>(index);
    if (activityIndex >= _historyActivities.size())
    {
        // The last page is often short, so rows past the end of the list are switched off.
        item->Owner().SetActive(false);
        co_return;
    }
    // Record and type are copied before the wait, because opening another tab meanwhile clears the
    // list and changes the current type.
    const Record record = _historyActivities[activityIndex];
    const QueryType type = _currentActivityType;
    const std::int32_t activityId = record->MainActivityId;

    auto facts = RunOnWorker<ButtonFacts>([type, activityId] { return GatherFacts(type, activityId); });
    auto factsReady = [facts] { return facts->done.load(std::memory_order_acquire); };
    co_await engine::WaitUntil(factsReady);
    if (facts->error)
        LogFailure(facts->error);
    // A cancelled or outdated fill leaves the row to the fill that replaced it.
    if (IsStale(*token))
        co_return;

    int shotsCount = 0;
    if (record->ShotsData)
        shotsCount = static_cast<int>(record->ShotsData->size());
    else if (const auto count = _pageShotCounts.find(activityId); count != _pageShotCounts.end())
        shotsCount = count->second;
    // A missing count is only logged; the row is still shown, with the count of 0.
    if (shotsCount <= 0)
        app::AppLog::LogError("Error! While fill History row data, Master activity shots <= 0");

    item->Owner().SetActive(true);
    item->UpdateItem(record, shotsCount);
    switch (type)
    {
    case QueryType::Practices:
        item->SetPGAvailable(facts->value.greens, facts->value.fairways);
        break;
    case QueryType::Challenges:
        // The icon is disabled when no leaderboard is stored for the activity, hence the negation.
        item->SetChallengeIcon(record->ActivityType, !facts->value.hasLeaderboard, facts->value.gameModeFlag);
        break;
    case QueryType::GameImprovements:
        // Game-improvement buttons are enabled in each case, as no facts are gathered for them.
        item->SetGameImprovementIcon(record->ActivityType, false);
        break;
    }
}

// Rows are reused from page to page, so they are only switched off; FillHistoryItem switches on
// those it needs.
void SessionHistoryView::HideAllRows()
{
    for (const auto& reference : _historyItems)
        if (SessionHistoryItem* item = reference.Get())
            item->Owner().SetActive(false);
}

void SessionHistoryView::ShowLoader(bool shown)
{
    if (engine::SceneObject* loader = _loader.Get())
        loader->SetActive(shown);
}

void SessionHistoryView::ActivityItemClick(const Record& record)
{
    if (_activityItemClick)
        _activityItemClick(record);
}

// The performance data is read in the click itself, and only after the screen has been found. The
// reference is replaced even by null, so it does not keep pointing at a screen shown earlier.
void SessionHistoryView::OnPgButtonClick(std::int32_t activityId, const engine::DateTime& start)
{
    app::ScreenController* screens = Screens();
    games::practice::PerformanceView* view =
        screens != nullptr ? screens->ShowScreen<games::practice::PerformanceView>(false, app::ShowScreenMode::Push)
                           : nullptr;
    _paPerformance = view;
    if (view == nullptr)
    {
        app::AppLog::LogError("The practice-area performance screen is missing");
        return;
    }
    view->UpdatePerformance(
        data::DatabaseManager::GetPracticeAreaPerformanceForParentActivity(activityId),
        engine::date_format::Format(start, PerformanceDateFormat, app::LocalizationManager::CurrentCultureInfo()));
}

void SessionHistoryView::OnChallengeButtonClick(std::int32_t activityId, Rules type)
{
    // Having no callback and a callback that returns null both end as an empty reference, so one
    // test covers the two.
    _challengeLeaderboard = _challengeButtonCallback ? _challengeButtonCallback(activityId, type) : nullptr;
    if (_challengeLeaderboard.Get() == nullptr)
        app::AppLog::LogWarning("No challenge leaderboard to show activity " + std::to_string(activityId));
}

void SessionHistoryView::OnSaButtonClick(std::int32_t activityId, const engine::DateTime& start)
{
    const games::SAGameData record = data::DatabaseManager::GetHistorySkillAssessments(activityId, start);
    // The test for an unset callback comes first, so an empty one is not called; a null return
    // means that nothing was shown. The Bag Mapping and Wedge Matrix handlers follow the same
    // pattern.
    if (!_saButtonCallback || _saButtonCallback(record) == nullptr)
        app::AppLog::LogWarning("No Skills Assessment results to show activity " + std::to_string(activityId));
}

void SessionHistoryView::OnBmButtonClick(std::int32_t activityId, const engine::DateTime& start)
{
    const games::BagMappingGameData record = data::DatabaseManager::GetHistoryBagMapping(activityId, start);
    if (!_bmButtonCallback || _bmButtonCallback(record) == nullptr)
        app::AppLog::LogWarning("No Bag Mapping results to show activity " + std::to_string(activityId));
}

void SessionHistoryView::OnWmButtonClick(std::int32_t activityId, const engine::DateTime& start)
{
    const games::WedgeMatrixGameData record = data::DatabaseManager::GetHistoryWedgeMatrix(activityId, start);
    if (!_wmButtonCallback || _wmButtonCallback(record) == nullptr)
        app::AppLog::LogWarning("No Wedge Matrix results to show activity " + std::to_string(activityId));
}

// Creates the whole screen under `canvas` with `rows` reusable list rows, wires it and returns it
// hidden. The view is a component of the new root object, so the returned pointer does not pass
// ownership.
SessionHistoryView* SessionHistoryView::Build(engine::SceneObject& canvas, int rows)
{
    engine::SceneObject& root = engine::DefaultControls::CreateRect("SessionHistoryView", &canvas)->Owner();
    ui::Stretch(root);
    auto* view = root.AddComponent<SessionHistoryView>();

    // The panel that slides: a backdrop over the whole menu with the list's card on it.
    engine::Image& panel = ui::Panel("Panel", root, ui::Background());
    engine::RectTransform& panelRect = ui::Stretch(panel.Owner());
    // Added to the root, where Wire looks for it, while the rectangle it moves is the panel's, by
    // one reference width sideways.
    app::ShowHideSlideAnimationController::AddTo(root, panelRect, {ui::kReferenceWidth, 0.0f});

    engine::Image& bar = ui::Panel("Header", panel.Owner(), ui::Surface());
    engine::RectTransform& barRect = ui::Place(bar.Owner(), {0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, 76.0f});
    // The anchors are spread over the panel's full width after Place; the width of 0 given there
    // then means no difference from the parent's width.
    barRect.anchorMin = {0.0f, 1.0f};
    barRect.anchorMax = {1.0f, 1.0f};
    engine::Button& back = ui::FlatButton("BackButton", bar.Owner(), "<", {64.0f, 44.0f}, false);
    ui::Place(back.Owner(), {0.0f, 0.5f}, {32.0f, 0.0f}, {64.0f, 44.0f});
    view->AddBackButton(&back.Owner());
    engine::Text& title = ui::Label("Title", bar.Owner(), "", 28, ui::TextPrimary());
    title.fontStyle = engine::FontStyle::Bold;
    title.alignment = engine::TextAnchor::MiddleLeft;
    ui::Place(title.Owner(), {0.0f, 0.5f}, {116.0f, 0.0f}, {600.0f, 44.0f});
    app::ExtensionsMethods::SetLocalizedText(title, "ProfileHistory_SessionHistory");

    engine::SceneObject& tabs = engine::DefaultControls::CreateRect("Tabs", &panel.Owner())->Owner();
    ui::Place(tabs, {0.5f, 1.0f}, {0.0f, -92.0f}, {kListWidth, 46.0f});
    auto* group = tabs.AddComponent<engine::ToggleGroup>();
    view->_practiceToggle = &Tab(tabs, *group, "PracticeTab", "ProfileHistory_Practice", 0.0f);
    view->_challengesToggle = &Tab(tabs, *group, "ChallengesTab", "ProfileHistory_Challenges", 262.0f);
    view->_gameImprovementToggle = &Tab(tabs, *group, "GameImprovementTab", "ProfileHistory_GameImprovements", 524.0f);
    // Practice is on from the start, so the first OnOpenView finds it on and calls the handler
    // directly.
    view->_practiceToggle.Get()->SetIsOnWithoutNotify(true);

    engine::Image& card = ui::Panel("List", panel.Owner(), ui::Surface());
    ui::Place(card.Owner(), {0.5f, 1.0f}, {0.0f, -150.0f}, {kListWidth + 32.0f, 500.0f});
    engine::SceneObject& columns = engine::DefaultControls::CreateRect("Columns", &card.Owner())->Owner();
    ui::Place(columns, {0.5f, 1.0f}, {0.0f, -8.0f}, {kListWidth, 30.0f});
    HeaderLabel(columns, "DateHeader", "ProfileHistory_Date", 20.0f, 250.0f, engine::TextAnchor::MiddleLeft);
    HeaderLabel(columns, "DurationHeader", "ProfileHistory_Duration", 280.0f, 240.0f, engine::TextAnchor::MiddleLeft);
    HeaderLabel(columns, "ShotsHeader", "ProfileHistory_Shots", 530.0f, 110.0f, engine::TextAnchor::MiddleCenter);
    HeaderLabel(columns, "ClubsHeader", "ProfileHistory_Clubs", 650.0f, 110.0f, engine::TextAnchor::MiddleCenter);
    view->_rightHeader = &HeaderLabel(columns, "RightHeader", "", kListWidth - 196.0f, 180.0f,
                                      engine::TextAnchor::MiddleCenter);

    engine::SceneObject& list = engine::DefaultControls::CreateRect("Rows", &card.Owner())->Owner();
    ui::Place(list, {0.5f, 1.0f}, {0.0f, -44.0f}, {kListWidth, 448.0f});
    // Rows stand 54 + 6 = 60 apart. Seven end at 6 * 60 + 54 = 414, within the list's height of
    // 448; an eighth would end at 474, so a larger `rows` needs a taller list.
    for (int i = 0; i < rows; ++i)
    {
        SessionHistoryItem* item =
            SessionHistoryItem::Build(list, "Row" + std::to_string(i), kListWidth, kRowHeight);
        ui::Place(item->Owner(), {0.5f, 1.0f}, {0.0f, -static_cast<float>(i) * (kRowHeight + kRowGap)},
                  {kListWidth, kRowHeight});
        // The order matters: FillHistoryItem uses the position in this list as the row's place on
        // the page.
        view->_historyItems.emplace_back(item);
    }

    engine::Text& error = ui::Label("LoadError", card.Owner(), "", 20, ui::Warning());
    error.alignment = engine::TextAnchor::MiddleCenter;
    ui::Place(error.Owner(), {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 40.0f});
    error.Owner().SetActive(false);
    view->_errorText = &error;

    engine::Image& loader = ui::Panel("Loader", card.Owner(), ui::SurfaceRaised());
    ui::Place(loader.Owner(), {0.5f, 0.5f}, {0.0f, 0.0f}, {320.0f, 64.0f});
    engine::Text& wait = ui::Label("Text", loader.Owner(), "", 20, ui::TextPrimary());
    wait.alignment = engine::TextAnchor::MiddleCenter;
    ui::Stretch(wait.Owner());
    app::ExtensionsMethods::SetLocalizedText(wait, "Dashboard_PleaseWait");
    loader.Owner().SetActive(false);
    view->_loader = &loader.Owner();

    engine::SceneObject& footer = engine::DefaultControls::CreateRect("Footer", &panel.Owner())->Owner();
    ui::Place(footer, {0.5f, 0.0f}, {0.0f, 14.0f}, {kListWidth, 50.0f});
    engine::Button& previous = ui::FlatButton("PrevPageButton", footer, "<", {120.0f, 46.0f}, false);
    ui::Place(previous.Owner(), {0.5f, 0.5f}, {-230.0f, 0.0f}, {120.0f, 46.0f});
    engine::Button& next = ui::FlatButton("NextPageButton", footer, ">", {120.0f, 46.0f}, false);
    ui::Place(next.Owner(), {0.5f, 0.5f}, {230.0f, 0.0f}, {120.0f, 46.0f});
    engine::Text& page = ui::Label("PageLabel", footer, "", 20, ui::TextPrimary());
    page.alignment = engine::TextAnchor::MiddleCenter;
    ui::Place(page.Owner(), {0.5f, 0.5f}, {0.0f, 0.0f}, {300.0f, 46.0f});
    view->_prevPageButton = &previous;
    view->_nextPageButton = &next;
    view->_pageLabel = &page;

    // Last, because Wire skips references that are still empty and does nothing on a second call;
    // a row or button stored after it would stay unbound.
    view->Wire();
    // Hidden until Show; while it is inactive OnTabToggle refuses to load anything.
    root.SetActive(false);
    return view;
}

} // namespace history
