#include "history/shots/ShotHistoryClubView.h"

#include "history/shots/ShotHistoryRowView.h"

namespace history
{

void ShotHistoryClubView::InitItem(IShotHistoryTableView* parentView, ShotHistoryTableView* tableView,
                                   SessionDataSort* data, simulation::ActivityContoller* activityContoller,
                                   hud::GameUIHolder* gameUiHolder)
{
    _parentView = parentView;
    _tableView = tableView;
    _data = data;
    _activityContoller = activityContoller;
    _gameUiHolder = gameUiHolder;
}

std::vector<ShotHistoryRowView*> ShotHistoryClubView::ShotRows() const
{
    std::vector<ShotHistoryRowView*> rows;
    for (const auto& row : _shotRows)
        if (ShotHistoryRowView* live = row.Get())
            rows.push_back(live);
    return rows;
}

} // namespace history
