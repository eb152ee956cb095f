/*
 * Runs one shot-history export: a file path is reserved, the generator writes the report to it
 * through the owned document service, and the finished file is finalised. The routine suspends
 * while the generator works, so the controller has to stay alive until it ends. Success and
 * failure part after that wait: one records the path, the other removes the file and passes the
 * exception on.
 */
#include "history/export/shots/ShotsHistoryPdfExportController.h"

#include "history/export/pdf/PdfExportService.h"
#include "history/export/shots/ShotsHistoryPdfExportGenerator.h"

#include <exception>
#include <system_error>

namespace exports
{

ShotsHistoryPdfExportController::ShotsHistoryPdfExportController() : _service(std::make_unique<PdfExportService>()) {}

ShotsHistoryPdfExportController::ShotsHistoryPdfExportController(std::unique_ptr<IShotHistoryExport> service)
    : _service(std::move(service))
{
}

ShotsHistoryPdfExportController::~ShotsHistoryPdfExportController() = default;

engine::Routine ShotsHistoryPdfExportController::ExportShotsHistory(std::string activityType, std::string date,
                                                                    std::string username, std::string notes,
                                                                    const history::SessionGroups& groups,
                                                                    bool includeShotScore)
{
    const std::filesystem::path path = GenerateDocumentPath(kPrefix, kExtension);
    std::exception_ptr failure;
    try
    {
        co_await ShotsHistoryPdfExportGenerator::GenerateShotsHistoryPdf(*_service, path, activityType, date, username,
                                                                         notes, groups, includeShotScore);
    }
    catch (...)
    {
        failure = std::current_exception();
    }
    if (failure != nullptr)
    {
        // The name was reserved with an empty file: nothing half written stays behind.
        std::error_code ignored;
        // The error code overload keeps a failed removal from throwing, so the caller still gets
        // the export's own exception.
        std::filesystem::remove(path, ignored);
        std::rethrow_exception(failure);
    }
    FinalizeExport(path);
    // Set last, so an exception while finalising leaves the path empty.
    _exportedPath = path;
    co_return;
}

} // namespace exports
