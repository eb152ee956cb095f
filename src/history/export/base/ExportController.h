#pragma once

#include "engine/format/DateTime.h"

#include <filesystem>
#include <string_view>

namespace exports
{

/// Base of every exporter: where an export file goes and how it is handed on. Every export is one
/// file in the data folder's "Export" folder, named after a prefix and the local time of the
/// export, and is handed to the share sheet when it is complete. Main thread only.
class ExportController
{
  public:
    static constexpr const char* kExportFolderName = "Export";
    static constexpr const char* kNameFormat = "Export_{0}_{1:00}{2:00}{3:00}_{4:00}{5:00}{6:00}";

    virtual ~ExportController() = default;

    /// The full path of a new export file "Export_{prefix}_MMddyyyy_HHmmss.{extension}" in the
    /// data folder's "Export" folder; the folder is created when missing. The name is reserved
    /// by creating an empty file, so a second export within the same second gets the next free
    /// numbered name ("..._HHmmss_2.csv") instead of overwriting the first.
    /// Throws std::filesystem::filesystem_error when the folder cannot be made.
    [[nodiscard]] static std::filesystem::path GenerateDocumentPath(std::string_view prefix,
                                                                    std::string_view extension);
    /// The same in a given folder at a given local time.
    [[nodiscard]] static std::filesystem::path GenerateDocumentPath(const std::filesystem::path& folder,
                                                                    std::string_view prefix,
                                                                    std::string_view extension,
                                                                    const engine::DateTime& localTime);
    /// The data folder's "Export" folder.
    [[nodiscard]] static std::filesystem::path ExportFolder();

    /// Hands the finished file to the share sheet (subject and text "Session Export") and leaves a
    /// crash-report breadcrumb "User Export : " + path.
    static void FinalizeExport(const std::filesystem::path& fullPath);
};

} // namespace exports
