// The shot history of one long session on a database with 10 000 shots: from the click to the
// table's first page shown (the session's rows read, grouped and built), and one headless frame
// while the table scrolls.

#include "accounts/LoginManager.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "data/Activity.h"
#include "data/DatabaseManager.h"
#include "data/HistoryActivityData.h"
#include "data/Session.h"
#include "data/Shot.h"
#include "data/User.h"
#include "data/mapper/DataEntry.h"
#include "data/mapper/TableAccess.h"
#include "engine/core/Engine.h"
#include "engine/core/ManualClock.h"
#include "history/shots/ShotHistoryScreens.h"
#include "history/shots/ShotHistoryTableView.h"
#include "history/shots/ShotHistoryViewDARudi.h"
#include "simulation/flight/TFlightData.h"

#include "../data/BenchDatabase.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{

// StoredHistory fills the database through the data layer's own objects and keeps the user signed
// in for its lifetime; Screen holds an engine on a manual clock and the shot history view.
// LoadSession turns stored shots into the record that the view's ShowHistory takes. One benchmark
// repeats read, show and frame for changing sessions, while the other loads one session up front
// and times only scrolling. Each declares the history before the screen, so the screen is torn
// down first, with the database still open.
constexpr int kSessions = 20;
constexpr int kShotsPerSession = 500;
constexpr const char* kAccount = "bench-account";
// Indexed by shot number modulo 5, so each session of 500 shots has 100 shots per club.
constexpr std::array<const char*, 5> kClubs{"7 Iron", "Driver", "Pitching Wedge", "5 Iron", "3 Wood"};

/// A signed-in user's 20 practice sessions of 500 shots each, five clubs in turn.
struct StoredHistory
{
    bench::BenchDatabase database;
    // Its own reference to the user, which stays valid when the constructor clears the instances.
    std::shared_ptr<data::User> user;

    StoredHistory()
    {
        user = data::DataEntry::GetInstance<data::User>(1);
        user->MorvaneId = kAccount;
        (void)data::TableAccess::InsertOrUpdate(*user);
        accounts::LoginManager::SetCurrentUser(user);
        accounts::LoginManager::SetUserLoggedIn(true);
        // One session object is shared by all the activities.
        auto session = data::DataEntry::GetInstance<data::Session>(1);
        (void)data::DatabaseManager::RunInTransaction(
            [&]
            {
                // Not reset per activity, as it is the shot's id: activity 1 gets 1 to 500,
                // activity 20 gets 9501 to 10000.
                std::int32_t shotId = 1;
                for (std::int32_t a = 1; a <= kSessions; ++a)
                {
                    auto activity = data::DataEntry::GetInstance<data::Activity>(a);
                    activity->TypeId = 101;
                    activity->SubTypeId = 101;
                    activity->StartTime = engine::DateTime::Now();
                    activity->SetSession(session);
                    if (!data::TableAccess::InsertOrUpdate(*activity))
                        return false;
                    for (int s = 0; s < kShotsPerSession; ++s, ++shotId)
                    {
                        auto shot = data::DataEntry::GetInstance<data::Shot>(shotId);
                        // Carry runs from 150 to 199 and the total is 10 more: shot 500 gives 500
                        // % 50 = 0, so 150 and 160.
                        shot->CarryDistance = 150.0f + static_cast<float>(shotId % 50);
                        shot->TotalDistance = shot->CarryDistance + 10.0f;
                        shot->ClubName = kClubs[static_cast<std::size_t>(s) % kClubs.size()];
                        shot->ShotDate = engine::DateTime::Now();
                        shot->SetUser(user);
                        shot->SetActivity(activity);
                        if (!data::TableAccess::Insert(*shot))
                            return false;
                    }
                }
                return true;
            });
        // The objects made while seeding are dropped, so that the benchmarks do not start with
        // them.
        data::DataEntry::ClearInstances();
    }
    ~StoredHistory()
    {
        // The destructor body runs before the members are destroyed, so the sign-out happens while
        // the database is still there.
        accounts::LoginManager::SetUserLoggedIn(false);
        accounts::LoginManager::SetCurrentUser(nullptr);
    }
};

// Owns the engine, and through it the clock; `clock` and `view` are plain pointers that Screen
// does not delete. Frame must advance the clock before it runs the engine, or the frame would see
// no time pass.
struct Screen
{
    engine::ManualClock* clock = nullptr;
    std::unique_ptr<engine::Engine> engine;
    history::ShotHistoryViewDARudi* view = nullptr;

    Screen()
    {
        auto ownedClock = std::make_unique<engine::ManualClock>();
        clock = ownedClock.get();
        engine = std::make_unique<engine::Engine>(std::move(ownedClock));
        view = history::ShotHistoryScreens::BuildMainMenu(app::ShellWidgets::CreateCanvas("Canvas"));
        view->Show();
    }
    void Frame()
    {
        clock->Advance(1.0 / 60.0);
        engine->Frame();
    }
};

// Builds by hand the record of one practice. The id is that of an activity, 1 to 20 here, and the
// shots are read from the database in this call, so its cost falls wherever the caller places it.
data::HistoryActivityData LoadSession(std::int32_t id)
{
    data::HistoryActivityData record(id);
    record.ActivityType = simulation::GAME_RULES_TYPE::Practice;
    record.ShotsData = std::make_shared<std::vector<simulation::TFlightData>>(
        data::DatabaseManager::GetHistoryShotsAsFlightData(id));
    return record;
}

// From the click on a session to its table shown: the rows read, grouped, the blocks built and
// one frame run.
void BM_OpenOneSessionOf10000Shots(benchmark::State& state)
{
    const StoredHistory history;
    Screen screen;
    std::int32_t session = 1;
    for (auto _ : state)
    {
        // Emptying the table, running the frame that follows and dropping the instances are
        // preparation and stay out of the measurement.
        state.PauseTiming();
        screen.view->ClearView();
        screen.Frame();
        data::DataEntry::ClearInstances();
        state.ResumeTiming();
        const data::HistoryActivityData record = LoadSession(session);
        // The view gets a pointer to the record, which lives until the end of this iteration and
        // so through the frame below.
        screen.view->ShowHistory(&record);
        screen.Frame();
        if (screen.view->tableView->ShotRows().empty())
            state.SkipWithError("the table does not show the session");
        // Moves on to another session each time and wraps after the last: 1 gives 2, and 20 gives
        // 20 % 20 + 1 = 1.
        session = session % kSessions + 1;
    }
}
BENCHMARK(BM_OpenOneSessionOf10000Shots)->Unit(benchmark::kMillisecond);

// One headless frame while the table of a 500-shot session scrolls.
void BM_ScrollTheTableOneFrame(benchmark::State& state)
{
    const StoredHistory history;
    Screen screen;
    // Loaded once outside the loop and kept alive for all the frames, so neither the read nor the
    // building of the table is timed.
    const data::HistoryActivityData record = LoadSession(1);
    screen.view->ShowHistory(&record);
    screen.Frame();
    float position = 0.0f;
    for (auto _ : state)
    {
        // Climbs in steps of 0.01 and starts again at 0 once it has reached 1; the second argument
        // of ScrollTo runs the opposite way.
        position = position >= 1.0f ? 0.0f : position + 0.01f;
        screen.view->tableView->ScrollTo(position, 1.0f - position);
        screen.Frame();
    }
}
BENCHMARK(BM_ScrollTheTableOneFrame)->Unit(benchmark::kMillisecond);

} // namespace
