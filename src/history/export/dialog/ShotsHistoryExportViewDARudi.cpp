/*
 * Stores what the dialog needs in one call, then passes its shot-score flag on when a CSV export
 * is prepared.
 */
#include "history/export/dialog/ShotsHistoryExportViewDARudi.h"

#include "history/export/csv/ShotsHistoryCsvExport.h"

namespace exports
{

void ShotsHistoryExportViewDARudi::InitShow(std::string_view activityType, std::string_view activityDate,
                                            bool isIncludeShotScoreActivity, std::string_view playerName,
                                            std::shared_ptr<const history::SessionGroups> groups)
{
    SetShownTexts(activityType, activityDate, playerName);
    _isIncludeShotScoreActivity = isIncludeShotScoreActivity;
    _sessionDataSortDARudi = std::move(groups);
}

void ShotsHistoryExportViewDARudi::BeforeCsvExport()
{
    // The flag reaches the exporter here and not in InitShow, so opening the dialog alone leaves
    // the exporter's setting unchanged.
    ShotsHistoryCsvExport::SetInlucdeShotScoreActivity(_isIncludeShotScoreActivity);
}

} // namespace exports
