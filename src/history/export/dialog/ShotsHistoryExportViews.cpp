/*
 * Sets up both export dialogs: the first takes its texts and groups in two separate calls, the
 * second takes them in one call together with the shot-score flag.
 */
#include "history/export/csv/ShotsHistoryCsvExport.h"
#include "history/export/dialog/ShotsHistoryExportView.h"
#include "history/export/dialog/ShotsHistoryExportViewDARudi.h"

namespace exports
{

void ShotsHistoryExportView::InitShow(std::string_view activityType, std::string_view activityDate,
                                      std::string_view playerName)
{
    SetShownTexts(activityType, activityDate, playerName);
}

void ShotsHistoryExportView::InitSessionDataShot(std::shared_ptr<const history::SessionGroups> groups)
{
    // Moving the pointer replaces the previous groups, which lose this owner here.
    _sessionDataSort = std::move(groups);
}

void ShotsHistoryExportViewDARudi::InitShow(std::string_view activityType, std::string_view activityDate,
                                            bool isIncludeShotScoreActivity, std::string_view playerName,
                                            std::shared_ptr<const history::SessionGroups> groups)
{
    SetShownTexts(activityType, activityDate, playerName);
    _isIncludeShotScoreActivity = isIncludeShotScoreActivity;
    // The groups are static while the flag belongs to the instance, so one call sets both to keep
    // them matching.
    _sessionDataSortDARudi = std::move(groups);
}

void ShotsHistoryExportViewDARudi::BeforeCsvExport()
{
    ShotsHistoryCsvExport::SetInlucdeShotScoreActivity(_isIncludeShotScoreActivity);
}

} // namespace exports
