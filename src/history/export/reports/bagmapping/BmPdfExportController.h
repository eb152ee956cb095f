#pragma once

#include "games/improvement/bagmapping/BagMappingResultsView.h"
#include "history/export/base/ExportController.h"
#include "history/export/pdf/IGameExport.h"

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace games
{
class BagMappingGameData;
}

namespace exports
{

/// The PDF report of one Bag Mapping game: one page per page of the results screen, in the same
/// order (side overview, top overview, one page per club from the shortest), each a filled form
/// template with the matching screen graph stamped on it. Made by the results screen for one
/// export and used once: `ExportGameData`, then `ExportPageImage` for pages 1, 2, 3, ..., then
/// `SaveFinalDocument`. A report that could not be written is not handed on. Main thread only.
class BmPdfExportController final : public ExportController, public games::IBagMappingReport
{
  public:
    /// Where the picture of a page goes, as fractions of the page, and its border in points.
    struct PageImageSettings
    {
        float xInPercent;
        float yInPercent;
        float textureWidthInPercent;
        float textureHeightInPercent;
        float borderWidth;
    };

    static constexpr std::array<const char*, 6> ClubDotNames{"white-dot",  "orange-dot", "green-dot",
                                                             "blue-dot",   "yellow-dot", "magenta-dot"};
    /// Page 1, page 2, pages 3 and up.
    static constexpr std::array<PageImageSettings, 3> PageImagesSettings{
        PageImageSettings{0.0f, 0.0f, 1.0f, 0.578f, 0.0f}, PageImageSettings{0.0f, 0.0f, 0.466f, 0.9f, 0.0f},
        PageImageSettings{0.0f, 0.08f, 0.53f, 0.78f, 3.0f}};

    static constexpr const char* SideTemplate = "Bag Mapping_Export_Overall_side_Template.pdf";
    static constexpr const char* TopTemplate = "Bag Mapping_Export_Overall_top_Template.pdf";
    static constexpr const char* IndividualTemplate = "Bag Mapping_Export_Individual_Template.pdf";
    static constexpr const char* TableCellTemplate = "Table{0}Cell{1}{2}";
    static constexpr const char* ClubNameTemplate = "Club{0}Name";
    static constexpr const char* ClubDistanceTemplate = "Club{0}Distance";
    static constexpr const char* ClubImageTemplate = "Club{0}Image";
    static constexpr const char* HeaderTemplate = "BagMapping_Header";
    static constexpr const char* ClubHeaderTemplate = "BagMapping_ClubOf";
    static constexpr const char* GapClubsTemplate = "({0} - {1})";
    /// The shown distance (one decimal, no sign), the unit and the side word.
    static constexpr const char* OfflineTendencyTemplate = "{0} {1}, {2}";
    static constexpr const char* PathToClubDots = "_Textures/";
    static constexpr const char* FilePrefix = "BM";
    static constexpr int AvgTableRowIndex = 10;
    static constexpr int MaxClubsCount = 13;

    /// Writes through a new `PdfExportService` in the application's data folder.
    BmPdfExportController();
    /// Writes through the given service.
    explicit BmPdfExportController(std::unique_ptr<IGameExport> service);

    /// Writes every page of the report. A page that cannot be written ends the export: it is
    /// logged, and the pictures and the save that follow do nothing.
    void ExportGameData(const std::shared_ptr<games::BagMappingGameData>& gameData) override;
    [[nodiscard]] bool IsGameDataExported() const override { return _isGameDataExported; }
    /// Stamps the screen's picture of page `page` (from 1) onto that page.
    void ExportPageImage(const std::shared_ptr<engine::Texture2D>& picture, int page) override;
    /// Saves the report in the export folder under the prefix "BM" and hands it to the share sheet.
    void SaveFinalDocument() override;

    /// The report's path once it has been saved and handed on.
    [[nodiscard]] const std::optional<std::filesystem::path>& SavedDocument() const { return _savedDocument; }
    [[nodiscard]] bool HasFailed() const { return _hasFailed; }

    /// The field values of the side overview page (page `pageNumber`), of the top overview page
    /// and of each club page in sorted order. The game must be calculated.
    [[nodiscard]] static PdfFieldValues GetSideFinalScreenExportData(games::BagMappingGameData& gameData,
                                                                     int pageNumber);
    [[nodiscard]] static PdfFieldValues GetTopFinalScreenExportData(games::BagMappingGameData& gameData);
    [[nodiscard]] static std::vector<PdfFieldValues> GetTargetsExportData(games::BagMappingGameData& gameData);
    /// The settings row of a page: the smaller of the page number and 3.
    [[nodiscard]] static const PageImageSettings& SettingsOfPage(int page);
    /// The top overview's offline tendency: "1.2 YD, Left"; "0.0 YD, Center" when it shows as zero.
    [[nodiscard]] static std::string OfflineTendencyText(float offlineYards, const std::string& unit);
    /// The dot name of a club at position `index` of the game's club list (wrapping after six).
    [[nodiscard]] static const char* DotNameOf(std::size_t index);

  private:
    void FillClubDots(int pageIndex, const games::BagMappingGameData& gameData);

    std::unique_ptr<IGameExport> _service;
    bool _isGameDataExported = false;
    bool _hasFailed = false;
    std::optional<std::filesystem::path> _savedDocument;
};

} // namespace exports
