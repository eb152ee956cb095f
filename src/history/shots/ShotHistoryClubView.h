#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace engine
{
class Button;
class SceneObject;
class Text;
class Toggle;
} // namespace engine

namespace hud
{
class GameSettings;
class GameUIHolder;
} // namespace hud

namespace simulation
{
class ActivityContoller;
class TFlightData;
} // namespace simulation

namespace history
{

class IShotHistoryTableView;
class SessionDataSort;
class ShotHistoryHeaderView;
class ShotHistoryRowView;
class ShotHistoryTableView;

/// One club block of the shot table: the group's header and a number per row in the frozen left
/// column, a row per shot and the average row among the values, and in the range a delete button
/// (newer edition: an include-in-shot-score switch too) per row in the right column.
class ShotHistoryClubView : public engine::Cloneable<ShotHistoryClubView>
{
  public:
    /// Builds an empty block: its values part under `valuesParent`, its left and right parts
    /// under the two columns.
    static ShotHistoryClubView* Create(engine::SceneObject& valuesParent, engine::SceneObject& leftParent,
                                       engine::SceneObject& rightParent, const std::string& name);

    /// Builds the block for the group `data`.
    void InitItem(IShotHistoryTableView* parentView, ShotHistoryTableView* tableView, SessionDataSort* data,
                  simulation::ActivityContoller* activityContoller, hud::GameUIHolder* gameUiHolder);

    /// Row `num` (from 1) deleted by the user in the range.
    void OnDeleteShotClick(int num);
    /// Row `num`'s include switch changed.
    void OnIncludeShotScoreClick(bool isInclude, int num);
    /// The master switch: include switches usable, score cells shown, the flag stored.
    void ToggleIncludeAllShotScore(bool isInclude);
    /// Shows or hides the extended columns of every row.
    void SetExtendedColumns(bool shown);
    /// The header's dispersion text from the group's current shots.
    void UpdateDispersionText();

    [[nodiscard]] SessionDataSort* Data() const { return _data; }
    /// The rows made so far, in shot order (rows are made as they come into view).
    [[nodiscard]] std::vector<ShotHistoryRowView*> ShotRows() const;
    [[nodiscard]] ShotHistoryRowView* AverageRow() const { return _avgRowView.Get(); }
    [[nodiscard]] ShotHistoryHeaderView* Header() const { return _header.Get(); }
    /// The include switch of row `num` (from 1); null outside the newer edition's range.
    [[nodiscard]] engine::Toggle* IncludeSwitch(int num) const;
    [[nodiscard]] engine::Button* DeleteButton(int num) const;
    /// The number text and hand text of row `num` (from 1) in the left column.
    [[nodiscard]] std::string RowNumberText(int num) const;
    [[nodiscard]] std::string RowHandText(int num) const;
    /// Whether the block is shown (a block whose last shot was deleted is hidden).
    [[nodiscard]] bool IsShown() const;

    /// Whether only the average row is shown.
    [[nodiscard]] bool IsCollapsed() const { return _isCollapsed; }
    /// The block's height in the table; it stands at `top` below the columns' tops.
    [[nodiscard]] float Height() const;
    void PlaceAt(float top);
    /// Switches on only the rows that lie between `viewTop` and `viewBottom` (from the columns'
    /// tops), so a long history costs a frame only for what is on screen.
    void CullRows(float viewTop, float viewBottom);

    engine::Ref<ShotHistoryRowView> _avgRowView;
    engine::Ref<engine::SceneObject> _shotHistoryLeftRowItem;
    engine::Ref<engine::SceneObject> _shotHistoryRightRowItem;

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void OnDestroy() override;

  private:
    struct NumberItem
    {
        engine::Ref<engine::SceneObject> object;
        engine::Ref<engine::Text> shotNumber;
        engine::Ref<engine::Text> hand;
    };
    struct RightItem
    {
        engine::Ref<engine::SceneObject> object;
        engine::Ref<engine::Toggle> include;
        engine::Ref<engine::Button> remove;
    };

    void BuildShotRows();
    /// Makes the rows of the first `count` shots that have none yet.
    void BuildRowsUpTo(std::size_t count);
    void WatchBuiltRows();
    static void ApplyExtendedColumns(ShotHistoryRowView& row, bool shown);
    void UpdateAvgShotRow();
    void ClearRows();
    void Relayout();
    void OnSelectAll(bool select);
    void OnCollapse(bool collapsed);
    void ShowBlock(bool show);
    [[nodiscard]] bool InRangeScene() const;
    [[nodiscard]] const hud::GameSettings* Settings() const;
    NumberItem CreateNumberItem(int number, bool isLefty);
    RightItem CreateRightItem(int number, bool isIncluded);
    void SaveShotInclude(const std::shared_ptr<simulation::TFlightData>& shot);

    std::vector<engine::Ref<ShotHistoryRowView>> _shotRows;
    std::vector<NumberItem> _numberItems;
    std::vector<RightItem> _rightItems;
    engine::Ref<engine::SceneObject> _avgNumberItem;
    engine::Ref<ShotHistoryHeaderView> _header;
    IShotHistoryTableView* _parentView = nullptr;
    ShotHistoryTableView* _tableView = nullptr;
    SessionDataSort* _data = nullptr;
    simulation::ActivityContoller* _activityContoller = nullptr;
    hud::GameUIHolder* _gameUiHolder = nullptr;
    bool _includeAll = true;
    /// The master include switch was applied once: rows made later follow it.
    bool _includeApplied = false;
    bool _isCollapsed = false;
    float _top = 0.0f;
    bool _extended = true;
    int _rowsBuilt = 0;
};

} // namespace history
