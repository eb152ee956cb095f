#pragma once

#include "history/export/base/ExportController.h"
#include "history/shots/SessionGroupsFwd.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace exports
{

/// What decides the columns of one export.
struct ShotsHistoryCsvLayout
{
    /// The newer edition's 19 columns; false: the first edition's 16.
    bool isMorvanePlus = true;
    /// Total spin and spin axis in place of back spin and side spin.
    bool isSpinAxis = false;
    /// The exported activity counts shot scores.
    bool isIncludeShotScoreActivity = true;
};

/// The shots of a history as a comma-separated file a spreadsheet opens: a header block, per shot
/// group a group line, one row per shot, an average row and a separator, then the notes. The file
/// is UTF-8 with a byte-order mark and CRLF record ends (RFC 4180); each average is the mean of the
/// cells above it at the precision they are printed with. Decimal
/// numbers always use a point, whatever the culture; names, notes and other outside texts are
/// quoted when they hold commas, quotes or line breaks and cannot start a formula. Main thread only.
class ShotsHistoryCsvExport final : public ExportController
{
  public:
    static constexpr const char* kPrefix = "ShotsHistory";
    static constexpr const char* kExtension = "csv";

    /// Whether the exported activity counts shot scores (the newer edition's dialog sets it before
    /// each export).
    static void SetInlucdeShotScoreActivity(bool isInclude);

    /// Writes the file into the export folder and hands it to the share sheet; returns its path.
    /// Throws std::filesystem::filesystem_error or std::ios_base::failure when the file cannot be
    /// written (nothing is handed on then).
    std::filesystem::path Export(std::string_view activityType, std::string_view date, std::string_view playerName,
                                 std::string_view notes, const history::SessionGroups& groups);

    /// The whole file's text for a layout; touches no file.
    [[nodiscard]] static std::string BuildText(const ShotsHistoryCsvLayout& layout, std::string_view activityType,
                                               std::string_view date, std::string_view playerName,
                                               std::string_view notes, const history::SessionGroups& groups);

    /// The layout of the export of `groups`: the edition of the unit the shots were measured with
    /// (`ExportEdition`); for a history without shots, in the range the connected device's edition,
    /// elsewhere the last range visit's choice (the newer edition before any visit).
    [[nodiscard]] static ShotsHistoryCsvLayout CurrentLayout(const history::SessionGroups& groups = {});

  private:
    static bool IsMorvanePlus();
    static bool IsSpinAxis();

    static inline bool _isMorvanePlus = true;
    static inline bool _isSpinAxis = false;
    static inline bool _isIncludeShotScoreActivity = true;
};

} // namespace exports
