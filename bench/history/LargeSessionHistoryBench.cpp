// The history of one signed-in golfer whose newest practice session holds 100, 1 000 or 10 000
// shots (five clubs in turn), with nine small sessions below it to fill the list's first page:
// - opening the session list until its first page is filled (whatever the rows need read, and
//   flights re-simulated wherever the list does that);
// - the press on the large session's row until the shot table shows its first page, once the list
//   has read the shown rows' shots behind the filled page.
// Target for a 10 000-shot session: each at most 200 ms.

#include "accounts/LoginManager.h"
#include "app/threading/ThreadingUtilities.h"
#include "app/widgets/layout/ShellWidgets.h"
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
#include "history/shots/ShotHistoryScreens.h"
#include "history/shots/ShotHistoryTableView.h"
#include "history/shots/ShotHistoryViewDARudi.h"
#include "simulation/flight/CBallFlightManager.h"
#include "simulation/flight/GenerateTrajectoryService.h"
#include "simulation/flight/GrassModel.h"
#include "simulation/flight/GrassService.h"

#include "../data/BenchDatabase.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace
{

constexpr int kSmallSessions = 9;
constexpr int kShotsPerSmallSession = 20;
constexpr const char* kAccount = "bench-account";
constexpr std::int32_t kLargeSession = 1;

bool Exec(const std::string& sql, std::vector<data::DbValue> params)
{
    return data::DatabaseManager::TryExecuteQuery(sql, std::move(params)).Ok;
}

bool AddActivity(std::int32_t id, const std::string& day)
{
    return Exec("INSERT INTO Activity (id, typeId, subTypeId, groupId, startTime, endTime, isDeleted, "
                "includedShotScore) VALUES (?, 101, 101, 0, ?, ?, 0, 1);",
                {std::int64_t{id}, day + " 10:00:00", day + " 11:15:00"});
}

bool AddShot(std::int32_t id, std::int32_t activityId, int s, const std::string& day)
{
    static const char* const clubs[] = {"7 Iron", "Driver", "Pitching Wedge", "5 Iron", "3 Wood"};
    const double f = (s % 97) / 97.0;
    return Exec("INSERT INTO Shot (id, activityId, userId, morvaneId, clubTypeId, clubName, time, ballSpeed, "
                "verticalLaunchAngle, horizontalLaunchAngle, backSpin, sideSpin, carryDistance, rollDistance, "
                "totalDistance, isDeleted, weatherData) VALUES (?,?,1,?,?,?,?,?,?,?,?,?,?,?,?,0,?);",
                {std::int64_t{id}, std::int64_t{activityId}, std::string(kAccount), std::string("CT"),
                 std::string(clubs[s % 5]), day + " 10:30:00", 110.0 + 40.0 * f, 10.0 + 8.0 * f, -3.0 + 6.0 * f,
                 2500.0 + 4000.0 * f, -400.0 + 800.0 * f, 140.0 + 100.0 * f, 5.0 + 20.0 * f, 145.0 + 120.0 * f,
                 std::string("{\\\"WindSpeed\\\":3.0,\\\"WindDirection\\\":90.0,\\\"Temperature\\\":70.0,"
                             "\\\"Humidity\\\":50.0,\\\"Altitude\\\":0.0}")});
}

/// The large session is the newest; the small ones follow it on the first page.
bool Seed(int largeShots)
{
    const data::QueryStatus seeded = data::DatabaseManager::RunInTransaction(
        [largeShots]
        {
            std::int32_t shotId = 1;
            if (!AddActivity(kLargeSession, "2026-09-28"))
                return false;
            for (int s = 0; s < largeShots; ++s)
                if (!AddShot(shotId++, kLargeSession, s, "2026-09-28"))
                    return false;
            for (std::int32_t a = 2; a <= 1 + kSmallSessions; ++a)
            {
                const std::string day = "2026-08-" + std::string(a < 10 ? "0" : "") + std::to_string(a);
                if (!AddActivity(a, day))
                    return false;
                for (int s = 0; s < kShotsPerSmallSession; ++s)
                    if (!AddShot(shotId++, a, s, day))
                        return false;
            }
            return true;
        });
    return seeded.Ok;
}

/// The main menu's pieces the history needs: a scene, the flight model behind the trajectory
/// service, and the signed-in owner of the seeded shots.
struct Menu
{
    bench::BenchDatabase database;
    engine::ManualClock* time = nullptr;
    std::unique_ptr<engine::Engine> engine;
    simulation::GrassModel grassModel;
    std::unique_ptr<simulation::GrassService> grassService;
    std::unique_ptr<simulation::GenerateTrajectoryService> trajectories;
    bool ready = false;

    explicit Menu(int largeShots)
    {
        if (!Seed(largeShots))
            return;
        auto user = data::DataEntry::GetInstance<data::User>(1);
        user->MorvaneId = kAccount;
        accounts::LoginManager::SetMasterUser(user);
        accounts::LoginManager::SetCurrentUser(user);
        accounts::LoginManager::SetUserLoggedIn(true);
        auto clock = std::make_unique<engine::ManualClock>();
        time = clock.get();
        engine = std::make_unique<engine::Engine>(std::move(clock));
        engine->Scenes().Register("Menu", 0, [](engine::Scene&) {});
        if (!engine->Scenes().LoadScene("Menu"))
            return;
        grassService = std::make_unique<simulation::GrassService>(grassModel);
        auto* flights = engine::SceneObject::Create("Flights")->AddComponent<simulation::CBallFlightManager>();
        flights->SetDefaultValues();
        flights->Init(&grassModel, grassService.get());
        trajectories = std::make_unique<simulation::GenerateTrajectoryService>(flights);
        ready = true;
    }
    ~Menu()
    {
        app::ThreadingUtilities::JoinAll();
        accounts::LoginManager::ClearLoginState();
    }
    void Frame()
    {
        std::this_thread::sleep_for(std::chrono::microseconds(100));
        time->Advance(1.0 / 60.0);
        engine->Frame();
    }
};

int VisibleRows(const history::SessionHistoryView& view)
{
    int rows = 0;
    for (const auto& row : view._historyItems)
        rows += row.Get() != nullptr && row.Get()->Owner().ActiveSelf() ? 1 : 0;
    return rows;
}

/// Shows the list and runs frames until its first page is filled.
void OpenList(Menu& menu, history::SessionHistoryView& view)
{
    view.Show();
    while (!view.IsPageFilled())
        menu.Frame();
}

/// Runs frames until the list has read the shots of the rows it shows.
void AwaitShots(Menu& menu, history::SessionHistoryView& view)
{
    while (view.IsLoadingShots())
        menu.Frame();
}

void BM_HistoryListFirstPage(benchmark::State& state)
{
    Menu menu(static_cast<int>(state.range(0)));
    if (!menu.ready)
    {
        state.SkipWithError("the menu could not be set up");
        return;
    }
    history::SessionHistoryView* view = history::SessionHistoryView::Build(*engine::SceneObject::Create("Canvas"));
    view->_synchronizationState = [] { return data::SynchronizationState::Done; };
    for (auto _ : state)
    {
        OpenList(menu, *view);
        state.PauseTiming();
        if (VisibleRows(*view) != std::min(view->RowsPerPage(), 1 + kSmallSessions))
        {
            state.SkipWithError("the first page is not filled");
            break;
        }
        AwaitShots(menu, *view);
        view->Hide();
        data::DataEntry::ClearInstances();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HistoryListFirstPage)->Arg(100)->Arg(1000)->Arg(10000)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_ShotTableFirstPage(benchmark::State& state)
{
    Menu menu(static_cast<int>(state.range(0)));
    if (!menu.ready)
    {
        state.SkipWithError("the menu could not be set up");
        return;
    }
    history::SessionHistoryView* list = history::SessionHistoryView::Build(*engine::SceneObject::Create("Canvas"));
    list->_synchronizationState = [] { return data::SynchronizationState::Done; };
    history::ShotHistoryViewDARudi* shots =
        history::ShotHistoryScreens::BuildMainMenu(app::ShellWidgets::CreateCanvas("ShotsCanvas"));
    shots->Show();
    for (auto _ : state)
    {
        // The list as the golfer sees it before the press (not timed).
        state.PauseTiming();
        shots->ClearView();
        menu.Frame();
        data::DataEntry::ClearInstances();
        OpenList(menu, *list);
        AwaitShots(menu, *list);
        const history::SessionHistoryView::Record record = list->Activities().front();
        state.ResumeTiming();

        // The press: the main menu hands the row's record to the shot history screen.
        shots->ShowHistory(record.get());
        menu.Frame();

        state.PauseTiming();
        if (shots->tableView->ShotRows().empty())
        {
            state.SkipWithError("the table shows no rows");
            break;
        }
        list->Hide();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShotTableFirstPage)->Arg(100)->Arg(1000)->Arg(10000)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
