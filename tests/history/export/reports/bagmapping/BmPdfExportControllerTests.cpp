/*
 * Runs the bag mapping PDF export on hand-made games and checks it at two levels: the field maps
 * that the static getters return, and the finished PDF read back as text, page count and rendered
 * pixels. Games are built with Club and go either through Export, which takes a controller through
 * its calls in order, or straight to the getters after Calculate. The units flag and the language
 * are global to the process, so the fixture puts both back after a test. Distances are in yards
 * unless a test switches to metric.
 */
#include "history/export/reports/bagmapping/BmPdfExportController.h"

#include "app/localization/LocalizationManager.h"
#include "app/settings/UnitsConverter.h"
#include "engine/assets/Texture2D.h"
#include "games/improvement/bagmapping/BagMappingGameData.h"
#include "history/export/pdf/PdfExportService.h"
#include "history/export/pdf/PdfTools.h"
#include "history/export/reports/ReportFixture.h"
#include "simulation/clubs/Club.h"
#include "simulation/flight/TFlightData.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace
{

using exports::BmPdfExportController;
using exports::PdfFieldValues;
using games::BagMappingGameData;
using games::BagMappingPointSetup;
using games::BagMappingShotData;
namespace pdf = test::pdf;

// The tee's x coordinate, turned from metres into yards with 0.9144 m to the yard: about 129.64.
// Shot points are placed relative to it, so a lateral of 0 lies on the tee's line.
constexpr float kTeeYards = 118.5399f / 0.9144f;
// A4 landscape in PDF points. Pixel positions in the tests use this space with y counted up from
// the lower edge, so a distance from the top is subtracted from the height.
constexpr double kPageWidth = 842.0;
constexpr double kPageHeight = 595.0;

// One shot in yards. Carry plus roll gives the resting point, and a negative lateral lies left of
// the tee's line.
struct ShotValues
{
    float carry;
    float roll;
    float lateral = 0.0f;
};

// Builds one club with its shots in the given order. The flight record and the two points of a
// shot agree with each other, so a result is the same whichever of them it is taken from.
BagMappingPointSetup Club(const char* name, const std::vector<ShotValues>& shots)
{
    BagMappingPointSetup point(simulation::Club::GetClubInfoByName(name));
    // Set after the lookup, so the point carries exactly the name that the tests later pass to
    // GetLocalizedClubName.
    point.ClubInfo.ClubName = name;
    for (const ShotValues& values : shots)
    {
        auto flight = std::make_shared<simulation::TFlightData>();
        flight->carry = values.carry;
        flight->roll = values.roll;
        flight->offline = values.lateral;
        // Side spin takes its sign from the lateral, so both point to the same side: a lateral of
        // -6 gives -300.
        flight->sideSpin = 50.0f * values.lateral;
        // The resting point comes first, then the landing point. Both have the same type, so
        // swapping them would still compile. For {200, 20, -6} they are (123.64, 220) and (123.64,
        // 200).
        point.AddShot(std::make_shared<BagMappingShotData>(
            flight, engine::Vector2{kTeeYards + values.lateral, values.carry + values.roll},
            engine::Vector2{kTeeYards + values.lateral, values.carry}));
    }
    return point;
}

/// Five clubs in setup order DRIVER, 5 IRON, 7 IRON, 9 IRON, PW: sorted PW, 9, 7, 5, DRIVER. The
/// 7 iron keeps three shots, one of them on rounding halves.
std::shared_ptr<BagMappingGameData> FiveClubs()
{
    std::vector<BagMappingPointSetup> points;
    points.push_back(Club("DRIVER", {{200, 20, -6}, {205, 22, 4}, {210, 18, 8}}));
    points.push_back(Club("5 IRON", {{160, 10, -3}, {165, 12, 5}, {170, 8, 0}}));
    points.push_back(Club("7 IRON", {{150.5f, 10.5f, -4}, {145, 6, 6}, {140, 7, 1}}));
    points.push_back(Club("9 IRON", {{120, 5, -2}, {125, 4, 3}, {130, 6, -5}}));
    points.push_back(Club("PW", {{114, 3, 1}, {119, 2, -3}, {124, 4, 4}}));
    // The 20 and the 2 come back on the report's first page as "20 YD" and "+/- 2 YD".
    return std::make_shared<BagMappingGameData>(std::move(points), 20.0f, 2.0f, engine::DateTime::Now());
}

// Allows lookup by field name. If a name came twice, the later value would win. at() throws on a
// missing name, so a test that reads an absent field fails.
std::map<std::string, std::string> AsMap(const PdfFieldValues& values)
{
    std::map<std::string, std::string> map;
    for (const auto& [name, value] : values)
        map[name] = value;
    return map;
}

// The text is looked up at the time of the call, so expected strings follow the language a test
// has switched to.
std::string L(std::string_view key) { return app::LocalizationManager::GetLocalizedString(key); }

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class BmPdfExportControllerTest : public test::reports::ReportTest
{
  protected:
    // The base goes first because it points the data and resources folders at the test's own.
    // Yards are then set whatever an earlier test left behind.
    void SetUp() override
    {
        ReportTest::SetUp();
        app::UnitsConverter::Instance().SetIsMetricsEnabled(false);
    }
    // GoogleTest runs this after a failed ASSERT too, so a test can switch units or language
    // without cleaning up. The base goes last, so the folders are still the test's own during
    // these resets.
    void TearDown() override
    {
        app::UnitsConverter::Instance().SetIsMetricsEnabled(false);
        app::LocalizationManager::SetLanguage(app::LocalizationManager::Localization::English, false);
        ReportTest::TearDown();
    }

    /// Runs an export as the results screen does, with a picture of one colour per page.
    std::optional<std::filesystem::path> Export(const std::shared_ptr<BagMappingGameData>& game)
    {
        BmPdfExportController controller;
        controller.ExportGameData(game);
        // EXPECT, because the ASSERT form needs a function that returns void and this one returns
        // the path.
        EXPECT_TRUE(controller.IsGameDataExported());
        // One page for each club plus the side and top overviews: five clubs make 7.
        const int pages = static_cast<int>(game->Points.size()) + 2;
        // Pictures are handed over by page number, starting at 1, and before SaveFinalDocument
        // closes the sequence.
        for (int page = 1; page <= pages; ++page)
            controller.ExportPageImage(engine::Texture2D::Filled(80, 60, engine::Color32{200, 30, 30, 255}), page);
        controller.SaveFinalDocument();
        return controller.SavedDocument();
    }
};

// Looks at the finished file from outside. Clubs start on page 3, so page n shows club n - 2 in
// sorted order.
TEST_F(BmPdfExportControllerTest, FiveClubsGiveSevenPagesInTheScreensOrderWithDotsAndPictures)
{
    const auto game = FiveClubs();
    const auto report = Export(game);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->parent_path(), _data.Path() / "Export");
    // With a start position of 0, rfind can match only at the beginning, so this is a starts-with
    // check that leaves the rest of the name open.
    EXPECT_EQ(report->filename().string().rfind("Export_BM_", 0), 0u) << *report;
    ASSERT_EQ(_shared.size(), 1u) << "handed to the share sheet once";
    std::string check;
    ASSERT_TRUE(pdf::QpdfCheck(*report, &check)) << check;
    ASSERT_EQ(pdf::PageCount(*report), 7);
    EXPECT_TRUE(pdf::FieldNames(*report).empty()) << "every page is flattened once its dots are on";

    const std::string side = pdf::PageText(*report, 1);
    EXPECT_TRUE(Contains(side, "Page 1 of 7")) << side;
    EXPECT_TRUE(Contains(side, L("BagMapping_OverallResults"))) << side;
    EXPECT_TRUE(Contains(side, "20 YD")) << side;
    EXPECT_TRUE(Contains(side, "+/- 2 YD")) << side;
    const std::string top = pdf::PageText(*report, 2);
    EXPECT_TRUE(Contains(top, "Page 2 of 7")) << top;
    EXPECT_TRUE(Contains(top, L("BagMapping_OverallResultsTop"))) << top;
    EXPECT_TRUE(Contains(top, L("BagMapping_TopViewParameters"))) << top;
    // Club pages from the shortest club to the longest.
    const std::string first = pdf::PageText(*report, 3);
    EXPECT_TRUE(Contains(first, "Page 3 of 7")) << first;
    EXPECT_TRUE(Contains(first, "Club 1 of 5: " + *simulation::Club::GetLocalizedClubName("PW"))) << first;
    const std::string last = pdf::PageText(*report, 7);
    EXPECT_TRUE(Contains(last, "Club 5 of 5: " + *simulation::Club::GetLocalizedClubName("DRIVER"))) << last;

    const auto page1 = pdf::Render(*report, 1, _data.Path());
    ASSERT_TRUE(page1);
    // Club1Image is the second shortest club, the 9 iron: fourth in the setup, so blue.
    // The list's rows are 14 pt from 58 pt below the top; the dot is 12 pt wide with a dark ring.
    const auto dot = pdf::PixelAt(*page1, 626.0, kPageHeight - 58.0 - 14.0 - 6.0);
    // The sampled point is one 14 pt row down the list and 6 pt into it, so y is 595 - 78 = 517.
    // Low red together with high blue also rules out bare paper, where each channel is 255.
    EXPECT_LT(dot[0], 100);
    EXPECT_GT(dot[2], 200) << "blue dot";
    // Every dot has a dark ring, so that the white club's dot shows on the white page too.
    const auto ring = pdf::PixelAt(*page1, 620.6, kPageHeight - 58.0 - 6.0);
    // This point is in the first row, at y 531, and 5.4 pt left of the x sampled above, just
    // inside the edge of a dot 12 pt wide. Bare white would add up to 765.
    EXPECT_LT(ring[0] + ring[1] + ring[2], 500) << "ring of the white dot";
    const auto graph = pdf::PixelAt(*page1, kPageWidth * 0.5, kPageHeight * 0.3);
    // Export's pictures are 200, 30, 30. White paper has high red as well, so it is the low green
    // that proves the picture is there.
    EXPECT_GT(graph[0], 150);
    EXPECT_LT(graph[1], 80) << "page 1's picture fills the lower part";
    const auto page5 = pdf::Render(*report, 5, _data.Path());
    ASSERT_TRUE(page5);
    const auto clubGraph = pdf::PixelAt(*page5, kPageWidth * 0.25, kPageHeight * 0.45);
    EXPECT_GT(clubGraph[0], 150);
    EXPECT_LT(clubGraph[1], 80) << "page 5 uses the club pages' picture box";
}

// Reads the overview fields without making a PDF. Calculate is called here because the game goes
// straight to the static getters, with no controller in between.
TEST_F(BmPdfExportControllerTest, OverviewFieldsOfAFiveClubGame)
{
    const auto game = FiveClubs();
    game->Calculate();
    const auto side = AsMap(BmPdfExportController::GetSideFinalScreenExportData(*game, 1));
    EXPECT_EQ(side.at("PageNumber"), "Page 1 of 7");
    EXPECT_EQ(side.at("Club0Name"), *simulation::Club::GetLocalizedClubName("PW"));
    // The mean of the carries 114, 119 and 124. With roll included it would be 122.
    EXPECT_EQ(side.at("Club0Distance"), "119 YD");
    // Five clubs take slots 0 to 4. The slots after them keep a name that says not available,
    // while their distance and dot fields are left out altogether.
    for (int i = 5; i < 13; ++i)
    {
        const std::string n = std::to_string(i);
        EXPECT_EQ(side.at("Club" + n + "Name"), L("Practice_NA"));
        EXPECT_FALSE(side.contains("Club" + n + "Distance"));
        EXPECT_FALSE(side.contains("Club" + n + "Image"));
    }
    EXPECT_NE(side.at("AvgClubGapValue"), L("Practice_NA"));
    EXPECT_EQ(side.at("ClosestGapClubs").front(), '(');

    const auto top = AsMap(BmPdfExportController::GetTopFinalScreenExportData(*game));
    EXPECT_EQ(top.at("PageNumber"), "Page 2 of 7");
    EXPECT_EQ(top.at("OverallResultsHeader"), L("BagMapping_OverallResultsTop"));
    EXPECT_FALSE(top.at("OfflineTendency").empty());
}

// Cell names join row and column, both counted from 0 without padding: Table1Cell25 is row 2,
// column 5. Row 10 is the average row, so Table1Cell100 is its first cell.
TEST_F(BmPdfExportControllerTest, ClubTableRowsHoldTheKeptShotsAndTheAverageRow)
{
    const auto game = FiveClubs();
    game->Calculate();
    const std::vector<PdfFieldValues> clubs = BmPdfExportController::GetTargetsExportData(*game);
    ASSERT_EQ(clubs.size(), 5u);
    // Sorted: PW, 9 IRON, 7 IRON, ...; the 7 iron's first shot carries 150.5 and rolls 10.5.
    const auto seven = AsMap(clubs[2]);
    EXPECT_EQ(seven.at("ClubHeader"), "Club 3 of 5: " + *simulation::Club::GetLocalizedClubName("7 IRON"));
    EXPECT_EQ(seven.at("PageNumber"), "Page 5 of 7");
    EXPECT_EQ(seven.at("Table1Cell00"), "1");
    // 150.5 and 10.5 print as 150 and 10, where rounding halves up would give 151 and 11. The
    // total is 150 + 10 = 160, the sum of the cells shown, although the exact sum is 161.
    EXPECT_EQ(seven.at("Table1Cell01"), "150");
    EXPECT_EQ(seven.at("Table1Cell02"), "10");
    EXPECT_EQ(seven.at("Table1Cell03"), "160");
    EXPECT_TRUE(seven.contains("Table1Cell25"));
    for (int r = 3; r < 10; ++r)
        EXPECT_FALSE(seven.contains("Table1Cell" + std::to_string(r) + "0")) << "row " << r;
    EXPECT_EQ(seven.at("Table1Cell100"), L("ProfileHistory_Avg"));
    EXPECT_EQ(seven.at("TableDistanceUnits"), "(YD)");
    // The shortest club has no previous club, the longest no next one.
    const auto shortest = AsMap(clubs.front());
    EXPECT_EQ(shortest.at("GapPrevClubValue"), L("Practice_NA"));
    // The unit is emptied along with the value, so that "not available" has no unit behind it.
    EXPECT_EQ(shortest.at("DistanceUnitsPrevGap"), "");
    EXPECT_EQ(shortest.at("DistanceUnitsNextGap"), "YD");
    EXPECT_EQ(AsMap(clubs.back()).at("GapNextClubValue"), L("Practice_NA"));
}

TEST_F(BmPdfExportControllerTest, AveragesAreTheRoundedMeansOfTheRowsAbove)
{
    // Carries 107, 108, 105 (mean 106.67) and rolls 5, 5, 6: the average row shows 107, 5 and the
    // mean of the totals 112, 113, 111, that is 112; a truncating mean would print 106.
    std::vector<BagMappingPointSetup> points;
    points.push_back(Club("PW", {{107, 5, 1}, {108, 5, -2}, {105, 6, 0.5f}}));
    points.push_back(Club("9 IRON", {{125, 6, 0}, {127, 6, 0}, {126, 7, 0}}));
    const auto game = std::make_shared<BagMappingGameData>(std::move(points), 20.0f, 2.0f, engine::DateTime::Now());
    const auto report = Export(game);
    ASSERT_TRUE(report);
    EXPECT_TRUE(WriteReviewPictures(*report, "bag-mapping"));
    // Page 3 belongs to the PW, the shorter of the two clubs. The pattern accepts any spacing
    // between the columns but needs the three means right after the label and in this order.
    const std::string page = pdf::PageText(*report, 3);
    EXPECT_TRUE(std::regex_search(page, std::regex(L("ProfileHistory_Avg") + "\\s+107\\s+5\\s+112"))) << page;
    EXPECT_TRUE(Contains(pdf::PageText(*report, 1), "107 YD")) << "the club list's average";
}

// An offset in yards with the number and the side's localization key expected for it. The number
// has no sign, since the side's word gives the direction.
struct TendencyCase
{
    float offlineYards;
    const char* distance;
    const char* sideKey;
};

// Takes over the fixture's units and language handling; WithParamInterface supplies GetParam for
// TEST_P.
class BmOfflineTendency : public BmPdfExportControllerTest, public ::testing::WithParamInterface<TendencyCase>
{
};

// The side is chosen after rounding to one decimal, so the number and the word cannot disagree:
// -0.3 shows 0.3 and left, 2.46 shows 2.5 and right.
TEST_P(BmOfflineTendency, ShowsTheDistanceAsOnTheScreenAndTheSideOfWhatIsShown)
{
    const TendencyCase& c = GetParam();
    EXPECT_EQ(BmPdfExportController::OfflineTendencyText(c.offlineYards, "YD"),
              std::string(c.distance) + " YD, " + L(c.sideKey));
}

INSTANTIATE_TEST_SUITE_P(Offsets, BmOfflineTendency,
                         ::testing::Values(TendencyCase{-0.3f, "0.3", "BagMapping_Left2"},
                                           TendencyCase{2.46f, "2.5", "BagMapping_Right"},
                                           // Shows as zero: centred, not "0 YD, Left".
                                           TendencyCase{-0.04f, "0.0", "BagMapping_Center"},
                                           TendencyCase{0.0f, "0.0", "BagMapping_Center"}));

TEST_F(BmPdfExportControllerTest, MetricAverageRowIsInMetresLikeTheCellsBesideIt)
{
    // Switched before the fields are built, because the values become text there.
    app::UnitsConverter::Instance().SetIsMetricsEnabled(true);
    std::vector<BagMappingPointSetup> points;
    // Two equal shots make the mean the same as each row, so a difference between row 0 and row 10
    // could come only from their conversion.
    points.push_back(Club("7 IRON", {{150, 20}, {150, 20}}));
    BagMappingGameData game(std::move(points), 10.0f, 2.0f, engine::DateTime::Now());
    game.Calculate();
    const auto club = AsMap(BmPdfExportController::GetTargetsExportData(game).front());
    // 150 yd = 137.16 m, 20 yd = 18.288 m.
    EXPECT_EQ(club.at("Table1Cell01"), "137");
    EXPECT_EQ(club.at("Table1Cell02"), "18");
    EXPECT_EQ(club.at("Table1Cell101"), "137");
    EXPECT_EQ(club.at("Table1Cell102"), "18");
    // 137 + 18 is 155, and the exact 170 yd are 155.45 m, so adding before or after rounding gives
    // the same text.
    EXPECT_EQ(club.at("Table1Cell103"), "155");
}

// A gap needs two clubs. With one, the gap values say not available and the text naming the clubs
// is empty, but the report is still made.
TEST_F(BmPdfExportControllerTest, OneClubHasNoGapButStillAReport)
{
    std::vector<BagMappingPointSetup> points;
    points.push_back(Club("7 IRON", {{150, 10}, {152, 9}}));
    auto game = std::make_shared<BagMappingGameData>(std::move(points), 10.0f, 2.0f, engine::DateTime::Now());
    game->Calculate();
    const auto side = AsMap(BmPdfExportController::GetSideFinalScreenExportData(*game, 1));
    EXPECT_EQ(side.at("AvgClubGapValue"), L("Practice_NA"));
    EXPECT_EQ(side.at("ClosestGapValue"), L("Practice_NA"));
    EXPECT_EQ(side.at("FarthestGapClubs"), "");
    const auto report = Export(game);
    ASSERT_TRUE(report);
    EXPECT_TRUE(pdf::QpdfCheck(*report));
    // The two overviews and a single club page.
    EXPECT_EQ(pdf::PageCount(*report), 3);
    EXPECT_TRUE(Contains(pdf::PageText(*report, 1), L("Practice_NA")));
}

TEST_F(BmPdfExportControllerTest, JapaneseTextsAreWrittenInTheCjkFont)
{
    // Switched before Export, because the report's texts are looked up while it is made. L then
    // returns the Japanese text for the comparison below.
    app::LocalizationManager::SetLanguage(app::LocalizationManager::Localization::Japanese, false);
    const auto report = Export(FiveClubs());
    ASSERT_TRUE(report);
    EXPECT_TRUE(pdf::QpdfCheck(*report));
    const std::string first = pdf::PageText(*report, 3);
    EXPECT_TRUE(Contains(first, "3/7ページ")) << first;
    EXPECT_TRUE(Contains(pdf::PageText(*report, 1), L("Practice_NA"))) << "the not-available clubs";
}

// DotNameOf takes the club's setup index from 0, SettingsOfPage the page number from 1. Index 6
// wraps round to 0, the white dot. Page 5 stands for the club pages, which begin at 3.
TEST_F(BmPdfExportControllerTest, DotsWrapAfterSixAndPicturesPickTheirRow)
{
    EXPECT_STREQ(BmPdfExportController::DotNameOf(1), "orange-dot");
    EXPECT_STREQ(BmPdfExportController::DotNameOf(6), "white-dot") << "a seventh club is white again";
    EXPECT_FLOAT_EQ(BmPdfExportController::SettingsOfPage(1).textureHeightInPercent, 0.578f);
    EXPECT_FLOAT_EQ(BmPdfExportController::SettingsOfPage(2).textureWidthInPercent, 0.466f);
    EXPECT_FLOAT_EQ(BmPdfExportController::SettingsOfPage(5).borderWidth, 3.0f);
}

TEST_F(BmPdfExportControllerTest, AReportThatCannotBeWrittenIsNotHandedOn)
{
    // No templates where the service reads them.
    engine::testing_support::TempFolder empty;
    // The service still writes under the test's data folder, where ExportFiles looks, so a
    // leftover file would be noticed.
    BmPdfExportController controller(std::make_unique<exports::PdfExportService>(_data.Path(), empty.Path()));
    controller.ExportGameData(FiveClubs());
    EXPECT_TRUE(controller.IsGameDataExported()) << "the screen is not left waiting";
    // The two flags answer different questions: IsGameDataExported says that the wait is over,
    // HasFailed how it ended.
    EXPECT_TRUE(controller.HasFailed());
    // After a failure the remaining calls must still be accepted, yet produce no document.
    controller.ExportPageImage(engine::Texture2D::Filled(8, 8, engine::Color32{0, 0, 0, 255}), 1);
    controller.SaveFinalDocument();
    EXPECT_FALSE(controller.SavedDocument());
    EXPECT_TRUE(_shared.empty());
    EXPECT_TRUE(ExportFiles().empty());
}

} // namespace
