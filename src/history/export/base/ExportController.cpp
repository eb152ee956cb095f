/*
 * Picks and reserves the file name for an export, then hands the finished file on. An exporter
 * first calls GenerateDocumentPath, writes into the empty file it finds there, and calls
 * FinalizeExport last.
 */
#include "history/export/base/ExportController.h"

#include "device/host/MobileMailWriter.h"
#include "engine/format/Format.h"
#include "engine/io/Paths.h"
#include "platform/crash/CrashReporter.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <system_error>
#include <unistd.h>

namespace exports
{

namespace
{

/// Creates the file only when no file of that name exists; true when this call created it.
bool ReserveName(const std::filesystem::path& path)
{
    // O_EXCL makes the existence check and the creation one atomic step, so two callers can't both
    // get the same name.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
    {
        // Only a taken name lets the caller try another. Any other error would recur for each
        // number and loop without end, so it throws.
        if (errno == EEXIST)
            return false;
        throw std::filesystem::filesystem_error("Cannot create the export file", path,
                                                std::error_code(errno, std::generic_category()));
    }
    ::close(fd);
    return true;
}

} // namespace

std::filesystem::path ExportController::ExportFolder() { return engine::Paths::DataFolder() / kExportFolderName; }

std::filesystem::path ExportController::GenerateDocumentPath(std::string_view prefix, std::string_view extension)
{
    return GenerateDocumentPath(ExportFolder(), prefix, extension, engine::DateTime::Now());
}

std::filesystem::path ExportController::GenerateDocumentPath(const std::filesystem::path& folder,
                                                             std::string_view prefix, std::string_view extension,
                                                             const engine::DateTime& localTime)
{
    // Must precede ReserveName, which can't create a file in a missing folder; an existing folder
    // is no error.
    std::filesystem::create_directories(folder);
    const std::string stem =
        engine::FormatInvariant(kNameFormat, std::string(prefix), localTime.Month(), localTime.Day(),
                                localTime.Year(), localTime.Hour(), localTime.Minute(), localTime.Second());
    const std::string dotExtension = "." + std::string(extension);
    std::filesystem::path path = folder / (stem + dotExtension);
    // Two exports in one second: the later one takes the next free number.
    for (int number = 2; !ReserveName(path); ++number)
        path = folder / (stem + "_" + std::to_string(number) + dotExtension);
    return path;
}

void ExportController::FinalizeExport(const std::filesystem::path& fullPath)
{
    device::MobileMailWriter writer;
    writer.SendMail("", "Session Export", "Session Export", fullPath.string());
    platform::CrashReporter::Instance().AddBreadcrumb("User Export : " + fullPath.string(),
                                                      platform::BreadcrumbLevel::Info);
}

} // namespace exports
