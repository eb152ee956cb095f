// The shot-history exports of one session of 100, 1 000 or 10 000 shots in five club groups, as the
// export dialog runs them: from the press on its export button until the file is handed on, with
// frames running meanwhile. Reported per size: the whole wait and the longest frame (the press
// itself counts as a frame). Targets at 10 000 shots: CSV at most 200 ms; PDF at most 3 s in
// total with no frame longer than 50 ms.

#include "app/widgets/layout/ShellWidgets.h"
#include "device/host/EmailSender.h"
#include "engine/core/Engine.h"
#include "engine/core/RealClock.h"
#include "engine/io/Paths.h"
#include "engine/ui/Slider.h"
#include "history/export/dialog/ShotsHistoryExportLayout.h"
#include "history/export/dialog/ShotsHistoryExportViewDARudi.h"
#include "history/groups/SessionDataSort.h"
#include "simulation/flight/TFlightData.h"

#include "BenchShots.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace
{

constexpr int kGroups = 5;

std::shared_ptr<history::SessionGroups> Session(int shots)
{
    auto groups = std::make_shared<history::SessionGroups>();
    for (int g = 0; g < kGroups; ++g)
    {
        simulation::ClubInfo club;
        club.ClubName = g % 2 == 0 ? "7 Iron" : "Driver";
        club.ClubType = g % 2 == 0 ? "Iron" : "Driver";
        club.ClubBrand = "Acme";
        club.ClubModel = "Pro " + std::to_string(g);
        auto group = std::make_unique<history::SessionDataSort>(club, simulation::Color32{}, 3, "");
        for (int s = g; s < shots; s += kGroups)
        {
            auto shot = bench::HistoryShot(club, s);
            group->dataListTFlightData.push_back(shot);
            group->HistoryDispersionData.FullDispersionData.AddShot(shot);
        }
        groups->push_back(std::move(group));
    }
    return groups;
}

/// With MORVANE_BENCH_KEEP set to a folder, each exported file is copied there under a name of its
/// size and type, so the output of two builds can be compared.
void KeepCopy(const std::filesystem::path& exported, std::int64_t shots)
{
    const char* keep = std::getenv("MORVANE_BENCH_KEEP");
    if (keep == nullptr || *keep == '\0')
        return;
    std::error_code ignored;
    std::filesystem::create_directories(keep, ignored);
    std::filesystem::copy_file(exported,
                               std::filesystem::path(keep) / ("shots-" + std::to_string(shots) + exported.extension().string()),
                               std::filesystem::copy_options::overwrite_existing, ignored);
}

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

/// One export through the dialog of the newer edition; CSV when `csv`.
void RunExport(benchmark::State& state, bool csv)
{
    char pattern[] = "/tmp/morvane-export-bench-XXXXXX";
    const std::filesystem::path folder = ::mkdtemp(pattern);
    engine::Paths::SetDataFolder(folder);
    device::EmailSender::SetFolderOpener([](const std::filesystem::path&) {});
    engine::Engine engine(std::make_unique<engine::RealClock>());
    auto* dialog = exports::ShotsHistoryExportLayout::Build<exports::ShotsHistoryExportViewDARudi>(
        app::ShellWidgets::CreateCanvas("Canvas"), "ShotsHistoryExportViewDARudi");
    const std::shared_ptr<history::SessionGroups> groups = Session(static_cast<int>(state.range(0)));
    double longestFrame = 0.0;
    for (auto _ : state)
    {
        state.PauseTiming();
        dialog->InitShow("Practice", "3/14/2024 2:05 PM", true, "Pat", groups);
        dialog->Show();
        engine.Frame();
        if (dialog->_exportTypeToggle.Get() != nullptr)
            dialog->_exportTypeToggle->SetValue(csv ? 1.0f : 0.0f);
        dialog->ExportTypeToggleChanged();
        const std::filesystem::path previous = dialog->LastExportPath();
        state.ResumeTiming();

        const Clock::time_point start = Clock::now();
        dialog->StartExport();
        longestFrame = std::max(longestFrame, Milliseconds(Clock::now() - start));
        while (dialog->IsExporting() && dialog->LastExportPath() == previous)
        {
            const Clock::time_point frame = Clock::now();
            engine.Frame();
            longestFrame = std::max(longestFrame, Milliseconds(Clock::now() - frame));
        }
        state.PauseTiming();
        if (dialog->LastExportPath() == previous || dialog->IsCsvEnabled() != csv)
        {
            state.SkipWithError("the export failed");
            break;
        }
        KeepCopy(dialog->LastExportPath(), state.range(0));
        // Let the dialog close before the next press.
        while (dialog->IsExporting())
            engine.Frame();
        state.ResumeTiming();
    }
    state.counters["longest_frame_ms"] = longestFrame;
    std::filesystem::remove_all(folder);
}

void BM_CsvExport(benchmark::State& state) { RunExport(state, true); }
BENCHMARK(BM_CsvExport)->Arg(100)->Arg(1000)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_PdfExport(benchmark::State& state) { RunExport(state, false); }
BENCHMARK(BM_PdfExport)->Arg(100)->Arg(1000)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
