// The Wedge Matrix report of a full game (four clubs, four swing lengths of ten shots each): the
// overview with its chart, a club page per club with a screen-sized graph picture stamped on, the
// appended shots-history table, saved and handed on, into a scratch data folder. Target: at most 1 s.

#include "device/host/EmailSender.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Engine.h"
#include "engine/core/ManualClock.h"
#include "engine/io/Paths.h"
#include "games/improvement/wedgematrix/WedgeMatrixData.h"
#include "history/export/reports/wedgematrix/WmPdfExportController.h"
#include "simulation/clubs/Club.h"
#include "simulation/flight/TFlightData.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace
{

constexpr int kClubs = 4;
constexpr int kShots = 10;

// Builds 4 clubs x 4 swings x 10 shots, so the shot ids run from 1 to 160 without a repeat across
// clubs. All values come from the loop indexes, which makes each run report the same shots.
std::shared_ptr<games::WedgeMatrixGameData> FullGame()
{
    using games::SwingTypes;
    const char* names[kClubs] = {"PW", "GW", "SW", "LW"};
    std::vector<games::WedgeMatrixPointSetup> points;
    int id = 0;
    for (int c = 0; c < kClubs; ++c)
    {
        // The four swing types listed here must match the count of 4 in the swing loop below.
        games::WedgeMatrixPointSetup point(
            simulation::Club::GetClubInfoByName(names[c]),
            {SwingTypes::OneQuarter, SwingTypes::Half, SwingTypes::ThreeQuarters, SwingTypes::Full});
        // Set before the shots are made, because each flight takes its ClubInfo from the point.
        point.ClubInfo.ClubName = names[c];
        for (int s = 0; s < 4; ++s)
        {
            for (int i = 0; i < kShots; ++i)
            {
                auto flight = std::make_shared<simulation::TFlightData>();
                flight->esnShotId = ++id;
                flight->ClubInfo = point.ClubInfo;
                // Each later club loses 8 and each shorter swing 25, with a spread of 0 to 4: the
                // full PW gives 120 to 124, the one-quarter LW 120 - 24 - 75 = 21 to 25.
                flight->carry = 120.0f - 8.0f * static_cast<float>(c) - 25.0f * static_cast<float>(3 - s) +
                                static_cast<float>(i % 5);
                flight->roll = 3.0f;
                // Runs from -3 to 3, then starts again at the eighth shot.
                flight->offline = static_cast<float>(i % 7) - 3.0f;
                flight->carryPosX = flight->offline;
                flight->carryPosY = flight->carry;
                flight->totalPosX = flight->offline;
                flight->totalPosY = flight->carry + flight->roll;
                point.AddShot(flight);
            }
            point.SetNextSwing();
        }
        points.push_back(std::move(point));
    }
    return std::make_shared<games::WedgeMatrixGameData>(std::move(points), engine::DateTime::Now());
}

void BM_WedgeMatrixReport(benchmark::State& state)
{
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array.
    char pattern[] = "/tmp/morvane-wm-bench-XXXXXX";
    const std::filesystem::path folder = ::mkdtemp(pattern);
    engine::Paths::SetDataFolder(folder);
    // An empty opener, so no folder is opened on the desktop during the run.
    device::EmailSender::SetFolderOpener([](const std::filesystem::path&) {});
    engine::Engine engine(std::make_unique<engine::ManualClock>());
    const auto game = FullGame();
    // About the size of a club graph of the results screen.
    const auto picture = engine::Texture2D::Filled(600, 720, engine::Color32{40, 60, 80, 255});
    for (auto _ : state)
    {
        // A new controller per pass keeps pages of the previous report out of this one.
        exports::WmPdfExportController controller;
        controller.ExportGameData(game, false);
        // Club pages follow the overview, so four clubs take pages 2 to 5.
        for (int page = 2; page < 2 + kClubs; ++page)
            controller.ExportPageImage(picture, page, {});
        controller.SaveFinalDocument();
        // Checked before the path is dereferenced for the removal below.
        if (!controller.SavedDocument())
        {
            state.SkipWithError("the report was not written");
            break;
        }
        // Deleting the report is housekeeping and stays out of the measured time.
        state.PauseTiming();
        std::filesystem::remove(*controller.SavedDocument());
        state.ResumeTiming();
    }
    // Also reached after the break above, so a skipped run clears its folder too.
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WedgeMatrixReport)->Unit(benchmark::kMillisecond);

} // namespace
