#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "history/shots/IShotHistoryGraphView.h"
#include "history/shots/SessionGroupsFwd.h"

namespace engine
{
class SceneObject;
}

namespace hud
{
class GameSettings;
}

namespace history
{

/// The graph tab of the shot history screen: the flight paths of the rows selected in the table,
/// the groups' dispersion ellipses and the selected-shots panel.
class ShotHistoryGraphView : public engine::Cloneable<ShotHistoryGraphView>, public IShotHistoryGraphView
{
  public:
    /// Builds the graph tab's content under `area` (stretched over it) and returns its graph.
    static ShotHistoryGraphView* Build(engine::SceneObject& area);

    /// Called by the screen on every build, before the table.
    void Init(SessionGroups* globalSortedData);
    /// Called when the screen clears.
    void ClearView();
    /// Called after a delete changed the groups: the data derived from them is computed again.
    void OnGroupsChanged();
    void OnShotSelected(bool isSelected, ShotHistoryRowView& rowView) override;
    void OnDispersionDistanceSettingChanged(hud::GameSettings* gameSettings);

  private:
    SessionGroups* _globalSortedData = nullptr;
    hud::GameSettings* _gameSettings = nullptr;
};

} // namespace history
