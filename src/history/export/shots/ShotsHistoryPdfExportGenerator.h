#pragma once

#include "engine/routine/Routine.h"
#include "history/export/pdf/GraphBarInfo.h"
#include "history/shots/SessionGroupsFwd.h"

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine
{
struct RgbaImage;
}

namespace simulation
{
class TFlightData;
}

namespace history
{
class SessionDataSort;
}

namespace exports
{

class IShotHistoryExport;

/// What decides the columns of one shot-history report.
struct ShotsHistoryPdfLayout
{
    /// The newer edition's 19 columns (with shot score, club path and face to target); false: 16.
    bool isMorvanePlus = true;
    /// Total spin and spin axis in place of back spin and side spin.
    bool isSpinAxis = false;
    /// The exported activity counts shot scores.
    bool isIncludeShotScoreActivity = true;
};

/// Builds the shot-history report through a table document writer: a section row (Ball, Flight,
/// Club) over the column titles with units, then per shot group a dark header with the club and
/// the group's dispersion, a row per shot in alternating shades and a highlighted average row,
/// then the notes. Used by the shot-history export and by reports that append a shots document
/// to their own pages. Main thread only.
class ShotsHistoryPdfExportGenerator
{
  public:
    using SectionHeaders = std::vector<std::pair<std::string, int>>;
    using ColumnHeaders = std::vector<std::pair<std::string, std::string>>;
    using Row = std::vector<std::string>;

    /// Shipped picture drawn in every page header (a PNG under "Images/").
    static constexpr const char* HeaderLogoResourceName = "morvane-logo";

    static constexpr PdfColor kShotRowTextColor{64, 64, 64};
    static constexpr PdfColor kEvenRowColor{255, 255, 255};
    static constexpr PdfColor kOddRowColor = PdfColor::FromFractions(0.9f, 0.9f, 0.9f);
    static constexpr PdfColor kAverageTextColor = PdfColor::FromFractions(0.04f, 0.714f, 1.0f);
    static constexpr PdfColor kAverageRowColor = PdfColor::FromFractions(0.898f, 0.969f, 1.0f);

    /// Writes the complete report to `pathToPdf` through `service`, as a routine to await: the
    /// rows are added a few milliseconds a frame and the document is written through the
    /// service's background close, so frames go on during a long export. `service` and `groups`
    /// must outlive the routine. The layout follows the device edition of the last range visit and the range's
    /// spin option; `includeShotScore` says whether the activity counts shot scores. A failure
    /// (PdfExportError, filesystem errors) ends the routine with that exception and no file.
    static engine::Routine GenerateShotsHistoryPdf(IShotHistoryExport& service, std::filesystem::path pathToPdf,
                                                   std::string activityType, std::string date, std::string username,
                                                   std::string notes, const history::SessionGroups& groups,
                                                   bool includeShotScore);

    /// The same at once, in the current layout.
    static void WriteShotsHistoryPdf(IShotHistoryExport& service, const std::filesystem::path& pathToPdf,
                                     std::string_view activityType, std::string_view date, std::string_view username,
                                     std::string_view notes, const history::SessionGroups& groups,
                                     bool includeShotScore);

    /// The same in a given layout with a given logo (touches no process-wide flag).
    static void WriteShotsHistoryPdf(const ShotsHistoryPdfLayout& layout, const engine::RgbaImage& logo,
                                     IShotHistoryExport& service, const std::filesystem::path& pathToPdf,
                                     std::string_view activityType, std::string_view date, std::string_view username,
                                     std::string_view notes, const history::SessionGroups& groups);

    /// The layout of the report of `groups`: sets the process-wide flags as every generation does.
    /// The edition is that of the unit the shots were measured with (`ExportEdition`); for a history
    /// without shots, in the range the connected device's, elsewhere the last range visit's choice.
    [[nodiscard]] static ShotsHistoryPdfLayout CurrentLayout(bool includeShotScore,
                                                             const history::SessionGroups& groups = {});

    /// The shipped logo; a plain white picture when it cannot be read.
    [[nodiscard]] static engine::RgbaImage LoadHeaderLogo();

    // Building blocks, in the user's units and the current language and culture.
    [[nodiscard]] static SectionHeaders SectionHeader(const ShotsHistoryPdfLayout& layout);
    [[nodiscard]] static ColumnHeaders TableHeaders(const ShotsHistoryPdfLayout& layout);
    /// Zero-based first columns of the Ball, Flight and Club sections.
    [[nodiscard]] static std::vector<int> Separators(const ShotsHistoryPdfLayout& layout);
    [[nodiscard]] static Row GetShotRowData(const ShotsHistoryPdfLayout& layout, int shotNumber,
                                            const simulation::TFlightData& shot);
    [[nodiscard]] static Row GetAvgRowData(const ShotsHistoryPdfLayout& layout,
                                           std::span<const std::shared_ptr<simulation::TFlightData>> shots);
    /// The group header's club text: club name, " | BRAND MODEL" when known and the swing text; in
    /// events "player (club)".
    [[nodiscard]] static std::string ClubText(const history::SessionDataSort& group);
    /// The group's carry and total dispersion in the user's unit, or "--" below three shots.
    [[nodiscard]] static std::string DispersionText(history::SessionDataSort& group);

  private:
    static bool IsMorvanePlus();
    static bool IsSpinAxis();

    static inline bool _isMorvanePlus = true;
    static inline bool _isSpinAxis = false;
    static inline bool _isIncludeShotScoreActivity = true;
};

} // namespace exports
