/*
 * Passes the shown texts to the base screen and stores the export groups in a static member that
 * the view's instances share.
 */
#include "history/export/dialog/ShotsHistoryExportView.h"

namespace exports
{

void ShotsHistoryExportView::InitShow(std::string_view activityType, std::string_view activityDate,
                                      std::string_view playerName)
{
    SetShownTexts(activityType, activityDate, playerName);
}

void ShotsHistoryExportView::InitSessionDataShot(std::shared_ptr<const history::SessionGroups> groups)
{
    _sessionDataSort = std::move(groups);
}

} // namespace exports
