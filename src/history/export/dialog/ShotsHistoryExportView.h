#pragma once

#include "history/export/dialog/ShotsHistoryExportScreen.h"

#include <memory>
#include <string_view>

namespace exports
{

/// The first device edition's export dialog: its report never counts shot scores, and its CSV
/// export leaves the exporter's shot-score flag as the newer edition last set it.
class ShotsHistoryExportView final : public engine::Cloneable<ShotsHistoryExportView, ShotsHistoryExportScreen>
{
  public:
    void InitShow(std::string_view activityType, std::string_view activityDate, std::string_view playerName);
    /// The groups to export, kept until the next initialisation (the history view owns them).
    void InitSessionDataShot(std::shared_ptr<const history::SessionGroups> groups);

  protected:
    [[nodiscard]] std::shared_ptr<const history::SessionGroups> ExportGroups() const override
    {
        return _sessionDataSort;
    }
    [[nodiscard]] bool IncludeShotScoreForPdf() const override { return false; }

  private:
    static inline std::shared_ptr<const history::SessionGroups> _sessionDataSort;
};

} // namespace exports
