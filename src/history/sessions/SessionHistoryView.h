#pragma once

#include "app/screens/UIScreen.h"
#include "data/DatabaseManager.h"
#include "data/SynchronizationManager.h"
#include "engine/core/Object.h"
#include "engine/format/DateTime.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "simulation/flight/TFlightData.h"
#include "simulation/game/models/GameTypeModel.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class Button;
class SceneObject;
class Text;
class Toggle;
} // namespace engine

namespace games
{
class BagMappingGameData;
class SAGameData;
class WedgeMatrixGameData;
namespace practice
{
class PerformanceView;
}
} // namespace games

namespace data
{
class HistoryActivityData;
}

namespace app
{
class ShowHideSlideAnimationController;
}

namespace history
{

class SessionHistoryItem;

/// The main menu's list of the signed-in user's stored activities, newest first, in three tabs
/// (practice, challenges, game improvement), page by page. It waits while a synchronisation run
/// is busy, loads the tab's summaries on a worker, then fills the rows of the page one after the
/// other, loading a row's shots (as stored, without simulating their flights) the first time it is shown.
///
/// Every load is tagged: an answer that is not the latest (an earlier tab's, or one arriving
/// after the screen was hidden) is dropped, and a failed load ends the wait and shows an error.
class SessionHistoryView : public app::UIScreen
{
  public:
    using QueryType = data::DatabaseManager::QueryType;
    using Record = std::shared_ptr<data::HistoryActivityData>;
    using ActivityClick = std::function<void(const Record&)>;
    /// Open (push) a results screen for the stored record and return it; null when none opened.
    using SAResultsFactory = std::function<app::UIScreen*(const games::SAGameData&)>;
    using BMResultsFactory = std::function<app::UIScreen*(const games::BagMappingGameData&)>;
    using WMResultsFactory = std::function<app::UIScreen*(const games::WedgeMatrixGameData&)>;
    /// Open (push) the leaderboard of a stored challenge and return it; null when none opened.
    using LeaderboardFactory = std::function<app::UIScreen*(std::int32_t activityId, simulation::GAME_RULES_TYPE)>;
    /// Starts the tab's list query; the answer or the failure comes back on the main thread.
    using HistoryQuery = std::function<void(std::string morvaneId, QueryType type,
                                            data::DatabaseManager::HistoryCallback onResult,
                                            data::DatabaseManager::ErrorCallback onError)>;

    static constexpr std::string_view PracticeHeader = "ProfileHistory_PracticeArea";
    static constexpr std::string_view ChallengesHeader = "ProfileHistory_Leaderboard";
    static constexpr std::string_view GameImprovementsHeader = "ProfileHistory_SkillsPerfomance";
    static constexpr std::string_view LoadErrorKey = "ProfileHistory_LoadError";
    /// The pause before a page change fills the rows.
    static constexpr float _loaderDelay = 0.1f;
    /// The practice-area performance header's date.
    static constexpr std::string_view PerformanceDateFormat = "dddd, MMM dd";

    engine::Ref<engine::Text> _rightHeader;
    engine::Ref<engine::Text> _pageLabel;
    engine::Ref<engine::Button> _prevPageButton;
    engine::Ref<engine::Button> _nextPageButton;
    /// The rows of one page, top first.
    std::vector<engine::Ref<SessionHistoryItem>> _historyItems;
    engine::Ref<engine::Toggle> _practiceToggle;
    engine::Ref<engine::Toggle> _challengesToggle;
    engine::Ref<engine::Toggle> _gameImprovementToggle;
    engine::Ref<engine::SceneObject> _loader;
    /// Shown when the list could not be loaded.
    engine::Ref<engine::Text> _errorText;

    /// Where the list comes from and what the synchronisation is doing; the database's query
    /// and the synchronisation state unless replaced.
    HistoryQuery _historyQuery;
    std::function<data::SynchronizationState()> _synchronizationState;

    void SetActivityItemClickCallback(ActivityClick callback) { _activityItemClick = std::move(callback); }
    void SetSAButtonListener(SAResultsFactory factory) { _saButtonCallback = std::move(factory); }
    void SetBMButtonListener(BMResultsFactory factory) { _bmButtonCallback = std::move(factory); }
    void SetWMButtonListener(WMResultsFactory factory) { _wmButtonCallback = std::move(factory); }
    void SetChallengeButtonListener(LeaderboardFactory factory) { _challengeButtonCallback = std::move(factory); }

    /// Slides in and waits for the synchronisation before opening the practice tab.
    void Show() override;
    /// Stops the wait, drops answers still under way, cancels the row fill and slides out.
    void Hide() override;

    void OnPracticeTabToggle(bool on);
    void OnChallengesTabToggle(bool on);
    void OnGameImprovementsTabToggle(bool on);
    void OnPrevPageButtonClick();
    void OnNextPageButtonClick();
    /// Loads the tab's list (see the class comment).
    void OpenHistoryFor(QueryType type);

    /// Handlers of the rows' result buttons.
    void OnPgButtonClick(std::int32_t activityId, const engine::DateTime& start);
    void OnChallengeButtonClick(std::int32_t activityId, simulation::GAME_RULES_TYPE type);
    void OnSaButtonClick(std::int32_t activityId, const engine::DateTime& start);
    void OnBmButtonClick(std::int32_t activityId, const engine::DateTime& start);
    void OnWmButtonClick(std::int32_t activityId, const engine::DateTime& start);

    [[nodiscard]] QueryType CurrentActivityType() const { return _currentActivityType; }
    [[nodiscard]] int CurrentPage() const { return _currentPage; }
    /// The zero-based index of the last page.
    [[nodiscard]] int TotalPages() const { return _totalPages; }
    [[nodiscard]] int RowsPerPage() const { return static_cast<int>(_historyItems.size()); }
    [[nodiscard]] const std::vector<Record>& Activities() const { return _historyActivities; }
    [[nodiscard]] bool IsAsyncOpInProgress() const { return _asyncOpInProgress; }
    /// Whether the list failed to load (its error is shown).
    [[nodiscard]] bool HasLoadError() const { return _loadFailed; }
    /// Nothing under way: no wait for the synchronisation, no load, no page change, no row fill,
    /// no read of the shown rows' shots.
    [[nodiscard]] bool IsIdle() const;
    /// The page stands as the golfer sees it; the shown rows' shots may still be being read.
    [[nodiscard]] bool IsPageFilled() const;
    /// Whether the shots of the rows shown are still being read for the shot history.
    [[nodiscard]] bool IsLoadingShots() const { return _shotLoad != nullptr; }
    /// What is under way, in words; empty when idle.
    [[nodiscard]] std::string BusyReason() const;
    /// The practice-area performance screen last opened.
    [[nodiscard]] games::practice::PerformanceView* PracticeAreaPerformance() const { return _paPerformance.Get(); }

    /// Builds the screen (inactive) over the whole of `canvas`, with `rows` rows per page.
    static SessionHistoryView* Build(engine::SceneObject& canvas, int rows = 8);

  private:
    struct FillToken
    {
        bool cancelled = false;
        std::uint64_t loadTag = 0;
    };

    void Wire();
    void OnTabToggle(bool on, std::string_view header, QueryType type);
    void OnOpenView();
    void HideAllRows();
    void ShowLoader(bool shown);
    void CalculateTotalPages(int count);
    void UpdatePagesLabel();
    void UpdateNavigationButtonsVisiblity();
    void ActivityItemClick(const Record& record);
    [[nodiscard]] bool IsStale(const FillToken& token) const;

    engine::Routine ShowLoaderDuringSync();
    engine::Routine WaitForAsyncOperation(std::uint64_t loadTag);
    engine::Routine SyncCallback();
    engine::Routine ChangePage(int step);
    engine::Routine FillTable();
    engine::Routine FillHistoryItem(int index, std::shared_ptr<FillToken> token);
    engine::Routine LoadPageShots(std::shared_ptr<FillToken> token);
    /// The records of the current page.
    [[nodiscard]] std::vector<Record> PageRecords() const;

    QueryType _currentActivityType = QueryType::Practices;
    std::vector<Record> _historyActivities;
    int _currentPage = 0;
    int _totalPages = 0;
    bool _asyncOpInProgress = false;
    bool _loadFailed = false;
    /// From the start of a load until its answer has been handled on the main thread.
    bool _loadPending = false;
    bool _waitingForSync = false;
    int _pageChanges = 0;
    /// The tag of the latest list load; answers carrying another are dropped.
    std::uint64_t _loadTag = 0;
    std::shared_ptr<FillToken> _cancellationTokenSource;
    bool _fillRunning = false;
    /// The fill whose rows' shots are being read (the read changes nothing on the screen).
    std::shared_ptr<FillToken> _shotLoad;
    /// The shot counts of the current page's rows whose shots are not read yet.
    std::map<std::int32_t, std::int32_t> _pageShotCounts;
    engine::RoutineHandle _syncWait;

    ActivityClick _activityItemClick;
    SAResultsFactory _saButtonCallback;
    BMResultsFactory _bmButtonCallback;
    WMResultsFactory _wmButtonCallback;
    LeaderboardFactory _challengeButtonCallback;
    engine::Ref<games::practice::PerformanceView> _paPerformance;
    engine::Ref<app::UIScreen> _challengeLeaderboard;
    engine::Ref<app::ShowHideSlideAnimationController> _slide;
    bool _wired = false;
};

} // namespace history
