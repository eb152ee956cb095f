#include "app/screens/PrepareSceneView.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineLog.h"
#include "engine/core/ManualClock.h"
#include "engine/draw/FrameDrawer.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/CameraEffects.h"
#include "engine/storage/KeyValueStore.h"
#include "simulation/camera/CameraPostEffects.h"
#include "simulation/range/RangeEnvironment.h"
#include "simulation/range/graphics/GolfMobileEnvironmentController.h"
#include "simulation/range/graphics/GolfPcEnvironmentController.h"
#include "simulation/range/graphics/PerformanceBenchmarkController.h"
#include "simulation/range/graphics/QualitySettings.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>

namespace
{

using namespace simulation;
using Level = GolfEnvironmentsGraphicsQualityLevel;

/// The built range drawn offscreen at 1280 x 720 on a hand-driven clock.
struct RangeRig
{
    RangeRig()
    {
        engine::EngineLog::SetMinimumLevel(engine::LogLevel::Warning);
        auto manual = std::make_unique<engine::ManualClock>();
        clock = manual.get();
        engine = std::make_unique<engine::Engine>(std::move(manual));
        surface = engine::OffscreenSurface::Create(1280, 720);
        if (surface != nullptr)
        {
            renderer = std::make_unique<engine::Renderer>(*surface);
            drawer = std::make_unique<engine::FrameDrawer>(*renderer);
            drawer->Install(*engine);
        }
        storeFile = std::filesystem::temp_directory_path() / ("graphics_bench_" + std::to_string(::getpid()) + ".json");
        store = std::make_unique<engine::KeyValueStore>(storeFile);
        engine->Scenes().Register("Range", 0, [this](engine::Scene&) { range = RangeEnvironmentBuilder::Build(); });
        (void)engine->Scenes().LoadScene("Range");
        range.graphics->SetStore(store.get());
        Frame();
    }

    ~RangeRig()
    {
        drawer.reset();
        renderer.reset();
        engine.reset();
        store.reset();
        std::error_code ignored;
        std::filesystem::remove(storeFile, ignored);
    }

    void Frame(double seconds = 1.0 / 60.0)
    {
        clock->Advance(seconds);
        engine->Frame();
    }

    engine::ManualClock* clock = nullptr;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::OffscreenSurface> surface;
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::FrameDrawer> drawer;
    std::filesystem::path storeFile;
    std::unique_ptr<engine::KeyValueStore> store;
    RangeEnvironment range;
};

/// False (and the benchmark skipped) without an offscreen GL surface.
bool CanDraw(RangeRig& rig, benchmark::State& state)
{
    if (rig.renderer != nullptr && rig.renderer->IsDrawing())
        return true;
    state.SkipWithError("no offscreen GL surface");
    return false;
}

/// Sets the desktop level of quality index `state.range(0)`. A level is stored first, so that
/// preparing the variant does not start the frame-rate benchmark here.
void SetDesktopLevel(RangeRig& rig, const benchmark::State& state)
{
    rig.store->SetInt(GolfEnvironmentController::kGraphicsLevelKey, 4);
    rig.range.graphics->GetCurrentGraphicsQualityLevel({});
    rig.range.graphics->SetGraphicsQualityLevel(static_cast<Level>(4 - static_cast<int>(state.range(0))));
}

/// One frame to settle, then the measured frames, labelled with the quality preset in use.
void MeasureFrames(RangeRig& rig, benchmark::State& state)
{
    rig.Frame();
    for (auto _ : state)
        rig.Frame();
    state.SetLabel(std::string(QualitySettings::Current().name));
}

/// One drawn range frame at each desktop level (argument: the level's quality index 0..4), with the
/// level's camera effects (bloom and vignette below the lowest level, multisampling of its preset).
void BM_RangeFrameAtDesktopLevel(benchmark::State& state)
{
    RangeRig rig;
    if (!CanDraw(rig, state))
        return;
    SetDesktopLevel(rig, state);
    MeasureFrames(rig, state);
}
BENCHMARK(BM_RangeFrameAtDesktopLevel)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

/// The same frames with every camera effect switched off, for the effects' share of the cost.
void BM_RangeFrameAtDesktopLevelWithoutEffects(benchmark::State& state)
{
    RangeRig rig;
    if (!CanDraw(rig, state))
        return;
    SetDesktopLevel(rig, state);
    rig.range.camera->GetComponent<Bloom>()->SetEnabled(false);
    rig.range.camera->GetComponent<VignetteAndChromaticAberration>()->SetEnabled(false);
    engine::CameraEffects::SetQualityMultisampling(1);
    MeasureFrames(rig, state);
}
BENCHMARK(BM_RangeFrameAtDesktopLevelWithoutEffects)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

/// One drawn range frame at each mobile level (argument: quality index 0..4): FXAA and
/// multisampling at the top two, bloom and vignette at the top one.
void BM_RangeFrameAtMobileLevel(benchmark::State& state)
{
    RangeRig rig;
    if (!CanDraw(rig, state))
        return;
    rig.store->SetInt(GolfEnvironmentController::kGraphicsLevelKey, 4);
    auto* mobile = engine::SceneObject::Create("Mobile")->AddComponent<GolfMobileEnvironmentController>();
    mobile->SetStore(rig.store.get());
    mobile->GolfMainCamera = rig.range.camera;
    mobile->ReflectionProbe = engine::SceneObject::Find("ReflectionProbe");
    mobile->GetCurrentGraphicsQualityLevel({});
    const int index = static_cast<int>(state.range(0));
    mobile->SetGraphicsQualityLevel(static_cast<Level>(9 - index));
    MeasureFrames(rig, state);
}
BENCHMARK(BM_RangeFrameAtMobileLevel)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

/// The level the frame-rate benchmark picks on this machine, with real frame times fed to it: the
/// drawn frames' own durations advance the clock.
void BM_BenchmarkPicksALevel(benchmark::State& state)
{
    for (auto _ : state)
    {
        RangeRig rig;
        if (!CanDraw(rig, state))
            return;
        std::optional<int> picked;
        rig.range.graphics->GetCurrentGraphicsQualityLevel([&picked](int index) { picked = index; });
        for (int frame = 0; frame < 20000 && !picked; ++frame)
        {
            const auto start = std::chrono::steady_clock::now();
            rig.engine->Frame();
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            rig.clock->Advance(took.count());
        }
        state.counters["quality_index"] = picked.value_or(-1);
    }
}
BENCHMARK(BM_BenchmarkPicksALevel)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
