/*
 * Pins down how export file names are built and reserved: month, day and year, then the time, with
 * a counter from 2 once a name is taken.
 */
#include "history/export/base/ExportController.h"

#include "engine/support/TempFolder.h"

#include <gtest/gtest.h>

namespace
{

using exports::ExportController;

TEST(ExportControllerTest, NamesTheFileAfterPrefixAndLocalTimeAndNeverReusesAName)
{
    engine::testing_support::TempFolder temp;
    // The test does not create this subfolder, so the first call has to, or no reserved file could
    // exist in it.
    const std::filesystem::path folder = temp.Path() / "Export";
    const engine::DateTime time = *engine::DateTime::Create(2026, 3, 7, 14, 5, 9);

    const auto first = ExportController::GenerateDocumentPath(folder, "ShotsHistory", "csv", time);
    EXPECT_EQ(first, folder / "Export_ShotsHistory_03072026_140509.csv");
    EXPECT_TRUE(std::filesystem::exists(first)) << "the name is reserved at once";

    // Two more exports within the same second get numbered names instead of overwriting.
    EXPECT_EQ(ExportController::GenerateDocumentPath(folder, "ShotsHistory", "csv", time),
              folder / "Export_ShotsHistory_03072026_140509_2.csv");
    // Expecting _3 shows that the numbered names are reserved too: the previous call must have
    // left _2 on disk.
    EXPECT_EQ(ExportController::GenerateDocumentPath(folder, "ShotsHistory", "csv", time),
              folder / "Export_ShotsHistory_03072026_140509_3.csv");
    // Another extension or prefix is another name.
    EXPECT_EQ(ExportController::GenerateDocumentPath(folder, "ShotsHistory", "pdf", time),
              folder / "Export_ShotsHistory_03072026_140509.pdf");
    // A day above 12 proves the month comes first: 31 December gives 12312026.
    EXPECT_EQ(ExportController::GenerateDocumentPath(folder, "WM", "pdf",
                                                     *engine::DateTime::Create(2026, 12, 31, 23, 59, 58)),
              folder / "Export_WM_12312026_235958.pdf");
}

} // namespace
