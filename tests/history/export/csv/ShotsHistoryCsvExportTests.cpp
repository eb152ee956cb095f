/*
 * Exports small hand-made sessions to CSV, reads the result back with Python's csv module and
 * compares cells, so the quoting is judged by an independent reader. The parameterized tests run
 * for the 19-column newer layout and the 16-column first-edition layout. Shot values are chosen so
 * that wrong rounding, a wrong average or a wrong column shows up as a different cell. BuildText
 * is checked on its own under a decimal-comma culture, while the last fixture calls Export and
 * checks the files, the folder opening and the breadcrumb.
 */
#include "history/export/csv/ShotsHistoryCsvExport.h"

#include "app/localization/LocalizationManager.h"
#include "app/settings/UnitsConverter.h"
#include "device/host/EmailSender.h"
#include "engine/EngineTestSupport.h"
#include "engine/format/Culture.h"
#include "engine/io/Paths.h"
#include "engine/support/TempFolder.h"
#include "history/groups/SessionDataSort.h"
#include "platform/crash/CrashReporter.h"
#include "simulation/flight/TFlightData.h"
#include "history/export/pdf/PdfTools.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{

using exports::ShotsHistoryCsvExport;
using exports::ShotsHistoryCsvLayout;
using Rows = std::vector<std::vector<std::string>>;

// Holds a comma, quotes and exactly one line feed; that single line feed is the count
// ExportAndRead passes to CheckRecordEnds, so the two must change together.
const std::string kNotes = "Windy, \"gusts\" from the left\nsecond line, too";
const std::string kPlayer = "O'Brien, Pat";
// Starts with an equals sign and also needs quoting, so one name tests the formula guard and the
// quoting together.
const std::string kEventPlayer = "=Evil, \"Joe\"";

// Expected titles are looked up by key, so the tests do not depend on the wording of a
// translation.
std::string L(std::string_view key) { return app::LocalizationManager::GetLocalizedString(key); }

/// A shot whose values sit on rounding halves: whole numbers round to even, one decimal too.
std::shared_ptr<simulation::TFlightData> HalfwayShot()
{
    auto shot = std::make_shared<simulation::TFlightData>();
    shot->ClubInfo.ClubName = "7 Iron";
    shot->ClubInfo.ClubType = "Iron";
    // Ties go to the even neighbour: 120.5 prints as 120, while the launch angle 15.5 prints as
    // 16.
    shot->totalSpeedMPH = 120.5f;
    shot->launchAngle = 15.5f;
    shot->backSpin = 6500.4f;
    shot->sideSpin = -250.5f;
    shot->totalSpin = 6505.0f;
    shot->spinAxis = -2.5f;
    shot->side = 2.5f;
    shot->offline = -3.5f;
    // Carry 150.5 and roll 10.5 print as 150 and 10, and the total is expected as 160, the sum of
    // the printed parts. Adding first would give 161.
    shot->carry = 150.5f;
    shot->roll = 10.5f;
    shot->travelTime = 6.25f;
    // Tells the layouts apart: the newer one prints whole degrees, 46, and the first edition keeps
    // one decimal, 45.5.
    shot->descentAngle = 45.5f;
    shot->maxHeight = 30.5f;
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

/// A shot of whole values, so that its group's average row repeats it.
std::shared_ptr<simulation::TFlightData> WholeShot()
{
    auto shot = std::make_shared<simulation::TFlightData>();
    shot->ClubInfo.ClubName = "Driver";
    shot->ClubInfo.ClubType = "Driver";
    shot->totalSpeedMPH = 150.0f;
    shot->launchAngle = 12.0f;
    shot->backSpin = 2500.0f;
    shot->sideSpin = 300.0f;
    shot->totalSpin = 2518.0f;
    shot->spinAxis = 7.0f;
    shot->side = -1.0f;
    shot->offline = 4.0f;
    shot->carry = 240.0f;
    shot->roll = 20.0f;
    shot->travelTime = 6.0f;
    shot->descentAngle = 38.0f;
    shot->maxHeight = 33.0f;
    shot->clubSpeed = 100.0f;
    shot->clubHeadSpeed3p = 100.0f; // the partner's club speed gives the smash 1.50
    // Differs from 1.50 on purpose: if this value showed up in the file, the partner's club speed
    // would have been ignored.
    shot->smashFactor = 1.2f;
    shot->clubPath = 3.0f;
    shot->faceToPath = 1.0f;
    shot->faceToTarget = 2.0f;
    shot->verticalImpact = 0.5f;
    shot->horizontalImpact = 0.5f;
    shot->shotScore = 90.0f;
    return shot;
}

// One group without an event player and one with, so both forms of the group title are written.
// Row positions in the tests follow from the two shots here and the one shot below.
history::SessionGroups Groups()
{
    history::SessionGroups groups;
    simulation::ClubInfo iron;
    iron.ClubName = "7 Iron";
    iron.ClubType = "Iron";
    auto first = std::make_unique<history::SessionDataSort>(iron, simulation::Color32{}, 3, "");
    first->dataListTFlightData = {HalfwayShot(), HalfwayShot()};
    // Leaves the first shot counting for the score, so the same group shows a filled and an empty
    // score cell.
    first->dataListTFlightData[1]->isIncludeShotScore = false;
    groups.push_back(std::move(first));

    simulation::ClubInfo driver;
    driver.ClubName = "Driver";
    driver.ClubType = "Driver";
    auto second = std::make_unique<history::SessionDataSort>(driver, simulation::Color32{}, 3, kEventPlayer);
    second->dataListTFlightData = {WholeShot()};
    groups.push_back(std::move(second));
    return groups;
}

/// The file as Python's csv module reads it.
Rows ReadWithPython(const std::filesystem::path& file)
{
    int status = -1;
    // Opening with newline="" keeps the line ends inside quoted cells as written, and utf-8-sig
    // drops the byte-order mark, which would otherwise stick to the first cell.
    const std::string json = test::pdf::Capture(
        "python3 -c 'import csv, json, sys; print(json.dumps(list(csv.reader(open(sys.argv[1], newline=\"\", "
        "encoding=\"utf-8-sig\")))))' " +
            test::pdf::Quoted(file),
        &status);
    EXPECT_EQ(status, 0) << json;
    // Parsing without exceptions turns unreadable output into an empty table, so callers must
    // assert the row count before they index rows.
    const auto parsed = nlohmann::json::parse(json, nullptr, false);
    return parsed.is_discarded() ? Rows{} : parsed.get<Rows>();
}

// The expected form of a row with text in its first cell only. `cells` must be at least 1, because
// the first cell is written unconditionally.
std::vector<std::string> Padded(std::string first, std::size_t cells)
{
    std::vector<std::string> row(cells);
    row[0] = std::move(first);
    return row;
}

/// A UTF-8 byte-order mark first, and every record ended by CRLF; the only bare line feeds are
/// the ones typed into the notes, kept inside their quoted cell.
void CheckRecordEnds(const std::string& text, std::size_t typedLineFeeds)
{
    EXPECT_EQ(text.substr(0, 3), "\xEF\xBB\xBF");
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    std::size_t bare = 0;
    // A line feed counts as bare unless a carriage return stands directly before it, so a record
    // ended by a lone line feed raises the count above the typed ones.
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            ++bare;
    EXPECT_EQ(bare, typedLineFeeds);
}

// The parameter is true for the newer layout. Tests declared with TEST_F share this fixture but
// have no parameter, so they must not call GetParam.
class ShotsHistoryCsvTest : public ::testing::TestWithParam<bool>
{
  protected:
    void SetUp() override
    {
        // Remembered before the assertion below, because TearDown also runs after a failed SetUp
        // and dereferences this pointer.
        _culture = &engine::Culture::Current();
        // A decimal-comma culture: the file still writes points.
        ASSERT_TRUE(engine::Culture::SetCurrent("de-DE"));
        // With metric units off, the expected cells can be the shots' own numbers, rounded but not
        // converted.
        app::UnitsConverter::Instance().SetIsMetricsEnabled(false);
        app::UnitsConverter::Instance().SetIsKPHEnabled(false);
    }
    void TearDown() override { engine::Culture::SetCurrent(*_culture); }

    Rows ExportAndRead(const ShotsHistoryCsvLayout& layout)
    {
        const auto groups = Groups();
        const std::string text =
            ShotsHistoryCsvExport::BuildText(layout, "Practice", "03/07/2026 14:05", kPlayer, kNotes, groups);
        CheckRecordEnds(text, 1);
        const std::filesystem::path file = _temp.Path() / "export.csv";
        // Binary mode keeps the CRLF ends untouched on every platform, and the temporary stream
        // closes at the end of the statement, so Python finds the whole file.
        std::ofstream(file, std::ios::binary) << text;
        return ReadWithPython(file);
    }

    engine::testing_support::TempFolder _temp;
    const engine::Culture* _culture = nullptr;
};

TEST_P(ShotsHistoryCsvTest, ReadsBackCellForCellInBothLayouts)
{
    const bool newer = GetParam();
    ShotsHistoryCsvLayout layout;
    layout.isMorvanePlus = newer;
    const Rows rows = ExportAndRead(layout);
    // The three extra columns are the shot score in third place and the club path and face to
    // target at the end.
    const std::size_t columns = newer ? 19 : 16;
    // The first edition indents the two heading lines by two blanks.
    const std::string lead = newer ? "" : "  ";

    // Header block, then group 1 (two shots, average, separator), group 2 (one shot, average,
    // separator), two separators, the notes title and the notes.
    ASSERT_EQ(rows.size(), 6u + 5u + 4u + 4u);
    EXPECT_EQ(rows[0], std::vector<std::string>(columns));
    EXPECT_EQ(rows[1], Padded(lead + "Practice: 03/07/2026 14:05", columns));
    EXPECT_EQ(rows[2], Padded(lead + L("ProfileHistory_Player") + " " + kPlayer, columns));
    ASSERT_EQ(rows[4].size(), columns);
    ASSERT_EQ(rows[5].size(), columns);
    EXPECT_EQ(rows[4][0], L("ProfileHistory_Shot"));

    // A full swing has no swing text: the club name stands alone, without a trailing blank.
    EXPECT_EQ(rows[6], Padded("7 Iron", 16));
    const std::string hand = L("ProfileHistory_L");
    if (newer)
    {
        // One-decimal cells round ties to even as well: 6.25 gives 6.2, 2.25 gives 2.2 and -1.25
        // gives -1.2.
        EXPECT_EQ(rows[7], (std::vector<std::string>{"1", hand, "87", "120", "16", "6500", "-250", "2", "-4", "150",
                                                     "10", "160", "6.2", "46", "30", "86", "1.41", "2.2", "-1.2"}));
        // The second shot does not count for the shot score.
        EXPECT_EQ(rows[8][0], "2");
        EXPECT_EQ(rows[8][2], "");
    }
    else
    {
        EXPECT_EQ(rows[7], (std::vector<std::string>{"1", hand, "120", "16", "6500", "-250", "2", "-4", "150", "10",
                                                     "160", "6.2", "45.5", "30", "86", "1.41"}));
    }
    EXPECT_EQ(rows[9][0], L("ProfileHistory_Avg"));
    EXPECT_EQ(rows[9].size(), columns);
    EXPECT_EQ(rows[10], std::vector<std::string>(16));

    // The event player's group: outside text kept from starting a formula, quotes and commas intact.
    EXPECT_EQ(rows[11], Padded("'" + kEventPlayer + " (Driver)", 16));
    const std::string right = L("ProfileHistory_R");
    const std::string avg = L("ProfileHistory_Avg");
    if (newer)
    {
        // The smash cell is 150 / 100 = 1.50 and not the shot's stored 1.2. The average row
        // repeats the shot but leaves the hand cell empty.
        EXPECT_EQ(rows[12], (std::vector<std::string>{"1", right, "90", "150", "12", "2500", "300", "-1", "4", "240",
                                                      "20", "260", "6.0", "38", "33", "100", "1.50", "3.0", "2.0"}));
        EXPECT_EQ(rows[13], (std::vector<std::string>{avg, "", "90", "150", "12", "2500", "300", "-1", "4", "240",
                                                      "20", "260", "6.0", "38", "33", "100", "1.50", "3.0", "2.0"}));
    }
    else
    {
        EXPECT_EQ(rows[12], (std::vector<std::string>{"1", right, "150", "12", "2500", "300", "-1", "4", "240", "20",
                                                      "260", "6.0", "38.0", "33", "100", "1.50"}));
        EXPECT_EQ(rows[13], (std::vector<std::string>{avg, "", "150", "12", "2500", "300", "-1", "4", "240", "20",
                                                      "260", "6.0", "38.0", "33", "100", "1.50"}));
    }
    // Row 14 closes the second group and rows 15 and 16 are the two extra separators, so the notes
    // title lands on row 17.
    EXPECT_EQ(rows[16], std::vector<std::string>(16));
    EXPECT_EQ(rows[17], Padded(L("ProfileHistory_Notes"), 16));
    // The notes row is a single cell without padding, and its comma, quotes and line feed come
    // back unchanged.
    EXPECT_EQ(rows[18], std::vector<std::string>{kNotes});
}

INSTANTIATE_TEST_SUITE_P(Layouts, ShotsHistoryCsvTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Newer" : "FirstEdition"; });

TEST_F(ShotsHistoryCsvTest, SpinAxisSwitchesTitlesAndValuesAndEmptyNotesAddNothing)
{
    ShotsHistoryCsvLayout layout;
    layout.isSpinAxis = true;
    layout.isIncludeShotScoreActivity = false;
    const auto groups = Groups();
    // Without notes the last four rows go as a whole: both separators, the title and the text.
    const std::string text = ShotsHistoryCsvExport::BuildText(layout, "Practice", "today", "Pat", "", groups);
    const std::filesystem::path file = _temp.Path() / "axis.csv";
    std::ofstream(file, std::ios::binary) << text;
    const Rows rows = ReadWithPython(file);
    ASSERT_EQ(rows.size(), 6u + 5u + 4u);
    // A default layout is the newer one, so columns 5 and 6 are where back spin and side spin
    // would stand; total spin and axis take their places.
    EXPECT_EQ(rows[4][5], L("ProfileHistory_TotalSpin"));
    EXPECT_EQ(rows[4][6], L("ProfileHistory_Axis"));
    EXPECT_EQ(rows[5][6], L("ProfileHistory_Deg"));
    EXPECT_EQ(rows[7][5], "6505");
    // The axis -2.5 is a tie as well and goes to the even -2.
    EXPECT_EQ(rows[7][6], "-2");
    // The activity does not count shot scores: every score cell is empty.
    EXPECT_EQ(rows[7][2], "");
    EXPECT_EQ(rows[9][2], "");
}

TEST_F(ShotsHistoryCsvTest, NewerValuesMissingShowDashes)
{
    auto groups = Groups();
    auto& shot = *groups[1]->dataListTFlightData[0];
    // Zero stands for "not measured" here: the score, club path and face to target cells are
    // expected as dashes, in the shot row and in the average row.
    shot.clubPath = shot.faceToPath = shot.verticalImpact = shot.horizontalImpact = shot.faceToTarget = 0.0f;
    shot.shotScore = 0.0f;
    const std::string text =
        ShotsHistoryCsvExport::BuildText(ShotsHistoryCsvLayout{}, "Practice", "today", "Pat", "", groups);
    const std::filesystem::path file = _temp.Path() / "missing.csv";
    std::ofstream(file, std::ios::binary) << text;
    const Rows rows = ReadWithPython(file);
    ASSERT_GE(rows.size(), 14u);
    EXPECT_EQ(rows[12][2], "--");
    EXPECT_EQ(rows[12][17], "--");
    EXPECT_EQ(rows[12][18], "--");
    EXPECT_EQ(rows[13][2], "--");
    EXPECT_EQ(rows[13][17], "--");
}

/// Four shots of one club whose column means are not whole and would come out wrong if the
/// average were rounded to a whole number or taken over other values than those printed.
history::SessionGroups SpreadGroup()
{
    const std::array<float, 4> descents{45.6f, 45.2f, 46.7f, 44.5f};
    const std::array<float, 4> paths{0.1f, 0.3f, -0.2f, 0.2f};
    const std::array<float, 4> faces{0.8f, 1.1f, 0.4f, 0.9f};
    const std::array<float, 4> carries{150.4f, 151.6f, 149.5f, 152.5f};
    // These print as -250, 121, 33 and -10, whose mean -26.5 rounds to the even -26. The unrounded
    // values average -26.7 and would give -27.
    const std::array<float, 4> sideSpins{-250.4f, 120.6f, 33.0f, -10.0f};
    simulation::ClubInfo iron;
    iron.ClubName = "7 Iron";
    iron.ClubType = "Iron";
    auto group = std::make_unique<history::SessionDataSort>(iron, simulation::Color32{}, 3, "");
    for (std::size_t i = 0; i < descents.size(); ++i)
    {
        auto shot = WholeShot();
        shot->ClubInfo = iron;
        shot->descentAngle = descents[i];
        shot->clubPath = paths[i];
        shot->faceToTarget = faces[i];
        shot->carry = carries[i];
        shot->roll = 10.4f + static_cast<float>(i);
        shot->sideSpin = sideSpins[i];
        // Launch angles 15.0, 15.3, 15.6 and 15.9 print as 15, 15, 16 and 16, with mean 15.5 and
        // so 16; the raw mean 15.45 would give 15.
        shot->launchAngle = 15.0f + 0.3f * static_cast<float>(i);
        shot->travelTime = 5.96f + 0.13f * static_cast<float>(i);
        shot->smashFactor = 1.333f + 0.011f * static_cast<float>(i);
        // Without the partner's club speed the smash comes from smashFactor and varies between
        // shots; with it, all four would show 1.50.
        shot->clubHeadSpeed3p.reset();
        shot->shotScore = 80.0f + static_cast<float>(i);
        group->dataListTFlightData.push_back(std::move(shot));
    }
    history::SessionGroups groups;
    groups.push_back(std::move(group));
    return groups;
}

// Digits after the point as printed: "-250" has 0, "45.5" has 1 and "1.41" has 2.
int Decimals(const std::string& cell)
{
    const std::size_t point = cell.find('.');
    return point == std::string::npos ? 0 : static_cast<int>(cell.size() - point - 1);
}

TEST_P(ShotsHistoryCsvTest, EveryAverageIsTheMeanOfItsShotsAtThePrintedPrecision)
{
    ShotsHistoryCsvLayout layout;
    layout.isMorvanePlus = GetParam();
    const std::string text = ShotsHistoryCsvExport::BuildText(layout, "Practice", "today", "Pat", "", SpreadGroup());
    const std::filesystem::path file = _temp.Path() / "spread.csv";
    std::ofstream(file, std::ios::binary) << text;
    const Rows rows = ReadWithPython(file);
    ASSERT_GE(rows.size(), 12u);
    // Row 6 is the club title, so the four shots are rows 7 to 10 and the average is row 11.
    const std::vector<std::vector<std::string>> shots(rows.begin() + 7, rows.begin() + 11);
    const std::vector<std::string>& average = rows[11];
    ASSERT_EQ(average[0], L("ProfileHistory_Avg"));
    int checked = 0;
    // Starts after the shot number and the hand, which have no mean.
    for (std::size_t c = 2; c < average.size(); ++c)
    {
        const int decimals = Decimals(shots[0][c]);
        double sum = 0.0;
        for (const auto& row : shots)
        {
            // The first shot sets the precision of the column; a shot printed with other decimals
            // would make the expected mean meaningless.
            ASSERT_EQ(Decimals(row[c]), decimals) << "column " << c;
            sum += std::stod(row[c]);
        }
        const double scale = std::pow(10.0, decimals);
        // Scales, rounds and scales back. In the default rounding mode nearbyint takes ties to
        // even, as the exporter is expected to: -26.5 becomes -26.
        const double expected = std::nearbyint(sum / static_cast<double>(shots.size()) * scale) / scale;
        EXPECT_EQ(Decimals(average[c]), decimals) << "column " << c << ": " << average[c];
        EXPECT_NEAR(std::stod(average[c]), expected, 1e-9) << "column " << c << ": " << average[c];
        ++checked;
    }
    // The columns after the first two, 19 - 2 or 16 - 2, so a shortened average row cannot pass by
    // being compared less.
    EXPECT_EQ(checked, GetParam() ? 17 : 14);
    // The descents 45.6, 45.2, 46.7, 44.5 of the first edition average to 45.5, not 46.0.
    if (!GetParam())
        EXPECT_EQ(average[12], "45.5");
    else
        EXPECT_EQ((std::vector<std::string>{average[17], average[18]}), (std::vector<std::string>{"0.1", "0.8"}));
}

class ShotsHistoryCsvFileTest : public engine::testing::EngineTest
{
};

TEST_F(ShotsHistoryCsvFileTest, ExportWritesIntoTheExportFolderAndHandsTheFileOn)
{
    std::vector<std::filesystem::path> opened;
    // The callback holds a reference to the local list, so it has to be removed before the test
    // returns.
    device::EmailSender::SetFolderOpener([&](const std::filesystem::path& folder) { opened.push_back(folder); });
    const auto groups = Groups();
    ShotsHistoryCsvExport exporter;
    const auto first = exporter.Export("Practice", "today", "Pat", kNotes, groups);
    const auto second = exporter.Export("Practice", "today", "Pat", kNotes, groups);
    device::EmailSender::SetFolderOpener({});

    EXPECT_EQ(first.parent_path(), engine::Paths::DataFolder() / "Export");
    EXPECT_NE(first, second) << "two exports in one second keep both files";
    EXPECT_EQ(first.extension(), ".csv");
    EXPECT_GT(std::filesystem::file_size(first), 0u);
    // Equal input must give equally long files, so the second export neither appended to the first
    // file nor stayed an empty reservation.
    EXPECT_EQ(std::filesystem::file_size(first), std::filesystem::file_size(second));
    EXPECT_EQ(opened.size(), 2u);
    const auto crumbs = platform::CrashReporter::Instance().Breadcrumbs();
    ASSERT_FALSE(crumbs.empty());
    // The newest breadcrumb must name the second file, which shows that the path recorded is the
    // one actually written.
    EXPECT_NE(crumbs.back().find("User Export : " + second.string()), std::string::npos);
}

} // namespace
