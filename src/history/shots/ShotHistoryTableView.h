#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "history/shots/IShotHistoryTableView.h"
#include "history/shots/SessionGroupsFwd.h"

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace engine
{
class ScrollRect;
class SceneObject;
class Slider;
class Text;
class Toggle;
} // namespace engine

namespace hud
{
class GameUIHolder;
}

namespace data
{
class Activity;
}

namespace simulation
{
class ActivityContoller;
class TFlightData;
} // namespace simulation

namespace history
{

class IShotHistoryGraphView;
class ShotHistoryClubView;
class ShotHistoryRowView;

/// The table tab of the shot history screen: one club block per shot group, each with a header,
/// a row per shot and an average row. Row numbers and hands stand in a frozen left column; in the
/// range a right column carries delete buttons (and in the newer edition include switches).
class ShotHistoryTableView : public engine::Cloneable<ShotHistoryTableView>, public IShotHistoryTableView
{
  public:
    static constexpr const char* BackSpinHeaderName = "ProfileHistory_Back";
    static constexpr const char* SideHeaderName = "ProfileHistory_Side";
    static constexpr const char* SpinAxisHeaderName = "ProfileHistory_Axis";
    static constexpr const char* TotalSpinHeaderName = "ProfileHistory_TSpin";
    static constexpr const char* DegUnits = "ProfileHistory_Deg";
    static constexpr const char* RPMUnits = "ProfileHistory_Rpm";

    /// Raised with the shot the user deleted in the range; the flight manager deletes it from the
    /// session.
    engine::Event<simulation::TFlightData&> OnShotDeletedEvent;
    /// Raised after a delete changed the groups (the shot left its group, a group may be gone).
    engine::Event<> OnGroupsChanged;

    /// Builds the table's objects under its own object (the table area).
    void BuildLayout();

    /// Called by the screen on every build. `graphView` receives every selection change; the
    /// activity controller and UI holder are the range's (null in the main menu).
    void Init(IShotHistoryGraphView* graphView, SessionGroups* globalSortedData,
              simulation::ActivityContoller* activityContoller, hud::GameUIHolder* gameUiHolder,
              bool isIncludeShotScore);
    void UpdateView(SessionGroups* globalSortedData, bool isIncludeShotScore);
    /// Destroys every block.
    void ClearView();
    /// The master include-in-shot-score switch: stores the flag for the running activity and
    /// shows or hides the score cells of every block.
    void IncludedAllSectionShotScore(bool isInclude);
    void OnRemoveIncludeShotScore();

    void OnShotSelected(bool isSelected, ShotHistoryRowView& rowView) override;
    void OnShotDeleted(simulation::TFlightData& flightData) override;

    /// The stored activity shown outside the range, whose flag the master switch changes there.
    void SetStoredActivity(std::shared_ptr<data::Activity> activity) { _storedActivity = std::move(activity); }
    /// Stores a shot's include-in-shot-score flag: its row is marked changed and ready to be
    /// synchronised, and written on a worker.
    void SaveShotIncludeShotScore(const std::shared_ptr<simulation::TFlightData>& shot);
    /// Shows or hides the extended columns of every block and heading.
    void SetExtendedColumns(bool shown);
    [[nodiscard]] bool IsExtendedShown() const { return _isExtendedEnabled; }
    /// Whether the master include switch is on, and whether it is shown (hidden for a guest and on
    /// the first device edition).
    [[nodiscard]] bool IsIncludeAllOn() const;
    [[nodiscard]] bool IsIncludeSwitchShown() const;
    /// Number of include-flag writes still running on workers.
    [[nodiscard]] int PendingWrites() const;

    /// Places the blocks one below the other and sizes the scrolled content.
    void RelayoutBlocks();
    /// Switches on the rows on screen and off the others.
    void UpdateVisibleRows();
    /// A block changed its rows after a delete.
    void OnBlockChanged();
    /// Scrolls the values (0..1 each; the headings follow horizontally).
    void ScrollTo(float horizontal, float vertical);
    [[nodiscard]] engine::ScrollRect* BodyScroll() const { return _bodyScroll.Get(); }

    /// The blocks of the current group list, in list order.
    [[nodiscard]] std::vector<ShotHistoryClubView*> ClubItems() const;
    /// Every shot row of every block in table order (average rows left out).
    [[nodiscard]] std::vector<ShotHistoryRowView*> ShotRows() const;
    /// Every average row, one per shown block.
    [[nodiscard]] std::vector<ShotHistoryRowView*> AverageRows() const;

    // Set when the table is built.
    engine::Ref<engine::SceneObject> _blockParent;
    engine::Ref<engine::SceneObject> _leftColumn;
    engine::Ref<engine::SceneObject> _rightColumn;
    std::vector<engine::Ref<engine::SceneObject>> _deleteHeaders;
    engine::Ref<engine::Text> _backSpinHeader;
    engine::Ref<engine::Text> _backSpinHeaderUnits;
    engine::Ref<engine::Text> _sideSpinHeader;
    engine::Ref<engine::Text> _sideSpinHeaderUnits;
    engine::Ref<engine::Slider> _removeIncludeShotScoreToggle;
    engine::Ref<engine::Toggle> _showExtendedToggle;
    engine::Ref<engine::ScrollRect> _bodyScroll;
    engine::Ref<engine::ScrollRect> _valuesScroll;
    engine::Ref<engine::SceneObject> _headingContent;
    std::vector<engine::Ref<engine::SceneObject>> _extendedHeadings;

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void OnDestroy() override;

  private:
    void SaveActivityInclude(const std::shared_ptr<data::Activity>& activity);
    /// Speed and distance headings in the units chosen now (the profile may have changed them).
    void UpdateUnitHeadings();
    void UpdateSpinHeadings();

    std::vector<engine::Ref<ShotHistoryClubView>> _clubItems;
    std::shared_ptr<data::Activity> _storedActivity;
    bool _isExtendedEnabled = true;
    std::shared_ptr<std::atomic<int>> _pendingWrites = std::make_shared<std::atomic<int>>(0);
    engine::SubscriptionId _includeListener = 0;
    engine::SubscriptionId _extendedListener = 0;
    engine::SubscriptionId _scrollListener = 0;
    engine::SubscriptionId _bodyScrollListener = 0;
    IShotHistoryGraphView* _graphView = nullptr;
    hud::GameUIHolder* _gameUiHolder = nullptr;
    simulation::ActivityContoller* _activityContoller = nullptr;
    SessionGroups* _globalSortedData = nullptr;
};

} // namespace history
