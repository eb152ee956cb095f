/*
 * Tests the wedge matrix PDF export with a small made-up game of two clubs. Some tests call the
 * functions that compute page values, bar rectangles and shot groups, and compare them with
 * numbers worked out by hand. Others write a real report, read it back with PDF tools and look for
 * those values in the page text. Two orders matter: the overview and the club pages sort the
 * shorter club first, while the shot groups keep the order of the game. Swing lengths are numbered
 * 0 to 3, with half at 1 and full at 3.
 */
#include "history/export/reports/wedgematrix/WmPdfExportController.h"

#include "app/localization/LocalizationManager.h"
#include "app/settings/UnitsConverter.h"
#include "engine/assets/Texture2D.h"
#include "games/improvement/wedgematrix/WedgeMatrixData.h"
#include "history/export/pdf/PdfTools.h"
#include "history/export/reports/ReportFixture.h"
#include "history/groups/SessionDataSort.h"
#include "simulation/clubs/Club.h"
#include "simulation/flight/TFlightData.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

using exports::PdfFieldValues;
using exports::WmPdfExportController;
using games::SwingTypes;
using games::WedgeMatrixGameData;
using games::WedgeMatrixPointSetup;
namespace pdf = test::pdf;

// The ë takes this name beyond ASCII and the next name needs CJK glyphs, so finding both in the
// page text shows that club names survive in either script.
constexpr const char* kLatinClub = "Zoë's Lob Wedge";
constexpr const char* kCjkClub = "サンドウェッジ";

// Lets tests look a field up by name. If a name occurred twice, the later value would win. Reading
// with at() throws for a missing field and so fails the test; contains() is used where a field
// must be absent.
std::map<std::string, std::string> AsMap(const PdfFieldValues& values)
{
    std::map<std::string, std::string> map;
    for (const auto& [name, value] : values)
        map[name] = value;
    return map;
}

// The text is looked up at the time of the call, so it follows the language set last; the Japanese
// test relies on this.
std::string L(std::string_view key) { return app::LocalizationManager::GetLocalizedString(key); }

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

/// A club played at half and full swing with the given carries (yards); each shot rolls 2 yards
/// and lands left of the line by its index.
WedgeMatrixPointSetup Club(const char* name, const std::vector<float>& half, const std::vector<float>& full)
{
    // Both test clubs start from the same SW entry. The swings are listed in the order played, so
    // the loop below must fill them in that order.
    WedgeMatrixPointSetup point(simulation::Club::GetClubInfoByName("SW"), {SwingTypes::Half, SwingTypes::Full});
    // Must come before the shots are made, because each shot takes its ClubInfo from the point.
    point.ClubInfo.ClubName = name;
    // Runs on across both swings, so the shots of a club differ in id, offset and color. Three
    // half swings get 1 to 3 and lie at -1, -2 and -3, an average of -2; two full swings get 4 and
    // 5.
    int index = 0;
    for (const std::vector<float>* carries : {&half, &full})
    {
        for (const float carry : *carries)
        {
            auto shot = std::make_shared<simulation::TFlightData>();
            shot->esnShotId = ++index;
            shot->ClubInfo = point.ClubInfo;
            shot->carry = carry;
            shot->roll = 2.0f;
            shot->offline = -static_cast<float>(index);
            // Here x is the sideways offset and y the distance. Roll lengthens y alone: a carry of
            // 64 ends at 66 with the same x.
            shot->carryPosX = shot->offline;
            shot->carryPosY = carry;
            shot->totalPosX = shot->offline;
            shot->totalPosY = carry + 2.0f;
            // The blue part holds the index, so a group's swatch color can be traced to one shot.
            // The largest index in these tests is 33 (3 half and 30 full swings), which fits the
            // byte.
            shot->flightColor = simulation::Color32{10, 20, static_cast<std::uint8_t>(index), 255};
            point.AddShot(shot);
        }
        // Moves on once the carries of one swing length are in, so that the next ones count for
        // the following length.
        point.SetNextSwing();
    }
    return point;
}

/// Two clubs, two swing lengths each, the longer club first in the game: sorted, the Latin-named
/// club (full 65) comes first and the CJK-named one (full 130) second. Half swings have three
/// shots, full swings two.
std::shared_ptr<WedgeMatrixGameData> TwoClubs(const std::vector<float>& longFull = {128.0f, 132.0f})
{
    // With the longer club first, sorted and unsorted output differ. The averages are 82 (half)
    // and 130 (full) for the long club, 42.5 and 65 for the short one. Carries passed as longFull
    // must average above 65 to keep that order.
    std::vector<WedgeMatrixPointSetup> points;
    points.push_back(Club(kCjkClub, {80.0f, 82.0f, 84.0f}, longFull));
    points.push_back(Club(kLatinClub, {40.0f, 42.5f, 45.0f}, {64.0f, 66.0f}));
    return std::make_shared<WedgeMatrixGameData>(std::move(points), engine::DateTime(2026, 12, 24, 18, 30, 5));
}

class WmPdfExportControllerTest : public test::reports::ReportTest
{
  protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        // The setting lives in a shared instance, so it is set before each test. The expected
        // distances are yards and would not match with metric units on.
        app::UnitsConverter::Instance().SetIsMetricsEnabled(false);
    }
    void TearDown() override
    {
        // The language is shared by the whole process; left on Japanese, it would change the texts
        // in tests that run later.
        app::LocalizationManager::SetLanguage(app::LocalizationManager::Localization::English, false);
        ReportTest::TearDown();
    }

    /// Runs an export as the results screen does: the game, a picture per club page, the save.
    std::optional<std::filesystem::path> Export(const std::shared_ptr<WedgeMatrixGameData>& game, bool isTotal)
    {
        // The order of calls matters: game data first, then one picture per club, then the save,
        // after which SavedDocument gives the path or nothing. The checks are EXPECT because
        // ASSERT cannot be used in a function that returns a value.
        WmPdfExportController controller;
        controller.ExportGameData(game, isTotal);
        EXPECT_TRUE(controller.IsGameDataExported());
        int finished = 0;
        // Page 1 is the overview, so club pictures start at page 2; two clubs use pages 2 and 3.
        for (int page = 2; page < 2 + static_cast<int>(game->Points.size()); ++page)
            controller.ExportPageImage(engine::Texture2D::Filled(80, 60, engine::Color32{30, 30, 200, 255}), page,
                                       [&finished] { ++finished; });
        // The callbacks are counted right after the loop, so each must have run by the time
        // ExportPageImage returns.
        EXPECT_EQ(finished, static_cast<int>(game->Points.size())) << "every picture is let go";
        controller.SaveFinalDocument();
        return controller.SavedDocument();
    }
};

// The top is the smallest multiple of 65 that holds the largest value, and at least 65; the step
// is a thirteenth of the top. So 65 still fits a top of 65, 65.01 needs 130 with step 10, and 250
// needs 260 with step 20.
TEST_F(WmPdfExportControllerTest, ChartScaleGrowsInStepsOfSixtyFive)
{
    struct Case
    {
        float largest;
        int top;
        int step;
    };
    for (const Case c : {Case{0.0f, 65, 5}, Case{65.0f, 65, 5}, Case{65.01f, 130, 10}, Case{130.0f, 130, 10},
                         Case{131.0f, 195, 15}, Case{250.0f, 260, 20}})
    {
        const WmPdfExportController::ChartScale scale = WmPdfExportController::ScaleFor(c.largest);
        EXPECT_EQ(scale.top, c.top) << c.largest;
        EXPECT_EQ(scale.step, c.step) << c.largest;
    }
}

TEST_F(WmPdfExportControllerTest, OverviewHoldsTheSortedMatrixAxisAndBars)
{
    const auto game = TwoClubs();
    WmPdfExportController controller;
    // Besides returning the text fields, this call fills the bars that GraphBars gives out below,
    // so it has to come first.
    const auto overview = AsMap(controller.GetOverviewExportData(*game, false));

    EXPECT_EQ(overview.at("ClubName0"), kLatinClub);
    EXPECT_EQ(overview.at("ClubName1"), kCjkClub);
    EXPECT_FALSE(overview.contains("ClubName2")) << "columns without a club keep the template's text";
    EXPECT_FALSE(overview.contains("Cell02"));
    // The first digit is the swing length, the second the sorted club. Cell31 is the second club's
    // full swing: (128 + 132) / 2 = 130.
    EXPECT_EQ(overview.at("Cell31"), "130") << "full swing of the second club";
    EXPECT_EQ(overview.at("Cell30"), "65");
    EXPECT_EQ(overview.at("Cell10"), "42") << "42.5 rounds half to even";
    EXPECT_EQ(overview.at("Cell00"), "--") << "a swing length not played, as on the screen";
    // A largest average of 130 gives a step of 10. Axis0 is the first step above zero and Axis11
    // the twelfth, 12 * 10 = 120.
    EXPECT_EQ(overview.at("Axis0"), "10");
    EXPECT_EQ(overview.at("Axis11"), "120");
    EXPECT_EQ(overview.at("SwingLength3"), hud::SwingTypesExtensions::GetSwingTypeString(SwingTypes::Full));
    const std::string unit = app::UnitsConverter::CurrentDistanceUnitsShort();
    EXPECT_TRUE(Contains(overview.at("DistanceGraphHeader"), "(" + unit + ")"));
    EXPECT_TRUE(Contains(overview.at("Header"), "DECEMBER 24, 2026")) << overview.at("Header");

    const std::vector<exports::GraphBarInfo>& bars = controller.GraphBars();
    // A bar's index is 4 times the sorted club plus the swing length, so bars[3] and bars[7] are
    // the two full swings.
    ASSERT_EQ(bars.size(), 8u) << "four per club, also for swing lengths not played";
    EXPECT_FLOAT_EQ(bars[0].llx, 513.0f);
    EXPECT_FLOAT_EQ(bars[0].ury, 92.0f) << "no shots: a bar of height 0";
    // Bars are 7 wide and start 7 apart, 513 + 3 * 7 = 534; the next club's group starts 60
    // further on, at 573.
    EXPECT_FLOAT_EQ(bars[3].llx, 534.0f);
    EXPECT_FLOAT_EQ(bars[3].urx, 541.0f);
    // Bars stand on y = 92 and the whole scale is 356 high: 65 of 130 ends at 92 + 178 = 270, and
    // 130 of 130 at 92 + 356 = 448.
    EXPECT_FLOAT_EQ(bars[3].ury, 270.0f) << "65 of a top of 130";
    EXPECT_EQ(bars[3].color, (exports::PdfColor{253, 242, 53}));
    EXPECT_FLOAT_EQ(bars[4].llx, 573.0f) << "the second club's group";
    EXPECT_FLOAT_EQ(bars[7].ury, 448.0f);
    EXPECT_EQ(bars[5].color, (exports::PdfColor{165, 250, 62}));

    // Totals add the roll everywhere.
    const auto total = AsMap(controller.GetOverviewExportData(*game, true));
    // The roll of 2 lifts the average from 130 to 132. That no longer fits a top of 130, so the
    // step becomes 15 and the twelfth label 12 * 15 = 180.
    EXPECT_EQ(total.at("Cell31"), "132");
    EXPECT_EQ(total.at("Axis11"), "180") << "132 needs a top of 195";
}

TEST_F(WmPdfExportControllerTest, DetailsPagePerClubWithDispersionFromThreeShots)
{
    const auto game = TwoClubs();
    // One entry per club in sorted order. The page already fixes the club, so the digit at the end
    // of a field name is the swing length alone.
    const std::vector<PdfFieldValues> pages = WmPdfExportController::GetDetailsExportData(*game, false);
    ASSERT_EQ(pages.size(), 2u);
    const auto first = AsMap(pages[0]);
    EXPECT_EQ(first.at("PageHeader"), std::string("Club 1 of 2: ") + kLatinClub);
    EXPECT_EQ(first.at("ClubName"), kLatinClub);
    EXPECT_EQ(first.at("AvgDistance1"), "42");
    EXPECT_EQ(first.at("AvgDistance3"), "65");
    EXPECT_EQ(first.at("OfflineTendency1"), "-2");
    EXPECT_NE(first.at("ShotDispersion1"), "--") << "three shots";
    EXPECT_EQ(first.at("ShotDispersion3"), "--") << "two shots";
    EXPECT_EQ(first.at("AvgDistance0"), "--") << "not played, as on the screen";
    EXPECT_EQ(first.at("OfflineTendency0"), "--");
    EXPECT_EQ(first.at("ShotDispersion0"), "--");
    EXPECT_TRUE(Contains(first.at("AverageDistanceTitle2"), L("WedgeMatrix_Carry")));
    EXPECT_EQ(AsMap(pages[1]).at("PageHeader"), std::string("Club 2 of 2: ") + kCjkClub);
    EXPECT_EQ(AsMap(WmPdfExportController::GetDetailsExportData(*game, true)[0]).at("AvgDistance3"), "67");
}

TEST_F(WmPdfExportControllerTest, ShotGroupsFollowTheGamesOrderPerSwingLength)
{
    const auto game = TwoClubs();
    const history::SessionGroups groups = WmPdfExportController::BuildShotGroups(*game);
    // Two clubs with two played lengths each give CJK half, CJK full, Latin half and Latin full,
    // in that order.
    ASSERT_EQ(groups.size(), 4u) << "swing lengths without shots make no group";
    EXPECT_EQ(groups[0]->clubInfo.ClubName, kCjkClub) << "unsorted";
    EXPECT_EQ(groups[0]->swingType, static_cast<int>(SwingTypes::Half));
    EXPECT_EQ(groups[1]->swingType, static_cast<int>(SwingTypes::Full));
    EXPECT_EQ(groups[1]->dataListTFlightData.size(), 2u);
    // The group takes the color of its first shot, here the one with index 4, as three half swings
    // came before it.
    EXPECT_EQ(groups[1]->swatchColor, groups[1]->dataListTFlightData.front()->flightColor);
    EXPECT_EQ(groups[2]->HistoryDispersionData.FullDispersionData.ShotsCount(), 3);
    EXPECT_TRUE(groups[3]->eventPlayer.empty());
}

TEST_F(WmPdfExportControllerTest, ReportHasOverviewClubPagesAndShotsPagesNumberedThrough)
{
    // Thirty shots per swing length fill more than one shots page.
    std::vector<float> many;
    for (int i = 0; i < 30; ++i)
        many.push_back(125.0f + static_cast<float>(i % 10));
    // The thirty carries run from 125 to 134 and average 129.5, so this club still sorts second.
    const auto game = TwoClubs(many);
    const auto report = Export(game, false);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->parent_path(), _data.Path() / "Export");
    // With position 0, rfind can match at the start alone, so a result of 0 means that the name
    // begins with this prefix.
    EXPECT_EQ(report->filename().string().rfind("Export_WM_", 0), 0u) << *report;
    EXPECT_EQ(_shared.size(), 1u);
    EXPECT_EQ(ExportFiles().size(), 1u) << "the shots document goes with the page files";
    std::string check;
    ASSERT_TRUE(pdf::QpdfCheck(*report, &check)) << check;
    const int pages = pdf::PageCount(*report);
    ASSERT_GE(pages, 5) << "overview, two club pages, two or more shots pages";

    const std::string overview = pdf::PageText(*report, 1);
    EXPECT_TRUE(Contains(overview, kLatinClub)) << overview;
    EXPECT_TRUE(Contains(overview, kCjkClub)) << overview;
    EXPECT_TRUE(Contains(pdf::PageText(*report, 2), std::string("Club 1 of 2: ") + kLatinClub));
    EXPECT_TRUE(Contains(pdf::PageText(*report, 3), std::string("Club 2 of 2: ") + kCjkClub));

    // Every page is numbered through the whole report: the overview, the club pages and the
    // shots pages that continue them.
    const std::string total = std::to_string(pages);
    for (int page = 1; page <= pages; ++page)
    {
        const std::string text = pdf::PageText(*report, page);
        // The total is at least 5 here, so a shots page that counted only its own document, such
        // as "1 of 2", would not pass.
        EXPECT_TRUE(Contains(text, std::to_string(page) + " of " + total)) << page << ":\n" << text;
    }
    // Page 4 follows the overview and two club pages, so it is the first shots page. It shows the
    // CJK club because the shot groups are unsorted.
    const std::string shots = pdf::PageText(*report, 4);
    EXPECT_TRUE(Contains(shots, L("WedgeMatrix_WedgeMatrix"))) << shots;
    EXPECT_TRUE(Contains(shots, L("Profile_Unregistered"))) << "nobody logged in";
    EXPECT_TRUE(Contains(shots, kCjkClub)) << shots;
}

TEST_F(WmPdfExportControllerTest, UnplayedSwingLengthsShowDashesAsOnTheScreen)
{
    const auto game = TwoClubs();
    WmPdfExportController controller;
    const auto overview = AsMap(controller.GetOverviewExportData(*game, false));
    // The clubs play half and full swings only: pitch and three-quarter cells are not played.
    for (const int club : {0, 1})
    {
        EXPECT_EQ(overview.at("Cell0" + std::to_string(club)), "--");
        EXPECT_EQ(overview.at("Cell2" + std::to_string(club)), "--");
        EXPECT_NE(overview.at("Cell3" + std::to_string(club)), "--");
    }
    const auto report = Export(game, false);
    ASSERT_TRUE(report);
    EXPECT_TRUE(WriteReviewPictures(*report, "wedge-matrix"));
    // In the written matrix and on a club page: the played values and the dashes of the others.
    const std::string matrix = pdf::PageText(*report, 1);
    EXPECT_TRUE(Contains(matrix, "--")) << matrix;
    EXPECT_TRUE(Contains(matrix, "130")) << matrix;
    const std::string club = pdf::PageText(*report, 2);
    EXPECT_TRUE(Contains(club, "--")) << club;
    EXPECT_TRUE(Contains(club, "65")) << club;
}

TEST_F(WmPdfExportControllerTest, BarsEndOnTheAxisLabelOfTheirDistance)
{
    // Largest average 130: labels 10 to 120, scale 130. A bar of 120 must end on the "120" label.
    const auto game = TwoClubs({118.0f, 122.0f});
    // Carries of 118 and 122 average 120, so the bar should end at 92 + 356 * 120 / 130, about
    // 420.6.
    const auto report = Export(game, false);
    ASSERT_TRUE(report);
    // Word boxes of page 1 as poppler lays them out (y from the page top).
    const std::string layout = pdf::Capture("pdftotext -bbox -f 1 -l 1 " + pdf::Quoted(*report) + " - 2>/dev/null");
    // The word "120" right of the matrix (the matrix has a cell of 120 too).
    double labelCentreFromTop = -1.0;
    for (std::size_t at = layout.find(">120</word>"); at != std::string::npos; at = layout.find(">120</word>", at + 1))
    {
        // The coordinates stand in the opening tag, ahead of the word's text, so the search for it
        // runs backwards from the hit.
        const std::size_t start = layout.rfind("<word", at);
        // Skips the name, the equals sign and the opening quote; stod then stops at the closing
        // quote.
        const auto attribute = [&](const std::string& name)
        { return std::stod(layout.substr(layout.find(name + "=\"", start) + name.size() + 2)); };
        if (attribute("xMin") > 460.0)
            labelCentreFromTop = (attribute("yMin") + attribute("yMax")) / 2.0;
    }
    ASSERT_GT(labelCentreFromTop, 0.0) << layout;
    // The layout measures y down from the page top, the bars measure it up from the bottom, so the
    // value is flipped on a page height of 595.
    const double labelCentre = 595.0 - labelCentreFromTop;

    // The controller inside Export is gone by now, so a second one computes the bars again from
    // the same game and flag.
    WmPdfExportController controller;
    (void)controller.GetOverviewExportData(*game, false);
    // The full-swing bar of the longer club (sorted second): carry 120 + nothing, as carry.
    const exports::GraphBarInfo& bar = controller.GraphBars()[4 + 3];
    // One label step is 356 / 13, about 27.4 high, so a tolerance of 1.5 still catches a bar that
    // is off by one label.
    EXPECT_NEAR(bar.ury, labelCentre, 1.5) << "bar top " << bar.ury << ", label at " << labelCentre;
}

TEST_F(WmPdfExportControllerTest, JapaneseTextsAreWrittenInTheCjkFont)
{
    // Stays in force after the export, so the expected texts below are looked up in Japanese too.
    app::LocalizationManager::SetLanguage(app::LocalizationManager::Localization::Japanese, false);
    const auto report = Export(TwoClubs(), true);
    ASSERT_TRUE(report);
    std::string check;
    ASSERT_TRUE(pdf::QpdfCheck(*report, &check)) << check;
    // One overview, two club pages and a single page for the ten shots.
    ASSERT_EQ(pdf::PageCount(*report), 4);
    EXPECT_TRUE(Contains(pdf::PageText(*report, 1), L("WedgeMatrix_Swing")));
    const std::string club = pdf::PageText(*report, 3);
    EXPECT_TRUE(Contains(club, L("WedgeMatrix_OfflineTendency"))) << club;
    EXPECT_TRUE(Contains(club, kCjkClub)) << club;
    EXPECT_TRUE(Contains(pdf::PageText(*report, 4), L("Profile_Unregistered")));
}

TEST_F(WmPdfExportControllerTest, GameWithoutClubsWritesNothing)
{
    WmPdfExportController controller;
    controller.ExportGameData(std::make_shared<WedgeMatrixGameData>(), false);
    // Success and failure both set this flag, so a caller that waits for it goes on and then has
    // to ask HasFailed.
    EXPECT_TRUE(controller.IsGameDataExported()) << "the screen does not wait forever";
    EXPECT_TRUE(controller.HasFailed());
    bool finished = false;
    controller.ExportPageImage(engine::Texture2D::Filled(8, 8, engine::Color32{0, 0, 0, 255}), 2,
                               [&finished] { finished = true; });
    // The callback runs after a failure too, so a caller that waits for it before going on is not
    // held up.
    EXPECT_TRUE(finished);
    controller.SaveFinalDocument();
    EXPECT_FALSE(controller.SavedDocument());
    EXPECT_TRUE(_shared.empty());
    EXPECT_TRUE(ExportFiles().empty());
}

} // namespace
