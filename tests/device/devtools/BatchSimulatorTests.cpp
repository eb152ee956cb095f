/*
 * Checks the batch shot simulator from single text rows up to whole input files. The row tests
 * parse one line into shot data and compare the derived spin and club values. The file tests write
 * an input into a temporary folder, run it through the flight model, and compare the returned
 * results and skipped lines with the CSV written beside the input. A table of cases at the end
 * covers bad rows, which are skipped one by one, and inputs that are refused whole.
 */
#include "device/devtools/BatchShotData.h"
#include "device/devtools/BatchSimulator.h"
#include "engine/support/TempFolder.h"
#include "simulation/clubs/Club.h"
#include "simulation/flight/CBallFlightManager.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

namespace device
{
namespace
{

std::vector<std::string> Lines(const std::filesystem::path& path)
{
    // A file that can't be opened gives an empty list, so callers that expect a header fail on the
    // size.
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

// The fields are club, speed, launch angle, launch direction, back spin and side spin; a
// lower-case club ID is stored in upper case.
TEST(BatchShotRow, BackAndSideSpinRowKeepsAPositiveBackSpin)
{
    const auto shot = BatchShotData::CreateShot("7i 120 18 2 5783 562", false);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->ClubID, "7I");
    EXPECT_FLOAT_EQ(shot->ClubLoft, simulation::Club::GetClubLoftFromID("7I"));
    EXPECT_FLOAT_EQ(shot->BackSpin, 5783.0f);
    EXPECT_FLOAT_EQ(shot->SideSpin, 562.0f);
    // Total spin is the length of the two spin parts, here about 5810.24.
    EXPECT_NEAR(shot->TotalSpin, std::sqrt(5783.0f * 5783.0f + 562.0f * 562.0f), 0.01f);
    // The axis takes the opposite sign to the side spin: 562 against 5783 gives about -5.55
    // degrees.
    EXPECT_NEAR(shot->SpinAxis, -std::atan2(562.0f, 5783.0f) * 57.29578f, 1e-4f);
}

// The second argument changes the meaning of the last two fields, and commas separate as well as
// spaces do.
TEST(BatchShotRow, AfterASpinAxisSettingTheFieldsAreTotalSpinAndAxis)
{
    const auto shot = BatchShotData::CreateShot("7I,120,18,2,5783,10", true);
    ASSERT_TRUE(shot);
    EXPECT_FLOAT_EQ(shot->TotalSpin, 5783.0f);
    EXPECT_FLOAT_EQ(shot->SpinAxis, 10.0f);
    // The back spin is derived from the total: 5783 times the cosine of 10 degrees is about
    // 5695.1.
    EXPECT_NEAR(shot->BackSpin, 5783.0f * std::cos(10.0f * 0.017453292f), 0.01f);
    EXPECT_GT(shot->BackSpin, 0.0f) << "a normal back spin stays positive in both modes";
}

TEST(BatchShotRow, TheDriverIdReadsAsTheCataloguesDriver)
{
    const auto shot = BatchShotData::CreateShot("DR 160 12 0 2600 0", false);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->ClubID, "DR");
    EXPECT_GT(shot->ClubLoft, 0.0f);
    EXPECT_GT(simulation::Club::GetClubMassFromID(shot->ClubID), 0.0f);
}

// Two rows lack the sixth field, once with each separator; the other has all six but a word in
// place of the launch direction.
TEST(BatchShotRow, RejectsShortRowsAndFieldsThatAreNotNumbers)
{
    for (const char* line : {"7I 120 18 2 5783", "7I 120 18 x 5783 562", "7I,120,18,2,5783"})
        EXPECT_FALSE(BatchShotData::CreateShot(line, false)) << line;
}

class BatchRun : public ::testing::Test
{
  protected:
    // The name contains a space on purpose of the check that the results name keeps the whole
    // stem, giving "range test_results.csv".
    std::filesystem::path Write(const std::string& text)
    {
        const auto path = folder.Path() / "range test.txt";
        std::ofstream(path) << text;
        return path;
    }

    engine::testing_support::TempFolder folder;
    simulation::CBallFlightManager model;
};

TEST_F(BatchRun, NumbersTheKeptRowsFromZero)
{
    const auto input = Write("# driver and iron\nDR 160 12 0 2600 0\n7I 120 18 2\n\n7I 120 18 2 5783 562\n");
    std::string error;
    const auto outcome = BatchSimulator::Run(input, model, error);
    ASSERT_TRUE(outcome) << error;
    EXPECT_EQ(outcome->resultsFile, folder.Path() / "range test_results.csv");
    const auto lines = Lines(outcome->resultsFile);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], BatchShotResult::WriteHeader(false));
    // The short row on line 3 is skipped and named by its line; the next kept row is still number 1.
    EXPECT_EQ(lines[1].rfind("0, DR, ", 0), 0u) << lines[1];
    // A search from the end limited to position 0 can match only at the start, so a result of 0
    // means the line has this prefix.
    EXPECT_EQ(lines[2].rfind("1, 7I, ", 0), 0u) << lines[2];
    ASSERT_EQ(outcome->skipped.size(), 1u);
    EXPECT_EQ(outcome->skipped[0].line, 3);
    ASSERT_EQ(outcome->results.size(), 2u);
    const BatchShotResult& driver = outcome->results[0];
    EXPECT_GT(driver.CarryDistance, 200.0f) << "a driver row flies with the driver's loft and a lifting back spin";
    EXPECT_GT(driver.TotalDistance, driver.CarryDistance);
    EXPECT_GT(driver.ClubSpeed, 0.0f);
    EXPECT_GT(outcome->results[1].CarryDistance, 100.0f);
}

// An input without rows is still a success: the results file is written, and insert_blanks selects
// the wider header.
TEST_F(BatchRun, SettingsOnlyGiveTheBlankColumnHeaderAlone)
{
    const auto input = Write("# nothing to fly\nsettings: spin_axis insert_blanks\n");
    std::string error;
    const auto outcome = BatchSimulator::Run(input, model, error);
    ASSERT_TRUE(outcome) << error;
    EXPECT_EQ(Lines(outcome->resultsFile), std::vector<std::string>{BatchShotResult::WriteHeader(true)});
}

TEST_F(BatchRun, AMissingInputWritesNothing)
{
    std::string error;
    EXPECT_FALSE(BatchSimulator::Run(folder.Path() / "absent.txt", model, error));
    EXPECT_NE(error.find("absent.txt"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "absent_results.csv"));
}

// The first ten columns are alike in both forms. From the eleventh on, each value is followed by
// an empty column, including the last, so the row ends in two commas. Fields left unset print as
// 0.
TEST(BatchRow, BlankColumnsFollowEveryValueFromTheClubSpeedOn)
{
    BatchShotResult result;
    result.ShotData.ClubID = "PW";
    result.ShotData.Speed = 90.5f;
    result.CarryDistance = 120.25f;
    EXPECT_EQ(result.WriteShot(3, false),
              "3, PW, 0, 90.5, 0, 0, 0, 0, 0, 0, 0, 120.25, 0, 0, 0, 0, 0, 0, 0, 0, 0");
    EXPECT_EQ(result.WriteShot(3, true),
              "3, PW, 0, 90.5, 0, 0, 0, 0, 0, 0, 0,, 120.25,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,,");
}

/// What a batch input is made of: a file with the text, or something else at that path.
enum class InputKind
{
    File,
    Directory,
    Device,
    Pipe,
};

struct RowCase
{
    // Also becomes the test's name suffix, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    InputKind kind;
    std::string text;
    /// The input lines that give a result, in order.
    std::vector<int> resultLines;
    /// The lines skipped, each with the start of its reason.
    std::vector<std::pair<int, std::string>> skipped;
    /// For an input that is refused whole: part of the error; no results file then.
    std::string error;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the case.
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

// Adds only the parameter interface, because BatchRun already brings in the Test base;
// TestWithParam would bring in a second one.
class BatchRows : public BatchRun, public ::testing::WithParamInterface<RowCase>
{
};

// A case ends in one of two ways: a refusal with an error and no results file, or a run whose kept
// and skipped lines both match the table.
TEST_P(BatchRows, SkipsEachBadRowNamingItsLineAndReason)
{
    const RowCase& c = GetParam();
    std::filesystem::path input = folder.Path() / "rows.txt";
    switch (c.kind)
    {
    case InputKind::File:
        // Binary mode keeps the carriage returns as written. The temporary stream closes at the
        // end of the statement, so the text is on disk before the run reads it.
        std::ofstream(input, std::ios::binary) << c.text;
        break;
    case InputKind::Directory:
        std::filesystem::create_directory(input);
        break;
    case InputKind::Device:
        input = "/dev/null";
        break;
    case InputKind::Pipe:
        // Nothing ever writes to this pipe, so an ordinary blocking open for reading would hang
        // the test; the run has to refuse it by its type.
        ASSERT_EQ(::mkfifo(input.c_str(), 0600), 0);
        break;
    }

    std::string error;
    const auto outcome = BatchSimulator::Run(input, model, error);
    if (!c.error.empty())
    {
        ASSERT_FALSE(outcome);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_FALSE(std::filesystem::exists(folder.Path() / "rows_results.csv"));
        return;
    }
    ASSERT_TRUE(outcome) << error;
    std::vector<int> resultLines;
    for (const BatchShotResult& result : outcome->results)
    {
        // These are input line numbers counted from 1, unlike the shot numbers in the table, which
        // count from 0.
        resultLines.push_back(result.ShotData.LineNumber);
        EXPECT_EQ(result.FaceToPath, 0.0f) << "the face-to-path column stays 0";
        EXPECT_EQ(result.Height, 0.0f) << "the height column stays 0";
    }
    EXPECT_EQ(resultLines, c.resultLines);
    // Stops here on a mismatch, since the loop below indexes both lists by the same position.
    ASSERT_EQ(outcome->skipped.size(), c.skipped.size());
    for (std::size_t i = 0; i < c.skipped.size(); ++i)
    {
        EXPECT_EQ(outcome->skipped[i].line, c.skipped[i].first);
        // Only the start of the reason is compared, so a case may leave off the rest of the
        // message.
        EXPECT_EQ(outcome->skipped[i].reason.rfind(c.skipped[i].second, 0), 0u) << outcome->skipped[i].reason;
    }
    // The table's "Shot #" column numbers the kept rows from 0, whatever was skipped before them.
    const auto lines = Lines(outcome->resultsFile);
    // One more than the kept rows, for the header.
    ASSERT_EQ(lines.size(), c.resultLines.size() + 1);
    for (std::size_t i = 0; i < c.resultLines.size(); ++i)
        EXPECT_EQ(lines[i + 1].rfind(std::to_string(i) + ", ", 0), 0u) << lines[i + 1];
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BatchRows,
    ::testing::Values(
        RowCase{"Malformed", InputKind::File, "7I 120 18 x 5783 562\n7I 120 18 2 5783 562\n", {2},
                {{1, "the launch direction 'x' is not a number"}}, ""},
        RowCase{"Short", InputKind::File, "# five fields\n7I,120,18,2,5783\n\n7I 120 18 2 5783 562\n", {4},
                {{2, "has 5 fields; a row needs 6"}}, ""},
        RowCase{"NonFiniteValues", InputKind::File,
                "7I inf 18 2 5783 562\n7I 120 nan 2 5783 562\n7I 120 18 2 1e39 562\n", {},
                {{1, "the ball speed 'inf' is not a finite number"},
                 {2, "the launch angle 'nan' is not a finite number"},
                 {3, "the back spin '1e39' is not a finite number"}},
                ""},
        RowCase{"NonFiniteSpinsAndResults", InputKind::File,
                "7I 120 18 2 3e38 3e38\n7I 1e30 18 2 5783 562\nsettings: spin_axis\n7I 120 18 2 5783 10\n", {4},
                {{1, "the spin values give no finite"}, {2, "the flight model gives no finite"}}, ""},
        RowCase{"UnknownClub", InputKind::File, "ZZ 150 12 0 3000 300\npw 90 30 0 8000 0\n", {2},
                {{1, "unknown club 'ZZ'"}}, ""},
        RowCase{"CarriageReturnLineEnds", InputKind::File,
                "DR 160 12 0 2600 0\r7I 120 18\r\r7I 120 18 2 5783 562\r\n7I 120 18 2 5783 562", {1, 4, 5},
                {{2, "has 3 fields"}}, ""},
        RowCase{"SpeedNotAboveZero", InputKind::File, "7I 0 18 2 5783 562\n7I -50 18 2 5783 562\n", {},
                {{1, "the ball speed must be above 0 mph, got '0'"},
                 {2, "the ball speed must be above 0 mph, got '-50'"}},
                ""},
        RowCase{"ControlBytesAreEscaped", InputKind::File, "7I 120 18 \x1b[2J 5783 562\n", {},
                {{1, "the launch direction '\\x1b[2J' is not a number"}}, ""},
        RowCase{"DirectoryInput", InputKind::Directory, "", {}, {}, "it is a directory"},
        RowCase{"DeviceInput", InputKind::Device, "", {}, {}, "it is a device"},
        RowCase{"PipeInput", InputKind::Pipe, "", {}, {}, "it is a pipe"}),
    [](const ::testing::TestParamInfo<RowCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace device
