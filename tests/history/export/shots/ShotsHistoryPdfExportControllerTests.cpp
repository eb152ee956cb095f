/*
 * Tests the shots history export from start to end: a routine is started on a scene component, one
 * Step lets it run, and the results are read from the controller, the export folder and the log.
 * One test uses the real PDF service, the other a recording writer that fails on demand. The
 * fixture redirects the data folder and the folder opener, both shared by the process, and puts
 * them back afterwards.
 */
#include "device/host/EmailSender.h"
#include "engine/EngineTestSupport.h"
#include "engine/io/Paths.h"
#include "engine/support/TempFolder.h"
#include "history/export/pdf/PdfExportService.h"
#include "history/export/pdf/PdfTools.h"
#include "history/export/shots/RecordingShotHistoryExport.h"
#include "history/export/shots/ShotsHistoryPdfExportController.h"
#include "history/groups/SessionDataSort.h"
#include "simulation/flight/TFlightData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace
{

using exports::ShotsHistoryPdfExportController;

/// Runs routines in the tests.
class Runner : public engine::Component
{
};

class ShotsHistoryPdfExportControllerTest : public engine::testing::EngineTest
{
  protected:
    // The old data folder is read in the initializer, before the body replaces it; the destructor
    // needs it to restore the setting.
    ShotsHistoryPdfExportControllerTest() : _previousData(engine::Paths::DataFolder())
    {
        engine::Paths::SetDataFolder(_data.Path());
        // Records the folder instead of opening it on the desktop, so tests can count how often a
        // report is handed on.
        device::EmailSender::SetFolderOpener([this](const std::filesystem::path& folder) { opened.push_back(folder); });
        runner = engine::SceneObject::Create("Runner")->AddComponent<Runner>();
        simulation::ClubInfo club;
        club.ClubName = "7 Iron";
        club.ClubType = "Iron";
        auto group = std::make_unique<history::SessionDataSort>(club, simulation::Color32{}, 3, "");
        auto shot = std::make_shared<simulation::TFlightData>();
        shot->ClubInfo = club;
        shot->carry = 150.0f;
        group->dataListTFlightData.push_back(shot);
        groups.push_back(std::move(group));
    }
    ~ShotsHistoryPdfExportControllerTest() override
    {
        // The opener captures this fixture, so it must be removed before the fixture is gone.
        device::EmailSender::SetFolderOpener({});
        engine::Paths::SetDataFolder(_previousData);
    }

    [[nodiscard]] std::vector<std::filesystem::path> ExportFiles() const
    {
        std::vector<std::filesystem::path> files;
        const auto folder = _data.Path() / "Export";
        // A missing folder counts as no files; directory_iterator would throw on it.
        if (std::filesystem::exists(folder))
            for (const auto& entry : std::filesystem::directory_iterator(folder))
                files.push_back(entry.path());
        return files;
    }

    engine::testing_support::TempFolder _data;
    std::filesystem::path _previousData;
    std::vector<std::filesystem::path> opened;
    Runner* runner = nullptr;
    // Kept in the fixture so that the groups outlive the routine that is given them.
    history::SessionGroups groups;
};

TEST_F(ShotsHistoryPdfExportControllerTest, WritesTheReportIntoTheExportFolderAndHandsItOn)
{
    ShotsHistoryPdfExportController controller(
        std::make_unique<exports::PdfExportService>(_data.Path(), MORVANE_TEST_RESOURCES));
    runner->StartRoutine(controller.ExportShotsHistory("Practice", "today", "PAT", "", groups, true));
    // The routine has to be finished after this single step, as the path is read right away.
    Step();

    const auto path = controller.ExportedPath();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.parent_path(), _data.Path() / "Export");
    EXPECT_EQ(path.filename().string().rfind("Export_ShotsHistory_", 0), 0u) << path;
    EXPECT_EQ(path.extension(), ".pdf");
    EXPECT_TRUE(test::pdf::QpdfCheck(path));
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(ShotsHistoryPdfExportControllerTest, AFailureLeavesNoFileAndHandsNothingOn)
{
    // Covers a failure at the start of the document and one at its close, when the table calls are
    // already done.
    for (const char* failing : {"CreateDocument", "CloseDocument"})
    {
        auto service = std::make_unique<test::RecordingShotHistoryExport>();
        // Set before the move, because the controller owns the writer from then on.
        service->failAt = failing;
        ShotsHistoryPdfExportController controller(std::move(service));
        runner->StartRoutine(controller.ExportShotsHistory("Practice", "today", "PAT", "", groups, true));
        Step();
        EXPECT_TRUE(controller.ExportedPath().empty()) << failing;
        // The recording writer creates no file itself, so anything found here would be left over
        // from reserving the name.
        EXPECT_TRUE(ExportFiles().empty()) << failing << ": the reserved name is given back";
        EXPECT_TRUE(opened.empty()) << failing;
        EXPECT_TRUE(Logged(std::string("cannot ") + failing)) << "the failure ends the routine";
    }
}

} // namespace
