// Per-shot cost of the club-head estimate: one network prediction (scaling and inference) and the
// whole estimate of a driver shot inside the networks' window and of a fairway wood.
#include "engine/core/EngineLog.h"
#include "engine/resources/Resources.h"
#include "platform/nn/OnnxNetwork.h"
#include "simulation/clubs/ClubHeadData.h"
#include "simulation/clubs/ClubHeadDataPredict.h"
#include "simulation/clubs/ShotScoreCalculate.h"
#include "simulation/clubs/ShotScoreContext.h"
#include "simulation/clubs/ShotsDataLoad.h"
#include "simulation/flight/TFlightData.h"
#include "simulation/game/models/FlightsModel.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace
{

/// The build tree's copy of the resources, found next to the program.
const std::filesystem::path kResources = engine::Resources::Root();

// The spin values agree with each other, so change them together: the root of 2629² + 430.5² is
// about 2664, and the angle whose tangent is 430.5 / 2629 is about 9.3 degrees, negative like the
// side spin. Likewise 126.2 / 88.2 rounds to the smash factor of 1.4.
simulation::TFlightData DriverShot()
{
    simulation::TFlightData shot;
    shot.ClubInfo.ClubType = "Driver";
    shot.ClubInfo.ClubId = "DR";
    shot.totalSpeedMPH = 126.2f;
    shot.launchAngle = 14.5f;
    shot.spinAxis = -9.3f;
    shot.totalSpin = 2664.0f;
    shot.sideSpin = -430.5f;
    shot.backSpin = 2629.0f;
    shot.carry = 201.2f;
    shot.roll = 5.4f;
    shot.offline = -25.9f;
    shot.descentAngle = 37.9f;
    shot.side = -3.3f;
    shot.clubSpeed = 88.2f;
    shot.maxHeight = 25.8f;
    shot.smashFactor = 1.4f;
    return shot;
}

/// Quiet context: no displays, no login.
class BenchContext final : public simulation::ShotScoreContext
{
  public:
    // Always logged out, and the two setters below drop their values.
    [[nodiscard]] bool IsUserLoggedIn() const override { return false; }
    void SetSmallControlData(hud::NumericDisplayControl::DisplayType, std::int32_t) override {}
    void SetTargetDistanceData(float) override {}
};

void BM_PredictFaceToPath(benchmark::State& state)
{
    // Swallows log lines so that writing them does not count in the timing.
    engine::EngineLog::SetSink([](engine::LogLevel, std::string_view) {});
    const platform::OnnxNetworkLoader loader;
    // Built once ahead of the loop, which leaves only the prediction in the measured time.
    simulation::ClubHeadDataPredict predictor(loader, kResources);
    const simulation::TFlightData shot = DriverShot();
    for (auto _ : state)
        benchmark::DoNotOptimize(predictor.PredictFaceToPathWithMLP(shot));
    engine::EngineLog::SetSink({});
}
BENCHMARK(BM_PredictFaceToPath);

void BM_WholeEstimate(benchmark::State& state)
{
    engine::EngineLog::SetSink([](engine::LogLevel, std::string_view) {});
    const platform::OnnxNetworkLoader loader;
    simulation::ClubHeadDataPredict predictor(loader, kResources);
    BenchContext context;
    simulation::ShotScoreCalculate score(context);
    simulation::ShotsDataLoad playerData(context, &score);
    // The score and the player data refer to each other, so one link has to be set after both
    // exist.
    score.SetPlayerData(&playerData);
    score.LoadTables(kResources);
    simulation::FlightsModel flights;
    // Holds pointers to the locals above; being declared after them, it is destroyed first.
    simulation::ClubHeadData estimates(&predictor, &score, &playerData, &context);
    estimates.SetFlightDataStorage(&flights);
    const bool wood = state.range(0) == 1;
    simulation::TFlightData shot = DriverShot();
    if (wood)
    {
        // Only the club changes. Speed, launch and spin stay the driver's, so both cases start
        // from the same ball data.
        shot.ClubInfo.ClubType = "Wood";
        shot.ClubInfo.ClubId = "3W";
    }
    // Added after the club switch, so the stored flight names the club being estimated.
    flights.AddFlight(shot);
    for (auto _ : state)
    {
        estimates.PredictClubHeadData(shot, shot.ClubInfo.ClubType);
        // Reading one result keeps the estimate's outcome in use.
        benchmark::DoNotOptimize(estimates.GetFaceToTarget());
    }
    engine::EngineLog::SetSink({});
}
// Argument 0 runs the driver, 1 the fairway wood.
BENCHMARK(BM_WholeEstimate)->Arg(0)->Arg(1)->ArgName("wood");

} // namespace
