#pragma once

#include "games/improvement/skills/results/ISkillsAssessmentReport.h"
#include "history/export/base/ExportController.h"
#include "history/export/pdf/IGameExport.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace games
{
class SkillAssessmentTargetSetup;
}

namespace exports
{

/// The PDF report of one Skills Assessment game: an overview page with the game's figures and a
/// row per target, per-target pages with two targets each (figures and shot tables), then shots
/// pages with two targets each (ball, club and flight values). The results screen's pictures are
/// stamped onto the overview and the per-target pages. The pages are numbered through the whole
/// document. Used for one export. Main thread only.
class SaPdfExportController final : public ExportController, public games::ISkillsAssessmentReport
{
  public:
    static constexpr const char* OverviewTemplate = "Game Improvement_Export_OVERVIEW.pdf";
    static constexpr const char* IndividualTemplate = "Game Improvement_Export_INDIVIDUAL.pdf";
    static constexpr const char* IndividualOneTemplate = "Game Improvement_Export_INDIVIDUAL_ONLY_ONE.pdf";
    static constexpr const char* ShotsTemplate = "Game Improvement_Export_SHOTS.pdf";
    static constexpr const char* ShotsOneTemplate = "Game Improvement_Export_SHOTS_ONLY_ONE.pdf";
    static constexpr const char* Header = "Header";
    static constexpr const char* PageNumber = "PageNumber";
    static constexpr const char* TableCellTemplate = "Table{0}Cell{1}{2}";
    static constexpr const char* SecondTableFirstCell = "Table2Cell00";
    static constexpr const char* HeaderTemplate = "SkillsAssessment_Header";
    static constexpr const char* PageOfTemplate = "SkillsAssessment_PageOf";
    static constexpr const char* TargetDetailStringTemplate = "SkillsAssessment_TargetClub";
    static constexpr const char* FilePrefix = "SA";
    static constexpr int AvgTableRowIndex = 10;

    /// Writes through a new `PdfExportService` in the application's data folder.
    SaPdfExportController();
    /// Writes through the given service.
    explicit SaPdfExportController(std::unique_ptr<IGameExport> service);

    /// Writes the report, saves it in the export folder under the prefix "SA" and hands it to the
    /// share sheet. `pictures` are the overview's and each target's graph in that order; a missing
    /// picture leaves its box empty. A page that cannot be written ends the export with a log line
    /// and no file. `finished` runs when the export has ended either way.
    engine::Routine ExportSAGame(std::shared_ptr<games::SAGameData> gameData,
                                 std::vector<std::shared_ptr<engine::Texture2D>> pictures,
                                 std::function<void()> finished) override;
    /// The same, synchronously; the report's path when it was saved and handed on.
    std::optional<std::filesystem::path> Export(games::SAGameData& gameData,
                                                const std::vector<std::shared_ptr<engine::Texture2D>>& pictures);

    /// The overview page's fields (page 1 of `totalPages`).
    [[nodiscard]] static PdfFieldValues GetFinalScreenExportData(games::SAGameData& gameData, int totalPages);
    /// The per-target pages' fields, in page order (pages 2, 3, ... of `totalPages`).
    [[nodiscard]] static std::vector<PdfFieldValues> GetTargetsExportData(games::SAGameData& gameData,
                                                                          int totalPages);
    /// The target part of the per-target page whose first target has index `targetIndex`.
    [[nodiscard]] static PdfFieldValues GetPagePerformanceExportData(
        std::vector<games::SkillAssessmentTargetSetup>& targets, int targetIndex);
    /// The shots pages' fields, in page order, numbered on from the per-target pages.
    [[nodiscard]] static std::vector<PdfFieldValues> GetShotsExportData(games::SAGameData& gameData, int totalPages);
    /// The target part of the shots page whose first target has index `targetIndex`.
    [[nodiscard]] static PdfFieldValues GetPageShotsExportData(std::vector<games::SkillAssessmentTargetSetup>& targets,
                                                               int targetIndex);
    /// True when the page has a second target's table ("Table2Cell00").
    [[nodiscard]] static bool HasSecondTable(const PdfFieldValues& values);
    /// The report's page count: the overview, then a per-target and a shots page per two targets.
    [[nodiscard]] static int TotalPages(std::size_t targets);
    [[nodiscard]] static float ConvertYardsToFeet(float yards) { return yards * 3.0f; }

  private:
    void StampPicture(int page, const std::vector<std::shared_ptr<engine::Texture2D>>& pictures, std::size_t index,
                      float x, float y, float width, float height);

    std::unique_ptr<IGameExport> _service;
};

} // namespace exports
