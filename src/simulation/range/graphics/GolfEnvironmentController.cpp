/*
 * Keeps the chosen graphics level as a platform-free index in the key-value store, and has one
 * measured when the store holds none. A query prepares the variant first, then either answers from
 * the store within the call or builds a temporary scene object with a benchmark on it. That
 * benchmark applies levels through the virtual SetGraphicsQualityLevel and reports in a later
 * frame to OnBenchmarkFinished, which removes the object, saves the index and passes it on.
 */
#include "simulation/range/graphics/GolfEnvironmentController.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/KeyValueStore.h"
#include "simulation/range/graphics/PerformanceBenchmarkController.h"

namespace simulation
{

engine::KeyValueStore& GolfEnvironmentController::Store() const
{
    return _store != nullptr ? *_store : engine::KeyValueStore::Instance();
}

void GolfEnvironmentController::SetGraphicsQualityLevel(GolfEnvironmentsGraphicsQualityLevel level)
{
    _level = level;
    if (!IsKnownLevel(level))
        throw std::out_of_range("Graphics level " + std::to_string(static_cast<int>(level)) + " is not a known level");
    // The index drops the family: PcHigh (1) and MobileHigh (6) both give 4 - 1 = 3.
    Store().SetInt(kGraphicsLevelKey, ToQualityIndex(level));
    Store().Save();
}

void GolfEnvironmentController::SetGolfEnvType(GolfEnvironmentsType type, GolfEnvironmentController* controller)
{
    _golfEnvironmentType = type;
    _golfEnvironmentController = controller;
    engine::Time::SetTargetFrameRate(type == GolfEnvironmentsType::PcType ? kPcTargetFrameRate
                                                                          : kMobileTargetFrameRate);
}

void GolfEnvironmentController::GetCurrentGraphicsQualityLevel(QualityIndexCallback callback)
{
    // Must come first: the shown variants set the family and controller here, and the benchmark
    // reads both.
    PrepareVariant();
    if (Store().HasKey(kGraphicsLevelKey))
    {
        if (callback)
            callback(Store().GetInt(kGraphicsLevelKey));
        return;
    }
    GetBenchmarkResult(std::move(callback));
}

void GolfEnvironmentController::GetBenchmarkResult(QualityIndexCallback callback)
{
    engine::SceneObject* benchmarkObject = engine::SceneObject::Create(std::string(kBenchmarkObjectName));
    auto* benchmark = benchmarkObject->AddComponent<PerformanceBenchmarkController>();
    // The base PrepareVariant sets no controller, so this object stands in when none was recorded.
    benchmark->Init(_golfEnvironmentController != nullptr ? _golfEnvironmentController : this, WaitScreen);

    // The benchmark runs for seconds, so the callback holds Refs and tests what Get returns; if
    // the controller is gone, the result is dropped.
    const engine::Ref<GolfEnvironmentController> self(this);
    const engine::Ref<engine::SceneObject> object(benchmarkObject);
    benchmark->GetGraphicsBenchmarkResult(
        [self, object, callback = std::move(callback)](GolfEnvironmentsGraphicsQualityLevel level)
        {
            if (GolfEnvironmentController* controller = self.Get())
                controller->OnBenchmarkFinished(object.Get(), level, callback);
        });
}

void GolfEnvironmentController::OnBenchmarkFinished(engine::SceneObject* benchmarkObject,
                                                    GolfEnvironmentsGraphicsQualityLevel level,
                                                    const QualityIndexCallback& callback)
{
    if (benchmarkObject != nullptr)
        engine::Destroy(benchmarkObject);
    if (!IsKnownLevel(level))
        throw std::out_of_range("Graphics level " + std::to_string(static_cast<int>(level)) + " is not a known level");
    const int index = ToQualityIndex(level);
    Store().SetInt(kGraphicsLevelKey, index);
    Store().Save();
    if (callback)
        callback(index);
}

} // namespace simulation
