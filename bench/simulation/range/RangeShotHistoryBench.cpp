// One headless frame of the driving range in free practice, waiting for the next shot, after
// 0, 100 and 400 earlier shots of the session. Every earlier shot went the whole way through the
// game loop (launch, flight, tracer, shot record, next turn), so whatever a frame does per earlier
// shot shows here as a growing time. The frame should cost the same whatever the session holds.

#include "simulation/FakeMorvaneSW.h"

#include "engine/core/Engine.h"
#include "engine/core/EngineLog.h"
#include "engine/core/ManualClock.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "games/practice/free/CGameSelectManager.h"
#include "shell/menu/MainMenuScene.h"
#include "simulation/game/CGameManager.h"
#include "simulation/game/Controllers.h"
#include "simulation/game/GameSceneCompositionRoot.h"
#include "simulation/game/models/FlightsModel.h"
#include "simulation/range/RangeScene.h"
#include "simulation/range/TracerManager.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

using SubState = simulation::CGameManager::GAME_SUBSTATE;

constexpr double kFrameSeconds = 1.0 / 60.0;
/// Frames of the earlier shots advance time in larger steps: the loop runs the same fixed steps,
/// only fewer frames are drawn on the way.
constexpr double kSetupFrameSeconds = 0.1;

struct PracticeRange
{
    PracticeRange()
    {
        engine::EngineLog::SetSink([](engine::LogLevel, std::string_view) {});
        auto owned = std::make_unique<engine::ManualClock>();
        clock = owned.get();
        engine = std::make_unique<engine::Engine>(std::move(owned));
        app::MainMenuScene::Register(engine->Scenes());
        simulation::RangeScene::Register(engine->Scenes());
        games::CGameSelectManager::GameSelected = simulation::GAME_RULES_TYPE::Practice;
        engine->Scenes().LoadScene(simulation::RangeScene::kName);
        Frame(0.0);
        manager = engine::SceneObject::FindObjectOfType<simulation::CGameManager>();
    }

    ~PracticeRange()
    {
        engine.reset();
        simulation::Controllers::Reset();
        games::CGameSelectManager::GameSelected = simulation::GAME_RULES_TYPE::None;
        engine::EngineLog::SetSink({});
    }

    void Frame(double seconds = kFrameSeconds)
    {
        clock->Advance(seconds);
        engine->Frame();
    }

    bool InSubState(SubState state) const
    {
        return manager != nullptr && manager->gameState() == simulation::CGameManager::GAMESTATE::RUNNING &&
               manager->gameSubState() == state;
    }

    /// Runs frames until the loop waits for a shot; false when it does not within a minute.
    bool WaitForShot(double frameSeconds)
    {
        for (double elapsed = 0.0; elapsed < 60.0; elapsed += frameSeconds)
        {
            if (InSubState(SubState::TAKE_SHOT))
                return true;
            Frame(frameSeconds);
        }
        return InSubState(SubState::TAKE_SHOT);
    }

    /// A shot through the whole loop; values vary so that no shot repeats the one before.
    bool PlayShot(int shot)
    {
        if (!WaitForShot(kSetupFrameSeconds))
            return false;
        device::MVSWSpeedParamsType speed{};
        device::MVSWSpinParamsType spin{};
        speed.totalSpeed = 55.0f + static_cast<float>(shot % 11);
        speed.launchAngle = 12.0f + static_cast<float>(shot % 5);
        speed.clubSpeed = speed.totalSpeed / 1.45f;
        speed.clubSpeedConfidence = 0.9f;
        spin.backSpin = -(3000.0f + static_cast<float>(shot % 13) * 50.0f);
        spin.sideSpin = static_cast<float>(shot % 7) * 100.0f - 300.0f;
        device.Launch(speed, spin, device::MVSWFlightParamsType{});
        for (int frame = 0; frame < 10 && InSubState(SubState::TAKE_SHOT); ++frame)
            Frame(kFrameSeconds);
        return !InSubState(SubState::TAKE_SHOT);
    }

    simulation::testing::FakeMorvaneSW device;
    engine::ManualClock* clock = nullptr;
    std::unique_ptr<engine::Engine> engine;
    simulation::CGameManager* manager = nullptr;
};

void BM_RangeFrameAfterShots(benchmark::State& state)
{
    PracticeRange range;
    const int shots = static_cast<int>(state.range(0));
    for (int shot = 0; shot < shots; ++shot)
    {
        if (!range.PlayShot(shot))
        {
            state.SkipWithError("the loop did not take a shot");
            return;
        }
    }
    if (!range.WaitForShot(kSetupFrameSeconds))
    {
        state.SkipWithError("the loop did not come back to the shot");
        return;
    }
    // Ten seconds for whatever a fresh range still settles (its first checks and panels), then
    // a second of ordinary frames, so every case measures a range at rest.
    for (int frame = 0; frame < 100; ++frame)
        range.Frame(kSetupFrameSeconds);
    for (int frame = 0; frame < 60; ++frame)
        range.Frame();
    for (auto _ : state)
        range.Frame();
    auto* root = engine::SceneObject::FindObjectOfType<simulation::GameSceneCompositionRoot>();
    state.counters["shots"] = root != nullptr ? root->Flights()->ShotsCount() : -1;
    // Components the frame's update pass walks: the same whatever the session holds.
    state.counters["updating"] = static_cast<double>(range.engine->Components().PassSize(engine::LifecycleHook::Update));
}

} // namespace

BENCHMARK(BM_RangeFrameAfterShots)->Arg(0)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);
