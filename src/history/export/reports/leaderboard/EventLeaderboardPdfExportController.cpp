/*
 * Writes the event leaderboard report in a single call that joins two parts: ranking pages filled
 * from a template and a table of the event's shots. The shots come from a live flights model or
 * from the database and are sorted into a member that the table writer reads. The table is written
 * to its own PDF and later appended behind the ranking pages. Whatever the outcome, the caller's
 * finish action is run at the end, and a failed export removes the files it had begun.
 */
#include "history/export/reports/leaderboard/EventLeaderboardPdfExportController.h"

#include "accounts/LoginManager.h"
#include "app/localization/LocalizationManager.h"
#include "app/log/AppLog.h"
#include "data/DatabaseManager.h"
#include "data/User.h"
#include "engine/format/Format.h"
#include "history/export/pdf/PdfExportService.h"
#include "history/export/shots/ShotsHistoryPdfExportGenerator.h"
#include "simulation/flight/TFlightData.h"
#include "simulation/game/Controllers.h"
#include "simulation/game/models/FlightsModel.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

namespace exports
{

namespace
{

using games::challenges::EventLeaderboardData;
using games::challenges::EventLeaderboardItem;

std::string L(std::string_view key) { return app::LocalizationManager::GetLocalizedString(key); }

std::string LocalizedFormat(std::string_view key, std::initializer_list<engine::FormatArg> args)
{
    const std::string format = L(key);
    const std::vector<engine::FormatArg> list(args);
    // A translation that cannot be formatted is returned unfilled, so the page shows its raw text
    // instead of the export failing.
    return engine::TryFormatWith(engine::FormatOptions{}, format, list).value_or(format);
}

/// Upper case of ASCII letters and of the Latin-1 letters (two-byte UTF-8 sequences C3 A0 to
/// C3 BE, but for the division sign and y with diaeresis); other text keeps its case.
std::string UpperCase(std::string text)
{
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        // The cast to unsigned keeps bytes above 127 from becoming negative, which std::toupper
        // does not allow and which would break the range tests.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80U)
            text[i] = static_cast<char>(std::toupper(c));
        else if (c == 0xC3U && i + 1 < text.size())
        {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            // Upper and lower case lie 0x20 apart in this block: é is C3 A9 and becomes C3 89, É.
            // The byte length of the text does not change.
            if (next >= 0xA0U && next <= 0xBEU && next != 0xB7U)
                text[i + 1] = static_cast<char>(next - 0x20U);
            // Steps over the second byte of the pair, which has been dealt with. A lone C3 at the
            // end of the text fails the length test above and stays as it is.
            ++i;
        }
    }
    return text;
}

std::string DateText(const engine::DateTime& date) { return engine::Format("{0:G}", date); }

std::string UserName()
{
    // Being logged out gives the localized text for an unregistered player, while being logged in
    // without user data gives an empty name.
    if (!accounts::LoginManager::IsUserLoggedIn())
        return L("Profile_Unregistered");
    const data::User* user = accounts::LoginManager::CurrentUserData();
    return user != nullptr ? user->NickName : std::string();
}

} // namespace

EventLeaderboardPdfExportController::EventLeaderboardPdfExportController(simulation::FlightsModel* flightDataStorage)
    : EventLeaderboardPdfExportController(flightDataStorage, std::make_unique<PdfExportService>())
{
}

// The flights model is borrowed, not owned, and must outlive the controller; null is allowed. The
// service is owned.
EventLeaderboardPdfExportController::EventLeaderboardPdfExportController(simulation::FlightsModel* flightDataStorage,
                                                                         std::unique_ptr<PdfExportService> service)
    : _service(std::move(service)), _flightDataStorage(flightDataStorage)
{
}

EventLeaderboardPdfExportController::~EventLeaderboardPdfExportController() = default;

int EventLeaderboardPdfExportController::LeaderboardPageCount(const EventLeaderboardData& data)
{
    const auto items = static_cast<int>(data.EventItems.size());
    // Rounds up. If a page held 10 rows, 21 entries would give 30 / 10 = 3 pages and 20 entries
    // would give 2. An empty leaderboard gives 0, and the report then has no ranking pages.
    return (items + RowsOnPage - 1) / RowsOnPage;
}

void EventLeaderboardPdfExportController::BuildHistory(const EventLeaderboardData& data)
{
    const data::ApplicationDataManager* colours = simulation::Controllers::ApplicationDataManager();
    // The choice depends on whether a model exists, not on its content: a live model with no
    // flights does not fall back to the stored shots.
    if (_flightDataStorage != nullptr)
    {
        // The range's own list is put in shot order and recoloured, as the shot history does.
        _globalSortedData = history::ShotGroups::SortData(_flightDataStorage->GetFlights(), true, colours);
        return;
    }
    // The stored shots go into a list made for this export, so sorting and colouring them changes
    // no list that others hold.
    auto shots = std::make_shared<std::vector<simulation::TFlightData>>(
        data::DatabaseManager::GetHistoryShotsAsFlightData(data.ActivityId));
    _globalSortedData = history::ShotGroups::SortData(shots, true, colours);
}

// The total is passed in because it includes the pages of the shot table, which this function
// knows nothing about.
std::vector<PdfFieldValues> EventLeaderboardPdfExportController::GetEventLeaderboardExportData(
    const EventLeaderboardData& data, int totalPages)
{
    std::vector<PdfFieldValues> pages;
    const int leaderboardPages = LeaderboardPageCount(data);
    // Without a score column title (a stroke game) the column is the distance to the pin.
    const std::string distanceHeader = data.PointsName.empty() ? L("ChallengesMisc_PinDistance") : data.PointsName;
    for (int page = 1; page <= leaderboardPages; ++page)
    {
        PdfFieldValues values;
        values.emplace_back(ActivityField, L("ProfileHistory_Activity") + " " + data.Activity);
        values.emplace_back(DateField, L("ProfileHistory_Date2") + " " + DateText(data.DateTime));
        values.emplace_back(PlayersField, L("ChallengeEvent_Players") + ": " + std::to_string(data.PlayersCount));
        values.emplace_back(PageField, LocalizedFormat("SkillsAssessment_PageOf", {page, totalPages}));
        values.emplace_back(HeaderField, L("ChallengeEvent_EvLeaderboard"));
        values.emplace_back(RankHeaderField, L("ChallengesMisc_Rank"));
        values.emplace_back(PlayerNameHeaderField, L("ChallengesMisc_PlayerName"));
        values.emplace_back(DistanceHeaderField, distanceHeader);
        // Items are numbered through the whole list, but field rows start again at 0 on each page.
        // With 10 rows to a page, page 3 would begin at item 20 and write it to row 0.
        const auto first = static_cast<std::size_t>((page - 1) * RowsOnPage);
        // Cuts the last page off at the end of the list; its remaining rows get no values.
        const std::size_t end = std::min(data.EventItems.size(), first + RowsOnPage);
        for (std::size_t item = first; item < end; ++item)
        {
            const EventLeaderboardItem& entry = data.EventItems[item];
            const int row = static_cast<int>(item - first);
            values.emplace_back(engine::Format(RankFieldTemplate, row), entry.Rank);
            values.emplace_back(engine::Format(PlayerNameFieldTemplate, row), UpperCase(entry.PlayerName));
            values.emplace_back(engine::Format(DistanceFieldTemplate, row), entry.PinDistance);
        }
        pages.push_back(std::move(values));
    }
    return pages;
}

std::optional<std::filesystem::path>
EventLeaderboardPdfExportController::ExportEventLeaderboard(const EventLeaderboardData& data,
                                                           const std::function<void()>& finishAction)
{
    std::optional<std::filesystem::path> saved;
    // Both paths are declared outside the try so that the cleanup can see them. An empty path
    // means that its step was never reached.
    std::filesystem::path shotsPath;
    std::filesystem::path reportPath;
    try
    {
        // Has to run before the shot table is written, since the writer takes its rows from
        // `_globalSortedData`.
        BuildHistory(data);
        // The ranking pages stand in front of the shot table in the finished report, so their
        // count has to be given to the service as an offset before the table is written.
        const int leaderboardPages = LeaderboardPageCount(data);
        // The shot table is written first, so that the ranking pages can print the real total.
        _service->SetOffsetStartPage(leaderboardPages);
        shotsPath = GenerateDocumentPath("ShotsHistory", "pdf");
        ShotsHistoryPdfExportGenerator::WriteShotsHistoryPdf(*_service, shotsPath, data.Activity,
                                                            DateText(data.DateTime), UserName(), "",
                                                            _globalSortedData, false);
        // Read after the table is written and before anything else is added: 3 ranking pages and a
        // table of 4 pages give a total of 7.
        const int totalPages = leaderboardPages + _service->LastDocumentPageCount();
        for (const PdfFieldValues& page : GetEventLeaderboardExportData(data, totalPages))
            _service->AddAndFillTemplate(TemplateName, page, true);
        // Added after the ranking pages, so the table follows them in the document.
        _service->AddPdfToList(shotsPath);
        reportPath = GenerateDocumentPath(FilePrefix, "pdf");
        if (_service->SaveFinalDocument(reportPath))
        {
            // Set before the file is handed on. If FinalizeExport throws a standard exception, it
            // is logged, but the saved report is kept and its path is still returned.
            saved = reportPath;
            FinalizeExport(reportPath);
        }
        else
            app::AppLog::LogError("Event leaderboard report not saved: " + reportPath.string());
    }
    catch (const std::exception& error)
    {
        app::AppLog::LogError(std::string("Event leaderboard report not written: ") + error.what());
    }
    if (!saved)
    {
        // Nothing half written stays behind: the reserved names and the shot table go.
        std::error_code ignored;
        // The error_code overload reports a failed removal without throwing, so the finish action
        // below is still reached.
        if (!shotsPath.empty())
            std::filesystem::remove(shotsPath, ignored);
        if (!reportPath.empty())
            std::filesystem::remove(reportPath, ignored);
    }
    // Runs after success and after a logged failure, before the path is returned, so a caller
    // waiting on it is released in both cases. An empty function is skipped.
    if (finishAction)
        finishAction();
    return saved;
}

} // namespace exports
