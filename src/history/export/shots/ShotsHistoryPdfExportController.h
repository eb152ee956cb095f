#pragma once

#include "engine/routine/Routine.h"
#include "history/export/base/ExportController.h"
#include "history/shots/SessionGroupsFwd.h"

#include <filesystem>
#include <memory>
#include <string>

namespace exports
{

class IShotHistoryExport;

/// The shot-history PDF export: makes the file's path, has the generator write the report through
/// its own document service and hands the finished file to the share sheet. One controller serves
/// one export. Main thread only.
class ShotsHistoryPdfExportController final : public ExportController
{
  public:
    static constexpr const char* kPrefix = "ShotsHistory";
    static constexpr const char* kExtension = "pdf";

    /// With a new `PdfExportService` of the application's folders.
    ShotsHistoryPdfExportController();
    explicit ShotsHistoryPdfExportController(std::unique_ptr<IShotHistoryExport> service);
    ~ShotsHistoryPdfExportController() override;

    /// Writes the report into the export folder and finalises it, as a routine to await; the
    /// controller and `groups` must outlive it. A failure ends the routine with its exception,
    /// leaves no file under the export's name and hands nothing on.
    engine::Routine ExportShotsHistory(std::string activityType, std::string date, std::string username,
                                       std::string notes, const history::SessionGroups& groups, bool includeShotScore);

    /// The file of the finished export; empty until one has been handed on.
    [[nodiscard]] const std::filesystem::path& ExportedPath() const { return _exportedPath; }

  private:
    std::unique_ptr<IShotHistoryExport> _service;
    std::filesystem::path _exportedPath;
};

} // namespace exports
