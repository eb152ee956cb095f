// The Bag Mapping report of a full bag (13 clubs of 10 kept shots): every template page filled,
// the dots placed, a screen-sized picture stamped on each of the 15 pages, saved and handed on,
// into a scratch data folder. Target: at most 1 s.

#include "device/host/EmailSender.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Engine.h"
#include "engine/core/ManualClock.h"
#include "engine/io/Paths.h"
#include "games/improvement/bagmapping/BagMappingGameData.h"
#include "history/export/reports/bagmapping/BmPdfExportController.h"
#include "simulation/clubs/Club.h"
#include "simulation/flight/TFlightData.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace
{

// FullBag makes the game data once, and each iteration then takes a new export controller through
// a whole report. The order of the calls matters: game data first, then one picture per page, then
// the save, after which the saved document's path can be asked for. The finished file is deleted
// with timing paused, so each iteration saves into a folder without the previous report.
constexpr int kClubs = 13;
constexpr int kShots = 10;
// Divides by 0.9144, the metres in a yard, which gives about 129.64; it is the sideways position
// of a shot with no offline distance.
constexpr float kTeeYards = 118.5399f / 0.9144f;

std::shared_ptr<games::BagMappingGameData> FullBag()
{
    const char* names[kClubs] = {"DRIVER", "3 WOOD", "5 WOOD", "3 HYBRID", "4 IRON", "5 IRON", "6 IRON",
                                 "7 IRON", "8 IRON", "9 IRON",  "PW",     "GW",       "SW"};
    std::vector<games::BagMappingPointSetup> points;
    for (int c = 0; c < kClubs; ++c)
    {
        games::BagMappingPointSetup point(simulation::Club::GetClubInfoByName(names[c]));
        // Set after the lookup, so the point carries exactly the name from the list.
        point.ClubInfo.ClubName = names[c];
        for (int s = 0; s < kShots; ++s)
        {
            auto flight = std::make_shared<simulation::TFlightData>();
            // Each club carries 12 less than the one before, plus a spread of 0 to 4: the first
            // driver shot is 250, the last wedge shot 250 - 144 + 4 = 110.
            flight->carry = 250.0f - 12.0f * static_cast<float>(c) + static_cast<float>(s % 5);
            // Falls from 15 for the first club to 3 for the thirteenth; with more than 15 clubs it
            // would drop below zero.
            flight->roll = 15.0f - static_cast<float>(c);
            // Ranges from -3 to 3, and the side spin follows with the same sign, from -240 to 240.
            flight->offline = static_cast<float>(s % 7) - 3.0f;
            flight->sideSpin = 80.0f * flight->offline;
            // The first position includes the roll, the second is the carry alone; both share the
            // sideways value. The first driver shot has 265 and 250 at about 126.64.
            point.AddShot(std::make_shared<games::BagMappingShotData>(
                flight, engine::Vector2{kTeeYards + flight->offline, flight->carry + flight->roll},
                engine::Vector2{kTeeYards + flight->offline, flight->carry}));
        }
        points.push_back(std::move(point));
    }
    return std::make_shared<games::BagMappingGameData>(std::move(points), 12.0f, 3.0f, engine::DateTime::Now());
}

void BM_BagMappingReport(benchmark::State& state)
{
    char pattern[] = "/tmp/morvane-bm-bench-XXXXXX";
    const std::filesystem::path folder = ::mkdtemp(pattern);
    engine::Paths::SetDataFolder(folder);
    device::EmailSender::SetFolderOpener([](const std::filesystem::path&) {});
    engine::Engine engine(std::make_unique<engine::ManualClock>());
    const auto game = FullBag();
    // About the size of a graph area of the results screen.
    const auto picture = engine::Texture2D::Filled(960, 560, engine::Color32{40, 60, 80, 255});
    for (auto _ : state)
    {
        exports::BmPdfExportController controller;
        controller.ExportGameData(game);
        // Pages count from 1, and there are two more than clubs: 13 + 2 = 15.
        for (int page = 1; page <= kClubs + 2; ++page)
            controller.ExportPageImage(picture, page);
        controller.SaveFinalDocument();
        // Without a saved document there is no path to delete below, so the run ends with an
        // error; the scratch folder is still removed.
        if (!controller.SavedDocument())
        {
            state.SkipWithError("the report was not written");
            break;
        }
        state.PauseTiming();
        std::filesystem::remove(*controller.SavedDocument());
        state.ResumeTiming();
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_BagMappingReport)->Unit(benchmark::kMillisecond);

} // namespace
