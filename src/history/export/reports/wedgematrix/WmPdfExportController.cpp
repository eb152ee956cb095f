/*
 * Builds the wedge matrix report in steps that the caller runs in order: ExportGameData creates
 * the pages, ExportPageImage adds pictures to them, and SaveFinalDocument stores the result. The
 * shots table goes first into a PDF of its own, because its page count is needed for the total
 * printed on the overview and the club pages, and it is merged in last. Flags for exported, failed
 * and saved decide which steps still do anything. The path of the separate shots file is kept so
 * that it can be deleted when the report fails or is never saved.
 */
#include "history/export/reports/wedgematrix/WmPdfExportController.h"

#include "accounts/LoginManager.h"
#include "app/localization/LocalizationManager.h"
#include "app/log/AppLog.h"
#include "app/settings/UnitsConverter.h"
#include "data/User.h"
#include "engine/assets/Texture2D.h"
#include "engine/format/DateFormatter.h"
#include "engine/format/Format.h"
#include "games/improvement/wedgematrix/WedgeMatrixData.h"
#include "games/practice/free/ShotsDispersionData.h"
#include "history/export/pdf/PdfExportError.h"
#include "history/export/pdf/PdfExportService.h"
#include "history/export/reports/ReportText.h"
#include "history/export/shots/ShotsHistoryPdfExportGenerator.h"
#include "history/groups/SessionDataSort.h"
#include "history/stats/AvgShotsData.h"
#include "hud/views/SwingTypes.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

namespace exports
{

namespace
{

using games::SwingTypes;
using games::WedgeMatrixGameData;
using games::WedgeMatrixPointSetup;
using report_text::L;
using report_text::LocalizedClub;
using report_text::LocalizedFormat;
using report_text::Whole;

// With one or two shots, a swing length shows "--" as its dispersion while its averages are still
// printed.
constexpr int kMinShotsForDispersion = 3;
/// What a swing length without shots shows, as on the results screen.
constexpr const char* kNotPlayed = "--";
/// Averages this close to 0 count as not played (the results screen's rule).
constexpr float kNotPlayedEpsilon = 0.0001f;
// Chart geometry in page coordinates. Bars stand on 92 and the longest possible one ends at 92 +
// 356 = 448; each club starts 60 further right and its bars are 7 wide without gaps.
constexpr float kBarsLeft = 513.0f;
constexpr float kClubSpacing = 60.0f;
constexpr float kBarWidth = 7.0f;
constexpr float kBarsBottom = 92.0f;
constexpr float kBarsHeight = 356.0f;

// The loops' index is the enum's numeric value, so the swing lengths must keep the values from 0
// up to SwingLengths - 1.
SwingTypes Swing(int s) { return static_cast<SwingTypes>(s); }

std::string Field(const char* pattern, int index) { return engine::Format(pattern, index); }

std::string ShortUnit() { return app::UnitsConverter::CurrentDistanceUnitsShort(); }

std::string PageOf(int page, int total) { return LocalizedFormat(WmPdfExportController::PageOfTemplate, {page, total}); }

/// The average carry of the swing length, plus its average roll for totals; 0 without shots.
float AverageDistance(WedgeMatrixPointSetup& point, int s, bool isTotal)
{
    const history::AvgShotsData avg = point.GetAvgData(Swing(s));
    return avg.carryAvg + (isTotal ? avg.rollAvg : 0.0f);
}

// Without a login the text for unregistered players is used; a login without user data gives an
// empty name.
std::string PlayerName()
{
    if (!accounts::LoginManager::IsUserLoggedIn())
        return L("Profile_Unregistered");
    const data::User* user = accounts::LoginManager::CurrentUserData();
    return user != nullptr ? user->NickName : std::string();
}

} // namespace

WmPdfExportController::WmPdfExportController() : WmPdfExportController(std::make_unique<PdfExportService>()) {}

WmPdfExportController::WmPdfExportController(std::unique_ptr<PdfExportService> service) : _service(std::move(service))
{
}

WmPdfExportController::~WmPdfExportController()
{
    // An export left before its save keeps no shots document in the export folder.
    if (!_savedDocument)
        RemoveShotsHistory();
}

// Enlarges the axis until the largest average fits; one equal to the top still fits. Bars are
// scaled by the top and labels by the step, so both grow together: 65 is 13 steps of 5. Changing
// one alone would shift the labels against the bars.
WmPdfExportController::ChartScale WmPdfExportController::ScaleFor(float largestAverage)
{
    ChartScale scale;
    while (largestAverage > static_cast<float>(scale.top))
    {
        scale.top += 65;
        scale.step += 5;
    }
    return scale;
}

// Besides returning the fields it fills _graphBars, which ExportGameData draws afterwards. It must
// therefore run before DrawRectangles.
PdfFieldValues WmPdfExportController::GetOverviewExportData(WedgeMatrixGameData& gameData, bool isTotal)
{
    PdfFieldValues values;
    const std::string unit = ShortUnit();
    values.emplace_back(Header, report_text::DateHeader(HeaderTemplate, gameData.GameStartTime));
    values.emplace_back(DistanceGraphHeader, LocalizedFormat("WedgeMatrix_DistanceAxis", {unit}));
    values.emplace_back(ClubHeader, L("WedgeMatrix_Club"));
    values.emplace_back(SwingHeader, L("WedgeMatrix_Swing"));
    values.emplace_back(DistanceUnits, unit);
    for (int s = 0; s < SwingLengths; ++s)
        values.emplace_back(Field(SwingLengthTemplate, s), hud::SwingTypesExtensions::GetSwingTypeString(Swing(s)));

    // The largest average over all clubs sets one scale for the whole chart, so that bars of
    // different clubs can be compared.
    float largest = 0.0f;
    for (WedgeMatrixPointSetup& point : gameData.Points)
        largest = std::max(largest, point.MaxAvgDistance(isTotal));
    const ChartScale scale = ScaleFor(largest);
    for (int i = 0; i < AxisLabels; ++i)
        values.emplace_back(Field(AxisValueTemplate, i), std::to_string(scale.step * (i + 1)));

    // Keeps a second call from adding its bars to those of the first.
    _graphBars.clear();
    const std::vector<WedgeMatrixPointSetup*> sorted = gameData.GetSortedPoints(isTotal);
    for (int r = 0; r < static_cast<int>(sorted.size()); ++r)
    {
        WedgeMatrixPointSetup& point = *sorted[static_cast<std::size_t>(r)];
        // The table has OverviewClubs columns; a club past them writes neither a name nor cells.
        const bool hasColumn = r < OverviewClubs;
        if (hasColumn)
            values.emplace_back(Field(ClubNameTemplate, r), LocalizedClub(point.ClubInfo.ClubName));
        for (int s = 0; s < SwingLengths; ++s)
        {
            const float v = AverageDistance(point, s, isTotal);
            if (hasColumn)
                values.emplace_back(engine::Format(TableCellTemplate, s, r),
                                    std::fabs(v) < kNotPlayedEpsilon ? std::string(kNotPlayed) : Whole(v));
            // For the second club (r = 1) and the second swing length (s = 1) the left edge is 60
            // + 513 + 7 = 580 and the right 587. An average of half the scale's top ends at 92 +
            // 178 = 270.
            const float left = kClubSpacing * static_cast<float>(r) + kBarsLeft + kBarWidth * static_cast<float>(s);
            _graphBars.push_back({left, kBarsBottom, left + kBarWidth,
                                  kBarsBottom + kBarsHeight * v / static_cast<float>(scale.top),
                                  BarColors[static_cast<std::size_t>(s)]});
        }
    }
    return values;
}

// Gives one page per club, in the same sorted order as the overview. The page number is left out,
// as the total is not known until the shots table has been written.
std::vector<PdfFieldValues> WmPdfExportController::GetDetailsExportData(WedgeMatrixGameData& gameData, bool isTotal)
{
    std::vector<PdfFieldValues> pages;
    const std::string unit = ShortUnit();
    const std::string averageTitle =
        LocalizedFormat("WedgeMatrix_AverageDistance", {L(isTotal ? "WedgeMatrix_Total" : "WedgeMatrix_Carry")});
    const std::vector<WedgeMatrixPointSetup*> sorted = gameData.GetSortedPoints(isTotal);
    const int clubs = static_cast<int>(sorted.size());
    for (int r = 0; r < clubs; ++r)
    {
        WedgeMatrixPointSetup& point = *sorted[static_cast<std::size_t>(r)];
        const std::string clubName = LocalizedClub(point.ClubInfo.ClubName);
        PdfFieldValues values;
        values.emplace_back(PageHeader, LocalizedFormat("WedgeMatrix_Club3", {r + 1, clubs, clubName}));
        values.emplace_back(ClubName, clubName);
        values.emplace_back(DistanceUnits, unit);
        values.emplace_back(PitchHeader, L("WedgeMatrix_Pitch"));
        values.emplace_back(FullHeader, L("WedgeMatrix_Full"));
        values.emplace_back(OfflineTendencyTitle, L("WedgeMatrix_OfflineTendency"));
        values.emplace_back(ShotDispersionTitle, L("WedgeMatrix_ShotDispersion"));
        for (int s = 0; s < SwingLengths; ++s)
        {
            const std::vector<WedgeMatrixPointSetup::FlightPtr> shots = point.GetShots(Swing(s));
            const history::AvgShotsData avg = history::AvgShotsData::Get(shots);
            std::string dispersion = "--";
            if (static_cast<int>(shots.size()) >= kMinShotsForDispersion)
            {
                games::ShotsDispersionData data;
                for (const WedgeMatrixPointSetup::FlightPtr& shot : shots)
                    data.AddShot(shot);
                // The dispersion arrives in yards and is converted here, for carry or total
                // depending on the report's mode.
                const float yards = isTotal ? data.ShotTotalDispersion() : data.ShotCarryDispersion();
                dispersion = Whole(app::UnitsConverter::Instance().GetDistance(yards));
            }
            // A swing length without shots has no average to show, as on the results screen.
            const bool played = !shots.empty();
            values.emplace_back(Field(AvgDistanceTitleTemplate, s), averageTitle);
            values.emplace_back(Field(AvgDistanceTemplate, s),
                                played ? Whole(avg.carryAvg + (isTotal ? avg.rollAvg : 0.0f)) : kNotPlayed);
            values.emplace_back(Field(OfflineTendencyTemplate, s), played ? Whole(avg.offlineAvg) : kNotPlayed);
            values.emplace_back(Field(ShotDispersionTemplate, s), std::move(dispersion));
        }
        pages.push_back(std::move(values));
    }
    return pages;
}

// Makes one group per club and swing length that has shots, in the order of Points and not in the
// sorted order of the other pages.
history::SessionGroups WmPdfExportController::BuildShotGroups(const WedgeMatrixGameData& gameData)
{
    history::SessionGroups groups;
    for (const WedgeMatrixPointSetup& point : gameData.Points)
        for (int s = 0; s < SwingLengths; ++s)
        {
            std::vector<WedgeMatrixPointSetup::FlightPtr> shots = point.GetShots(Swing(s));
            // Must come before the group is created, which reads the colour of the first shot.
            if (shots.empty())
                continue;
            auto group = std::make_unique<history::SessionDataSort>(point.ClubInfo, shots.front()->flightColor, s,
                                                                    std::string());
            games::ShotsDispersionData full;
            for (const WedgeMatrixPointSetup::FlightPtr& shot : shots)
                full.AddShot(shot);
            // The list is moved out here, so the colour and the dispersion have to be taken from
            // it beforehand.
            group->dataListTFlightData = std::move(shots);
            group->HistoryDispersionData.FullDispersionData = std::move(full);
            groups.push_back(std::move(group));
        }
    return groups;
}

int WmPdfExportController::WriteShotsHistory(const WedgeMatrixGameData& gameData, int precedingPages)
{
    const history::SessionGroups groups = BuildShotGroups(gameData);
    const std::string date = report_text::UpperCase(
        engine::date_format::Format(gameData.GameStartTime, "g", app::LocalizationManager::CurrentCultureInfo()));
    // The table's pages follow the overview and the club pages and are numbered on from them.
    _service->SetOffsetStartPage(precedingPages);
    // The path is stored before writing starts, so that RemoveShotsHistory can also delete a file
    // left half written by an exception.
    _shotsHistoryPath = GenerateDocumentPath("ShotsHistory", "pdf");
    ShotsHistoryPdfExportGenerator::WriteShotsHistoryPdf(*_service, _shotsHistoryPath, L("WedgeMatrix_WedgeMatrix"),
                                                        date, PlayerName(), "", groups, false);
    // Read straight after the write, because the service reports the count of its latest document.
    return _service->LastDocumentPageCount();
}

// Can be called at any time and repeatedly: an empty path means there is nothing to delete. The
// error code form of remove reports a failed deletion without an exception, which matters because
// the destructor calls this.
void WmPdfExportController::RemoveShotsHistory()
{
    if (_shotsHistoryPath.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove(_shotsHistoryPath, ignored);
    _shotsHistoryPath.clear();
}

void WmPdfExportController::ExportGameData(const std::shared_ptr<WedgeMatrixGameData>& gameData, bool isTotal)
{
    if (_isGameDataExported)
        return;
    try
    {
        if (!gameData || gameData->Points.empty())
            throw PdfExportError("a Wedge Matrix report needs a game with clubs");
        WedgeMatrixGameData& data = *gameData;
        std::vector<PdfFieldValues> details = GetDetailsExportData(data, isTotal);
        // The shot table is written first, so that every page can print the report's real total.
        const int templatePages = 1 + static_cast<int>(details.size());
        // With four clubs there are 5 template pages; a shots table of 3 pages is then numbered
        // from 6 and the total is 8.
        const int totalPages = templatePages + WriteShotsHistory(data, templatePages);
        PdfFieldValues overview = GetOverviewExportData(data, isTotal);
        overview.emplace_back(PageNumber, PageOf(1, totalPages));
        _service->AddAndFillTemplate(OverviewTemplate, overview, false);
        // The call names no page, so it stands directly after the overview was added and before
        // the first club page.
        if (!_service->DrawRectangles(_graphBars))
            throw PdfExportError("the overview chart could not be drawn");
        for (std::size_t i = 0; i < details.size(); ++i)
        {
            // Club i follows the overview, so index 0 is page 2.
            details[i].emplace_back(PageNumber, PageOf(static_cast<int>(i) + 2, totalPages));
            _service->AddAndFillTemplate(DetailsTemplate, details[i], true);
        }
        // Appended last, in keeping with the offset under which its pages were numbered.
        _service->AddPdfToList(_shotsHistoryPath);
    }
    catch (const std::exception& error)
    {
        app::AppLog::LogError(std::string("Wedge Matrix report not written: ") + error.what());
        RemoveShotsHistory();
        // Makes ExportPageImage skip its picture and SaveFinalDocument return without saving.
        _hasFailed = true;
    }
    // Set after a failure too, so a further call does not try again with a service that may
    // already hold pages.
    _isGameDataExported = true;
}

// A missing picture or a page number out of range is logged and the report goes on without that
// image. The callback also runs when the export failed earlier, so a caller working through the
// pages is not left waiting.
void WmPdfExportController::ExportPageImage(const std::shared_ptr<engine::Texture2D>& picture, int page,
                                            std::function<void()> finishAction)
{
    if (!_hasFailed && _isGameDataExported)
    {
        if (!picture)
            app::AppLog::LogError("Wedge Matrix report: no picture for page " + std::to_string(page));
        else
            try
            {
                (void)_service->AddImage(page, picture->ToImage(), ImageX, ImageY, ImageWidth, ImageHeight, 0.0f);
            }
            catch (const std::out_of_range& error)
            {
                app::AppLog::LogError("Wedge Matrix report: page " + std::to_string(page) +
                                      " does not exist: " + error.what());
            }
    }
    if (finishAction)
        finishAction();
}

void WmPdfExportController::SaveFinalDocument()
{
    // Nothing is saved after a failure, before the pages exist, or a second time.
    if (_hasFailed || !_isGameDataExported || _savedDocument)
        return;
    _savedDocument = report_text::SaveAndHandOver(*_service, FilePrefix, "Wedge Matrix report");
    // A failed save counts as a failed export, so later calls return at the check above.
    _hasFailed = !_savedDocument.has_value();
    if (_savedDocument)
        _shotsHistoryPath.clear(); // merged into the report and deleted with the page files
    else
        RemoveShotsHistory();
}

} // namespace exports
