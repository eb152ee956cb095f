#include "engine/core/Engine.h"
#include "engine/core/ManualClock.h"
#include "engine/draw/FrameDrawer.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/LayoutGroup.h"
#include "shell/demo/DemoScene.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace
{

using namespace engine;

/// The demo scene (every control, eight languages, plane, sphere, line, trail) on a hand-driven clock.
struct DemoRun
{
    ManualClock* clock = nullptr;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<OffscreenSurface> surface;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<FrameDrawer> drawer;

    bool Start(benchmark::State& state)
    {
        auto ownedClock = std::make_unique<ManualClock>();
        clock = ownedClock.get();
        engine = std::make_unique<Engine>(std::move(ownedClock));
        std::string error;
        surface = OffscreenSurface::Create(1280, 720, &error);
        if (surface == nullptr)
        {
            state.SkipWithError(("no offscreen surface: " + error).c_str());
            return false;
        }
        renderer = std::make_unique<Renderer>(*surface);
        drawer = std::make_unique<FrameDrawer>(*renderer);
        app::DemoScene::Register(engine->Scenes());
        engine->Scenes().LoadScene(app::DemoScene::kName);
        for (int i = 0; i < 30; ++i) // the trail grows and the glyphs reach the atlas
            Frame();
        return true;
    }

    void Frame()
    {
        clock->Advance(1.0 / 60.0);
        engine->Frame();
    }

    ~DemoRun()
    {
        drawer.reset();
        engine.reset();
        renderer.reset();
        surface.reset();
    }
};

/// Drawing one demo frame offscreen: layout, the 3D pass, every canvas, reading nothing back.
void BM_DrawDemoFrame(benchmark::State& state)
{
    DemoRun run;
    if (!run.Start(state))
        return;
    for (auto _ : state)
    {
        run.drawer->DrawFrame();
        run.drawer->Present();
    }
}
BENCHMARK(BM_DrawDemoFrame)->Unit(benchmark::kMillisecond);

/// A whole engine frame of the demo with drawing installed (updates, tweens, trail, draw).
void BM_DemoEngineFrame(benchmark::State& state)
{
    DemoRun run;
    if (!run.Start(state))
        return;
    run.drawer->Install(*run.engine);
    for (auto _ : state)
        run.Frame();
}
BENCHMARK(BM_DemoEngineFrame)->Unit(benchmark::kMillisecond);

/// Interface layout of the demo alone (no drawing).
void BM_DemoLayout(benchmark::State& state)
{
    DemoRun run;
    if (!run.Start(state))
        return;
    for (auto _ : state)
        LayoutRebuilder::RebuildAll();
}
BENCHMARK(BM_DemoLayout)->Unit(benchmark::kMicrosecond);

} // namespace
