#pragma once

#include "games/improvement/wedgematrix/results/IWedgeMatrixReport.h"
#include "history/export/base/ExportController.h"
#include "history/export/pdf/GraphBarInfo.h"
#include "history/export/pdf/IGameExport.h"
#include "history/shots/SessionGroupsFwd.h"

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace games
{
class WedgeMatrixGameData;
}

namespace exports
{

class PdfExportService;

/// The PDF report of one Wedge Matrix game: an overview page (the matrix of average distances per
/// club and swing length and a bar chart drawn onto it), one page per club in sorted order with
/// the club's graph stamped on by the results screen, then the shots-history table of the game's
/// shots, its pages numbered on from the club pages. Made by the results screen for one export and
/// used once: `ExportGameData`, `ExportPageImage` for pages 2, 3, ..., then `SaveFinalDocument`.
/// A report that could not be written is not handed on and leaves no file. Main thread only.
class WmPdfExportController final : public ExportController, public games::IWedgeMatrixReport
{
  public:
    static constexpr const char* OverviewTemplate = "Wedge_Matrix_Export_OVERVIEW_Template.pdf";
    static constexpr const char* DetailsTemplate = "Wedge_Matrix_Export_DETAILS_Template.pdf";

    static constexpr const char* Header = "Header";
    static constexpr const char* DistanceGraphHeader = "DistanceGraphHeader";
    static constexpr const char* ClubHeader = "ClubHeader";
    static constexpr const char* SwingHeader = "SwingHeader";
    static constexpr const char* DistanceUnits = "DistanceUnits";
    static constexpr const char* SwingLengthTemplate = "SwingLength{0}";
    static constexpr const char* AxisValueTemplate = "Axis{0}";
    static constexpr const char* ClubNameTemplate = "ClubName{0}";
    static constexpr const char* TableCellTemplate = "Cell{0}{1}";
    static constexpr const char* PageHeader = "PageHeader";
    static constexpr const char* ClubName = "ClubName";
    static constexpr const char* PitchHeader = "PitchHeader";
    static constexpr const char* FullHeader = "FullHeader";
    static constexpr const char* OfflineTendencyTitle = "OfflineTendencyTitle";
    static constexpr const char* ShotDispersionTitle = "ShotDispersionTitle";
    static constexpr const char* AvgDistanceTitleTemplate = "AverageDistanceTitle{0}";
    static constexpr const char* AvgDistanceTemplate = "AvgDistance{0}";
    static constexpr const char* OfflineTendencyTemplate = "OfflineTendency{0}";
    static constexpr const char* ShotDispersionTemplate = "ShotDispersion{0}";
    static constexpr const char* HeaderTemplate = "WedgeMatrix_Header";
    /// Both templates carry the page number "n of m", counted through the whole report.
    static constexpr const char* PageNumber = "PageNumber";
    static constexpr const char* PageOfTemplate = "WedgeMatrix_PageOf";
    static constexpr const char* FilePrefix = "WM";

    /// The overview has columns for this many clubs and rows for the four swing lengths.
    static constexpr int OverviewClubs = 4;
    static constexpr int SwingLengths = 4;
    static constexpr int AxisLabels = 12;
    /// Picture box of a club page, as fractions of the page.
    static constexpr float ImageX = 0.5883f;
    static constexpr float ImageY = 0.113f;
    static constexpr float ImageWidth = 0.3f;
    static constexpr float ImageHeight = 0.8f;
    /// Bar colours per swing length, from a quarter to a full swing.
    static constexpr std::array<PdfColor, 4> BarColors{
        PdfColor::FromFractions(0.86328125f, 0.2734375f, 0.72265625f),
        PdfColor::FromFractions(0.6484375f, 0.98046875f, 0.2421875f),
        PdfColor::FromFractions(0.140625f, 0.72265625f, 0.98828125f),
        PdfColor::FromFractions(0.9921875f, 0.94921875f, 0.20703125f)};

    /// The chart's top value and the step between its axis labels.
    struct ChartScale
    {
        int top = 65;
        int step = 5;
    };

    /// Writes through a new `PdfExportService` in the application's data folder.
    WmPdfExportController();
    /// Writes through the given service.
    explicit WmPdfExportController(std::unique_ptr<PdfExportService> service);
    ~WmPdfExportController() override;
    WmPdfExportController(const WmPdfExportController&) = delete;
    WmPdfExportController& operator=(const WmPdfExportController&) = delete;

    /// Writes the overview, the club pages and the shots-history document. A page that cannot be
    /// written ends the export: it is logged, and the pictures and the save that follow do nothing.
    void ExportGameData(const std::shared_ptr<games::WedgeMatrixGameData>& gameData, bool isTotal) override;
    [[nodiscard]] bool IsGameDataExported() const override { return _isGameDataExported; }
    /// Stamps a club graph onto report page `page` (2 for the first club); runs `finishAction`
    /// afterwards, also when the picture could not be stamped.
    void ExportPageImage(const std::shared_ptr<engine::Texture2D>& picture, int page,
                         std::function<void()> finishAction) override;
    /// Saves the report in the export folder under the prefix "WM" and hands it to the share sheet.
    void SaveFinalDocument() override;

    /// The report's path once it has been saved and handed on.
    [[nodiscard]] const std::optional<std::filesystem::path>& SavedDocument() const { return _savedDocument; }
    [[nodiscard]] bool HasFailed() const { return _hasFailed; }
    /// The overview chart's bars of the last export.
    [[nodiscard]] const std::vector<GraphBarInfo>& GraphBars() const { return _graphBars; }

    /// top = 65 k and step = 5 k for the smallest whole k >= 1 with 65 k >= `largestAverage`.
    [[nodiscard]] static ChartScale ScaleFor(float largestAverage);
    /// The overview's field values; also rebuilds the chart's bars.
    [[nodiscard]] PdfFieldValues GetOverviewExportData(games::WedgeMatrixGameData& gameData, bool isTotal);
    /// The club pages' field values, in sorted club order.
    [[nodiscard]] static std::vector<PdfFieldValues> GetDetailsExportData(games::WedgeMatrixGameData& gameData,
                                                                          bool isTotal);
    /// The shots-history groups: per point in the game's order, one per swing length with shots.
    [[nodiscard]] static history::SessionGroups BuildShotGroups(const games::WedgeMatrixGameData& gameData);

  private:
    /// Writes the shots-history document numbered on from `precedingPages`; returns its page count.
    int WriteShotsHistory(const games::WedgeMatrixGameData& gameData, int precedingPages);
    void RemoveShotsHistory();

    std::unique_ptr<PdfExportService> _service;
    std::vector<GraphBarInfo> _graphBars;
    std::filesystem::path _shotsHistoryPath;
    bool _isGameDataExported = false;
    bool _hasFailed = false;
    std::optional<std::filesystem::path> _savedDocument;
};

} // namespace exports
