#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "history/shots/graph/ShotHistoryShotGraphButton.h"

#include <string>
#include <utility>
#include <vector>

namespace simulation
{
class TFlightData;
}

namespace history
{

class SelectedShotsView;
class ShotHistoryRowView;

/// The column of selected-shots panels beside the graphs: one panel per club name and swing
/// length among the rows selected in the table, created on the first selection of its key.
class SelectedShotsGraphView : public engine::Cloneable<SelectedShotsGraphView>
{
  public:
    /// Switched off; copies go under its parent.
    engine::Ref<SelectedShotsView> _selectedShotsView;
    /// Set by the graph: a button was pressed (its state and row).
    GraphShotSelectedAction OnGraphShotSelectedAction;

    /// A row's selection in the table changed.
    void OnShotSelected(bool isSelected, ShotHistoryRowView& rowView);
    /// Destroys every panel.
    void ClearView();

    /// The club name followed by the swing length as a decimal number: different user clubs of
    /// one name, and in events different players, share a panel.
    [[nodiscard]] static std::string GetClubViewKey(const simulation::TFlightData& data);

    /// The panel of a key; null when none was made.
    [[nodiscard]] SelectedShotsView* PanelOf(const std::string& key) const;
    /// The panels in the order they were made.
    [[nodiscard]] std::vector<SelectedShotsView*> Panels() const;

    void RemapReferences(const engine::CloneMap& map) override;

  private:
    std::vector<std::pair<std::string, engine::Ref<SelectedShotsView>>> _viewsDic;
};

} // namespace history
