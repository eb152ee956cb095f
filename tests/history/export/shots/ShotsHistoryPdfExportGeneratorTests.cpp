/*
 * Checks the PDF report of a shot history at three depths. The row tests call the generator's text
 * functions directly and compare cell strings. The generator tests hand it a recording service
 * instead of a PDF writer and inspect the order, colours and columns it received. The last test
 * writes a real document and reads its text back. Test shots start in HalfwayShot and reach the
 * writer through Group, while column labels are looked up through L so that the expected labels
 * follow the loaded language.
 */
#include "app/localization/LocalizationManager.h"
#include "app/settings/UnitsConverter.h"
#include "engine/format/Culture.h"
#include "engine/render/RgbaImage.h"
#include "engine/support/TempFolder.h"
#include "history/export/pdf/PdfExportService.h"
#include "history/export/pdf/PdfTools.h"
#include "history/export/shots/RecordingShotHistoryExport.h"
#include "history/export/shots/ShotsHistoryPdfExportGenerator.h"
#include "history/groups/SessionDataSort.h"
#include "hud/views/SwingTypes.h"
#include "simulation/clubs/Club.h"
#include "simulation/flight/TFlightData.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace
{

using exports::ShotsHistoryPdfExportGenerator;
using exports::ShotsHistoryPdfLayout;
using Generator = ShotsHistoryPdfExportGenerator;
using FlightPtr = std::shared_ptr<simulation::TFlightData>;
namespace pdf = test::pdf;

std::string L(std::string_view key) { return app::LocalizationManager::GetLocalizedString(key); }

// The two column layouts under test: kNewer gives 19 columns, kFirstEdition 16, without shot
// score, club path and face. The middle flag is isSpinAxis, off in both. Tests that need another
// mix copy kNewer and set the field by name.
constexpr ShotsHistoryPdfLayout kNewer{true, false, true};
constexpr ShotsHistoryPdfLayout kFirstEdition{false, false, false};

/// A shot whose values sit on rounding halves.
FlightPtr HalfwayShot()
{
    // Values such as 120.5 and 6.25 are exact in binary, so a cell shows the rounding rule itself
    // and not a float error. Carry and roll both end in .5, so their total also tells whether the
    // parts were rounded before they were added. Each call builds a new object, which lets a test
    // change single fields without touching another test's shot.
    auto shot = std::make_shared<simulation::TFlightData>();
    shot->ClubInfo.ClubName = "7 Iron";
    shot->ClubInfo.ClubType = "Iron";
    shot->totalSpeedMPH = 120.5f;
    shot->launchAngle = 15.4f;
    shot->backSpin = 6500.5f;
    shot->sideSpin = -250.5f;
    shot->totalSpin = 6505.0f;
    shot->spinAxis = -2.5f;
    shot->side = 2.4f;
    shot->offline = -3.5f;
    shot->carry = 150.5f;
    shot->roll = 10.5f;
    shot->travelTime = 6.25f;
    shot->descentAngle = 45.5f;
    shot->maxHeight = 30.4f;
    shot->clubSpeed = 85.5f;
    shot->smashFactor = 1.41f;
    shot->clubPath = 2.25f;
    shot->faceToPath = 1.0f;
    shot->faceToTarget = -1.25f;
    shot->verticalImpact = 0.5f;
    shot->horizontalImpact = -0.5f;
    shot->shotScore = 87.0f;
    shot->isLefty = true;
    return shot;
}

// Puts each shot by pointer into both the shot list and the full dispersion set, so the rows and
// the dispersion see the same objects and the same count. A non-empty eventPlayer makes the group
// carry a player's name, which changes the header text.
std::unique_ptr<history::SessionDataSort> Group(simulation::ClubInfo club, int shots, hud::SwingTypes swing,
                                                std::string eventPlayer = "")
{
    auto group = std::make_unique<history::SessionDataSort>(club, simulation::Color32{},
                                                            static_cast<std::int32_t>(swing), std::move(eventPlayer));
    for (int i = 0; i < shots; ++i)
    {
        FlightPtr shot = HalfwayShot();
        shot->ClubInfo = club;
        // Three shots get carry and offline of (150, -2), (153, -1) and (156, 2). The square keeps
        // them off a single straight line, so the group has a spread in both directions.
        shot->carry = 150.0f + 3.0f * static_cast<float>(i);
        shot->offline = static_cast<float>(i * i) - 2.0f;
        group->dataListTFlightData.push_back(shot);
        group->HistoryDispersionData.FullDispersionData.AddShot(shot);
    }
    return group;
}

simulation::ClubInfo Club(const char* name, const char* type)
{
    simulation::ClubInfo club;
    club.ClubName = name;
    club.ClubType = type;
    return club;
}

TEST(ShotsHistoryPdfRows, ShotRowInBothLayoutsRoundsHalvesToEven)
{
    const FlightPtr shot = HalfwayShot();
    const auto newer = Generator::GetShotRowData(kNewer, 4, *shot);
    // Halves go to the even neighbour: 120.5 gives 120 and -250.5 gives -250, but 45.5 gives 46
    // and -3.5 gives -4. The same holds at one decimal, where 6.25 gives 6.2 and -1.25 gives -1.2.
    // The total of 160 is the sum of the rounded cells 150 and 10; the raw values would add up to
    // 161.
    const std::vector<std::string> expected{"4",    L("ProfileHistory_L"),
                                            "87",   "120",
                                            "15",   "6500",
                                            "-250", "2",
                                            "-4",   "150",
                                            "10",   "160",
                                            "6.2",  "46",
                                            "30",   "86",
                                            "1.41", "2.2",
                                            "-1.2"};
    EXPECT_EQ(newer, expected);

    const auto first = Generator::GetShotRowData(kFirstEdition, 4, *shot);
    // Stops the test before index 15 is read from a row that is too short. Without the score
    // column the later cells move one place left: ball speed from index 3 to 2, smash from 16 to
    // 15.
    ASSERT_EQ(first.size(), 16u);
    EXPECT_EQ(first[1], L("ProfileHistory_L"));
    EXPECT_EQ(first[2], "120") << "no shot score column";
    EXPECT_EQ(first[15], "1.41") << "ends with smash";

    // With isSpinAxis on, cells 5 and 6 show total spin and spin axis instead of backspin and
    // sidespin. The axis of -2.5 again goes to the even side, -2.
    ShotsHistoryPdfLayout axis = kNewer;
    axis.isSpinAxis = true;
    const auto spinAxis = Generator::GetShotRowData(axis, 1, *shot);
    EXPECT_EQ(spinAxis[5], "6505");
    EXPECT_EQ(spinAxis[6], "-2");

    // The partner's club speed wins and gives the smash.
    shot->clubHeadSpeed3p = 100.0f;
    // The stored smash factor of 1.41 is set aside once a partner speed is present: 120.5 / 100 is
    // 1.205, shown as 1.20.
    const auto partner = Generator::GetShotRowData(kNewer, 1, *shot);
    EXPECT_EQ(partner[15], "100");
    EXPECT_EQ(partner[16], "1.20");
}

TEST(ShotsHistoryPdfRows, DecimalsFollowTheCurrentCulture)
{
    // The current culture is shared state, so it is put back right after the row is built and
    // before the checks, where a failure could not leave German formatting behind for later tests.
    // Rounding stays the same under de-DE; the decimal separator is what changes.
    const engine::Culture& before = engine::Culture::Current();
    ASSERT_TRUE(engine::Culture::SetCurrent("de-DE"));
    const auto row = Generator::GetShotRowData(kNewer, 1, *HalfwayShot());
    engine::Culture::SetCurrent(before);
    EXPECT_EQ(row[12], "6,2");
    EXPECT_EQ(row[16], "1,41");
    EXPECT_EQ(row[17], "2,2");
}

TEST(ShotsHistoryPdfRows, ShotScorePathAndFaceFollowTheAvailabilityAndIncludeRules)
{
    // An empty score and "--" mean different things. Empty says the shot or its activity is left
    // out of scoring; dashes say a score belongs here but there is no value to show.
    struct Case
    {
        const char* name;
        float score;
        bool shotCounts;
        bool activityCounts;
        bool newerValuesMissing;
        const char* clubType;
        const char* expectedScore;
        const char* expectedPath;
    };
    // The rules have an order: a shot that is both missing its values and left out gives an empty
    // score, so leaving out wins over dashes. A score of zero alone does not hide the path,
    // whereas zero in the five newer club values does. An undefined club turns score, path and
    // face into dashes even though the shot has values.
    const Case cases[] = {
        {"counted", 87.0f, true, true, false, "Iron", "87", "2.2"},
        {"score of exactly zero", 0.0f, true, true, false, "Iron", "--", "2.2"},
        {"shot left out", 87.0f, false, true, false, "Iron", "", "2.2"},
        {"activity without scores", 87.0f, true, false, false, "Iron", "", "2.2"},
        {"newer values missing", 0.0f, true, true, true, "Iron", "--", "--"},
        {"missing and left out", 0.0f, false, true, true, "Iron", "", "--"},
        {"undefined club", 87.0f, true, true, false, "Undefined", "--", "--"},
    };
    for (const Case& c : cases)
    {
        const FlightPtr shot = HalfwayShot();
        shot->shotScore = c.score;
        shot->isIncludeShotScore = c.shotCounts;
        shot->ClubInfo.ClubType = c.clubType;
        if (c.newerValuesMissing)
            shot->clubPath = shot->faceToPath = shot->faceToTarget = shot->verticalImpact = shot->horizontalImpact =
                0.0f;
        ShotsHistoryPdfLayout layout = kNewer;
        // The score cell needs two flags, the shot's own and this one of the whole activity.
        // Either one switched off empties it, although the score is 87.
        layout.isIncludeShotScoreActivity = c.activityCounts;
        const auto row = Generator::GetShotRowData(layout, 1, *shot);
        EXPECT_EQ(row[2], c.expectedScore) << c.name;
        EXPECT_EQ(row[17], c.expectedPath) << c.name;
        // The condition groups as (missing or undefined club) ? dashes : value, because ?: binds
        // more loosely than ||.
        EXPECT_EQ(row[18], c.newerValuesMissing || std::string(c.clubType) == "Undefined" ? "--" : "-1.2") << c.name;

        const std::vector<FlightPtr> shots{shot};
        // An average over one shot has to obey the same rules as the shot's own row, so the
        // expected strings are used again.
        const auto average = Generator::GetAvgRowData(layout, shots);
        EXPECT_EQ(average[2], c.expectedScore) << c.name << " (average)";
        EXPECT_EQ(average[17], c.expectedPath) << c.name << " (average)";
    }
}

TEST(ShotsHistoryPdfRows, AverageRowOfOneShotRepeatsItsValues)
{
    const FlightPtr shot = HalfwayShot();
    // Whole numbers make the total 160 whether the average rounds before or after adding, so this
    // test does not depend on that order.
    shot->carry = 150.0f;
    shot->roll = 10.0f;
    const std::vector<FlightPtr> shots{shot};
    const auto average = Generator::GetAvgRowData(kNewer, shots);
    ASSERT_EQ(average.size(), 19u);
    EXPECT_EQ(average[0], L("ProfileHistory_Avg"));
    EXPECT_EQ(average[1], "") << "no hand on the average";
    EXPECT_EQ(average[9], "150");
    EXPECT_EQ(average[11], "160");
    EXPECT_EQ(average[16], "1.41");
    EXPECT_EQ(Generator::GetAvgRowData(kFirstEdition, shots).size(), 16u);
}

TEST(ShotsHistoryPdfRows, GroupHeaderTexts)
{
    simulation::ClubInfo own = Club("7 Iron", "Iron");
    own.ClubBrand = "acme";
    own.ClubModel = "Pro 7";
    const std::string ironName = simulation::Club::GetLocalizedClubName(own.ClubName).value_or("");
    // Brand and model appear in capitals after the club name, then the swing text. A group with an
    // event player takes another form: the player first and the club in parentheses.
    EXPECT_EQ(Generator::ClubText(*Group(own, 1, hud::SwingTypes::Half)),
              ironName + " | ACME PRO 7 " + hud::SwingTypesExtensions::GetSwingTypeFullString(hud::SwingTypes::Half));
    EXPECT_EQ(Generator::ClubText(*Group(Club("7 Iron", "Iron"), 1, hud::SwingTypes::Full)), ironName + " ")
        << "no brand and model: the club name and the empty swing text of a full swing";
    EXPECT_EQ(Generator::ClubText(*Group(Club("7 Iron", "Iron"), 1, hud::SwingTypes::Full, "山田 太郎")),
              "山田 太郎 (" + ironName + ")");

    // Two shots are too few for a dispersion figure and give "--"; three are enough. The two
    // patterns below pin the format: a digit, a point, one digit and a space must occur, and no
    // point may be followed by two digits.
    EXPECT_EQ(Generator::DispersionText(*Group(Club("7 Iron", "Iron"), 2, hud::SwingTypes::Full)), "--");
    const std::string three = Generator::DispersionText(*Group(Club("7 Iron", "Iron"), 3, hud::SwingTypes::Full));
    EXPECT_NE(three, "--");
    EXPECT_NE(three.find(app::UnitsConverter::CurrentDistanceUnitsShort()), std::string::npos) << three;
    EXPECT_TRUE(std::regex_search(three, std::regex("[0-9]\\.[0-9] "))) << "one decimal: " << three;
    EXPECT_FALSE(std::regex_search(three, std::regex("\\.[0-9]{2}"))) << three;
}

TEST(ShotsHistoryPdfGenerator, DrivesTheDocumentInOrderWithShadesAndAverages)
{
    history::SessionGroups groups;
    groups.push_back(Group(Club("7 Iron", "Iron"), 3, hud::SwingTypes::Full));
    groups.push_back(Group(Club("Driver", "Driver"), 1, hud::SwingTypes::Full, "Pat"));
    test::RecordingShotHistoryExport service;
    const engine::RgbaImage logo = engine::RgbaImage::Filled(4, 2, {255, 0, 0, 255});
    Generator::WriteShotsHistoryPdf(kNewer, logo, service, "/tmp/out.pdf", "Practice", "3/14/2024 2:05 PM", "PAT", "",
                                    groups);

    // Both groups go into one table. The first adds a header, three shots and an average, the
    // second a header, one shot and an average, which makes the six rows checked below.
    const std::vector<std::string> expectedCalls{"CreateDocument",
                                                 "CreateTable",
                                                 "AddClubHeader",
                                                 "AddRow",
                                                 "AddRow",
                                                 "AddRow",
                                                 "AddRow",
                                                 "AddClubHeader",
                                                 "AddRow",
                                                 "AddRow",
                                                 "CloseCurrentTable",
                                                 "CloseDocument"};
    EXPECT_EQ(service.calls, expectedCalls) << "no notes block for empty notes";
    EXPECT_EQ(service.activityType, "Practice");
    EXPECT_EQ(service.username, "PAT");
    EXPECT_EQ(service.columns.size(), 19u);
    EXPECT_EQ(service.SectionSpan(), 19);
    ASSERT_EQ(service.sections.size(), 4u);
    EXPECT_EQ(service.sections[1], std::make_pair(L("ProfileHistory_Ball"), 5));
    // The separators are running column counts: three leading columns, then five for the ball make
    // 8, and the last section starts at 15 with the speed heading. Its four columns complete the
    // 19.
    EXPECT_EQ(service.separators, (std::vector<int>{3, 8, 15}));
    EXPECT_EQ(service.columns[15].first, L("ProfileHistory_Speed"));

    ASSERT_EQ(service.rows.size(), 6u);
    using G = ShotsHistoryPdfExportGenerator;
    // Shading alternates by position within a group. Rows 0 to 2 go even, odd, even, and row 4,
    // the first shot of the second group, starts at even again instead of carrying on the count.
    EXPECT_EQ(service.rows[0].background, G::kEvenRowColor);
    EXPECT_EQ(service.rows[1].background, G::kOddRowColor);
    EXPECT_EQ(service.rows[1].background, (exports::PdfColor{230, 230, 230}));
    EXPECT_EQ(service.rows[2].background, G::kEvenRowColor);
    EXPECT_EQ(service.rows[0].text, (exports::PdfColor{64, 64, 64}));
    EXPECT_EQ(service.rows[0].style, 0);
    EXPECT_EQ(service.rows[2].cells[0], "3") << "numbered from 1 within the group";
    // The average follows the group's three shots, hence index 3. It has its own style and colours
    // and takes no part in the alternating shades.
    const auto& average = service.rows[3];
    EXPECT_EQ(average.cells[0], L("ProfileHistory_Avg"));
    EXPECT_EQ(average.style, 1);
    EXPECT_EQ(average.text, (exports::PdfColor{10, 182, 255}));
    EXPECT_EQ(average.background, (exports::PdfColor{229, 247, 255}));
    EXPECT_EQ(service.rows[4].cells[0], "1");
    EXPECT_EQ(service.rows[4].background, G::kEvenRowColor) << "a group of one shot: one white row";
    for (const auto& row : service.rows)
        EXPECT_EQ(row.separators, service.separators);
    // Three shots give the first header a dispersion figure; the single shot of the second group
    // cannot.
    EXPECT_NE(service.clubHeaders[0].second, "--");
    EXPECT_EQ(service.clubHeaders[1].second, "--");
}

TEST(ShotsHistoryPdfGenerator, FirstEditionLayoutAndNotes)
{
    history::SessionGroups groups;
    groups.push_back(Group(Club("7 Iron", "Iron"), 2, hud::SwingTypes::Full));
    test::RecordingShotHistoryExport service;
    Generator::WriteShotsHistoryPdf(kFirstEdition, engine::RgbaImage::Filled(1, 1, {0, 0, 0, 255}), service,
                                    "/tmp/out.pdf", "Practice", "today", "PAT", "Windy, \"gusts\"\nsecond line",
                                    groups);
    EXPECT_EQ(service.columns.size(), 16u);
    EXPECT_EQ(service.SectionSpan(), 16);
    EXPECT_EQ(service.sections.back().second, 2);
    // Against the newer layout the first section loses the score column, so each separator moves
    // one to the left (3, 8, 15 become 2, 7, 14). The last section loses path and face, which
    // leaves 16 - 14 = 2 columns.
    EXPECT_EQ(service.separators, (std::vector<int>{2, 7, 14}));
    // Guards the subtraction below: size() is unsigned, so with fewer than two calls size() - 2
    // would wrap to a huge index.
    ASSERT_GE(service.calls.size(), 2u);
    EXPECT_EQ(service.calls[service.calls.size() - 2], "AddNotes");
    // Quotes and the line break must reach the service unchanged; the generator does not escape or
    // split the notes.
    EXPECT_EQ(service.notes, "Windy, \"gusts\"\nsecond line");
    for (const auto& row : service.rows)
        EXPECT_EQ(row.cells.size(), 16u);
}

TEST(ShotsHistoryPdfGenerator, ShippedLogoIsFound)
{
    const engine::RgbaImage logo = Generator::LoadHeaderLogo();
    EXPECT_GT(logo.width, 1) << "the shipped picture, not the blank stand-in";
}

/// The report written by the real document service and read back.
class ShotsHistoryPdfDocumentTest : public ::testing::Test
{
  protected:
    // The service's data folder and the report's folder are separate, so the written PDF does not
    // mix with what the service keeps. Both last as long as the test object.
    engine::testing_support::TempFolder _data;
    engine::testing_support::TempFolder _out;
};

TEST_F(ShotsHistoryPdfDocumentTest, LatinAndCjkReportPagesItselfAndRepeatsTheHeader)
{
    history::SessionGroups groups;
    simulation::ClubInfo own = Club("7 Iron", "Iron");
    // Accented letters test the capitals beyond ASCII: "Zoë" must come out as "ZOË". Together with
    // the Korean user and the Japanese player, the report needs glyphs for three scripts, and text
    // lost in any of them fails a search below.
    own.ClubBrand = "Zoë";
    own.ClubModel = "Müller";
    groups.push_back(Group(own, 45, hud::SwingTypes::Full));
    groups.push_back(Group(Club("Driver", "Driver"), 3, hud::SwingTypes::Full, "山田 太郎"));
    exports::PdfExportService service(_data.Path(), MORVANE_TEST_RESOURCES);
    const auto report = _out.Path() / "shots.pdf";
    Generator::WriteShotsHistoryPdf(kNewer, Generator::LoadHeaderLogo(), service, report, "Practice",
                                    "3/14/2024 2:05 PM", "김민수", "Windy, gusts from the left", groups);

    std::string check;
    EXPECT_TRUE(pdf::QpdfCheck(report, &check)) << check;
    const int pages = pdf::PageCount(report);
    // With a single page the check for repeated headers would prove nothing, so the test stops
    // here.
    ASSERT_GE(pages, 2) << "48 rows do not fit one landscape page";
    const std::string first = pdf::PageText(report, 1);
    EXPECT_NE(first.find("김민수"), std::string::npos) << first;
    EXPECT_NE(first.find("3/14/2024 2:05 PM"), std::string::npos) << first;
    EXPECT_NE(first.find("ZOË MÜLLER"), std::string::npos) << first;
    // Pages count from 1 in this loop, matching the footer text, for example "1 of 2". Finding the
    // carry label on each page shows that the heading rows are repeated after a page break.
    for (int page = 1; page <= pages; ++page)
    {
        const std::string text = pdf::PageText(report, page);
        EXPECT_NE(text.find(L("ProfileHistory_Carry")), std::string::npos) << "header rows on page " << page;
        EXPECT_NE(text.find(std::to_string(page) + " of " + std::to_string(pages)), std::string::npos)
            << "page " << page << ": " << text;
    }
    // The second group and the notes come after the 45 shots of the first, so they are expected
    // together on the last page. Changing the shot counts can move them apart.
    const std::string last = pdf::PageText(report, pages);
    EXPECT_NE(last.find("山田 太郎"), std::string::npos) << last;
    EXPECT_NE(last.find("Windy, gusts from the left"), std::string::npos) << last;
    EXPECT_NE(last.find(L("ProfileHistory_Notes")), std::string::npos) << last;
}

} // namespace
