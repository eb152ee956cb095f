/*
 * Writes the same long shot report twice, once in a single call and once through a routine driven
 * frame by frame, and compares the two files by page count and extracted text. LongSession
 * supplies the groups for both runs, so a difference can only come from the way of writing. The
 * fixture points the engine's data folder at a temporary one for the length of the test.
 */
#include "engine/EngineTestSupport.h"
#include "engine/io/Paths.h"
#include "engine/support/TempFolder.h"
#include "history/export/pdf/PdfExportService.h"
#include "history/export/pdf/PdfTools.h"
#include "history/export/shots/ShotsHistoryPdfExportGenerator.h"
#include "history/groups/SessionDataSort.h"
#include "simulation/flight/TFlightData.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>

namespace
{

using exports::ShotsHistoryPdfExportGenerator;

// Adds nothing of its own; it gives the test a component on which a routine can be started.
class Runner : public engine::Component
{
};

/// Two clubs of 150 shots each: a document of a dozen pages, long enough to be written on a worker.
history::SessionGroups LongSession()
{
    history::SessionGroups groups;
    for (const char* name : {"7 Iron", "Driver"})
    {
        simulation::ClubInfo club;
        club.ClubName = name;
        club.ClubType = "Iron";
        auto group = std::make_unique<history::SessionDataSort>(club, simulation::Color32{}, 3, "");
        for (int s = 0; s < 150; ++s)
        {
            auto shot = std::make_shared<simulation::TFlightData>();
            shot->ClubInfo = club;
            // Carry runs from 120 to 269 and ball speed cycles from 100 to 139, so neighbouring
            // rows differ and a lost or swapped row would change the page text.
            shot->carry = 120.0f + static_cast<float>(s);
            shot->totalSpeedMPH = 100.0f + static_cast<float>(s % 40);
            group->dataListTFlightData.push_back(shot);
            group->HistoryDispersionData.FullDispersionData.AddShot(shot);
        }
        groups.push_back(std::move(group));
    }
    return groups;
}

class ShotsHistoryPdfSlicesTest : public engine::testing::EngineTest
{
  protected:
    // The old folder is read in the initialiser, before the body replaces it. The destructor body
    // puts it back before the temporary folder member is destroyed.
    ShotsHistoryPdfSlicesTest() : _previousData(engine::Paths::DataFolder())
    {
        engine::Paths::SetDataFolder(_data.Path());
    }
    ~ShotsHistoryPdfSlicesTest() override { engine::Paths::SetDataFolder(_previousData); }

    engine::testing_support::TempFolder _data;
    std::filesystem::path _previousData;
};

// The routine adds its rows over frames and writes on a worker; the document is the one the
// writer makes in one go.
TEST_F(ShotsHistoryPdfSlicesTest, ALongReportWrittenOverFramesEqualsTheOneWrittenAtOnce)
{
    const history::SessionGroups groups = LongSession();
    const std::filesystem::path atOnce = _data.Path() / "at-once.pdf";
    const std::filesystem::path overFrames = _data.Path() / "over-frames.pdf";
    {
        // The block ends the first service before a second one is created on the same data folder.
        exports::PdfExportService service(_data.Path(), MORVANE_TEST_RESOURCES);
        ShotsHistoryPdfExportGenerator::WriteShotsHistoryPdf(service, atOnce, "Practice", "today", "PAT", "Notes",
                                                             groups, true);
    }
    auto service = std::make_unique<exports::PdfExportService>(_data.Path(), MORVANE_TEST_RESOURCES);
    auto* runner = engine::SceneObject::Create("Runner")->AddComponent<Runner>();
    bool ended = false;
    // The path is taken by value and so lives in the coroutine's own frame. The service, groups
    // and flag are references and must outlive the routine, which is why they are locals of the
    // test.
    auto run = [](exports::PdfExportService& pdf, std::filesystem::path path, const history::SessionGroups& rows,
                  bool& done) -> engine::Routine
    {
        co_await ShotsHistoryPdfExportGenerator::GenerateShotsHistoryPdf(pdf, path, "Practice", "today", "PAT",
                                                                         "Notes", rows, true);
        done = true;
    };
    runner->StartRoutine(run(*service, overFrames, groups, ended));
    EXPECT_FALSE(ended) << "the press returns before the document is written";
    // The time limit turns a routine that never finishes into a failed assertion instead of an
    // endless loop.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!ended && std::chrono::steady_clock::now() < deadline)
        Step();
    ASSERT_TRUE(ended);

    const int pages = test::pdf::PageCount(atOnce);
    ASSERT_GT(pages, 5);
    EXPECT_EQ(test::pdf::PageCount(overFrames), pages);
    EXPECT_EQ(service->LastDocumentPageCount(), pages);
    for (int page = 0; page < pages; ++page)
        EXPECT_EQ(test::pdf::PageText(overFrames, page), test::pdf::PageText(atOnce, page)) << "page " << page;
    EXPECT_TRUE(test::pdf::QpdfCheck(overFrames));
}

} // namespace
