#pragma once

#include "history/export/dialog/ShotsHistoryExportScreen.h"

#include <memory>
#include <string_view>

namespace exports
{

/// The newer device edition's export dialog, which also carries whether the activity counts shot
/// scores (for the CSV exporter's flag and the report).
class ShotsHistoryExportViewDARudi final
    : public engine::Cloneable<ShotsHistoryExportViewDARudi, ShotsHistoryExportScreen>
{
  public:
    /// The shown texts, the shot-score flag and the groups to export (kept until the next
    /// initialisation; the history view owns them).
    void InitShow(std::string_view activityType, std::string_view activityDate, bool isIncludeShotScoreActivity,
                  std::string_view playerName, std::shared_ptr<const history::SessionGroups> groups);

    [[nodiscard]] bool IsIncludeShotScoreActivity() const { return _isIncludeShotScoreActivity; }

  protected:
    [[nodiscard]] std::shared_ptr<const history::SessionGroups> ExportGroups() const override
    {
        return _sessionDataSortDARudi;
    }
    [[nodiscard]] bool IncludeShotScoreForPdf() const override { return _isIncludeShotScoreActivity; }
    void BeforeCsvExport() override;

  private:
    bool _isIncludeShotScoreActivity = true;
    static inline std::shared_ptr<const history::SessionGroups> _sessionDataSortDARudi;
};

} // namespace exports
