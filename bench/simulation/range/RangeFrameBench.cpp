// One headless frame of the driving range, with its full HUD, and 50 tracers on it: the ball playback, the trails'
// sampling and the tracers' width pass for the camera behaviour given as the argument
// (1 static user perspective, 3 follow, 6 45 degrees, 8 downrange, 9 dynamic). Forty-nine balls
// rest with their flown path; the fiftieth is in the air, relaunched whenever it comes to rest.

#include "engine/core/Engine.h"
#include "engine/core/EngineLog.h"
#include "engine/core/ManualClock.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "games/practice/free/CGameSelectManager.h"
#include "simulation/camera/CGolfCamera.h"
#include "simulation/flight/BallTrajectory.h"
#include "simulation/flight/CBallFlightManager.h"
#include "simulation/game/CSimulationManager.h"
#include "simulation/game/Controllers.h"
#include "simulation/range/CBall.h"
#include "simulation/range/RangeScene.h"
#include "simulation/range/TracerManager.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

constexpr int kTracers = 50;
constexpr double kFrameSeconds = 1.0 / 60.0;

struct Range
{
    Range()
    {
        engine::EngineLog::SetSink([](engine::LogLevel, std::string_view) {});
        auto owned = std::make_unique<engine::ManualClock>();
        clock = owned.get();
        engine = std::make_unique<engine::Engine>(std::move(owned));
        // Without a chosen mode the game loop waits, so the frames measure the range itself.
        games::CGameSelectManager::GameSelected = simulation::GAME_RULES_TYPE::None;
        simulation::RangeScene::Register(engine->Scenes());
        engine->Scenes().LoadScene(simulation::RangeScene::kName);
        Frame();
        simulation = engine::SceneObject::FindObjectOfType<simulation::CSimulationManager>();
        flightModel = engine::SceneObject::FindObjectOfType<simulation::CBallFlightManager>();
        tracers = engine::SceneObject::FindObjectOfType<simulation::TracerManager>();
        camera = engine::SceneObject::FindObjectOfType<simulation::CGolfCamera>();
    }

    ~Range()
    {
        engine.reset();
        simulation::Controllers::Reset();
        engine::EngineLog::SetSink({});
    }

    void Frame()
    {
        clock->Advance(kFrameSeconds);
        engine->Frame();
    }

    simulation::CBall* Launch(int shot)
    {
        simulation::CBall* ball = simulation->GetNewBall();
        const float side = static_cast<float>(shot % 7) - 3.0f;
        flightModel->CalculateCollision(150.0, side, 3000.0, 200.0, 200.0, 10.5, 0.0f, 0.0f);
        std::shared_ptr<simulation::BallTrajectory> trajectory =
            flightModel->CalculateFlightTrajectory(ball->GetTransform().Position(), 150.0, 12.0, 3000.0, -200.0, side);
        ball->SetTrajectory(trajectory);
        tracers->AddBallWithTracer(ball);
        return ball;
    }

    /// Flies the ball to rest and keeps its path, as a finished shot does.
    void FlyToRest(simulation::CBall* ball)
    {
        while (!ball->isFlightComplete() || !ball->isInMotion())
        {
            Frame();
            if (ball->isFlightComplete() && ball->isInMotion())
                break;
        }
        ball->PurgeTrajectoryBuffer();
    }

    engine::ManualClock* clock = nullptr;
    std::unique_ptr<engine::Engine> engine;
    simulation::CSimulationManager* simulation = nullptr;
    simulation::CBallFlightManager* flightModel = nullptr;
    simulation::TracerManager* tracers = nullptr;
    simulation::CGolfCamera* camera = nullptr;
};

void BM_RangeFrameWith50Tracers(benchmark::State& state)
{
    Range range;
    range.tracers->ChangeTracerDisplay(simulation::TracerManager::FIFTY);
    for (int shot = 0; shot < kTracers - 1; ++shot)
        range.FlyToRest(range.Launch(shot));
    range.camera->SetCameraBehavior(static_cast<simulation::CGolfCamera::CAMERA_BEHAVIOR>(state.range(0)));
    simulation::CBall* flying = range.Launch(kTracers);
    for (auto _ : state)
    {
        range.Frame();
        if (flying->isFlightComplete() && flying->isInMotion())
        {
            // Relaunch so a ball keeps flying; the oldest tracer makes room for it.
            state.PauseTiming();
            range.tracers->DestroyLastAmount(1);
            flying->DestroySelf();
            flying = range.Launch(kTracers);
            state.ResumeTiming();
        }
    }
    state.counters["tracers"] = range.tracers->BallCount();
}

} // namespace

BENCHMARK(BM_RangeFrameWith50Tracers)->Arg(1)->Arg(3)->Arg(6)->Arg(8)->Arg(9)->Unit(benchmark::kMicrosecond);
