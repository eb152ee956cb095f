// The event leaderboard report of a busy event: 60 ranked players (three ranking pages) and 360
// shots of 30 players in 60 player-and-club groups, written, merged and handed on into a
// scratch data folder. Target: at most 1 s.

#include "device/host/EmailSender.h"
#include "engine/core/Engine.h"
#include "engine/core/ManualClock.h"
#include "engine/io/Paths.h"
#include "history/export/reports/leaderboard/EventLeaderboardPdfExportController.h"
#include "simulation/flight/TFlightData.h"
#include "simulation/game/models/FlightsModel.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace
{

// Event supplies the ranking and Fill the shots, both once before timing starts. Each iteration
// gives them to a new controller, which reads the shots through a pointer to the flights model and
// returns the path of the finished report, or nothing on failure. The report is deleted while
// timing is paused, so files do not pile up between iterations.
constexpr int kRanked = 60;
constexpr int kShots = 360;

games::challenges::EventLeaderboardData Event()
{
    games::challenges::EventLeaderboardData data;
    data.Activity = "Open Long Drive Challenge";
    data.PointsName = "Distance";
    data.DateTime = engine::DateTime::Now();
    data.PlayersCount = kRanked;
    // Ranks start at 1 while names count from 0, and distances fall by one per rank: the first
    // entry is 1, "Player 0", "320 yds" and the last has rank 60 and "261 yds". Every second name
    // has a Japanese prefix.
    for (int i = 0; i < kRanked; ++i)
        data.EventItems.push_back({std::to_string(i + 1), (i % 2 == 0 ? "Player " : "選手 ") + std::to_string(i),
                                   std::to_string(320 - i) + " yds"});
    return data;
}

// Shots of one player and club lie 60 apart, so the groups are interleaved and the report has to
// gather them.
void Fill(simulation::FlightsModel& flights)
{
    for (int s = 0; s < kShots; ++s)
    {
        auto shot = std::make_shared<simulation::TFlightData>();
        shot->esnShotId = s + 1;
        shot->eventPlayer = "Player " + std::to_string(s % 30);
        // The player repeats every 30 shots and the club changes every 30, which makes 60 pairs of
        // 6 shots: shot 5 is Player 5 with the driver, shot 35 the same player with the 3 wood.
        shot->ClubInfo.ClubName = s % 60 < 30 ? "Driver" : "3 Wood";
        shot->ClubInfo.ClubType = "Driver";
        // Runs from 0 to 16/17, so carry lies between 230 and about 267.6. As 17 does not divide
        // 60, the six shots of a group differ: s = 5, 65 and 125 give remainders 5, 14 and 6.
        const float f = static_cast<float>(s % 17) / 17.0f;
        shot->totalSpeedMPH = 140.0f + 20.0f * f;
        shot->launchAngle = 11.0f + 3.0f * f;
        shot->backSpin = 2500.0f + 800.0f * f;
        shot->carry = 230.0f + 40.0f * f;
        shot->roll = 20.0f + 5.0f * f;
        shot->offline = -15.0f + 30.0f * f;
        flights.AddFlight(std::move(shot));
    }
}

void BM_EventLeaderboardReport(benchmark::State& state)
{
    char pattern[] = "/tmp/morvane-event-bench-XXXXXX";
    const std::filesystem::path folder = ::mkdtemp(pattern);
    engine::Paths::SetDataFolder(folder);
    // Replaces the opening of the folder with nothing, so the hand-off can be timed without a
    // window appearing.
    device::EmailSender::SetFolderOpener([](const std::filesystem::path&) {});
    engine::Engine engine(std::make_unique<engine::ManualClock>());
    simulation::FlightsModel flights;
    Fill(flights);
    const games::challenges::EventLeaderboardData data = Event();
    for (auto _ : state)
    {
        // The model is declared outside the loop and outlives each controller that points to it.
        exports::EventLeaderboardPdfExportController controller(&flights);
        const auto report = controller.ExportEventLeaderboard(data);
        // An empty result has no file to remove, so the loop ends here and only the folder's
        // clean-up follows.
        if (!report)
        {
            state.SkipWithError("the report was not written");
            break;
        }
        state.PauseTiming();
        std::filesystem::remove(*report);
        state.ResumeTiming();
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_EventLeaderboardReport)->Unit(benchmark::kMillisecond);

} // namespace
