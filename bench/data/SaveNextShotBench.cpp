// Saving the next shot of a free-practice session that already holds 100, 1 000 or 10 000 stored
// shots, through the range's own save path: the finished flight broadcast to the application data
// manager, then the post-shot pass of the activity controller that writes the rows (target: at
// most 5 ms, and at 10 000 shots no more than 1.5 times the cost at 100).

#include "accounts/LoginManager.h"
#include "app/core/Messenger.h"
#include "data/ApplicationDataManager.h"
#include "data/DatabaseManager.h"
#include "data/SessionAndActivityManager.h"
#include "data/User.h"
#include "data/mapper/DataEntry.h"
#include "simulation/flight/TFlightData.h"
#include "simulation/game/Controllers.h"
#include "simulation/game/controllers/ActivityContoller.h"
#include "simulation/game/models/ActivityModel.h"
#include "simulation/game/models/GameTypeModel.h"

#include "BenchDatabase.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

data::ApplicationDataManager& DataManager() { return *simulation::Controllers::ApplicationDataManager(); }

/// The simulation's broadcast of a finished shot. A shot id is the second it was hit in: shots
/// hit over the hours of a long session get ids of their own (`earlierId`), the shots of the
/// measured run come from the id generator.
void CompleteShot(int index, std::int32_t earlierId = 0)
{
    auto flight = std::make_shared<simulation::TFlightData>();
    flight->esnShotId = earlierId != 0 ? earlierId : DataManager().GenerateLocalEsnID();
    const float f = static_cast<float>(index % 97) / 97.0f;
    flight->totalSpeedMPH = 110.0f + 40.0f * f;
    flight->launchAngle = 10.0f + 8.0f * f;
    flight->backSpin = 2500.0f + 4000.0f * f;
    flight->carry = 140.0f + 100.0f * f;
    flight->roll = 5.0f + 20.0f * f;
    flight->ClubInfo.ClubName = index % 2 == 0 ? "7 Iron" : "Driver";
    app::Messenger<std::shared_ptr<simulation::TFlightData>>::Broadcast(app::MESSAGE_EVENTS::SHOT_COMPLETE, flight);
}

void BM_SaveNextShot(benchmark::State& state)
{
    const bench::BenchDatabase database;
    data::SessionAndActivityManager& manager = data::SessionAndActivityManager::Instance();
    manager.Reset();
    simulation::Controllers::Init(nullptr, nullptr, nullptr, nullptr);
    auto user = data::DataEntry::GetInstance<data::User>(1);
    user->MorvaneId = "bench-account";
    accounts::LoginManager::SetMasterUser(user);
    accounts::LoginManager::SetCurrentUser(user);
    accounts::LoginManager::SetUserLoggedIn(true);
    DataManager().SetPreviousUsedESNList({"BENCH-ESN"});

    data::ApplicationDataManager::StartSession();
    simulation::GameTypeModel gameType;
    gameType.SetCurrentGameType(simulation::GAME_RULES_TYPE::Practice);
    simulation::ActivityModel model;
    simulation::ActivityContoller controller(model, gameType);
    controller.StartActivity();
    if (model.Activity == nullptr)
    {
        state.SkipWithError("no activity");
        return;
    }
    // The session so far, written in one pass.
    const int stored = static_cast<int>(state.range(0));
    for (int i = 0; i < stored; ++i)
        CompleteShot(i, 1'000'000 + 7 * i);
    controller.SetActivitiesAndShotsReadyToBeSynchronized();

    int next = stored;
    for (auto _ : state)
    {
        CompleteShot(next++);
        controller.SetActivitiesAndShotsReadyToBeSynchronized();
    }
    state.counters["stored_shots"] = stored;
    accounts::LoginManager::ClearLoginState();
    manager.Reset();
}
BENCHMARK(BM_SaveNextShot)->Arg(100)->Arg(1000)->Arg(10000)->Iterations(50)->Unit(benchmark::kMillisecond);

} // namespace
