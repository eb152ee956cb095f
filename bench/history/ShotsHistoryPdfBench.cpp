// The shot-history PDF report of a session of 500 shots in five club groups (about a dozen pages):
// the whole document through the real document service, in either layout, into a scratch folder.

#include "engine/io/Paths.h"
#include "engine/render/RgbaImage.h"
#include "history/export/pdf/PdfExportService.h"
#include "history/export/shots/ShotsHistoryPdfExportGenerator.h"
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

// Groups of shots are built in memory, then each iteration writes them as one complete report
// through a new document service. The session, the layout and the header logo are prepared before
// the loop, so only the service's construction and the writing are timed. The scratch folder lives
// as long as the benchmark function and is removed at its end.
constexpr int kGroups = 5;
constexpr int kShotsPerGroup = 100;

history::SessionGroups Session()
{
    history::SessionGroups groups;
    for (int g = 0; g < kGroups; ++g)
    {
        simulation::ClubInfo club;
        club.ClubName = g % 2 == 0 ? "7 Iron" : "Driver";
        club.ClubType = g % 2 == 0 ? "Iron" : "Driver";
        club.ClubBrand = "Acme";
        // The model tells groups of the same club name apart: groups 0, 2 and 4 are all "7 Iron",
        // but "Pro 0", "Pro 2" and "Pro 4".
        club.ClubModel = "Pro " + std::to_string(g);
        auto group = std::make_unique<history::SessionDataSort>(club, simulation::Color32{}, 3, "");
        for (int s = 0; s < kShotsPerGroup; ++s)
        {
            auto shot = bench::HistoryShot(club, s);
            // Copied, not moved, because the next line still needs the shot.
            group->dataListTFlightData.push_back(shot);
            // The dispersion data is a separate collection; filling only the shot list would leave
            // it empty.
            group->HistoryDispersionData.FullDispersionData.AddShot(shot);
        }
        groups.push_back(std::move(group));
    }
    return groups;
}

void BM_ShotsHistoryPdf(benchmark::State& state)
{
    char pattern[] = "/tmp/morvane-pdf-bench-XXXXXX";
    // mkdtemp fills in the X characters of the array itself and returns the new folder's path.
    const std::filesystem::path folder = ::mkdtemp(pattern);
    const history::SessionGroups groups = Session();
    exports::ShotsHistoryPdfLayout layout;
    layout.isMorvanePlus = state.range(0) != 0;
    const engine::RgbaImage logo = exports::ShotsHistoryPdfExportGenerator::LoadHeaderLogo();
    const std::filesystem::path report = folder / "report.pdf";
    for (auto _ : state)
    {
        // Each export has its own service, as in the application.
        exports::PdfExportService service(folder, engine::Paths::ResourcesFolder());
        // Each iteration writes to the same path. The player's name is in Japanese script, so the
        // report also has to handle text beyond Latin letters.
        exports::ShotsHistoryPdfExportGenerator::WriteShotsHistoryPdf(layout, logo, service, report, "Practice",
                                                                      "3/14/2024 2:05 PM", "山田 太郎",
                                                                      "Windy, gusts from the left", groups);
        // Read after the writing, as it refers to the last document of this service.
        benchmark::DoNotOptimize(service.LastDocumentPageCount());
    }
    state.SetItemsProcessed(state.iterations() * kGroups * kShotsPerGroup);
    std::filesystem::remove_all(folder);
}
// Runs once with isMorvanePlus set (1) and once without (0).
BENCHMARK(BM_ShotsHistoryPdf)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace
