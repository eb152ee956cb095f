/*
 * Holds the shipped report templates to hand-written lists of form field names, because a fill
 * skips unknown names silently and a renamed field would just leave a blank. One function per kind
 * of template builds its set of names, and `Expected` maps file names to those sets. The folder
 * test compares the file names, and the parameterised test then checks each template's fields,
 * fills the form through the export service and reads the result back. A last test covers the logo
 * and dot images. A new template has to be entered both in `Expected` and in the parameter list
 * near the end.
 */
#include "history/export/pdf/PdfExportService.h"

#include "engine/support/TempFolder.h"
#include "history/export/pdf/PdfTools.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{

using Names = std::set<std::string>;
namespace pdf = test::pdf;

/// The pattern with each "{}" replaced by the next number, as plain decimals.
std::string Fmt(std::string pattern, std::initializer_list<int> numbers)
{
    // Each pass replaces the first "{}" still left, so the numbers fill the pattern from left to
    // right: `Table{}Cell{}{}` with 1, 10 and 3 gives `Table1Cell103`. With more numbers than
    // placeholders, `find` returns `npos` and `replace` throws `std::out_of_range`; spare
    // placeholders would stay in the name.
    for (const int number : numbers)
        pattern.replace(pattern.find("{}"), 2, std::to_string(number));
    return pattern;
}

// Names go into a set, so one listed twice counts once and the order of the lists has no effect.
void Add(Names& names, std::initializer_list<const char*> list)
{
    for (const char* name : list)
        names.insert(name);
}

/// "Table{t}Cell{r}{c}" for rows 0-10 (10 is the average row) and the given columns.
void AddTable(Names& names, int table, int columns)
{
    // Row and column are joined without a separator, yet no two cells share a name: row 1, column
    // 10 is `Cell110`, while row 10, column 0 is `Cell100`. This holds for the largest use, 15
    // columns, which gives 11 x 15 = 165 names; a row 11 would clash with row 1 (`Cell110` again).
    for (int r = 0; r <= 10; ++r)
        for (int c = 0; c < columns; ++c)
            names.insert(Fmt("Table{}Cell{}{}", {table, r, c}));
}

Names WedgeMatrixOverview()
{
    Names n;
    // Both Wedge Matrix templates carry the page number, like every other report page.
    Add(n, {"Header", "PageNumber", "DistanceGraphHeader", "ClubHeader", "SwingHeader", "DistanceUnits"});
    for (int s = 0; s < 4; ++s)
        n.insert(Fmt("SwingLength{}", {s}));
    for (int i = 0; i < 12; ++i)
        n.insert(Fmt("Axis{}", {i}));
    for (int r = 0; r < 4; ++r)
        n.insert(Fmt("ClubName{}", {r}));
    // The swing comes first in these names and the club row second, the reverse of the
    // row-then-column order in `AddTable`. `Cell31` belongs to `SwingLength3` and `ClubName1`.
    for (int s = 0; s < 4; ++s)
        for (int r = 0; r < 4; ++r)
            n.insert(Fmt("Cell{}{}", {s, r}));
    return n;
}

Names WedgeMatrixDetails()
{
    Names n;
    Add(n, {"PageHeader", "PageNumber", "ClubName", "DistanceUnits", "PitchHeader", "FullHeader",
            "OfflineTendencyTitle", "ShotDispersionTitle"});
    // Four fields for each of the four swings, numbered from 0, which adds 16 names to the 8 fixed
    // ones.
    for (int s = 0; s < 4; ++s)
        for (const char* pattern : {"AverageDistanceTitle{}", "AvgDistance{}", "OfflineTendency{}", "ShotDispersion{}"})
            n.insert(Fmt(pattern, {s}));
    return n;
}

Names BagMappingSide()
{
    Names n;
    Add(n, {"Header", "PageNumber", "GraphHeader", "DistanceUnits", "IntendedGap", "GapTolerance", "AvgClubGapValue",
            "AvgShotDispersionValue", "ClosestGapValue", "ClosestGapClubs", "FarthestGapValue", "FarthestGapClubs",
            "OverallResultsHeader", "SideViewParamsHeader", "IntendedGapHeader", "GapToleranceHeader",
            "AvgClubGapHeader", "ShotDispersionHeader", "ClosestGapHeader", "FarthestGapHeader"});
    // Thirteen clubs with three fields each. The `Club{}Image` fields are form fields like the
    // others; the export can put a picture in their place by name, so they have to exist in the
    // template.
    for (int i = 0; i < 13; ++i)
        for (const char* pattern : {"Club{}Name", "Club{}Distance", "Club{}Image"})
            n.insert(Fmt(pattern, {i}));
    return n;
}

Names BagMappingTop()
{
    // Starts from the side view's set, so a field added there is required in the top view template
    // too. Only the names listed here are its own.
    Names n = BagMappingSide();
    Add(n, {"SideAngleTendency", "ShotShapeTendency", "OfflineTendency", "OverheadViewParametersHeader",
            "SideAngleTendencyHeader", "ShotShapeTendencyHeader", "OfflineTendencyHeader"});
    return n;
}

Names BagMappingIndividual()
{
    Names n;
    Add(n, {"Header", "PageNumber", "GraphHeader", "DistanceUnits", "ClubHeader", "ClubName", "AvgDistanceHeader",
            "ShotDispersionHeader", "OfflineTendencyHeader", "ShotShapeTendencyHeader", "GapToNextClubHeader",
            "GapFromPreviousClubHeader", "ShotTableHeader", "CarryTableHeader", "RollTableHeader", "TotalTableHeader",
            "OfflineTableHeader", "ShapeTableHeader", "AvgDistanceValue", "ShotDispersionValue",
            "OfflineTendencyValue", "ShotShapeTendency", "GapNextClubValue", "DistanceUnitsNextGap",
            "GapPrevClubValue", "DistanceUnitsPrevGap", "TableDistanceUnits"});
    // Table 1 has 6 columns, which with the average row makes 66 cell names.
    AddTable(n, 1, 6);
    return n;
}

Names SkillsOverview()
{
    Names n;
    // The value and unit fields end in 1 although the page has a single table, because the names
    // must match the form exactly. The headings carry no number.
    Add(n, {"Header", "PageNumber", "GreenAccuracy1", "ShotDispersion1", "ShotDispersionUnitsBig1", "Tendency1",
            "DynamicHandicap1", "OverallResultsHeader", "GreenAccuracyHeader", "ShotDispersionHeader",
            "TendencyHeader", "DynamicHandicapHeader", "TargetTableHeader", "TargetDistanceTableHeader",
            "DistanceToPinTableHeader", "LeftRightTableHeader", "ShortLongTableHeader", "GreenAccuracyTableHeader",
            "ShotDispersionTableHeader", "DynamicHandicapTableHeader", "TargetDistanceUnits1", "DistanceToPinUnits1",
            "ShotDispersionUnitsTable1", "LeftRightUnits1", "ShortLongUnits1"});
    AddTable(n, 1, 8);
    return n;
}

// Describes the page for one target and the page for two: the headings appear once, and each
// target adds 11 fields and a table of 7 columns. That makes 14 + 88 = 102 names for one target
// and 14 + 2 x 88 = 190 for two.
Names SkillsIndividual(int tables)
{
    Names n;
    Add(n, {"Header", "PageNumber", "PerformanceHeader", "ShotTableHeader", "DistanceToPinTableHeader",
            "LeftRightTableHeader", "ShortLongTableHeader", "HitTableHeader", "MissTableHeader",
            "DynamicHandicapTableHeader", "GreenAccuracyHeader", "ShotDispersionHeader", "TendencyHeader",
            "DynamicHandicapHeader"});
    // Targets are counted from 1, unlike the rows, columns and clubs, which start at 0.
    for (int a = 1; a <= tables; ++a)
    {
        for (const char* pattern : {"TargetDetailString{}", "TargetDistance{}", "GreenAccuracy{}", "ShotDispersion{}",
                                    "ShotDispersionUnitsBig{}", "Tendency{}", "DynamicHandicap{}",
                                    "TargetDistanceUnits{}", "DistanceToPinUnits{}", "LeftRightUnits{}",
                                    "ShortLongUnits{}"})
            n.insert(Fmt(pattern, {a}));
        AddTable(n, a, 7);
    }
    return n;
}

// Follows the same scheme as `SkillsIndividual` with 15 columns per table. Each target adds 9
// fields and 165 cells, so the total is 21 + 174 = 195 names for one target and 369 for two.
Names SkillsShots(int tables)
{
    Names n;
    Add(n, {"Header", "PageNumber", "ShotTableHeader", "BallTableHeader", "ClubTableHeader", "LaunchTableHeader",
            "SideAngleTableHeader", "BackTableHeader", "SideSpinTableHeader", "FlightTableHeader",
            "DescentTableHeader", "HeightTableHeader", "PtiTableHeader", "OfflineTableHeader", "CarryTableHeader",
            "RollTableHeader", "TotalTableHeader", "DegreeTableUnits", "RpmTableUnits", "SecTableUnits",
            "ScoreTableUnits"});
    for (int a = 1; a <= tables; ++a)
    {
        for (const char* pattern : {"TargetDetailString{}", "TargetDispersionString{}", "BallSpeedUnits{}",
                                    "ClubSpeedUnits{}", "Height{}", "Offline{}", "Carry{}", "Roll{}", "Total{}"})
            n.insert(Fmt(pattern, {a}));
        AddTable(n, a, 15);
    }
    return n;
}

Names EventLeaderboard()
{
    Names n;
    // The page number field is called `Page` here, not `PageNumber` as in the other templates.
    Add(n, {"Activity", "Date", "Players", "Page", "Header", "RankHeader", "PlayerNameHeader", "DistanceHeader"});
    // In a PDF form the dot separates a parent field from its child, so `Rank.0` is the full name
    // of child 0 of `Rank`. qpdf reports full names, and these must be compared in that form.
    for (int i = 0; i < 23; ++i)
        for (const char* pattern : {"Rank.{}", "PlayerName.{}", "Distance.{}"})
            n.insert(Fmt(pattern, {i}));
    return n;
}

const std::map<std::string, Names>& Expected()
{
    // Built once, on the first call, and shared by all tests after that. Lookups use `at`, so a
    // file name that is not a key throws instead of yielding an empty set.
    static const std::map<std::string, Names> expected{
        {"Wedge_Matrix_Export_OVERVIEW_Template.pdf", WedgeMatrixOverview()},
        {"Wedge_Matrix_Export_DETAILS_Template.pdf", WedgeMatrixDetails()},
        {"Bag Mapping_Export_Overall_side_Template.pdf", BagMappingSide()},
        {"Bag Mapping_Export_Overall_top_Template.pdf", BagMappingTop()},
        {"Bag Mapping_Export_Individual_Template.pdf", BagMappingIndividual()},
        {"Game Improvement_Export_OVERVIEW.pdf", SkillsOverview()},
        {"Game Improvement_Export_INDIVIDUAL.pdf", SkillsIndividual(2)},
        {"Game Improvement_Export_INDIVIDUAL_ONLY_ONE.pdf", SkillsIndividual(1)},
        {"Game Improvement_Export_SHOTS.pdf", SkillsShots(2)},
        {"Game Improvement_Export_SHOTS_ONLY_ONE.pdf", SkillsShots(1)},
        {"EventLeaderboard_Export_Template.pdf", EventLeaderboard()},
    };
    return expected;
}

std::filesystem::path TemplateFolder() { return std::filesystem::path(MORVANE_TEST_RESOURCES) / "TemplatePDFs"; }

// Compares in both directions: a missing template fails, and so does a stray file left in the
// folder. Sets are used because a directory is listed in no particular order.
TEST(ReportTemplatesTest, ShipsExactlyTheElevenSinglePageForms)
{
    std::set<std::string> shipped;
    for (const auto& entry : std::filesystem::directory_iterator(TemplateFolder()))
        shipped.insert(entry.path().filename().string());
    std::set<std::string> expected;
    for (const auto& [name, fields] : Expected())
        expected.insert(name);
    EXPECT_EQ(shipped, expected);
}

class ReportTemplateTest : public ::testing::TestWithParam<std::string>
{
};

TEST_P(ReportTemplateTest, HasExactlyTheReportFieldsAndFillsIntoAValidPage)
{
    const std::filesystem::path file = TemplateFolder() / GetParam();
    std::string check;
    ASSERT_TRUE(pdf::QpdfCheck(file, &check)) << check;
    EXPECT_EQ(pdf::PageCount(file), 1);
    // Exact equality, so an extra field in the template fails just like a missing one.
    EXPECT_EQ(pdf::FieldNames(file), Expected().at(GetParam()));

    // Every field filled with its own name, flattened: each name shows on the page.
    engine::testing_support::TempFolder data;
    exports::PdfExportService service(data.Path(), MORVANE_TEST_RESOURCES);
    exports::PdfFieldValues values;
    for (const std::string& name : Expected().at(GetParam()))
        values.emplace_back(name, "«" + name + "»");
    service.AddAndFillTemplate(GetParam(), values, true);
    const auto report = data.Path() / "filled.pdf";
    ASSERT_TRUE(service.SaveFinalDocument(report));
    ASSERT_TRUE(pdf::QpdfCheck(report, &check)) << check;
    const std::string text = pdf::PageText(report);
    // Reads back the first and last names in sorted order as samples, not the whole set. For the
    // leaderboard these are `Activity` and `RankHeader`.
    for (const std::string& name : {*Expected().at(GetParam()).begin(), *Expected().at(GetParam()).rbegin()})
        EXPECT_NE(text.find(name), std::string::npos) << name;
}

// These names must be keys of `Expected`, since the test looks its parameter up with `at`. A
// template entered only in the map would be checked for presence but not for its fields.
INSTANTIATE_TEST_SUITE_P(Templates, ReportTemplateTest,
                         ::testing::Values("Wedge_Matrix_Export_OVERVIEW_Template.pdf",
                                           "Wedge_Matrix_Export_DETAILS_Template.pdf",
                                           "Bag Mapping_Export_Overall_side_Template.pdf",
                                           "Bag Mapping_Export_Overall_top_Template.pdf",
                                           "Bag Mapping_Export_Individual_Template.pdf",
                                           "Game Improvement_Export_OVERVIEW.pdf",
                                           "Game Improvement_Export_INDIVIDUAL.pdf",
                                           "Game Improvement_Export_INDIVIDUAL_ONLY_ONE.pdf",
                                           "Game Improvement_Export_SHOTS.pdf",
                                           "Game Improvement_Export_SHOTS_ONLY_ONE.pdf",
                                           "EventLeaderboard_Export_Template.pdf"),
                         [](const auto& info)
                         {
                             std::string name;
                             // Drops the four characters of ".pdf" and turns the rest into a test
                             // name, where GoogleTest accepts only letters, digits and
                             // underscores: "Game Improvement_Export_SHOTS.pdf" becomes
                             // `Game_Improvement_Export_SHOTS`. The results must also be unique.
                             // The cast is needed because `std::isalnum` is undefined for negative
                             // `char` values.
                             for (const char c : info.param.substr(0, info.param.size() - 4))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

TEST(ReportTemplatesTest, ShipsTheLogoAndTheSixClubDots)
{
    const std::filesystem::path resources(MORVANE_TEST_RESOURCES);
    EXPECT_TRUE(engine::PngFile::Read(resources / "Images" / "morvane-logo.png").has_value());
    for (const char* dot : {"white-dot", "orange-dot", "green-dot", "blue-dot", "yellow-dot", "magenta-dot"})
    {
        const auto image = engine::PngFile::Read(resources / "_Textures" / (std::string(dot) + ".png"));
        // Stops the test here when a picture cannot be read, since the next lines dereference it.
        ASSERT_TRUE(image.has_value()) << dot;
        // Index 3 is alpha. A clear corner and an opaque centre show that the dot has a real
        // transparent surround; a dot on a filled square would cover the page around it.
        EXPECT_EQ(image->At(0, 0)[3], 0) << "transparent outside the dot";
        EXPECT_EQ(image->At(image->width / 2, image->height / 2)[3], 255) << dot;
    }
}

} // namespace
