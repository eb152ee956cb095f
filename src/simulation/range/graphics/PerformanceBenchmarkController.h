#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "simulation/range/graphics/GolfEnvironmentsGraphicsQualityLevel.h"

#include <array>
#include <functional>
#include <string_view>

namespace app
{
class PrepareSceneView;
}

namespace simulation
{

class GolfEnvironmentController;

/// A short frame-rate benchmark of the range's graphics levels: it applies the lowest level of the
/// controller's family, measures for 3 s, and steps up one level at a time while the frame rate
/// holds; the result is the level running when the check first failed, or the maximum (never
/// measured itself) when the fourth level passed. The wait cover stays up while it runs.
///
/// The frame rate is counted over one-second windows; every frame the last window's count enters
/// a list of the last 24 values, and the check passes while the middle of that list's smallest and
/// largest value is at least `_targetFps` + 10. Main thread only.
class PerformanceBenchmarkController : public engine::Component
{
  public:
    using ResultCallback = std::function<void(GolfEnvironmentsGraphicsQualityLevel level)>;

    static constexpr int _fpsListCount = 24;
    static constexpr int _targetFps = 35;
    static constexpr float kSecondsPerLevel = 3.0f;
    static constexpr int kBenchmarkPcFrameRate = 120;
    static constexpr int kBenchmarkMobileFrameRate = 60;
    static constexpr std::string_view kWaitMessageKey = "Graphics_PerformanceTest";

    /// The controller whose levels are measured and the wait cover (may be absent). Neither owned.
    PerformanceBenchmarkController* Init(GolfEnvironmentController* golfEnvironmentController,
                                         app::PrepareSceneView* waitScreen);
    /// Starts the benchmark; `callback` gets the level once it is done (a later frame).
    /// A family other than desktop or mobile fails with `std::out_of_range`.
    void GetGraphicsBenchmarkResult(ResultCallback callback);
    /// The frame-rate check; lowers the wait cover's counter when it fails.
    [[nodiscard]] bool IsFpsCorrect();

    [[nodiscard]] bool IsTesting() const { return _isTesting; }
    [[nodiscard]] int LastFps() const { return _lastFps; }
    [[nodiscard]] int MinFps() const { return _minFps; }
    [[nodiscard]] int MaxFps() const { return _maxFps; }
    [[nodiscard]] int MedFps() const { return _medFps; }

  protected:
    void Update() override;

  private:
    engine::Routine Steps(std::array<GolfEnvironmentsGraphicsQualityLevel, 5> levels, bool logLevels,
                          int finishedFrameRate, ResultCallback callback);
    void Apply(GolfEnvironmentsGraphicsQualityLevel level, bool logLevel);
    void LowerWaitCounter();

    double _timeA = 0.0;
    int _fps = 0;
    int _lastFps = 0;
    int _maxFps = 0;
    int _minFps = 0;
    int _medFps = 0;
    std::array<int, _fpsListCount> _fpsList{};
    bool _isTesting = false;
    GolfEnvironmentController* _golfEnvironmentController = nullptr;
    app::PrepareSceneView* _waitScreen = nullptr;
};

} // namespace simulation
