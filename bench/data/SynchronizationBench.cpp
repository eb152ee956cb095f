// The synchronisation's costs: the selection of the rows waiting for upload in a database of 10 000
// shots, and one push of 10 shots against the loopback account service (selection, payload,
// request, reply and the marks written back).

#include "accounts/LoginManager.h"
#include "data/Activity.h"
#include "data/ApplicationDataManager.h"
#include "data/DatabaseManager.h"
#include "data/Session.h"
#include "data/Shot.h"
#include "data/SynchronizationManager.h"
#include "data/User.h"
#include "data/mapper/DataEntry.h"
#include "data/mapper/TableAccess.h"
#include "data/web/WebService.h"
#include "engine/config/Config.h"
#include "engine/core/Engine.h"
#include "engine/core/ManualClock.h"
#include "engine/scene/SceneObject.h"
#include "simulation/game/Controllers.h"
#include "support/AccountServiceTestServer.h"

#include "BenchDatabase.h"

#include <benchmark/benchmark.h>

#include <string>
#include <thread>

namespace
{

constexpr const char* kToken = "bench-token";
constexpr const char* kDevKey = "BENCH-DEV-KEY";

/// A fresh bench database with a signed-in user.
class SignedInDatabase : public bench::BenchDatabase
{
  public:
    SignedInDatabase()
    {
        user = data::DataEntry::GetInstance<data::User>(1);
        user->MorvaneId = "account-1";
        user->NickName = "bench";
        accounts::LoginManager::SetMasterUser(user);
        accounts::LoginManager::SetCurrentUser(user);
        accounts::LoginManager::SetUserLoggedIn(true);
        accounts::LoginManager::SetUserToken("bench", kToken);
    }
    ~SignedInDatabase() { accounts::LoginManager::ClearLoginState(); }

    /// `count` waiting shots of the user in one activity, written in one transaction.
    void AddWaitingShots(std::int32_t firstId, int count) const
    {
        auto session = data::DataEntry::GetInstance<data::Session>(1);
        session->SetUuid("bench-session");
        session->IsReadyToBeSynchronized = true;
        session->IsSynchronized = true;
        session->IsDirty = false;
        (void)data::TableAccess::InsertOrUpdate(*session);
        auto activity = data::DataEntry::GetInstance<data::Activity>(500);
        activity->SetSession(session);
        activity->TypeId = 101;
        activity->SubTypeId = 101;
        activity->IsReadyToBeSynchronized = true;
        activity->IsSynchronized = true;
        activity->IsDirty = false;
        (void)data::TableAccess::InsertOrUpdate(*activity);
        (void)data::DatabaseManager::RunInTransaction(
            [&]
            {
                for (std::int32_t id = firstId; id < firstId + count; ++id)
                {
                    data::Shot shot(id);
                    shot.SetUser(user);
                    shot.CarryDistance = static_cast<float>(100 + id % 100);
                    shot.IsReadyToBeSynchronized = true;
                    if (!data::TableAccess::Insert(shot))
                        return false;
                }
                return data::DatabaseManager::TryExecuteQuery("UPDATE Shot SET activityId = 500;").Ok;
            });
    }

    std::shared_ptr<data::User> user;
};

void BM_SelectWaitingRowsOf10000Shots(benchmark::State& state)
{
    SignedInDatabase database;
    database.AddWaitingShots(1, 10000);
    for (auto _ : state)
        benchmark::DoNotOptimize(data::DatabaseManager::GetDirtyDataEntries("account-1", 10));
}
BENCHMARK(BM_SelectWaitingRowsOf10000Shots)->Unit(benchmark::kMicrosecond);

void BM_PushTenShotsToTheLoopbackService(benchmark::State& state)
{
    SignedInDatabase database;
    test::AccountServiceTestServer server;
    server.SetDevKey(kDevKey);
    test::AccountServiceTestServer::Account account;
    account.username = "bench";
    account.token = kToken;
    server.AddAccount(account);
    engine::Config::Instance().Set("web.host_qa", server.Host());
    engine::Config::Instance().Set("web.dev_key", kDevKey);

    auto clock = std::make_unique<engine::ManualClock>();
    engine::ManualClock* hand = clock.get();
    engine::Engine engine(std::move(clock));
    engine::SceneObject::Create("WebService")->AddComponent<data::WebService>();
    simulation::Controllers::Init(nullptr, nullptr, nullptr, nullptr);
    simulation::Controllers::ApplicationDataManager()->SetPreviousUsedESNList({"ESN-1"});
    data::SynchronizationManager::ResetProcessState();
    data::SynchronizationManager::SetInternetCheck([] { return true; });
    database.AddWaitingShots(1, 10);

    const auto pushOnce = [&]
    {
        data::SynchronizationManager::PushOrPull();
        while (data::SynchronizationManager::IsSyncInProgress() ||
               data::SynchronizationManager::State() == data::SynchronizationState::InProgress)
        {
            hand->Advance(1.0 / 60.0);
            engine.Frame();
            std::this_thread::yield();
        }
    };
    pushOnce(); // spends the pull budget, so every timed run is one push alone
    for (auto _ : state)
    {
        state.PauseTiming();
        (void)data::DatabaseManager::TryExecuteQuery("UPDATE Shot SET isSynchronized = 0;");
        state.ResumeTiming();
        pushOnce();
    }
    data::SynchronizationManager::SetInternetCheck({});
    data::SynchronizationManager::ResetProcessState();
}
BENCHMARK(BM_PushTenShotsToTheLoopbackService)->Unit(benchmark::kMillisecond);

} // namespace
