// Opening the session history on a database of 10 000 shots: from Show until the first page's
// rows are filled, their shots loaded and re-simulated on workers (target: 200 ms at most).

#include "accounts/LoginManager.h"
#include "app/threading/ThreadingUtilities.h"
#include "data/DatabaseManager.h"
#include "data/HistoryActivityData.h"
#include "data/SynchronizationManager.h"
#include "data/User.h"
#include "data/mapper/DataEntry.h"
#include "engine/core/Engine.h"
#include "engine/core/ManualClock.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "history/sessions/SessionHistoryItem.h"
#include "history/sessions/SessionHistoryView.h"
#include "simulation/flight/CBallFlightManager.h"
#include "simulation/flight/GenerateTrajectoryService.h"
#include "simulation/flight/GrassModel.h"
#include "simulation/flight/GrassService.h"

#include "../data/BenchDatabase.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace
{

// Two benchmarks share the seeding and sign-in helpers below. The first builds the list view once,
// then in each iteration shows it, drives frames by hand until the view reports idle, and hides it
// again while timing is paused. The second uses no view: it calls the database and the trajectory
// service directly, so the list query, one activity's read and its re-simulation can be timed
// apart. Both open and seed the database first and load a scene before they create the flight
// object in it.
constexpr int kActivities = 200;
constexpr int kShotsPerActivity = 50;

// Reduces the query status to a bool so that the seeding can stop at the first insert that fails.
bool Exec(const std::string& sql, std::vector<data::DbValue> params)
{
    return data::DatabaseManager::TryExecuteQuery(sql, std::move(params)).Ok;
}

/// 200 practices of 50 shots each of one signed-in account, a few clubs, plausible launches.
bool Seed()
{
    // Returning false from the lambda ends the seeding early; the caller learns of it through the
    // status's Ok.
    const data::QueryStatus seeded = data::DatabaseManager::RunInTransaction(
        []
        {
            const char* clubs[] = {"DRIVER", "7 IRON", "PW", "5 WOOD"};
            int shotId = 1;
            for (int a = 1; a <= kActivities; ++a)
            {
                // The month, 1 + a % 9, has a single digit, so the fixed "0" is enough; the day, a
                // % 28 + 1, stays within 1 to 28 and exists in every month. For a = 200 that is
                // month 3 and day 5: 2026-03-05.
                const std::string day = "2026-0" + std::to_string(1 + a % 9) + "-" +
                                        (a % 28 + 1 < 10 ? "0" : "") + std::to_string(a % 28 + 1);
                if (!Exec("INSERT INTO Activity (id, typeId, subTypeId, groupId, startTime, endTime, isDeleted) "
                          "VALUES (?, 101, 101, 0, ?, ?, 0);",
                          {std::int64_t{a}, day + " 10:00:" + (a % 60 < 10 ? "0" : "") + std::to_string(a % 60),
                           day + " 11:15:00"}))
                    return false;
                // shotId runs on across activities because it becomes the row's id: activity a
                // holds (a - 1) * 50 + 1 to a * 50, so activity 7 holds 301 to 350.
                for (int s = 0; s < kShotsPerActivity; ++s, ++shotId)
                {
                    // Cycles through 100 to 139; carry and total distance are 1.4 and 1.5 times
                    // it, so a speed of 100 gives 140 and 150.
                    const double speed = 100.0 + (shotId % 40);
                    if (!Exec("INSERT INTO Shot (id, activityId, userId, morvaneId, clubTypeId, clubName, time, "
                              "ballSpeed, verticalLaunchAngle, horizontalLaunchAngle, backSpin, sideSpin, "
                              "carryDistance, totalDistance, isDeleted) VALUES (?,?,1,'bench-account','DR',?,?,?,?,?,?,?,?,?,0);",
                              {std::int64_t{shotId}, std::int64_t{a}, std::string(clubs[s % 4]), day + " 10:30:00",
                               speed, 12.0 + (s % 5), -2.0 + (s % 4), 3500.0 + 20.0 * (s % 10), -300.0 + 60.0 * (s % 10),
                               speed * 1.4, speed * 1.5}))
                        return false;
                }
            }
            return true;
        });
    return seeded.Ok;
}

/// Seeds the shots and signs their owner in; says so on `state` when the database cannot be seeded.
bool SeedAndSignIn(benchmark::State& state)
{
    if (!Seed())
    {
        state.SkipWithError("the database could not be seeded");
        return false;
    }
    // Id 1 and this MorvaneId must match the userId and morvaneId written into the Shot rows by
    // Seed.
    auto user = data::DataEntry::GetInstance<data::User>(1);
    user->MorvaneId = "bench-account";
    accounts::LoginManager::SetMasterUser(user);
    accounts::LoginManager::SetCurrentUser(user);
    accounts::LoginManager::SetUserLoggedIn(true);
    return true;
}

void BM_OpenSessionListFirstPage(benchmark::State& state)
{
    // Declared first, so it is destroyed last, after the engine and the services.
    const bench::BenchDatabase database;
    if (!SeedAndSignIn(state))
        return;

    auto clock = std::make_unique<engine::ManualClock>();
    // Taken before the move: the engine owns the clock from then on, and the frame loop still has
    // to advance it.
    engine::ManualClock* time = clock.get();
    engine::Engine engine(std::move(clock));
    engine.Scenes().Register("Menu", 0, [](engine::Scene&) {});
    if (!engine.Scenes().LoadScene("Menu"))
    {
        state.SkipWithError("no scene");
        return;
    }
    // The main menu's re-simulation: a flight model behind the trajectory service.
    simulation::GrassModel grassModel;
    simulation::GrassService grassService(grassModel);
    auto* flights = engine::SceneObject::Create("Flights")->AddComponent<simulation::CBallFlightManager>();
    flights->SetDefaultValues();
    flights->Init(&grassModel, &grassService);
    simulation::GenerateTrajectoryService trajectories(flights);

    history::SessionHistoryView* view = history::SessionHistoryView::Build(*engine::SceneObject::Create("Canvas"));
    // Reports synchronization as finished at all times, so the list has none to wait for.
    view->_synchronizationState = [] { return data::SynchronizationState::Done; };
    int rows = 0;
    for (auto _ : state)
    {
        view->Show();
        while (!view->IsIdle())
        {
            // The short real sleep gives the workers time to run; it is part of the measured time.
            // The manual clock moves by 1/60 s per frame however long the frame really took.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            time->Advance(1.0 / 60.0);
            engine.Frame();
        }
        state.PauseTiming();
        // Reset in each iteration, so the counter reports the rows of the last one and not a sum.
        rows = 0;
        for (const auto& row : view->_historyItems)
            rows += row.Get()->Owner().ActiveSelf() ? 1 : 0;
        view->Hide();
        // Drops the entries this round created, so that the next Show does not start from them.
        data::DataEntry::ClearInstances();
        state.ResumeTiming();
    }
    // Joins the workers while the engine, the flight model and the database still exist.
    app::ThreadingUtilities::JoinAll();
    state.counters["rows"] = rows;
    state.counters["shots_per_row"] = kShotsPerActivity;
    accounts::LoginManager::ClearLoginState();
}
BENCHMARK(BM_OpenSessionListFirstPage)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

namespace
{

// The parts of one row: its shots read, then re-simulated.
void BM_OneRowsParts(benchmark::State& state)
{
    const bench::BenchDatabase database;
    if (!SeedAndSignIn(state))
        return;
    simulation::GrassModel grassModel;
    simulation::GrassService grassService(grassModel);
    engine::Engine engine(std::make_unique<engine::ManualClock>());
    engine.Scenes().Register("Menu", 0, [](engine::Scene&) {});
    (void)engine.Scenes().LoadScene("Menu");
    auto* flights = engine::SceneObject::Create("Flights")->AddComponent<simulation::CBallFlightManager>();
    flights->SetDefaultValues();
    flights->Init(&grassModel, &grassService);
    simulation::GenerateTrajectoryService trajectories(flights);
    // The first argument selects the part: 0 times the account's list query alone, and another
    // value is the id of the activity whose shots are read.
    if (state.range(0) == 0)
    {
        for (auto _ : state)
        {
            auto list = data::DatabaseManager::GetHistoryActivityDataByUser(
                "bench-account", data::DatabaseManager::QueryType::Practices);
            benchmark::DoNotOptimize(list);
            // Inside the timed loop, so the cost of dropping the instances counts here, unlike in
            // the benchmark above.
            data::DataEntry::ClearInstances();
        }
        accounts::LoginManager::ClearLoginState();
        return;
    }
    for (auto _ : state)
    {
        auto shots = data::DatabaseManager::GetHistoryShotsAsFlightData(static_cast<std::int32_t>(state.range(0)));
        // With a second argument of 1 the 50 shots are also re-simulated, one after another on
        // this thread.
        if (state.range(1) != 0)
            for (auto& shot : shots)
                shot.trajectory = simulation::GenerateTrajectoryService::GenerateTrajectory(&shot);
        benchmark::DoNotOptimize(shots);
        data::DataEntry::ClearInstances();
    }
    accounts::LoginManager::ClearLoginState();
}
// {0, 0} is the list query, {7, 0} the read of activity 7, and {7, 1} the same read plus
// re-simulation; the difference between the last two is the cost of the flights.
BENCHMARK(BM_OneRowsParts)->Args({0, 0})->Args({7, 0})->Args({7, 1})->Unit(benchmark::kMillisecond);

} // namespace

