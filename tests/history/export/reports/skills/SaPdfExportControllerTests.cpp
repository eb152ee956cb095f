/*
 * Runs the skills assessment PDF export on small hand-made games and checks the field maps from
 * the static getters as well as the finished file, read back as text and pixels. The report is an
 * overview page, then target pages and then shot table pages, the last two kinds with up to two
 * targets on a page and one numbering throughout. The getters are given the page total and a game
 * on which CalculatePerformance has run. Export is given the game with one picture for the
 * overview and one for each target. Units and language are global to the process, so the fixture
 * resets them.
 */
#include "history/export/reports/skills/SaPdfExportController.h"

#include "app/localization/LocalizationManager.h"
#include "app/settings/UnitsConverter.h"
#include "engine/assets/Texture2D.h"
#include "engine/format/Format.h"
#include "games/improvement/skills/SkillsAssessmentData.h"
#include "history/export/pdf/PdfTools.h"
#include "history/export/reports/ReportFixture.h"
#include "simulation/clubs/Club.h"
#include "simulation/flight/TFlightData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <regex>
#include <memory>
#include <string>
#include <vector>

namespace
{

using exports::PdfFieldValues;
using exports::SaPdfExportController;
using games::SAGameData;
using games::SkillAssessmentShotData;
using games::SkillAssessmentTargetSetup;
namespace pdf = test::pdf;

// One shot's offsets from the pin in yards; negative means left and short. With hasRecord false
// the shot keeps its offsets but has no flight.
struct ShotValues
{
    float leftRight;
    float shortLong;
    bool hasRecord = true;
};

// Apart from carry and roll the values are the same for each flight, so a mean differs from its
// rows only by how it is rounded. The spare digits show the rounding of a column: 5.126 must print
// as 5.13.
std::shared_ptr<simulation::TFlightData> Flight(float carry, float roll)
{
    auto flight = std::make_shared<simulation::TFlightData>();
    flight->carry = carry;
    flight->roll = roll;
    flight->totalSpeedMPH = 100.0f;
    flight->clubSpeed = 80.0f;
    flight->smashFactor = 1.25f;
    flight->launchAngle = 20.04f;
    flight->side = 1.26f;
    flight->backSpin = 7000.4f;
    flight->travelTime = 5.126f;
    flight->maxHeight = 30.6f;
    return flight;
}

// Builds a target whose flights fit the offsets: carry is worked back so that carry plus 5 yd of
// roll ends at distance plus shortLong. At 50 yd with an offset of 2, the ball carries 47 and
// totals 52.
SkillAssessmentTargetSetup Target(float distance, const char* club, const std::vector<ShotValues>& shots)
{
    SkillAssessmentTargetSetup target(distance, simulation::Club::GetClubInfoByName(club));
    target.ClubInfo.ClubName = club;
    for (const ShotValues& values : shots)
    {
        // The straight line to the pin from both offsets: -1.23 and 2.0 give about 2.35 yd.
        const float distanceToPin = std::hypot(values.leftRight, values.shortLong);
        target.AddShot(std::make_shared<SkillAssessmentShotData>(
            distanceToPin, values.leftRight, values.shortLong,
            values.hasRecord ? Flight(distance + values.shortLong - 5.0f, 5.0f) : nullptr));
    }
    return target;
}

/// Three targets: the first with a left and a right shot, the second with a shot lost from the
/// flight store, the third without shots.
std::shared_ptr<SAGameData> ThreeTargets()
{
    std::vector<SkillAssessmentTargetSetup> targets;
    // The second shot ends 20 yd short and misses the green while the first one counts, so this
    // target's accuracy is 50 %.
    targets.push_back(Target(50.0f, "SW", {{-1.23f, 2.0f}, {0.46f, -20.0f}}));
    // The first shot has no flight but still counts as a hit through its offsets, which gives this
    // target 100 %. Its -0.04 is there for the sign of a value that rounds to zero.
    targets.push_back(Target(80.0f, "PW", {{0.0f, -0.04f, false}, {3.0f, 1.0f}}));
    targets.push_back(Target(120.0f, "9 IRON", {}));
    return std::make_shared<SAGameData>(std::move(targets), engine::DateTime(2026, 5, 4, 10, 30, 0));
}

// Allows lookup by field name. A missing name makes at() throw and so fails the test, while
// contains is used where a field must be left out.
std::map<std::string, std::string> AsMap(const PdfFieldValues& values)
{
    std::map<std::string, std::string> map;
    for (const auto& [name, value] : values)
        map[name] = value;
    return map;
}

std::string L(std::string_view key) { return app::LocalizationManager::GetLocalizedString(key); }

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class SaPdfExportControllerTest : public test::reports::ReportTest
{
  protected:
    // Yards are set after the base has switched the folders, so the test does not depend on what
    // an earlier one left in the converter.
    void SetUp() override
    {
        ReportTest::SetUp();
        app::UnitsConverter::Instance().SetIsMetricsEnabled(false);
    }
    // Runs after a failed ASSERT as well, so tests can change units or language freely. The base
    // puts the folders back last.
    void TearDown() override
    {
        app::UnitsConverter::Instance().SetIsMetricsEnabled(false);
        app::LocalizationManager::SetLanguage(app::LocalizationManager::Localization::English, false);
        ReportTest::TearDown();
    }

    // Plain green pictures. Callers ask for one for the overview plus one for each target: 4 for
    // three targets, 11 for ten.
    static std::vector<std::shared_ptr<engine::Texture2D>> Pictures(std::size_t count)
    {
        std::vector<std::shared_ptr<engine::Texture2D>> pictures;
        for (std::size_t i = 0; i < count; ++i)
            pictures.push_back(engine::Texture2D::Filled(80, 60, engine::Color32{30, 160, 40, 255}));
        return pictures;
    }
};

// One overview, two target pages and two shot pages make 5. The third target is alone on the
// second page of each kind.
TEST_F(SaPdfExportControllerTest, ThreeTargetsGiveFivePagesNumberedThroughTheDocument)
{
    const std::shared_ptr<SAGameData> game = ThreeTargets();
    SaPdfExportController controller;
    // The game is handed over without a call to CalculatePerformance, unlike in the tests that
    // read the static getters directly.
    const auto report = controller.Export(*game, Pictures(4));
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(report->filename().string().rfind("Export_SA_", 0), 0u) << *report;
    ASSERT_EQ(_shared.size(), 1u) << "handed to the share sheet once";
    std::string check;
    ASSERT_TRUE(pdf::QpdfCheck(*report, &check)) << check;
    ASSERT_EQ(pdf::PageCount(*report), 5);
    // One numbering has to run through the three kinds of page, so the text is checked on each of
    // them.
    for (int page = 1; page <= 5; ++page)
        EXPECT_TRUE(Contains(pdf::PageText(*report, page), "Page " + std::to_string(page) + " of 5")) << page;
    EXPECT_TRUE(Contains(pdf::PageText(*report, 1), "MAY")) << "the date in upper case";
    EXPECT_TRUE(Contains(pdf::PageText(*report, 2), "Target 1: 50 " + app::UnitsConverter::CurrentDistanceUnitsShort()))
        << pdf::PageText(*report, 2);
    EXPECT_TRUE(Contains(pdf::PageText(*report, 4), L("SkillsAssessment_Ball")));
}

// In the cell names, Table1 and Table2 are the first and second target of a page, followed by row
// and column from 0. On the overview a row is a target, on the other pages a shot. Row 10 holds
// the averages or sums.
TEST_F(SaPdfExportControllerTest, OverviewRowsShowSignedOffsetsAndNoMeansForAnEmptyTarget)
{
    const std::shared_ptr<SAGameData> game = ThreeTargets();
    game->CalculatePerformance();
    const auto overview = AsMap(SaPdfExportController::GetFinalScreenExportData(*game, 5));
    EXPECT_EQ(overview.at("Table1Cell00"), "1");
    EXPECT_EQ(overview.at("Table1Cell01"), "50");
    EXPECT_EQ(overview.at("Table1Cell100"), L("ProfileHistory_Avg"));
    // The third target has no shots: its means are not available, its distance is.
    EXPECT_EQ(overview.at("Table1Cell21"), "120");
    for (const char* cell : {"Table1Cell22", "Table1Cell23", "Table1Cell25", "Table1Cell27"})
        EXPECT_EQ(overview.at(cell), L("Practice_NA")) << cell;
    EXPECT_EQ(overview.at("DistanceToPinUnits1"), "(" + L("Units_Feet") + ")");
    // Three targets fill rows 0 to 2. Row 3 is left out, not written as not available.
    EXPECT_FALSE(overview.contains("Table1Cell30"));

    const std::vector<PdfFieldValues> pages = SaPdfExportController::GetTargetsExportData(*game, 5);
    ASSERT_EQ(pages.size(), 2u);
    // Table2Cell02 and Table2Cell03 belong to the shot without a flight. It is listed here because
    // a target page shows offsets from the pin, whereas the shot pages leave it out.
    const auto first = AsMap(pages[0]);
    struct Cell
    {
        const char* field;
        const char* text;
    };
    // -1.23 yd prints -1.2, 0.46 yd +0.5, a zero or a value that rounds to zero carries no sign.
    for (const Cell& cell : {Cell{"Table1Cell02", "-1.2"}, Cell{"Table1Cell12", "+0.5"}, Cell{"Table1Cell13", "-20.0"},
                             Cell{"Table2Cell02", "0.0"}, Cell{"Table2Cell03", "0.0"}, Cell{"Table1Cell14", "0"},
                             Cell{"Table1Cell15", "1"}, Cell{"Table1Cell104", "1"}, Cell{"Table1Cell105", "1"}})
        EXPECT_EQ(first.at(cell.field), cell.text) << cell.field;
    EXPECT_EQ(first.at("PageNumber"), "Page 2 of 5");
    // The first page has two targets. The second has the third target alone, so it has no second
    // table.
    EXPECT_TRUE(SaPdfExportController::HasSecondTable(pages[0]));
    const auto second = AsMap(pages[1]);
    EXPECT_FALSE(SaPdfExportController::HasSecondTable(pages[1]));
    EXPECT_EQ(second.at("GreenAccuracy1"), L("Practice_NA"));
    // For a target without shots a count is 0, while a percentage is not available, since there is
    // nothing to divide by.
    EXPECT_EQ(second.at("Table1Cell104"), "0");
}

TEST_F(SaPdfExportControllerTest, ShotsPagesSkipShotsWithoutARecordAndAverageTheRowsShown)
{
    const std::shared_ptr<SAGameData> game = ThreeTargets();
    game->CalculatePerformance();
    const std::vector<PdfFieldValues> pages = SaPdfExportController::GetShotsExportData(*game, 5);
    ASSERT_EQ(pages.size(), 2u);
    const auto first = AsMap(pages[0]);
    EXPECT_EQ(first.at("PageNumber"), "Page 4 of 5");
    // Target 2's first shot has no record: no row 0, so the page takes the one-target template.
    EXPECT_FALSE(first.contains("Table2Cell00"));
    EXPECT_FALSE(SaPdfExportController::HasSecondTable(pages[0]));
    // The row is not moved up to fill the gap: the second shot stays in row 1 and keeps its number
    // 2.
    EXPECT_EQ(first.at("Table2Cell10"), "2");
    // Column 12 is the carry, 80 + 1 - 5 = 76 here. Had the shot without a record counted as 0,
    // the mean would be 38.
    EXPECT_EQ(first.at("Table2Cell1012"), first.at("Table2Cell112")) << "one recorded shot is its own mean";
    struct Cell
    {
        const char* field;
        const char* text;
    };
    // Columns from 10 on have two digits: Table1Cell012 is row 0, column 12, and Table1Cell1012 is
    // the average row's column 12. The carries 47 and 25 average 36. Some values are rounded to
    // whole numbers and still print a decimal: a height of 30.6 shows as 31.0, and the mean side
    // of 1.26 as 1.0.
    for (const Cell& cell : {Cell{"Table1Cell01", "100"}, Cell{"Table1Cell03", "20.0"}, Cell{"Table1Cell04", "1.3"},
                             Cell{"Table1Cell104", "1.0"}, Cell{"Table1Cell07", "5.13"}, Cell{"Table1Cell09", "31.0"},
                             Cell{"Table1Cell010", "1.25"}, Cell{"Table1Cell012", "47"}, Cell{"Table1Cell014", "52"},
                             Cell{"Table1Cell1012", "36"}})
        EXPECT_EQ(first.at(cell.field), cell.text) << cell.field;
    const auto second = AsMap(pages[1]);
    EXPECT_EQ(second.at("Table1Cell101"), L("Practice_NA")) << "a target without shots has no means";
}

TEST_F(SaPdfExportControllerTest, EveryNumberCarriesItsUnitOnceAndPercentsMatch)
{
    const std::shared_ptr<SAGameData> game = ThreeTargets();
    SaPdfExportController controller;
    // Pictures of the screens' proportions: a tall overview strip and square target greens.
    std::vector<std::shared_ptr<engine::Texture2D>> pictures{
        engine::Texture2D::Filled(240, 560, engine::Color32{20, 90, 40, 255})};
    // The target pictures follow the overview's in target order, so the third picture in the list
    // is the second target's, sampled at the end of this test.
    for (int i = 0; i < 3; ++i)
        pictures.push_back(engine::Texture2D::Filled(400, 400, engine::Color32{30, 160, 40, 255}));
    const auto report = controller.Export(*game, pictures);
    ASSERT_TRUE(report.has_value());
    EXPECT_TRUE(WriteReviewPictures(*report, "skills-assessment"));

    // Both units are asked from the converter, so the expected texts follow its setting instead of
    // repeating the spelling here.
    const std::string shortUnit = app::UnitsConverter::CurrentDistanceUnitsShort();
    const std::string longUnit = app::UnitsConverter::CurrentDistanceUnitsLong();
    const std::string all = pdf::PageText(*report);
    // No number followed by its unit twice ("3.5 YD YD"), however the text is laid out; the
    // column units of the shot tables stand side by side on their own.
    for (const std::string& unit : {shortUnit, longUnit})
        EXPECT_FALSE(std::regex_search(all, std::regex("[0-9]\\s+" + unit + "\\s+" + unit)))
            << unit << " twice:\n" << all;

    // The shots page's dispersion is a rounded distance with its unit, not a raw float.
    game->CalculatePerformance();
    // Formatted to one decimal here and compared twice: with the text on page 4, the first shot
    // page, and with the target page's field further down.
    const std::string dispersion = engine::Format("{0:F1}", game->Targets[0].Dispersion());
    const std::string shots = pdf::PageText(*report, 4);
    EXPECT_TRUE(Contains(shots, "Dispersion: " + dispersion + " " + shortUnit)) << shots;
    EXPECT_TRUE(Contains(shots, L("ProfileHistory_Factor"))) << "the smash factor is a ratio";
    EXPECT_FALSE(Contains(shots, L("ProfileHistory_Score"))) << shots;

    // Target rows, their average row and the summary all show whole percents: 50 %, 100 %, then
    // the mean 50 % over the three targets (the third has no shots and counts 0).
    const auto overview = AsMap(SaPdfExportController::GetFinalScreenExportData(*game, 5));
    EXPECT_EQ(overview.at("Table1Cell05"), "50%");
    EXPECT_EQ(overview.at("Table1Cell15"), "100%");
    EXPECT_EQ(overview.at("Table1Cell105"), "50%");
    EXPECT_EQ(overview.at("GreenAccuracy1"), "50%");
    const auto target = AsMap(SaPdfExportController::GetTargetsExportData(*game, 5).front());
    EXPECT_EQ(target.at("TargetDistance1"), "50");
    // The number and its unit are separate fields. A number that brought its own unit along would
    // print it twice, which is what the pattern above looks for.
    EXPECT_EQ(target.at("TargetDistanceUnits1"), longUnit);
    EXPECT_EQ(target.at("ShotDispersion1"), dispersion);
    EXPECT_EQ(target.at("ShotDispersionUnitsBig1"), shortUnit);

    // The second target's picture keeps a margin above the page's lower edge: the bottom rows of
    // page 2 are white, the picture starts above them.
    const auto rendered = pdf::Render(*report, 2, _data.Path());
    ASSERT_TRUE(rendered);
    // A point about 72.6 pt from the left and 3 pt above the lower edge, since y counts upwards.
    // White adds up to 765, so the limit of 700 leaves room for slight shading only.
    const auto edge = pdf::PixelAt(*rendered, 842.0 * 0.015 + 60.0, 3.0);
    EXPECT_GT(edge[0] + edge[1] + edge[2], 700) << "nothing drawn at the lower edge";
    // The height is 595 * 0.22, about 131 pt from the bottom. The picture's green adds up to 230,
    // far below the limit, while bare paper would be 765.
    const auto picture = pdf::PixelAt(*rendered, 842.0 * 0.015 + 97.0, 595.0 * 0.22);
    EXPECT_LT(picture[0] + picture[1] + picture[2], 400) << "the second target's picture";
}

TEST_F(SaPdfExportControllerTest, MetricTotalsAreCarryPlusRollInMetres)
{
    // Switched before the getters run, because they turn the values into text.
    app::UnitsConverter::Instance().SetIsMetricsEnabled(true);
    const std::shared_ptr<SAGameData> game = ThreeTargets();
    game->CalculatePerformance();
    const auto shots = AsMap(SaPdfExportController::GetShotsExportData(*game, 5).front());
    // 47 yd carry and 5 yd roll: 42.98 m + 4.57 m.
    EXPECT_EQ(shots.at("Table1Cell014"), "48");
    // The total of 47.55 m rounds to 48, and adding the rounded parts, 43 + 5, gives the same.
    EXPECT_EQ(shots.at("Total1"), app::UnitsConverter::CurrentDistanceUnitsShort());
    // The first shot lies 2.35 yd from the pin, which is 2.1 m; in feet the cell would read 7.0.
    const auto target = AsMap(SaPdfExportController::GetTargetsExportData(*game, 5).front());
    // Distance to the pin in metres, not feet.
    EXPECT_EQ(target.at("Table1Cell01"), engine::Format("{0:F1}", std::hypot(1.23f, 2.0f) * 0.9144f));
}

// Without targets there are neither target nor shot pages, and the total printed on the overview
// drops to 1. Its means have nothing to average and say not available.
TEST_F(SaPdfExportControllerTest, AGameWithoutTargetsIsOneOverviewPage)
{
    SAGameData game({}, engine::DateTime(2026, 5, 4, 10, 30, 0));
    SaPdfExportController controller;
    const auto report = controller.Export(game, Pictures(1));
    ASSERT_TRUE(report.has_value());
    EXPECT_TRUE(pdf::QpdfCheck(*report));
    EXPECT_EQ(pdf::PageCount(*report), 1);
    EXPECT_TRUE(Contains(pdf::PageText(*report, 1), "Page 1 of 1"));
    EXPECT_TRUE(Contains(pdf::PageText(*report, 1), L("Practice_NA")));
}

// Ten targets fill the overview table completely: row 9 is the tenth, and row 10 already belongs
// to the averages.
TEST_F(SaPdfExportControllerTest, TenTargetsFillRowsZeroToNineAndElevenPages)
{
    std::vector<SkillAssessmentTargetSetup> targets;
    for (int i = 0; i < 10; ++i)
        targets.push_back(Target(40.0f + 10.0f * static_cast<float>(i), "PW", {{1.0f, 1.0f}, {-1.0f, 2.0f}}));
    SAGameData game(std::move(targets), engine::DateTime(2026, 5, 4, 10, 30, 0));
    game.CalculatePerformance();
    const auto overview = AsMap(SaPdfExportController::GetFinalScreenExportData(game, 11));
    EXPECT_EQ(overview.at("Table1Cell90"), "10");
    // One overview, five target pages and five shot pages, with two targets on a page.
    EXPECT_EQ(SaPdfExportController::TotalPages(10), 11);
    SaPdfExportController controller;
    // These 11 pictures are the overview's and ten targets'. That the number equals the page count
    // is chance; three targets take 4 pictures for 5 pages.
    const auto report = controller.Export(game, Pictures(11));
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(pdf::PageCount(*report), 11);
    EXPECT_TRUE(Contains(pdf::PageText(*report, 11), "Page 11 of 11"));
}

TEST_F(SaPdfExportControllerTest, ChineseTextsAreWrittenInTheCjkFont)
{
    // Switched before Export, because the texts are looked up while the report is made. L returns
    // the same Chinese texts below, and finding them in the extracted text shows that the
    // characters can be read back from the file.
    app::LocalizationManager::SetLanguage(app::LocalizationManager::Localization::SimplifiedChinese, false);
    const std::shared_ptr<SAGameData> game = ThreeTargets();
    SaPdfExportController controller;
    const auto report = controller.Export(*game, Pictures(4));
    ASSERT_TRUE(report.has_value());
    EXPECT_TRUE(pdf::QpdfCheck(*report));
    EXPECT_TRUE(Contains(pdf::PageText(*report, 1), L("SkillsAssessment_OverallResults")));
    // Page 4 is the first shot page, so the check covers a table header as well as the overview's
    // heading.
    EXPECT_TRUE(Contains(pdf::PageText(*report, 4), L("SkillsAssessment_Ball")));
}

} // namespace
