#pragma once

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "history/shots/graph/ShotHistoryShotGraphButton.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace engine
{
class SceneObject;
class VerticalLayoutGroup;
}

namespace history
{

class ShotHistoryClubGraphView;
class ShotHistoryRowView;

/// One panel of the selected-shots column: a header for a club and swing length and a button per
/// selected row of it, the shot rows by number and an average row's button last. A panel without
/// buttons is hidden, not destroyed.
class SelectedShotsView : public engine::Cloneable<SelectedShotsView>
{
  public:
    static constexpr float kLayoutRefreshSeconds = 0.1f;

    engine::Color AvgShotColor{0.0f, 185.0f / 255.0f, 247.0f / 255.0f, 1.0f};
    engine::Color ShotColor{138.0f / 255.0f, 196.0f / 255.0f, 0.0f, 1.0f};

    engine::Ref<ShotHistoryClubGraphView> _clubView;
    /// Switched off; copies go under the header's parent.
    engine::Ref<ShotHistoryShotGraphButton> _shotButtonTemplate;

    /// Adds a button for the row; a row already on the panel changes nothing.
    void AddShotView(ShotHistoryRowView& rowView);
    /// Destroys the row's button; the panel stays shown only while buttons remain.
    void RemoveShowView(ShotHistoryRowView& rowView);
    void SetGraphShotSelectedAction(GraphShotSelectedAction action) { _graphShotSelectedAction = std::move(action); }

    [[nodiscard]] std::size_t ButtonCount() const { return _selectedShots.size(); }
    /// The row's button; null when the row is not on the panel.
    [[nodiscard]] ShotHistoryShotGraphButton* ButtonOf(const ShotHistoryRowView& rowView) const;
    /// The buttons in their on-screen order.
    [[nodiscard]] std::vector<ShotHistoryShotGraphButton*> ButtonsInOrder() const;

    /// Re-lays the column of panels whenever this panel appears.
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    engine::Routine RefreshParentLayout();

    std::vector<std::pair<ShotHistoryRowView*, engine::Ref<ShotHistoryShotGraphButton>>> _selectedShots;
    GraphShotSelectedAction _graphShotSelectedAction;
    /// The column layout switched off by a refresh still running.
    engine::Ref<engine::VerticalLayoutGroup> _pausedLayout;
};

} // namespace history
