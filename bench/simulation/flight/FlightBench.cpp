// Full flights (air, bounces, roll) of launches from driver to pitching wedge, and the heap
// allocations one flight makes (the returned trajectory only: its object and its point buffer).

#include "app/log/AppLog.h"
#include "engine/config/Config.h"
#include "engine/core/EngineLog.h"
#include "engine/io/Paths.h"
#include "simulation/flight/BallTrajectory.h"
#include "simulation/flight/CBallFlightManager.h"
#include "simulation/flight/GrassModel.h"
#include "simulation/flight/GrassService.h"

#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <unistd.h>

namespace
{

std::atomic<long long> gAllocations{0};

} // namespace

// Every allocation of the program is counted; the replacement pair uses malloc and free.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size)
{
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size))
    {
        return memory;
    }
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }

void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

#pragma GCC diagnostic pop

namespace
{

struct Launch
{
    const char* club;
    double speedMph;
    double launchDeg;
    double backSpin;
    double sideSpin;
    double clubMassGrams;
    double clubLoftDeg;
};

constexpr std::array<Launch, 8> kLaunches{{
    {"Driver", 171.5, 10.4, 2545.0, 0.0, 198.0, 9.5},
    {"3Wood", 158.0, 11.0, 3500.0, 200.0, 208.0, 13.0},
    {"2Hybrid", 146.0, 12.0, 4200.0, -300.0, 217.0, 14.0},
    {"5Iron", 132.0, 14.5, 5200.0, 0.0, 256.0, 27.0},
    {"6Iron", 126.0, 15.5, 6100.0, 0.0, 263.0, 30.0},
    {"7Iron", 120.0, 16.3, 7000.0, 0.0, 270.0, 34.0},
    {"9Iron", 109.0, 20.5, 8200.0, 0.0, 284.0, 42.0},
    {"PitchingWedge", 102.0, 24.0, 9000.0, 0.0, 290.0, 46.0},
}};

const engine::Vector3 kTee{118.5399f, 0.06167692f, 0.0f};

// The flight writes its bounce line to the application log, as in the application; the log lives
// in a folder of its own, kept in memory, so a run leaves nothing in the user's data folder.
void StartQuietLog()
{
    static const bool started = []
    {
        std::string folder = (std::filesystem::temp_directory_path() / "morvane-bench-XXXXXX").string();
        if (::mkdtemp(folder.data()) != nullptr)
            engine::Paths::SetDataFolder(folder);
        engine::Config::Instance().Set("log.console_echo", "false");
        app::AppLog::Init(false);
        return true;
    }();
    (void)started;
}

void BM_FullFlight(benchmark::State& state)
{
    // The bounce lines go to the application log at Info level; keep them out of the timing.
    engine::EngineLog::SetMinimumLevel(engine::LogLevel::Warning);
    StartQuietLog();
    const Launch& launch = kLaunches[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(launch.club);

    simulation::GrassModel grass;
    simulation::GrassService service(grass);
    simulation::CBallFlightManager manager;
    manager.Init(&grass, &service);

    long long allocations = 0;
    long long flights = 0;
    for (auto _ : state)
    {
        const long long before = gAllocations.load(std::memory_order_relaxed);
        manager.CalculateCollision(launch.speedMph, 0.0, launch.backSpin, launch.sideSpin, launch.clubMassGrams,
                                   launch.clubLoftDeg, 0.0f, 0.0f);
        auto trajectory = manager.CalculateFlightTrajectory(kTee, launch.speedMph, launch.launchDeg, launch.backSpin,
                                                            launch.sideSpin, 0.0);
        allocations += gAllocations.load(std::memory_order_relaxed) - before;
        ++flights;
        benchmark::DoNotOptimize(trajectory);
        benchmark::ClobberMemory();
    }
    state.counters["allocs_per_flight"] = static_cast<double>(allocations) / static_cast<double>(flights);
    state.counters["steps"] = static_cast<double>(manager.StepCount());
    state.counters["carry_yd"] = manager.Carry;
    state.counters["total_yd"] = manager.Total;
    engine::EngineLog::SetMinimumLevel(engine::LogLevel::Info);
}

BENCHMARK(BM_FullFlight)->DenseRange(0, static_cast<int>(kLaunches.size()) - 1)->Unit(benchmark::kMicrosecond);

// One line of the kind a flight logs at its first bounce: what of a flight's time and allocations
// is the log's rather than the flight's own.
void BM_BounceLogLine(benchmark::State& state)
{
    StartQuietLog();
    const std::string line = "-------Back spin on start - 2545, After decay - 2291.84, Time - 6.125, Offline - 0";
    long long allocations = 0;
    long long lines = 0;
    for (auto _ : state)
    {
        const long long before = gAllocations.load(std::memory_order_relaxed);
        app::AppLog::Log(line);
        allocations += gAllocations.load(std::memory_order_relaxed) - before;
        ++lines;
    }
    state.counters["allocs_per_line"] = static_cast<double>(allocations) / static_cast<double>(lines);
}

BENCHMARK(BM_BounceLogLine)->Unit(benchmark::kMicrosecond);

} // namespace
