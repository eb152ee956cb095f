#include "engine/render/OffscreenSurface.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/Renderer.h"
#include "engine/render/RibbonBuilder.h"

#include <benchmark/benchmark.h>
#include <imgui.h>

#include <cmath>
#include <cstdio>

namespace
{

using namespace engine;

/// A range-like frame: ground, a few balls, a tracer with its shadow, a line and an interface panel.
struct DemoFrame
{
    SceneFrame scene;
    MeshId ground;
    MeshId ball;
};

DemoFrame BuildDemo(Renderer& renderer, int tracerPoints)
{
    DemoFrame demo;
    demo.ground = renderer.CreateMesh(PrimitiveMeshes::Plane(200.0f, 20));
    demo.ball = renderer.CreateMesh(PrimitiveMeshes::Sphere(0.5f, 32, 24));
    SceneFrame& scene = demo.scene;
    scene.camera.position = {0.0f, 2.0f, -6.0f};
    scene.camera.forward = {0.0f, -0.1f, 1.0f};
    scene.camera.clearMode = ClearMode::Sky;
    scene.fog.mode = FogMode::Exponential;
    scene.fog.density = 0.002f;
    MeshInstance ground{demo.ground, Matrix4x4::Identity(), {}};
    ground.material.color = {0.3f, 0.6f, 0.25f, 1.0f};
    scene.meshes.push_back(ground);
    for (int i = 0; i < 20; ++i)
    {
        MeshInstance ball{demo.ball, Matrix4x4::Translate({-10.0f + i, 0.5f, 10.0f + 2.0f * i}), {}};
        scene.meshes.push_back(ball);
    }
    TrailRibbon tracer;
    TrailRibbon shadow;
    shadow.alignment = RibbonAlignment::FixedNormal;
    for (int i = 0; i < tracerPoints; ++i)
    {
        const float t = static_cast<float>(i) / static_cast<float>(tracerPoints - 1);
        const Vector3 p{2.0f * t, 30.0f * std::sin(t * 3.14159f), 150.0f * t};
        tracer.points.push_back({p, 0.05f + 0.5f * t, {1.0f, 0.4f, 0.2f, 1.0f}});
        shadow.points.push_back({{p.x, 0.02f, p.z}, 0.05f + 0.5f * t, {0.0f, 0.0f, 0.0f, 0.3f}});
    }
    scene.trails = {tracer, shadow};
    LineStrip aim;
    aim.points = {{0.0f, 0.01f, 0.0f}, {0.0f, 0.01f, 200.0f}};
    scene.lines.push_back(aim);
    return demo;
}

void DrawInterface(Renderer& renderer)
{
    ImDrawList& ui = renderer.InterfaceDrawList();
    ui.AddRectFilled(ImVec2(20, 20), ImVec2(400, 200), IM_COL32(20, 20, 20, 200), 12.0f);
    renderer.AddText(ui, "Carry 187.4 yd", {40.0f, 40.0f}, 32.0f, IM_COL32_WHITE);
    renderer.AddText(ui, "Ball speed 142 mph  Spin 2650 rpm", {40.0f, 90.0f}, 18.0f, IM_COL32_WHITE);
    renderer.AddText(ui, "日本語 한국어 中文", {40.0f, 130.0f}, 24.0f, IM_COL32_WHITE);
}

void BM_OffscreenDemoFrame(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0));
    const int height = width * 9 / 16;
    auto surface = OffscreenSurface::Create(width, height);
    if (surface == nullptr)
    {
        state.SkipWithError("no offscreen surface on this machine");
        return;
    }
    Renderer renderer(*surface);
    const DemoFrame demo = BuildDemo(renderer, 240);
    for (auto _ : state)
    {
        renderer.BeginFrame();
        DrawInterface(renderer);
        renderer.Render(demo.scene);
        renderer.Present(); // waits for the frame to finish
    }
    state.SetLabel(std::to_string(width) + "x" + std::to_string(height));
}
BENCHMARK(BM_OffscreenDemoFrame)->Arg(640)->Arg(1280)->Unit(benchmark::kMillisecond);

/// The demo frame at 1280 x 720 with one post-effect set (argument): 0 none, 1 bloom, 2 vignette
/// with chromatic aberration, 3 FXAA, 4 four-sample multisampling, 5 all of them.
void BM_OffscreenDemoFrameWithPostEffects(benchmark::State& state)
{
    auto surface = OffscreenSurface::Create(1280, 720);
    if (surface == nullptr)
    {
        state.SkipWithError("no offscreen surface on this machine");
        return;
    }
    Renderer renderer(*surface);
    DemoFrame demo = BuildDemo(renderer, 240);
    const int which = static_cast<int>(state.range(0));
    PostEffects& effects = demo.scene.effects;
    effects.bloom.enabled = which == 1 || which == 5;
    effects.vignette.enabled = which == 2 || which == 5;
    effects.fxaa = which == 3 || which == 5;
    effects.multisampling = which == 4 || which == 5 ? 4 : 1;
    for (auto _ : state)
    {
        renderer.BeginFrame();
        DrawInterface(renderer);
        renderer.Render(demo.scene);
        renderer.Present();
    }
    static constexpr const char* kNames[] = {"none", "bloom", "vignette", "fxaa", "msaa4", "all"};
    state.SetLabel(kNames[which]);
}
BENCHMARK(BM_OffscreenDemoFrameWithPostEffects)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

void BM_TracerRibbonBuild(benchmark::State& state)
{
    std::vector<TrailPoint> points;
    for (int i = 0; i < state.range(0); ++i)
        points.push_back({{0.0f, std::sin(i * 0.01f) * 30.0f, i * 0.5f}, 0.2f, {}});
    StreamGeometry out;
    for (auto _ : state)
    {
        out.Clear();
        RibbonBuilder::AppendTrail(points, RibbonAlignment::FaceCamera, {}, {0.0f, 2.0f, -6.0f}, out);
        benchmark::DoNotOptimize(out.vertices.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TracerRibbonBuild)->Arg(240)->Arg(2400);

} // namespace
