#pragma once

#include "FakeMorvaneSW.h"
#include "app/core/Messenger.h"
#include "app/overlays/AsyncSceneLoadingView.h"
#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/ManualClock.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "games/practice/free/CGameSelectManager.h"
#include "shell/menu/MainMenuScene.h"
#include "simulation/flight/CBallFlightManager.h"
#include "simulation/flight/TFlightData.h"
#include "simulation/game/CGameManager.h"
#include "simulation/game/CSimulationManager.h"
#include "simulation/game/Controllers.h"
#include "simulation/game/GameSceneCompositionRoot.h"
#include "simulation/game/models/FlightsModel.h"
#include "simulation/range/RangeScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace simulation::testing
{

/// A launch the device service would hand over: m/s, degrees, rpm with a normal back spin negative.
inline void MakeLaunch(float speedMps, float launchDeg, float backSpin, float sideSpin,
                       device::MVSWSpeedParamsType& speed, device::MVSWSpinParamsType& spin)
{
    speed = {};
    spin = {};
    speed.totalSpeed = speedMps;
    speed.launchAngle = launchDeg;
    speed.clubSpeed = speedMps / 1.45f;
    speed.clubSpeedConfidence = 0.9f;
    spin.backSpin = -backSpin;
    spin.sideSpin = sideSpin;
}

/// A headless engine on a hand-driven clock with the range scene loaded in free practice and a
/// stand-in launch monitor. Frames advance 1/60 s; the loop steps every 0.02 s of fixed time.
class RangeTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        engine::Assertions::SetHandler([](std::string_view message, std::source_location)
                                       { throw engine::AssertionFailure(std::string(message)); });
        auto clock = std::make_unique<engine::ManualClock>();
        _clock = clock.get();
        _engine = std::make_unique<engine::Engine>(std::move(clock));
        app::MainMenuScene::Register(_engine->Scenes());
        RangeScene::Register(_engine->Scenes());
        games::CGameSelectManager::GameSelected = GameType();
        _completed = [this](std::shared_ptr<TFlightData> record) { completed.push_back(std::move(record)); };
        app::Messenger<std::shared_ptr<TFlightData>>::AddListener(app::MESSAGE_EVENTS::SHOT_COMPLETE, _completed);
    }

    void TearDown() override
    {
        app::Messenger<std::shared_ptr<TFlightData>>::RemoveListener(app::MESSAGE_EVENTS::SHOT_COMPLETE, _completed);
        _engine.reset();
        Controllers::Reset();
        games::CGameSelectManager::GameSelected = GAME_RULES_TYPE::None;
        engine::Assertions::SetHandler({});
    }

    [[nodiscard]] virtual GAME_RULES_TYPE GameType() const { return GAME_RULES_TYPE::Practice; }

    /// Loads the range and runs one frame without time, so every component has started but the
    /// loop has not stepped.
    void LoadRange()
    {
        _engine->Scenes().LoadScene(RangeScene::kName);
        Frame(0.0);
    }

    void Frame(double seconds = 1.0 / 60.0)
    {
        _clock->Advance(seconds);
        _engine->Frame();
    }

    /// Runs frames until the condition holds; false after `seconds` of frames.
    template <typename Condition> bool RunUntil(Condition condition, double seconds = 30.0)
    {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0) && !condition(); ++frame)
            Frame();
        return condition();
    }

    bool RunUntilSubState(CGameManager::GAME_SUBSTATE state, double seconds = 30.0)
    {
        return RunUntil(
            [&]
            { return Manager().gameState() == CGameManager::GAMESTATE::RUNNING && Manager().gameSubState() == state; },
            seconds);
    }

    void Launch(float speedMps, float launchDeg, float backSpin, float sideSpin)
    {
        device::MVSWSpeedParamsType speed;
        device::MVSWSpinParamsType spin;
        MakeLaunch(speedMps, launchDeg, backSpin, sideSpin, speed, spin);
        device.Launch(speed, spin, device::MVSWFlightParamsType{});
    }

    GameSceneCompositionRoot& Root() { return *engine::SceneObject::FindObjectOfType<GameSceneCompositionRoot>(); }
    CGameManager& Manager() { return *engine::SceneObject::FindObjectOfType<CGameManager>(); }
    CSimulationManager& Simulation() { return *engine::SceneObject::FindObjectOfType<CSimulationManager>(); }
    FlightsModel& Flights() { return *Root().Flights(); }
    engine::Engine& Engine() { return *_engine; }

    FakeMorvaneSW device;
    std::vector<std::shared_ptr<TFlightData>> completed;

  private:
    engine::ManualClock* _clock = nullptr;
    std::unique_ptr<engine::Engine> _engine;
    app::Delegate<std::shared_ptr<TFlightData>> _completed;
};

} // namespace simulation::testing
