#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine
{
class SceneObject;
}

namespace hud
{
class GameUIHolder;
}

namespace simulation
{
class ActivityContoller;
}

namespace history
{

class IShotHistoryTableView;
class SessionDataSort;
class ShotHistoryRowView;
class ShotHistoryTableView;

/// One club block of the shot table: the group's header, a row per shot and the average row.
class ShotHistoryClubView : public engine::Cloneable<ShotHistoryClubView>
{
  public:
    /// Builds the block for the group `data`.
    void InitItem(IShotHistoryTableView* parentView, ShotHistoryTableView* tableView, SessionDataSort* data,
                  simulation::ActivityContoller* activityContoller, hud::GameUIHolder* gameUiHolder);

    [[nodiscard]] SessionDataSort* Data() const { return _data; }
    [[nodiscard]] std::vector<ShotHistoryRowView*> ShotRows() const;
    [[nodiscard]] ShotHistoryRowView* AverageRow() const { return _avgRowView.Get(); }

    engine::Ref<ShotHistoryRowView> _avgRowView;

  private:
    std::vector<engine::Ref<ShotHistoryRowView>> _shotRows;
    IShotHistoryTableView* _parentView = nullptr;
    ShotHistoryTableView* _tableView = nullptr;
    SessionDataSort* _data = nullptr;
    simulation::ActivityContoller* _activityContoller = nullptr;
    hud::GameUIHolder* _gameUiHolder = nullptr;
};

} // namespace history
