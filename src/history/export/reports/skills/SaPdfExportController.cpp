/*
 * Builds and saves the report of one skills game in two stages: static functions turn the game's
 * figures into lists of PDF field names and texts, and the export then pours each list into a page
 * template through the service. The overview comes first, then the per-target pages and last the
 * shots pages, two targets to a page in the last two kinds. Page numbers are computed from the
 * target count before the first page exists, so the count and the page loops must agree. The field
 * lists also steer the choice of template, since a page is filled as a two-target page when the
 * second table's first cell is among its fields. An exception while pages are built ends the
 * export before anything is saved.
 */
#include "history/export/reports/skills/SaPdfExportController.h"

#include "app/log/AppLog.h"
#include "app/settings/UnitsConverter.h"
#include "engine/assets/Texture2D.h"
#include "engine/format/Format.h"
#include "engine/math/Rounding.h"
#include "games/improvement/skills/SkillsAssessmentData.h"
#include "history/export/pdf/PdfExportService.h"
#include "history/export/reports/ReportText.h"
#include "simulation/flight/TFlightData.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

namespace exports
{

namespace
{

using games::SAGameData;
using games::SkillAssessmentShotData;
using games::SkillAssessmentTargetSetup;
using report_text::L;
using report_text::LocalizedFormat;
using report_text::Whole;

// Target or shot rows take the indexes 0 to 9, and the average row stands at AvgTableRowIndex,
// which is 10. A larger count here would make an ordinary row write the same fields as the average
// row.
constexpr int kRowsPerTable = 10;
/// The second target of a page sits a margin above the page's lower edge, like its table beside it.
constexpr float kSecondTargetY = 0.04f;

const app::UnitsConverter& Units() { return app::UnitsConverter::Instance(); }
// Distances stay in yards until they reach this function, and it must be applied once per value.
// The texts below therefore convert at the moment of formatting, not earlier.
float Converted(float yards) { return Units().GetDistance(yards); }
std::string F1(float value) { return engine::Format("{0:F1}", value); }
std::string F2(float value) { return engine::Format("{0:F2}", value); }
// Takes a fraction, not a percentage: 0.75 becomes "75%".
std::string Percent(float fraction) { return Whole(fraction * 100.0f) + "%"; }
std::string NotAvailable() { return L("Practice_NA"); }

/// Metres in metric, otherwise feet, with one decimal.
std::string DistanceToPin(float yards)
{
    // In feet mode a distance of 4.5 yards gives "13.5". The conversion to feet bypasses the
    // converter, whose distance setting covers yards or metres.
    return F1(Units().IsMetricsEnabled() ? Converted(yards) : SaPdfExportController::ConvertYardsToFeet(yards));
}

/// "+1.2" right or long, "-1.2" left or short; a value that shows as zero carries no sign.
std::string SignedOffset(float yards)
{
    // The sign is removed before formatting and put back from the input, so that "-0.0" can't
    // appear.
    const std::string magnitude = F1(std::fabs(Converted(yards)));
    // The comparison is made on the text, not the number: with yards shown, 0.04 and -0.04 both
    // format as "0.0" and return here without a sign, while 0.3 goes on and becomes "+0.3".
    if (magnitude == F1(0.0f))
        return magnitude;
    return (yards > 0.0f ? "+" : "-") + magnitude;
}

std::string FeetUnit() { return Units().GetUnits("Units_Feet"); }
std::string ShortUnit() { return app::UnitsConverter::CurrentDistanceUnitsShort(); }
std::string LongUnit() { return app::UnitsConverter::CurrentDistanceUnitsLong(); }

// Row and column are joined without a separator, so names stay distinct only within the ranges in
// use, rows 0 to 10 and columns 0 to 14. Table 1, row 1, column 10 is "Table1Cell110"; a row 11
// would produce the same name for its column 0.
std::string TableField(int table, int row, int column)
{
    return engine::Format(SaPdfExportController::TableCellTemplate, table, row, column);
}

// Fills the one placeholder of a field name with the table number on the page, 1 or 2:
// "Tendency{0}" with 2 gives "Tendency2".
std::string Numbered(const char* pattern, int table) { return engine::Format(pattern, table); }

std::string PageOf(int page, int total) { return LocalizedFormat(SaPdfExportController::PageOfTemplate, {page, total}); }

// The index counts from 0 over the whole game, and the text shows it from 1, so the third target
// is number 3 although it is the first on its page. The four arguments are handed over by
// position: number, distance, unit, club.
std::string TargetDetail(const SkillAssessmentTargetSetup& target, int index)
{
    return LocalizedFormat(SaPdfExportController::TargetDetailStringTemplate,
                           {index + 1, engine::rounding::RoundHalfEvenToInt(Converted(target.Distance)), ShortUnit(),
                            report_text::LocalizedClub(target.ClubInfo.ClubName)});
}

// Each pair is a template field and the localization key of its text. Several fields may share one
// key, as the side angle and side spin headings do on the shots pages.
void AddHeaders(PdfFieldValues& values, std::initializer_list<std::pair<const char*, const char*>> headers)
{
    for (const auto& [field, key] : headers)
        values.emplace_back(field, L(key));
}

/// The shots-page columns of one record, unrounded and converted where the column converts.
std::array<float, 15> ShotColumns(const simulation::TFlightData& flight)
{
    // The ratio is computed from the two speeds when the record holds a positive clubHeadSpeed3p:
    // 120 over 80 gives 1.5. A missing or zero speed falls back to the stored factor, which also
    // keeps the division away from zero.
    const float smash = flight.clubHeadSpeed3p && *flight.clubHeadSpeed3p > 0.0f
                            ? flight.totalSpeedMPH / *flight.clubHeadSpeed3p
                            : flight.smashFactor;
    // The position in this array is the column number in the PDF table and the case number in
    // ShotColumnText, so the three must change together. Entry 0 is a placeholder, as that column
    // holds the shot number or the average label. The last entry is the sum of carry and roll,
    // both already converted.
    return {0.0f,
            Units().GetSpeed(flight.totalSpeedMPH),
            Units().GetSpeed(flight.clubSpeed),
            flight.launchAngle,
            flight.side,
            flight.backSpin,
            flight.sideSpin,
            flight.travelTime,
            flight.descentAngle,
            Converted(flight.maxHeight),
            smash,
            Converted(flight.offline),
            Converted(flight.carry),
            Converted(flight.roll),
            Converted(flight.carry) + Converted(flight.roll)};
}

/// Column texts of the shots table: per shot and for the average row.
std::string ShotColumnText(int column, float value, bool average)
{
    // Launch angle (3) and side (4) show one decimal, flight time (7) and smash (10) two, and the
    // rest whole numbers, with height as a special case below.
    switch (column)
    {
    case 3:
        return F1(value);
    case 4:
        // The average of the side angle is rounded to a whole number but still printed with a
        // decimal: 2.6 shows as "3.0" in the average row and as "2.6" in a shot row.
        return average ? F1(static_cast<float>(engine::rounding::RoundHalfEvenToInt(value))) : F1(value);
    case 7:
    case 10:
        return F2(value);
    case 9:
        // Height is rounded to a whole number, halves going to the even neighbour, and printed
        // with one decimal in both kinds of row: 27.4 and 26.5 give "27.0" and "26.0".
        return F1(static_cast<float>(engine::rounding::RoundHalfEvenToInt(value)));
    default:
        return Whole(value);
    }
}

} // namespace

SaPdfExportController::SaPdfExportController() : SaPdfExportController(std::make_unique<PdfExportService>()) {}

// Takes ownership of the service. Pages are collected in it until the save, which is why one
// controller serves one export.
SaPdfExportController::SaPdfExportController(std::unique_ptr<IGameExport> service) : _service(std::move(service)) {}

// Adding 1 before the integer division rounds the pairs up, and each pair costs two pages, one
// per-target and one shots page. Five targets make 3 pairs and 7 pages; no targets leave the
// overview alone, 1 page. GetTargetsExportData and GetShotsExportData must produce as many pages
// as counted here.
int SaPdfExportController::TotalPages(std::size_t targets)
{
    const int pairs = static_cast<int>((targets + 1) / 2);
    return 1 + 2 * pairs;
}

bool SaPdfExportController::HasSecondTable(const PdfFieldValues& values)
{
    // The name searched for is the one TableField(2, 0, 0) produces, so TableCellTemplate and
    // SecondTableFirstCell have to be changed together.
    return std::any_of(values.begin(), values.end(),
                       [](const auto& field) { return field.first == SecondTableFirstCell; });
}

// Fills the summary figures, the headings and the table with one row per target. Export runs
// CalculatePerformance on the game before it calls this.
PdfFieldValues SaPdfExportController::GetFinalScreenExportData(SAGameData& gameData, int totalPages)
{
    PdfFieldValues values;
    const bool hasTargets = !gameData.Targets.empty();
    const std::string notAvailable = NotAvailable();
    // Replaces a game-wide figure by the "not available" text when the game has no targets. The
    // argument is formatted before the choice is made, so the mean is requested in both cases and
    // just its text is dropped.
    const auto gameValue = [&](std::string text) { return hasTargets ? std::move(text) : notAvailable; };

    values.emplace_back(Header, report_text::DateHeader(HeaderTemplate, gameData.GameStartTime));
    values.emplace_back(PageNumber, PageOf(1, totalPages));
    values.emplace_back("GreenAccuracy1", gameValue(Percent(gameData.AvgAccuracy())));
    values.emplace_back("ShotDispersion1", gameValue(F1(Converted(gameData.AvgDispersion()))));
    values.emplace_back("ShotDispersionUnitsBig1", ShortUnit());
    values.emplace_back("Tendency1", gameValue(SkillAssessmentTargetSetup::GetTendency(gameData.AvgLeftRight(),
                                                                                       gameData.AvgShortLong())));
    values.emplace_back("DynamicHandicap1",
                        gameValue(SkillAssessmentTargetSetup::GetHandicapString(gameData.AvgHandicap())));
    AddHeaders(values, {{"OverallResultsHeader", "SkillsAssessment_OverallResults"},
                        {"GreenAccuracyHeader", "SkillsAssessment_GreenAccuracy2"},
                        {"ShotDispersionHeader", "SkillsAssessment_ShotDispersion"},
                        {"TendencyHeader", "SkillsAssessment_Tendency"},
                        {"DynamicHandicapHeader", "SkillsAssessment_DynamicHandicap2"},
                        {"TargetTableHeader", "SkillsAssessment_Target"},
                        {"TargetDistanceTableHeader", "SkillsAssessment_TargetDistance2"},
                        {"DistanceToPinTableHeader", "SkillsAssessment_DistanceToPin"},
                        {"LeftRightTableHeader", "SkillsAssessment_LeftRight"},
                        {"ShortLongTableHeader", "SkillsAssessment_ShortLong"},
                        {"GreenAccuracyTableHeader", "SkillsAssessment_GreenAccuracy"},
                        {"ShotDispersionTableHeader", "SkillsAssessment_ShotDispersion2"},
                        {"DynamicHandicapTableHeader", "SkillsAssessment_DynamicHandicap"}});
    values.emplace_back("TargetDistanceUnits1", "(" + LongUnit() + ")");
    values.emplace_back("DistanceToPinUnits1", "(" + FeetUnit() + ")");
    values.emplace_back("ShotDispersionUnitsTable1", "(" + LongUnit() + ")");
    values.emplace_back("LeftRightUnits1", "- (" + ShortUnit() + ") +");
    values.emplace_back("ShortLongUnits1", "- (" + ShortUnit() + ") +");

    // The table holds ten rows, so an eleventh target gets no row on the overview. The per-target
    // and shots pages have no such limit, because they go on for as many pages as there are
    // targets.
    const int rows = std::min(static_cast<int>(gameData.Targets.size()), kRowsPerTable);
    for (int i = 0; i < rows; ++i)
    {
        SkillAssessmentTargetSetup& target = gameData.Targets[static_cast<std::size_t>(i)];
        // A target without shots has no means.
        const bool hasShots = !target.Shots().empty();
        // Works per row as gameValue does for the whole game: number and distance are known for a
        // target without shots, and the other columns show "not available".
        const auto targetValue = [&](std::string text) { return hasShots ? std::move(text) : notAvailable; };
        values.emplace_back(TableField(1, i, 0), std::to_string(i + 1));
        values.emplace_back(TableField(1, i, 1), Whole(Converted(target.Distance)));
        values.emplace_back(TableField(1, i, 2), targetValue(DistanceToPin(target.AvgDistanceToPin())));
        values.emplace_back(TableField(1, i, 3), targetValue(SignedOffset(target.AvgLeftRight())));
        values.emplace_back(TableField(1, i, 4), targetValue(SignedOffset(target.AvgShortLong())));
        values.emplace_back(TableField(1, i, 5), targetValue(Percent(target.GreenAccuracy())));
        values.emplace_back(TableField(1, i, 6), targetValue(F1(Converted(target.Dispersion()))));
        values.emplace_back(TableField(1, i, 7),
                            targetValue(SkillAssessmentTargetSetup::GetHandicapString(target.AvgHandicapValue())));
    }
    // The average row has a fixed place at index 10, not directly below the last target. With six
    // targets, rows 6 to 9 receive no fields.
    values.emplace_back(TableField(1, AvgTableRowIndex, 0), L("ProfileHistory_Avg"));
    values.emplace_back(TableField(1, AvgTableRowIndex, 1), gameValue(Whole(Converted(gameData.AvgTargetDistance()))));
    values.emplace_back(TableField(1, AvgTableRowIndex, 2), gameValue(DistanceToPin(gameData.AvgDistanceToPin())));
    values.emplace_back(TableField(1, AvgTableRowIndex, 3), gameValue(SignedOffset(gameData.AvgLeftRight())));
    values.emplace_back(TableField(1, AvgTableRowIndex, 4), gameValue(SignedOffset(gameData.AvgShortLong())));
    // The same whole percent as the target rows above it and the summary figure.
    values.emplace_back(TableField(1, AvgTableRowIndex, 5), gameValue(Percent(gameData.AvgAccuracy())));
    values.emplace_back(TableField(1, AvgTableRowIndex, 6), gameValue(F1(Converted(gameData.AvgDispersion()))));
    values.emplace_back(TableField(1, AvgTableRowIndex, 7),
                        gameValue(SkillAssessmentTargetSetup::GetHandicapString(gameData.AvgHandicap())));
    return values;
}

// Table 1 takes the target at targetIndex and table 2 the one after it. Headings, units and page
// number are added by GetTargetsExportData, so this part can be built without knowing the page
// count.
PdfFieldValues SaPdfExportController::GetPagePerformanceExportData(std::vector<SkillAssessmentTargetSetup>& targets,
                                                                   int targetIndex)
{
    PdfFieldValues values;
    const std::string notAvailable = NotAvailable();
    for (int table = 1; table <= 2; ++table)
    {
        const int index = targetIndex + table - 1;
        // With three targets, the page starting at index 2 fills table 1 and stops here for table
        // 2, whose index 3 is past the end. An index outside the list from the start yields an
        // empty field list.
        if (index < 0 || index >= static_cast<int>(targets.size()))
            break;
        SkillAssessmentTargetSetup& target = targets[static_cast<std::size_t>(index)];
        const bool hasShots = !target.Shots().empty();
        const auto targetValue = [&](std::string text) { return hasShots ? std::move(text) : notAvailable; };
        values.emplace_back(Numbered("TargetDetailString{0}", table), TargetDetail(target, index));
        // The units stand in fields of their own beside these values.
        values.emplace_back(Numbered("TargetDistance{0}", table), Whole(Converted(target.Distance)));
        values.emplace_back(Numbered("GreenAccuracy{0}", table), targetValue(Percent(target.GreenAccuracy())));
        values.emplace_back(Numbered("ShotDispersion{0}", table), targetValue(F1(Converted(target.Dispersion()))));
        values.emplace_back(Numbered("ShotDispersionUnitsBig{0}", table), ShortUnit());
        values.emplace_back(Numbered("Tendency{0}", table), targetValue(target.TendencyString()));
        values.emplace_back(Numbered("DynamicHandicap{0}", table),
                            targetValue(SkillAssessmentTargetSetup::GetHandicapString(target.AvgHandicapValue())));

        const std::vector<SkillAssessmentTargetSetup::ShotPtr>& shots = target.Shots();
        const int rows = std::min(static_cast<int>(shots.size()), kRowsPerTable);
        for (int r = 0; r < rows; ++r)
        {
            // The loop counts on each entry of Shots() pointing to a shot; only the flight record
            // inside a shot may be absent, which matters on the shots pages.
            const SkillAssessmentShotData& shot = *shots[static_cast<std::size_t>(r)];
            values.emplace_back(TableField(table, r, 0), std::to_string(r + 1));
            values.emplace_back(TableField(table, r, 1), DistanceToPin(shot.DistanceToPin()));
            values.emplace_back(TableField(table, r, 2), SignedOffset(shot.LeftRightDistance()));
            values.emplace_back(TableField(table, r, 3), SignedOffset(shot.ShortLongDistance()));
            // Hit and miss are written as 1 and 0 in two columns, so that the row at the bottom
            // can show the target's number of hits and of misses in the same columns.
            values.emplace_back(TableField(table, r, 4), shot.IsHit() ? "1" : "0");
            values.emplace_back(TableField(table, r, 5), shot.IsHit() ? "0" : "1");
            values.emplace_back(TableField(table, r, 6), SkillAssessmentTargetSetup::GetHandicapString(shot.DynamicHandicap()));
        }
        values.emplace_back(TableField(table, AvgTableRowIndex, 0), L("ProfileHistory_Avg"));
        values.emplace_back(TableField(table, AvgTableRowIndex, 1), targetValue(DistanceToPin(target.AvgDistanceToPin())));
        values.emplace_back(TableField(table, AvgTableRowIndex, 2), targetValue(SignedOffset(target.AvgLeftRight())));
        values.emplace_back(TableField(table, AvgTableRowIndex, 3), targetValue(SignedOffset(target.AvgShortLong())));
        // These two are counts and not means, so they are written without the "not available"
        // substitute used for the other cells of the row.
        values.emplace_back(TableField(table, AvgTableRowIndex, 4), std::to_string(target.Hits()));
        values.emplace_back(TableField(table, AvgTableRowIndex, 5), std::to_string(target.Misses()));
        values.emplace_back(TableField(table, AvgTableRowIndex, 6),
                            targetValue(SkillAssessmentTargetSetup::GetHandicapString(target.AvgHandicapValue())));
    }
    return values;
}

std::vector<PdfFieldValues> SaPdfExportController::GetTargetsExportData(SAGameData& gameData, int totalPages)
{
    std::vector<PdfFieldValues> pages;
    const int n = static_cast<int>(gameData.Targets.size());
    // The step of two matches the two tables per page. For five targets the pages start at targets
    // 0, 2 and 4.
    for (int t = 0; t < n; t += 2)
    {
        PdfFieldValues values = GetPagePerformanceExportData(gameData.Targets, t);
        values.emplace_back(Header, report_text::DateHeader(HeaderTemplate, gameData.GameStartTime));
        // The overview is page 1, so the first pair (t = 0) is on page 2, the next (t = 2) on page
        // 3.
        values.emplace_back(PageNumber, PageOf(t / 2 + 2, totalPages));
        AddHeaders(values, {{"PerformanceHeader", "SkillsAssessment_Performance"},
                            {"ShotTableHeader", "SkillsAssessment_Shot"},
                            {"DistanceToPinTableHeader", "SkillsAssessment_DistanceToPin"},
                            {"LeftRightTableHeader", "SkillsAssessment_LeftRight"},
                            {"ShortLongTableHeader", "SkillsAssessment_ShortLong"},
                            {"HitTableHeader", "SkillsAssessment_Hit"},
                            {"MissTableHeader", "SkillsAssessment_Miss"},
                            {"DynamicHandicapTableHeader", "SkillsAssessment_DynamicHandicap"},
                            {"GreenAccuracyHeader", "SkillsAssessment_GreenAccuracy2"},
                            {"ShotDispersionHeader", "SkillsAssessment_ShotDispersion"},
                            {"TendencyHeader", "SkillsAssessment_Tendency"},
                            {"DynamicHandicapHeader", "SkillsAssessment_DynamicHandicap2"}});
        // The unit fields are added for both tables even on a page with one target. They don't
        // affect the choice of template, as HasSecondTable looks for a table cell and not for
        // these names.
        for (int table = 1; table <= 2; ++table)
        {
            values.emplace_back(Numbered("TargetDistanceUnits{0}", table), LongUnit());
            values.emplace_back(Numbered("DistanceToPinUnits{0}", table), "(" + FeetUnit() + ")");
            values.emplace_back(Numbered("LeftRightUnits{0}", table), "(" + LongUnit() + ")");
            values.emplace_back(Numbered("ShortLongUnits{0}", table), "(" + LongUnit() + ")");
        }
        pages.push_back(std::move(values));
    }
    return pages;
}

// Pairs the targets as GetPagePerformanceExportData does, but reads the flight record of each shot
// and computes the average row itself from those records.
PdfFieldValues SaPdfExportController::GetPageShotsExportData(std::vector<SkillAssessmentTargetSetup>& targets,
                                                             int targetIndex)
{
    PdfFieldValues values;
    for (int table = 1; table <= 2; ++table)
    {
        const int index = targetIndex + table - 1;
        if (index < 0 || index >= static_cast<int>(targets.size()))
            break;
        SkillAssessmentTargetSetup& target = targets[static_cast<std::size_t>(index)];
        values.emplace_back(Numbered("TargetDetailString{0}", table), TargetDetail(target, index));
        values.emplace_back(Numbered("TargetDispersionString{0}", table),
                            LocalizedFormat("SkillsAssessment_Dispersion",
                                            {F1(Converted(target.Dispersion())) + " " + ShortUnit()}));

        // The means are those of the rows shown: shots without a flight record have no values.
        std::array<float, 15> sums{};
        // Counts the rows that had a record and is the divisor of the average row; the number of
        // shots would pull the means down whenever a record is absent.
        int recorded = 0;
        const std::vector<SkillAssessmentTargetSetup::ShotPtr>& shots = target.Shots();
        const int rows = std::min(static_cast<int>(shots.size()), kRowsPerTable);
        for (int r = 0; r < rows; ++r)
        {
            const SkillAssessmentShotData::FlightPtr& flight = shots[static_cast<std::size_t>(r)]->ShotFlightData();
            // A shot without a record leaves its row blank and the later shots keep their own
            // numbers: if the third of four is absent, rows 0, 1 and 3 are filled and numbered 1,
            // 2 and 4.
            if (!flight)
                continue;
            const std::array<float, 15> columns = ShotColumns(*flight);
            values.emplace_back(TableField(table, r, 0), std::to_string(r + 1));
            for (int c = 1; c < static_cast<int>(columns.size()); ++c)
            {
                // The sums take the unrounded values and not the printed ones. The mean of the
                // smash column is thus the mean of the ratios, 1.45 for shots of 1.5 and 1.4, and
                // not the ratio of the mean speeds.
                sums[static_cast<std::size_t>(c)] += columns[static_cast<std::size_t>(c)];
                values.emplace_back(TableField(table, r, c), ShotColumnText(c, columns[static_cast<std::size_t>(c)], false));
            }
            ++recorded;
        }
        values.emplace_back(TableField(table, AvgTableRowIndex, 0), L("ProfileHistory_Avg"));
        // Starts at 1 because column 0 holds the label. When no row had a record the cells show
        // "not available", which also avoids dividing by zero.
        for (int c = 1; c < static_cast<int>(sums.size()); ++c)
            values.emplace_back(TableField(table, AvgTableRowIndex, c),
                                recorded > 0 ? ShotColumnText(c, sums[static_cast<std::size_t>(c)] / static_cast<float>(recorded), true)
                                             : NotAvailable());
    }
    return values;
}

// Adds headings, units and page numbers to the target parts, with the same pairing of targets as
// the per-target pages. Five targets use pages 2 to 4 for those, so firstPage is 2 + 3 = 5 and
// these pages are 5, 6 and 7, the last equal to TotalPages(5).
std::vector<PdfFieldValues> SaPdfExportController::GetShotsExportData(SAGameData& gameData, int totalPages)
{
    std::vector<PdfFieldValues> pages;
    const int n = static_cast<int>(gameData.Targets.size());
    // The shots pages follow the overview and the per-target pages.
    const int firstPage = 2 + (n + 1) / 2;
    for (int t = 0; t < n; t += 2)
    {
        PdfFieldValues values = GetPageShotsExportData(gameData.Targets, t);
        values.emplace_back(Header, report_text::DateHeader(HeaderTemplate, gameData.GameStartTime));
        values.emplace_back(PageNumber, PageOf(firstPage + t / 2, totalPages));
        AddHeaders(values, {{"ShotTableHeader", "SkillsAssessment_Shot"},
                            {"BallTableHeader", "SkillsAssessment_Ball"},
                            {"ClubTableHeader", "SkillsAssessment_Club"},
                            {"LaunchTableHeader", "SkillsAssessment_Launch"},
                            {"SideAngleTableHeader", "SkillsAssessment_Side"},
                            {"BackTableHeader", "SkillsAssessment_Back"},
                            {"SideSpinTableHeader", "SkillsAssessment_Side"},
                            {"FlightTableHeader", "SkillsAssessment_Flight"},
                            {"DescentTableHeader", "SkillsAssessment_Descent"},
                            {"HeightTableHeader", "SkillsAssessment_Height"},
                            {"PtiTableHeader", "SkillsAssessment_Pti"},
                            {"OfflineTableHeader", "SkillsAssessment_Offline"},
                            {"CarryTableHeader", "SkillsAssessment_Carry"},
                            {"RollTableHeader", "SkillsAssessment_Roll"},
                            {"TotalTableHeader", "SkillsAssessment_Total"},
                            {"DegreeTableUnits", "SkillsAssessment_Deg"},
                            {"RpmTableUnits", "SkillsAssessment_Rpm"},
                            {"SecTableUnits", "SkillsAssessment_Sec"},
                            // The smash factor is a ratio, not a score.
                            {"ScoreTableUnits", "ProfileHistory_Factor"}});
        for (int table = 1; table <= 2; ++table)
        {
            values.emplace_back(Numbered("BallSpeedUnits{0}", table), app::UnitsConverter::CurrentSpeedUnits());
            values.emplace_back(Numbered("ClubSpeedUnits{0}", table), app::UnitsConverter::CurrentSpeedUnits());
            for (const char* pattern : {"Height{0}", "Offline{0}", "Carry{0}", "Roll{0}", "Total{0}"})
                values.emplace_back(Numbered(pattern, table), ShortUnit());
        }
        pages.push_back(std::move(values));
    }
    return pages;
}

// Position and size are given per call, with y measured from the page's lower edge: a page's first
// target has its picture at 0.47 and the second below it at 0.04.
void SaPdfExportController::StampPicture(int page, const std::vector<std::shared_ptr<engine::Texture2D>>& pictures,
                                         std::size_t index, float x, float y, float width, float height)
{
    constexpr float kBorder = 3.0f;
    // An index past the end and a null entry are treated alike: the gap is logged and the page
    // stays in the report. A missing picture therefore doesn't end the export, unlike an exception
    // from the service.
    if (index >= pictures.size() || !pictures[index])
    {
        app::AppLog::LogError("Skills Assessment report: no picture " + std::to_string(index) + " for page " +
                              std::to_string(page));
        return;
    }
    (void)_service->AddImage(page, pictures[index]->ToImage(), x, y, width, height, kBorder);
}

std::optional<std::filesystem::path> SaPdfExportController::Export(
    SAGameData& gameData, const std::vector<std::shared_ptr<engine::Texture2D>>& pictures)
{
    try
    {
        // Runs before any figure is read, since the field functions below take their values from
        // this game object.
        gameData.CalculatePerformance();
        // Each page prints the total, so it has to be known before the first page is filled.
        const int total = TotalPages(gameData.Targets.size());
        // The returned page number is what StampPicture needs to place the picture on the page
        // just added.
        const int overview = _service->AddAndFillTemplate(OverviewTemplate, GetFinalScreenExportData(gameData, total), true);
        StampPicture(overview, pictures, 0, 0.001f, 0.1f, 0.3f, 0.8f);
        // One picture per target, in target order, two targets to a page.
        std::size_t picture = 1;
        for (const PdfFieldValues& values : GetTargetsExportData(gameData, total))
        {
            const bool second = HasSecondTable(values);
            const int page = _service->AddAndFillTemplate(second ? IndividualTemplate : IndividualOneTemplate, values, true);
            StampPicture(page, pictures, picture, 0.012f, 0.47f, 0.23f, 0.36f);
            if (second)
                StampPicture(page, pictures, picture + 1, 0.015f, kSecondTargetY, 0.23f, 0.36f);
            // Moves on by two for each page, so that page and picture stay in step: after the
            // overview's picture 0, the first page uses 1 and 2, the next 3 and 4. With three
            // targets the last page uses picture 3 alone.
            picture += 2;
        }
        for (const PdfFieldValues& values : GetShotsExportData(gameData, total))
            (void)_service->AddAndFillTemplate(HasSecondTable(values) ? ShotsTemplate : ShotsOneTemplate, values, true);
    }
    catch (const std::exception& error)
    {
        // Covers exceptions from the figures as well as from the templates. Returning here skips
        // the save, so pages already added to the service don't become a file.
        app::AppLog::LogError(std::string("Skills Assessment report not written: ") + error.what());
        return std::nullopt;
    }
    return report_text::SaveAndHandOver(*_service, FilePrefix, "Skills Assessment report");
}

// The parameters are taken by value so that they live in the coroutine's frame and stay valid if
// it is run after the caller has returned. The body has no suspension point of its own: the whole
// export is done in one go.
engine::Routine SaPdfExportController::ExportSAGame(std::shared_ptr<SAGameData> gameData,
                                                    std::vector<std::shared_ptr<engine::Texture2D>> pictures,
                                                    std::function<void()> finished)
{
    // A null game is logged and then takes the same way out as a finished export, so that the
    // callback below still runs.
    if (gameData)
        (void)Export(*gameData, pictures);
    else
        app::AppLog::LogError("Skills Assessment report: no game");
    // The screen leaves its exporting state whether or not the report was written.
    if (finished)
        finished();
    // Makes this function a coroutine, which is how the Routine it returns comes about.
    co_return;
}

} // namespace exports
