// The shot-history CSV of a session of 10 000 shots in ten club groups: the file's text in either
// layout, and the whole export (text, file, hand-off) into a scratch data folder.

#include "device/host/EmailSender.h"
#include "engine/core/Engine.h"
#include "engine/core/ManualClock.h"
#include "engine/io/Paths.h"
#include "history/export/csv/ShotsHistoryCsvExport.h"
#include "history/groups/SessionDataSort.h"
#include "simulation/flight/TFlightData.h"

#include "BenchShots.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace
{

// The session is built in memory once per benchmark, before timing starts, so no database is
// involved. One benchmark times the building of the text alone, the other the exporter's complete
// run; comparing them shows what the file and the hand-off add. Both report their rate in shots
// per second.
constexpr int kGroups = 10;
constexpr int kShotsPerGroup = 1000;

history::SessionGroups Session()
{
    history::SessionGroups groups;
    for (int g = 0; g < kGroups; ++g)
    {
        simulation::ClubInfo club;
        // Every second group has a comma and double quotes in its name, characters that have a
        // meaning of their own in CSV.
        club.ClubName = g % 2 == 0 ? "7 Iron" : "Driver, \"custom\"";
        club.ClubType = g % 2 == 0 ? "Iron" : "Driver";
        auto group = std::make_unique<history::SessionDataSort>(club, simulation::Color32{}, 3, "");
        for (int s = 0; s < kShotsPerGroup; ++s)
        {
            auto shot = bench::HistoryShot(club, s);
            group->dataListTFlightData.push_back(std::move(shot));
        }
        groups.push_back(std::move(group));
    }
    return groups;
}

void BM_CsvText(benchmark::State& state)
{
    const history::SessionGroups groups = Session();
    exports::ShotsHistoryCsvLayout layout;
    // Argument 1 selects the isMorvanePlus layout, 0 the other.
    layout.isMorvanePlus = state.range(0) != 0;
    for (auto _ : state)
    {
        // The notes hold a comma, quotes and a line break, so free text also needs the special
        // handling of CSV.
        std::string text = exports::ShotsHistoryCsvExport::BuildText(layout, "Practice", "03/07/2026 14:05", "Pat",
                                                                    "Notes, with \"quotes\"\nand lines", groups);
        benchmark::DoNotOptimize(text);
    }
    // 10 groups of 1000 shots make 10 000 items per iteration.
    state.SetItemsProcessed(state.iterations() * kGroups * kShotsPerGroup);
}
BENCHMARK(BM_CsvText)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_CsvExportToFile(benchmark::State& state)
{
    char pattern[] = "/tmp/morvane-csv-bench-XXXXXX";
    // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable array
    // and not a string literal.
    const std::filesystem::path folder = ::mkdtemp(pattern);
    engine::Paths::SetDataFolder(folder);
    // An opener that does nothing keeps the hand-off from opening a folder in each iteration.
    device::EmailSender::SetFolderOpener([](const std::filesystem::path&) {});
    engine::Engine engine(std::make_unique<engine::ManualClock>());
    const history::SessionGroups groups = Session();
    exports::ShotsHistoryCsvExport exporter;
    for (auto _ : state)
        benchmark::DoNotOptimize(exporter.Export("Practice", "03/07/2026 14:05", "Pat", "Notes", groups));
    state.SetItemsProcessed(state.iterations() * kGroups * kShotsPerGroup);
    // Exports pile up in the scratch folder during the loop and are deleted together here, outside
    // the timing.
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_CsvExportToFile)->Unit(benchmark::kMillisecond);

} // namespace
