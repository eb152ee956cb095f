#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "simulation/camera/CameraPostEffects.h"
#include "simulation/range/graphics/GolfEnvironmentsGraphicsQualityLevel.h"

#include <functional>
#include <stdexcept>
#include <string_view>

namespace app
{
class PrepareSceneView;
}

namespace engine
{
class Camera;
class KeyValueStore;
class SceneObject;
} // namespace engine

namespace simulation
{

/// The range's graphics level: applies one of five levels of a platform family (the engine
/// quality preset, sky, fog, tree variants and camera post-effects), keeps the chosen level's
/// quality index (0 lowest .. 4 highest) in the key-value store, and when none was ever chosen
/// finds one with a short frame-rate benchmark. The desktop and mobile variants apply their own
/// levels. Scene references that a variant needs and lacks fail its preparation with
/// `UnassignedReferenceException`; a level outside the family fails with `std::out_of_range`.
/// Main thread only.
class GolfEnvironmentController : public engine::Component
{
  public:
    using QualityIndexCallback = std::function<void(int qualityIndex)>;

    static constexpr std::string_view kGraphicsLevelKey = "DrivingRangeGraphicsLevel";
    static constexpr std::string_view kBenchmarkObjectName = "GraphicsBenchmark";
    static constexpr int kPcTargetFrameRate = 60;
    static constexpr int kMobileTargetFrameRate = 30;

    // Scene references; none owned.
    engine::Camera* GolfMainCamera = nullptr;
    engine::SceneObject* MeshTrees = nullptr;
    engine::SceneObject* MeshOptimizedTrees = nullptr;
    engine::SceneObject* ReflectionProbe = nullptr;
    app::PrepareSceneView* WaitScreen = nullptr;

    // The camera's post-effects, looked up on the camera when the variant prepares itself.
    VignetteAndChromaticAberration* CameraVignetteAndChromaticAberration = nullptr;
    Bloom* CameraBloom = nullptr;
    FXAA* CameraFXAA = nullptr;
    Antialiasing* CameraAntialiasing = nullptr;

    [[nodiscard]] GolfEnvironmentsType GolfEnvironmentType() const { return _golfEnvironmentType; }
    void GolfEnvironmentType(GolfEnvironmentsType type) { _golfEnvironmentType = type; }
    /// The level last applied.
    [[nodiscard]] GolfEnvironmentsGraphicsQualityLevel GolfEnvirGraphQualLevel() const { return _level; }
    void GolfEnvirGraphQualLevel(GolfEnvironmentsGraphicsQualityLevel level) { _level = level; }

    /// Applies a level and stores its quality index. The base keeps and stores the level only.
    virtual void SetGraphicsQualityLevel(GolfEnvironmentsGraphicsQualityLevel level);
    /// Records the family and the controller the benchmark works on, and sets the target frame
    /// rate: 60 on the desktop, 30 on mobile.
    virtual void SetGolfEnvType(GolfEnvironmentsType type, GolfEnvironmentController* controller);
    /// Prepares the variant, then hands the stored quality index to `callback`, or runs the
    /// benchmark when none is stored. Applies nothing by itself.
    virtual void GetCurrentGraphicsQualityLevel(QualityIndexCallback callback);
    /// Runs the benchmark, stores the resulting quality index and hands it to `callback`.
    virtual void GetBenchmarkResult(QualityIndexCallback callback);

    /// The store the level is kept in; the process-wide store unless one is given (tests).
    void SetStore(engine::KeyValueStore* store) { _store = store; }
    [[nodiscard]] engine::KeyValueStore& Store() const;

  protected:
    /// Finds the post-effects on the camera and checks the references the variant needs.
    virtual void PrepareVariant() {}

    GolfEnvironmentController* _golfEnvironmentController = nullptr;

  private:
    void OnBenchmarkFinished(engine::SceneObject* benchmarkObject, GolfEnvironmentsGraphicsQualityLevel level,
                             const QualityIndexCallback& callback);

    GolfEnvironmentsType _golfEnvironmentType = GolfEnvironmentsType::PcType;
    GolfEnvironmentsGraphicsQualityLevel _level = GolfEnvironmentsGraphicsQualityLevel::PcMaximum;
    engine::KeyValueStore* _store = nullptr;
};

/// A scene reference the range needs was left empty.
class UnassignedReferenceException : public std::logic_error
{
  public:
    UnassignedReferenceException() : std::logic_error("Not all object fields are assigned") {}
};

} // namespace simulation
