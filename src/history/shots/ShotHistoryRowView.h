#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "history/shots/ShotHistoryColumn.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class Text;
class Toggle;
} // namespace engine

namespace hud
{
class GameSettings;
}

namespace simulation
{
class TFlightData;
}

namespace history
{

class IShotHistoryTableView;

/// One row of the shot history table: a shot of a group, or the group's average row. Its toggle
/// is the row's selection; every change is passed to the table (and so to the graph).
class ShotHistoryRowView : public engine::Cloneable<ShotHistoryRowView>
{
  public:
    /// Builds an empty row under `parent`: its background is the selection toggle, its 26 cells
    /// stand in the table's display order.
    /// `even` picks the selection colours of an even row.
    static ShotHistoryRowView* Create(engine::SceneObject& parent, const std::string& name, bool even);

    /// The row's shot; for the average row the group's first shot.
    std::shared_ptr<simulation::TFlightData> FlightData;
    /// The row number as text, or "AVG".
    std::string ShotNumber;
    bool IsAvg = false;
    /// Raised after every change of the row's selection, once the table has heard of it.
    engine::Event<> OnRowSelectUpdated;

    [[nodiscard]] bool IsSelected() const;
    /// The text of the total cell.
    [[nodiscard]] std::string TotalDistance() const;
    /// The text of one cell ("" when the row has no such cell).
    [[nodiscard]] std::string CellText(ShotHistoryColumn column) const;
    /// Whether the shot-score cell is shown.
    [[nodiscard]] bool IsShotScoreShown() const;

    /// Fills a shot row: `rowNumber` counts from 1; `gameSettings` is the range's (null in the menu).
    void InitItem(IShotHistoryTableView* parentView, std::shared_ptr<simulation::TFlightData> data, int rowNumber,
                  const hud::GameSettings* gameSettings);
    /// Fills the average row from the group's shots (the first one becomes `FlightData`).
    void InitAvgItem(IShotHistoryTableView* parentView,
                     const std::vector<std::shared_ptr<simulation::TFlightData>>& shotList,
                     const hud::GameSettings* gameSettings);
    /// The average row's shot-score cell from the shots that count for the score.
    void UpdateAvgShotScore(const std::vector<std::shared_ptr<simulation::TFlightData>>& shotList);

    /// Switch the selection only when it is in the other state.
    void SelectRow();
    void DeselectRow();
    void Show(bool show);
    void EnableShotScore(bool active);
    /// Deselects the row when selected, then destroys it.
    void DeleteRow();

    // Set when the row is built.
    std::array<engine::Ref<engine::Text>, kShotHistoryColumnCount> _cells;
    engine::Ref<engine::Toggle> _rowSelectionToggle;

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void OnToggleChanged(bool isOn);
    void SetCell(ShotHistoryColumn column, const std::string& text, engine::Color color);
    void Subscribe();
    void ApplyColors(bool even);

    /// The text colour of cells without a partner value.
    engine::Color _defaultTextColor;
    IShotHistoryTableView* _parentView = nullptr;
    engine::SubscriptionId _toggleListener = 0;
};

} // namespace history
