/*
 * Drives the built program through shots given as a batch file or as script commands, and judges
 * it from outside by exit status, printed output and the results file. Each test runs the program
 * once and writes its input beforehand in the test's own folder or passes it as script text.
 */
#include "support/ExecutableRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;

/// Runs the built executable on the launch monitor's commands.
class DeviceEndToEndTest : public test::ExecutableRun
{
};

TEST_F(DeviceEndToEndTest, BatchWritesTheResultsTable)
{
    const fs::path input = Dir() / "bag.txt";
    // The unnamed stream closes at the end of this statement, so the rows are on disk before the
    // program starts.
    std::ofstream(input) << "# club speed launch direction back side\n"
                            "DR 160 12 0 2600 -300\n"
                            "7I,120,18,2,5783,562\n"
                            "7I 120 18\n";
    const auto run = Run({"--batch", input.string()});
    ASSERT_EQ(run.exitStatus, 0) << run.output;

    std::ifstream results(Dir() / "bag_results.csv");
    ASSERT_TRUE(results) << run.output;
    std::vector<std::string> lines;
    for (std::string line; std::getline(results, line);)
        lines.push_back(line);
    // Header plus two kept rows: the # line and the three-field row add none.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].rfind("Shot #, Club, Club Loft(deg), Ball Speed(mph)", 0), 0u) << lines[0];
    // The kept rows are numbered from 0; the short row is named with its line on standard error.
    EXPECT_EQ(lines[1].rfind("0, DR, ", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2].rfind("1, 7I, ", 0), 0u) << lines[2];
    EXPECT_NE(run.output.find("bag.txt:4: row skipped: has 3 fields"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("2 shots simulated, 1 row skipped"), std::string::npos) << run.output;
}

TEST_F(DeviceEndToEndTest, BatchWithAMissingFileFails)
{
    const auto run = Run({"--batch", (Dir() / "absent.txt").string()});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.output.find("absent.txt"), std::string::npos) << run.output;
}

TEST_F(DeviceEndToEndTest, ShotsInAScriptAreLaunched)
{
    const auto run = RunScript("shot\nshot 120 18 2 5783 562\nshot 120 18\n");
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.output.find("Shot launched at 120.0 mph"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("line 3: "), std::string::npos) << run.output;
}

} // namespace
