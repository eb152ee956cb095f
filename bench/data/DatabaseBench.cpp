// The database's costs: one shot saved with its activity row, 10 000 stored shots read back, and one
// statement on the shared keyed connection against the same statement with its own open-and-key.

#include "data/Activity.h"
#include "data/DatabaseManager.h"
#include "data/Session.h"
#include "data/Shot.h"
#include "data/db/DbConnection.h"
#include "data/db/DbStatement.h"
#include "data/mapper/DataEntry.h"
#include "data/mapper/TableAccess.h"

#include "BenchDatabase.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace
{

std::shared_ptr<data::Activity> NewActivity(std::int32_t id)
{
    auto session = data::DataEntry::GetInstance<data::Session>(1);
    auto activity = data::DataEntry::GetInstance<data::Activity>(id);
    activity->TypeId = 101;
    activity->SubTypeId = 101;
    activity->SetSession(session);
    return activity;
}

std::shared_ptr<data::Shot> NewShot(const std::shared_ptr<data::Activity>& activity, std::int32_t id)
{
    auto shot = data::DataEntry::GetInstance<data::Shot>(id);
    shot->CarryDistance = 150.0f + static_cast<float>(id % 50);
    shot->TotalDistance = shot->CarryDistance + 10.0f;
    shot->ClubName = "7 Iron";
    shot->ShotDate = engine::DateTime::Now();
    shot->SetActivity(activity);
    return shot;
}

// What free practice costs per shot: the new shot's row and its activity's row in one transaction.
void BM_SaveShotWithItsActivityRow(benchmark::State& state)
{
    const bench::BenchDatabase database;
    const auto activity = NewActivity(1'000'000);
    std::int32_t id = 2'000'000;
    for (auto _ : state)
    {
        const auto shot = NewShot(activity, id++);
        const data::QueryStatus saved = data::DatabaseManager::RunInTransaction(
            [&] { return data::TableAccess::InsertOrUpdate(*activity).Ok && data::TableAccess::InsertOrUpdate(*shot).Ok; });
        if (!saved)
            state.SkipWithError("the shot was not saved");
    }
}
BENCHMARK(BM_SaveShotWithItsActivityRow)->Unit(benchmark::kMillisecond);

// 10 000 stored shots read into records, as a history view does on a cold identity map.
void BM_Read10000StoredShots(benchmark::State& state)
{
    const bench::BenchDatabase database;
    const auto activity = NewActivity(1'000'000);
    (void)data::DatabaseManager::RunInTransaction(
        [&]
        {
            for (std::int32_t id = 1; id <= 10'000; ++id)
            {
                if (!data::TableAccess::Insert(*NewShot(activity, id)))
                    return false;
            }
            return true;
        });
    for (auto _ : state)
    {
        state.PauseTiming();
        data::DataEntry::ClearInstances();
        state.ResumeTiming();
        const auto shots = data::TableAccess::SelectAll<data::Shot>();
        if (!shots || shots->size() != 10'000)
            state.SkipWithError("the shots were not read");
        benchmark::DoNotOptimize(shots);
    }
}
BENCHMARK(BM_Read10000StoredShots)->Unit(benchmark::kMillisecond);

// One small statement on the shared connection, opened and keyed once.
void BM_StatementOnTheReusedConnection(benchmark::State& state)
{
    const bench::BenchDatabase database;
    for (auto _ : state)
    {
        const auto rows = data::DatabaseManager::TryExecuteQuery<std::int64_t>(
            "SELECT count(*) AS n FROM Version;", {}, [](const data::DbRow& row) { return row.GetInt64("n"); });
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_StatementOnTheReusedConnection)->Unit(benchmark::kMillisecond);

// The same statement with a connection of its own: open, key (a full key derivation), run, close.
void BM_StatementWithItsOwnOpenAndKey(benchmark::State& state)
{
    const bench::BenchDatabase database;
    const std::filesystem::path path = data::DatabaseManager::DatabasePath();
    for (auto _ : state)
    {
        const data::DbConnection connection(path, std::string_view(bench::BenchDatabase::kKey));
        data::DbStatement statement(connection.Handle(), "SELECT count(*) AS n FROM Version;", {});
        while (statement.Step())
            benchmark::DoNotOptimize(sqlite3_column_int64(statement.Handle(), 0));
    }
}
BENCHMARK(BM_StatementWithItsOwnOpenAndKey)->Unit(benchmark::kMillisecond);

} // namespace
