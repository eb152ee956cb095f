/*
 * Builds the Bag Mapping report in steps that share one export service and two state flags.
 * ExportGameData calculates the game, turns it into lists of field names and values, and fills the
 * side page, the top page and one page per club. Page pictures are then stamped onto those pages
 * by number, and the last step saves the document. A failure while the pages are written sets a
 * flag that turns the later steps into no-ops. Club order comes from the game's sorted list, but
 * dot colours follow the order of the setup.
 */
#include "history/export/reports/bagmapping/BmPdfExportController.h"

#include "app/localization/LocalizationManager.h"
#include "app/log/AppLog.h"
#include "app/settings/UnitsConverter.h"
#include "engine/assets/Texture2D.h"
#include "engine/format/DateFormatter.h"
#include "engine/format/Format.h"
#include "engine/math/Rounding.h"
#include "games/improvement/bagmapping/BagMappingGameData.h"
#include "history/export/pdf/PdfExportError.h"
#include "history/export/pdf/PdfExportService.h"
#include "history/export/reports/ReportText.h"
#include "simulation/clubs/Club.h"
#include "simulation/flight/TFlightData.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <utility>
#include <vector>

namespace exports
{

namespace
{

using games::BagMappingGameData;
using games::BagMappingPointSetup;

using report_text::L;
using report_text::LocalizedClub;
using report_text::LocalizedFormat;
using report_text::Whole;

// Expects a value that is already in the display unit; Distance below is the variant that takes
// yards and converts first.
std::string OneDecimal(float value) { return engine::Format("{0:F1}", value); }

std::string WholeWithUnit(float value, const std::string& unit) { return Whole(value) + " " + unit; }

std::string Distance(float yards) { return engine::Format("{0:F1}", app::UnitsConverter::Instance().GetDistance(yards)); }

float Converted(float yards) { return app::UnitsConverter::Instance().GetDistance(yards); }

std::string SelectedWord(const BagMappingGameData& data)
{
    return L(data.IsTotalSelected() ? "BagMapping_Total" : "BagMapping_Carry");
}

void CommonFields(PdfFieldValues& values, const BagMappingGameData& data, int pageNumber)
{
    values.emplace_back("Header", report_text::DateHeader(BmPdfExportController::HeaderTemplate, data.GameStartTime));
    // The total counts the two overview pages plus one page per club, so a game of 5 clubs prints
    // 7. It is taken from Points while the club pages are made from SortedPoints, so both lists
    // must hold the same number of clubs.
    values.emplace_back("PageNumber", LocalizedFormat("BagMapping_PageOf",
                                                      {pageNumber, static_cast<int>(data.Points.size()) + 2}));
    values.emplace_back("GraphHeader", LocalizedFormat("BagMapping_GraphHeader", {SelectedWord(data)}));
    values.emplace_back("DistanceUnits", app::UnitsConverter::CurrentDistanceUnitsShort());
}

} // namespace

std::string BmPdfExportController::OfflineTendencyText(float offlineYards, const std::string& unit)
{
    // The distance with one decimal, as the results screen shows it, and without its sign: the
    // word says the side. The word follows the shown value, so an offset that shows as 0.0 is
    // centred rather than "0, Left".
    const std::string magnitude = OneDecimal(std::fabs(Converted(offlineYards)));
    // Both strings come from the same formatter, so the comparison does not depend on how it
    // writes decimals. It is made after unit conversion: -0.04 in the display unit gives "0.0" and
    // counts as zero, while -0.3 gives "0.3" and keeps its sign for the side word.
    const float shown = magnitude == OneDecimal(0.0f) ? 0.0f : offlineYards;
    return engine::Format(OfflineTendencyTemplate, magnitude, unit, BagMappingPointSetup::GetOfflineString(shown));
}

namespace
{

std::string GapClubs(const BagMappingGameData::ClubPairGap& gap)
{
    return engine::Format(BmPdfExportController::GapClubsTemplate, LocalizedClub(gap.FirstClub),
                          LocalizedClub(gap.SecondClub));
}

// Field numbers start at 0, so the first club's name goes to "Club0Name".
std::string FieldName(const char* pattern, std::size_t index) { return engine::Format(pattern, static_cast<int>(index)); }

} // namespace

BmPdfExportController::BmPdfExportController() : BmPdfExportController(std::make_unique<PdfExportService>()) {}

// Takes ownership of the service, which must not be null because the export steps use it without a
// check.
BmPdfExportController::BmPdfExportController(std::unique_ptr<IGameExport> service) : _service(std::move(service)) {}

const BmPdfExportController::PageImageSettings& BmPdfExportController::SettingsOfPage(int page)
{
    // Pages 1 and 2 have their own rows and later pages share the third: page 7 is clamped to 3
    // and reads index 2. A page of 0 or less falls back to the first row.
    const int row = std::clamp(page, 1, static_cast<int>(PageImagesSettings.size()));
    return PageImagesSettings[static_cast<std::size_t>(row - 1)];
}

// With six names, index 7 gives 7 % 6 = 1, the orange dot, so a seventh club repeats the colour of
// the first.
const char* BmPdfExportController::DotNameOf(std::size_t index) { return ClubDotNames[index % ClubDotNames.size()]; }

// Also supplies the base of the top overview, which is why the page number is a parameter. A field
// renamed or dropped here changes both pages.
PdfFieldValues BmPdfExportController::GetSideFinalScreenExportData(BagMappingGameData& data, int pageNumber)
{
    PdfFieldValues values;
    CommonFields(values, data, pageNumber);
    const bool isTotal = data.IsTotalSelected();
    const std::string unit = app::UnitsConverter::CurrentDistanceUnitsShort();
    const std::string notAvailable = L("Practice_NA");

    // The intended gap and the tolerance are converted from yards and then rounded to whole
    // numbers, halves to even: 12.5 prints as 12.
    values.emplace_back("IntendedGap", WholeWithUnit(Converted(data.IntendedGap), unit));
    values.emplace_back("GapTolerance", "+/- " + WholeWithUnit(Converted(data.GapTolerance), unit));
    // A game of one club has no gap between clubs: its mean and its pairs are not available.
    const std::optional<float> avgGap = isTotal ? data.AvgTotalGAP() : data.AvgCarryGAP();
    // The mean gap is printed as the game returns it, with no conversion here, whereas the
    // dispersion below goes through Distance and is converted.
    values.emplace_back("AvgClubGapValue", avgGap ? OneDecimal(*avgGap) : notAvailable);
    values.emplace_back("AvgShotDispersionValue",
                        Distance(isTotal ? data.AvgTotalDispersion() : data.AvgCarryDispersion()));
    // Two clubs are needed to form a pair. The closest and farthest gaps are fetched in either
    // case, but for a single club their values are not read and the page shows the not-available
    // text.
    const bool hasPairs = data.Points.size() > 1;
    const BagMappingGameData::ClubPairGap closest = data.ClosestGap();
    const BagMappingGameData::ClubPairGap farthest = data.FarthestGap();
    values.emplace_back("ClosestGapValue", hasPairs ? OneDecimal(closest.GapDistance) : notAvailable);
    // The club line is left empty without a pair, as GapClubs would otherwise print brackets and a
    // dash around missing names.
    values.emplace_back("ClosestGapClubs", hasPairs ? GapClubs(closest) : std::string());
    values.emplace_back("FarthestGapValue", hasPairs ? OneDecimal(farthest.GapDistance) : notAvailable);
    values.emplace_back("FarthestGapClubs", hasPairs ? GapClubs(farthest) : std::string());

    values.emplace_back("OverallResultsHeader", L("BagMapping_OverallResults"));
    values.emplace_back("SideViewParamsHeader", L("BagMapping_SideParameters"));
    values.emplace_back("IntendedGapHeader", L("BagMapping_Gap"));
    values.emplace_back("GapToleranceHeader", L("BagMapping_GapTolerance"));
    values.emplace_back("AvgClubGapHeader", L("BagMapping_AvgGap"));
    values.emplace_back("ShotDispersionHeader", L("BagMapping_AvgDispersion"));
    values.emplace_back("ClosestGapHeader", L("BagMapping_ClosestGap"));
    values.emplace_back("FarthestGapHeader", L("BagMapping_FarthestGap"));

    const std::vector<BagMappingPointSetup*>& sorted = data.SortedPoints();
    // Runs over the form's 13 slots rather than over the clubs. With 5 clubs, slots 0 to 4 get a
    // name and a distance, and slots 5 to 12 get the not-available text as name and no distance
    // value. Clubs beyond the thirteenth are left out of this list but still get their own page.
    for (std::size_t i = 0; i < static_cast<std::size_t>(MaxClubsCount); ++i)
    {
        if (i >= sorted.size())
        {
            values.emplace_back(FieldName(ClubNameTemplate, i), notAvailable);
            continue;
        }
        BagMappingPointSetup& club = *sorted[i];
        values.emplace_back(FieldName(ClubNameTemplate, i), LocalizedClub(club.ClubInfo.ClubName));
        values.emplace_back(FieldName(ClubDistanceTemplate, i),
                            WholeWithUnit(isTotal ? club.AvgTotal() : club.AvgCarry(), unit));
    }
    return values;
}

PdfFieldValues BmPdfExportController::GetTopFinalScreenExportData(BagMappingGameData& data)
{
    // Starts from the side page's values, numbered as page 2, and adds the direction fields that
    // only the top view has.
    PdfFieldValues values = GetSideFinalScreenExportData(data, 2);
    // The heading is replaced in place, so the list does not carry the same field name twice with
    // different texts.
    for (auto& [name, value] : values)
        if (name == "OverallResultsHeader")
            value = L("BagMapping_OverallResultsTop");
    const std::string unit = app::UnitsConverter::CurrentDistanceUnitsShort();
    values.emplace_back("SideAngleTendency", data.AvgSideAngleString());
    values.emplace_back("ShotShapeTendency", data.AvgTendencyString());
    values.emplace_back("OfflineTendency", OfflineTendencyText(data.AvgOffline(), unit));
    values.emplace_back("OverheadViewParametersHeader", L("BagMapping_TopViewParameters"));
    values.emplace_back("SideAngleTendencyHeader", L("BagMapping_SideAngleTendency"));
    values.emplace_back("ShotShapeTendencyHeader", L("BagMapping_ShotShapeTendency"));
    values.emplace_back("OfflineTendencyHeader", L("BagMapping_OfflineTendency"));
    return values;
}

// Returns one list of values per club in sorted order. The caller must add them in that order,
// since the page numbers are already written into the values.
std::vector<PdfFieldValues> BmPdfExportController::GetTargetsExportData(BagMappingGameData& data)
{
    std::vector<PdfFieldValues> pages;
    const bool isTotal = data.IsTotalSelected();
    const std::string unit = app::UnitsConverter::CurrentDistanceUnitsShort();
    const std::string notAvailable = L("Practice_NA");
    const std::vector<BagMappingPointSetup*>& sorted = data.SortedPoints();
    const int clubs = static_cast<int>(sorted.size());
    for (int i = 0; i < clubs; ++i)
    {
        BagMappingPointSetup& club = *sorted[static_cast<std::size_t>(i)];
        const std::string clubName = LocalizedClub(club.ClubInfo.ClubName);
        PdfFieldValues values;
        // The overviews take pages 1 and 2, so the club at index 0 is page 3.
        CommonFields(values, data, 3 + i);
        values.emplace_back("ClubHeader", LocalizedFormat(ClubHeaderTemplate, {i + 1, clubs, clubName}));
        values.emplace_back("ClubName", clubName);
        values.emplace_back("AvgDistanceHeader", LocalizedFormat("BagMapping_Avg", {SelectedWord(data)}));
        values.emplace_back("ShotDispersionHeader", L("BagMapping_AvgDispersion"));
        values.emplace_back("OfflineTendencyHeader", L("BagMapping_OfflineTendency"));
        values.emplace_back("ShotShapeTendencyHeader", L("BagMapping_ShotShapeTendency"));
        values.emplace_back("GapToNextClubHeader", L("BagMapping_GapNextClub"));
        values.emplace_back("GapFromPreviousClubHeader", L("BagMapping_GapFromPrevious"));
        values.emplace_back("ShotTableHeader", L("BagMapping_Shot"));
        values.emplace_back("CarryTableHeader", L("BagMapping_Carry"));
        values.emplace_back("RollTableHeader", L("ProfileHistory_Roll"));
        values.emplace_back("TotalTableHeader", L("BagMapping_Total"));
        values.emplace_back("OfflineTableHeader", L("BagMapping_Offline"));
        values.emplace_back("ShapeTableHeader", L("BagMapping_Shape"));
        // The club's averages are printed without conversion, while its dispersion and offline
        // values are converted from yards. Keep the two kinds apart when adding a field.
        values.emplace_back("AvgDistanceValue", Whole(isTotal ? club.AvgTotal() : club.AvgCarry()));
        values.emplace_back("ShotDispersionValue",
                            Whole(Converted(isTotal ? club.TotalDispersion() : club.CarryDispersion())));
        values.emplace_back("OfflineTendencyValue", Distance(club.AvgOffline()));
        values.emplace_back("ShotShapeTendency", club.TendencyString());
        // A club without a neighbour on one side shows the not-available text there, and its unit
        // field is emptied so that no unit stands beside that text.
        const bool hasNext = club.HasNextPoint();
        const bool hasPrev = club.HasPrevPoint();
        values.emplace_back("GapNextClubValue",
                            hasNext ? OneDecimal(isTotal ? club.GAPTotalNextPoint() : club.GAPCarryNextPoint())
                                    : notAvailable);
        values.emplace_back("DistanceUnitsNextGap", hasNext ? unit : std::string());
        values.emplace_back("GapPrevClubValue",
                            hasPrev ? OneDecimal(isTotal ? club.GAPTotalPrevPoint() : club.GAPCarryPrevPoint())
                                    : notAvailable);
        values.emplace_back("DistanceUnitsPrevGap", hasPrev ? unit : std::string());
        values.emplace_back("TableDistanceUnits", "(" + unit + ")");

        // Writes into `values` by reference, so every cell must be added before the list is moved
        // into `pages`. Row 3, column 4 becomes "Table1Cell34" and row 10, column 2 becomes
        // "Table1Cell102"; the names stay distinct because the column is a single digit.
        const auto cell = [&values](int row, int column, std::string text)
        { values.emplace_back(engine::Format(TableCellTemplate, 1, row, column), std::move(text)); };
        const std::vector<BagMappingPointSetup::ShotPtr>& shots = club.Shots();
        // The table has room for the rows above the average row.
        const int rows = std::min(static_cast<int>(shots.size()), AvgTableRowIndex);
        // Shots fill rows 0 to 9. With 12 shots the first ten are listed and the other two are not
        // printed.
        for (int r = 0; r < rows; ++r)
        {
            const BagMappingPointSetup::ShotPtr& shot = shots[static_cast<std::size_t>(r)];
            const simulation::TFlightData& flight = shot->ShotFlightData();
            // Carry and roll are rounded before they are added, so the printed total matches the
            // two printed parts: 150.4 and 10.4 show as 150, 10 and 160, although the unrounded
            // sum of 160.8 would round to 161.
            const int carry = engine::rounding::RoundHalfEvenToInt(Converted(flight.carry));
            const int roll = engine::rounding::RoundHalfEvenToInt(Converted(flight.roll));
            cell(r, 0, std::to_string(r + 1));
            cell(r, 1, std::to_string(carry));
            cell(r, 2, std::to_string(roll));
            cell(r, 3, std::to_string(carry + roll));
            cell(r, 4, Distance(flight.offline));
            cell(r, 5, shot->GetTendency());
        }
        // The average row has a fixed place, so with fewer than ten shots the rows between stay
        // without values. Its numbers come from the club's own averages, not from the rounded
        // cells above, and each is rounded separately.
        cell(AvgTableRowIndex, 0, L("ProfileHistory_Avg"));
        cell(AvgTableRowIndex, 1, Whole(club.AvgCarry()));
        cell(AvgTableRowIndex, 2, Whole(club.AvgRoll()));
        cell(AvgTableRowIndex, 3, Whole(club.AvgTotal()));
        cell(AvgTableRowIndex, 4, Distance(club.AvgOffline()));
        cell(AvgTableRowIndex, 5, club.TendencyString());
        pages.push_back(std::move(values));
    }
    return pages;
}

void BmPdfExportController::ExportGameData(const std::shared_ptr<BagMappingGameData>& gameData)
{
    // Makes the export run once. The flag is also set after a failure, so another attempt needs a
    // new controller.
    if (_isGameDataExported)
        return;
    try
    {
        // Thrown inside the try, so a missing or empty game takes the same path as a failed
        // template: it is logged and the report is marked as failed.
        if (!gameData || gameData->Points.empty())
            throw PdfExportError("a Bag Mapping report needs a game with clubs");
        BagMappingGameData& data = *gameData;
        // Must come first, because the sorted list, averages and gaps read below rely on a
        // calculated game.
        data.Calculate();
        // The order of these calls fixes the page numbers: side is 1, top is 2, and the clubs
        // follow from 3. The two overviews are added with false because FillClubDots flattens them
        // once their dots are in; club pages have no dots and pass true.
        _service->AddAndFillTemplate(SideTemplate, GetSideFinalScreenExportData(data, 1), false);
        FillClubDots(1, data);
        _service->AddAndFillTemplate(TopTemplate, GetTopFinalScreenExportData(data), false);
        FillClubDots(2, data);
        for (const PdfFieldValues& club : GetTargetsExportData(data))
            _service->AddAndFillTemplate(IndividualTemplate, club, true);
    }
    catch (const std::exception& error)
    {
        app::AppLog::LogError(std::string("Bag Mapping report not written: ") + error.what());
        _hasFailed = true;
    }
    // Reached on success and on failure alike, so it says that the step is over, not that it
    // worked. The later steps therefore test `_hasFailed` as well.
    _isGameDataExported = true;
}

// Needs the page to be in the document already. Puts a coloured dot beside each listed club, with
// slots numbered as in the club name fields.
void BmPdfExportController::FillClubDots(int pageIndex, const BagMappingGameData& data)
{
    std::vector<std::string> names;
    std::vector<engine::RgbaImage> pictures;
    const std::vector<BagMappingPointSetup*>& sorted = data.SortedPoints();
    for (std::size_t i = 0; i < sorted.size() && i < static_cast<std::size_t>(MaxClubsCount); ++i)
    {
        // The colour follows the club's place in the setup, as its curve on the screen does.
        const auto found = std::find_if(data.Points.begin(), data.Points.end(),
                                        [&](const BagMappingPointSetup& point) { return &point == sorted[i]; });
        // The sorted list holds pointers into Points, so comparing addresses finds the club's
        // place in the setup. A club that is shortest but third in the setup fills "Club0Image"
        // with the dot of index 2, the green one.
        const auto setupIndex = static_cast<std::size_t>(std::distance(data.Points.begin(), found));
        const std::shared_ptr<engine::Texture2D> dot =
            engine::Texture2D::Load(std::string(PathToClubDots) + DotNameOf(setupIndex));
        // A dot that cannot be loaded costs only that club's picture. Skipping both lists together
        // keeps names and pictures paired by index.
        if (!dot)
        {
            app::AppLog::LogError(std::string("Missing club dot ") + DotNameOf(setupIndex));
            continue;
        }
        names.push_back(FieldName(ClubImageTemplate, i));
        pictures.push_back(dot->ToImage());
    }
    // The page is flattened with its dots, so it is flattened even without any.
    _service->ReplaceTextFieldByImage(pageIndex, names, pictures, true);
}

void BmPdfExportController::ExportPageImage(const std::shared_ptr<engine::Texture2D>& picture, int page)
{
    // There is nothing to stamp before the pages are written or after that has failed.
    if (_hasFailed || !_isGameDataExported)
        return;
    // A missing picture leaves its page without a graph but does not mark the report as failed, so
    // it can still be saved.
    if (!picture)
    {
        app::AppLog::LogError("Bag Mapping report: no picture for page " + std::to_string(page));
        return;
    }
    const PageImageSettings& settings = SettingsOfPage(page);
    try
    {
        // The real page number is passed on, not the clamped settings row, so a page beyond the
        // document is reported as out of range and logged. Other exceptions are not caught here
        // and reach the caller.
        _service->AddImage(page, picture->ToImage(), settings.xInPercent, settings.yInPercent,
                           settings.textureWidthInPercent, settings.textureHeightInPercent, settings.borderWidth);
    }
    catch (const std::out_of_range& error)
    {
        app::AppLog::LogError("Bag Mapping report: page " + std::to_string(page) + " does not exist: " + error.what());
    }
}

void BmPdfExportController::SaveFinalDocument()
{
    // A second call after a successful save does nothing, so the report is not handed over twice.
    if (_hasFailed || !_isGameDataExported || _savedDocument)
        return;
    _savedDocument = report_text::SaveAndHandOver(*_service, FilePrefix, "Bag Mapping report");
    // A failed save marks the whole report as failed, which also stops a later call from trying
    // again.
    _hasFailed = !_savedDocument.has_value();
}

} // namespace exports
