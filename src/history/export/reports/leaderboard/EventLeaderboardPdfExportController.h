#pragma once

#include "games/challenges/leaderboard/EventLeaderboardItem.h"
#include "history/export/base/ExportController.h"
#include "history/export/pdf/IGameExport.h"
#include "history/groups/ShotGroups.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace simulation
{
class FlightsModel;
}

namespace exports
{

class PdfExportService;

/// The PDF report of a challenge event: the ranking on one or more filled template pages,
/// followed by the shots-history table of every shot of the event, grouped by player and club.
/// The pages are numbered through the whole report. One controller serves one export. Main
/// thread only.
class EventLeaderboardPdfExportController final : public ExportController
{
  public:
    static constexpr const char* TemplateName = "EventLeaderboard_Export_Template.pdf";
    static constexpr const char* ActivityField = "Activity";
    static constexpr const char* DateField = "Date";
    static constexpr const char* PlayersField = "Players";
    static constexpr const char* PageField = "Page";
    static constexpr const char* HeaderField = "Header";
    static constexpr const char* RankHeaderField = "RankHeader";
    static constexpr const char* PlayerNameHeaderField = "PlayerNameHeader";
    static constexpr const char* DistanceHeaderField = "DistanceHeader";
    static constexpr const char* RankFieldTemplate = "Rank.{0}";
    static constexpr const char* PlayerNameFieldTemplate = "PlayerName.{0}";
    static constexpr const char* DistanceFieldTemplate = "Distance.{0}";
    static constexpr const char* FilePrefix = "EventLeaderboard";
    static constexpr int RowsOnPage = 23;

    /// The range's flights model, or null: the event's stored shots are read then.
    explicit EventLeaderboardPdfExportController(simulation::FlightsModel* flightDataStorage);
    EventLeaderboardPdfExportController(simulation::FlightsModel* flightDataStorage,
                                        std::unique_ptr<PdfExportService> service);
    ~EventLeaderboardPdfExportController() override;

    /// Writes the report, saves it in the export folder and hands it to the share sheet; then
    /// runs `finishAction` when given, also when the report could not be written (that is
    /// logged). The report's path, or none when it failed.
    std::optional<std::filesystem::path> ExportEventLeaderboard(const games::challenges::EventLeaderboardData& data,
                                                                const std::function<void()>& finishAction = {});

    /// The event's shot groups: by player and club, in the order of each pair's first shot.
    void BuildHistory(const games::challenges::EventLeaderboardData& data);
    /// The ranking pages' field values, `totalPages` being the page count of the whole report.
    [[nodiscard]] static std::vector<PdfFieldValues>
    GetEventLeaderboardExportData(const games::challenges::EventLeaderboardData& data, int totalPages);
    /// Pages the ranking takes: 23 rows to a page.
    [[nodiscard]] static int LeaderboardPageCount(const games::challenges::EventLeaderboardData& data);

    [[nodiscard]] const history::SessionGroups& GlobalSortedData() const { return _globalSortedData; }

  private:
    std::unique_ptr<PdfExportService> _service;
    history::SessionGroups _globalSortedData;
    simulation::FlightsModel* _flightDataStorage = nullptr;
};

} // namespace exports
