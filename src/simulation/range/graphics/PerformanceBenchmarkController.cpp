/*
 * Finds a graphics level by applying levels from the lowest up and watching the frame rate. Init
 * must name the controller before GetGraphicsBenchmarkResult, which raises the frame-rate target
 * and starts the Steps routine. While the routine waits at a level, Update gathers frame counts
 * into the shared list and derives the middle value that IsFpsCorrect tests. The wait cover's
 * counter goes up once at the start and down once at the end, whichever way the run finishes.
 */
#include "simulation/range/graphics/PerformanceBenchmarkController.h"

#include "app/log/AppLog.h"
#include "app/screens/PrepareSceneView.h"
#include "engine/core/Time.h"
#include "engine/routine/Waits.h"
#include "simulation/range/graphics/GolfEnvironmentController.h"

#include <algorithm>
#include <stdexcept>

namespace simulation
{

namespace
{

using Level = GolfEnvironmentsGraphicsQualityLevel;

// Lowest first: Steps starts at element 0 and takes element 4 as the maximum, so the order
// matters.
constexpr std::array<Level, 5> kPcSteps{Level::PcLow, Level::PcMediumLow, Level::PcMedium, Level::PcHigh,
                                        Level::PcMaximum};
constexpr std::array<Level, 5> kMobileSteps{Level::MobileLow, Level::MobileMediumLow, Level::MobileMedium,
                                            Level::MobileHigh, Level::MobileMaximum};

std::string_view PcLevelLogLine(Level level)
{
    switch (level)
    {
    case Level::PcLow:
        return "Testing PC LOW Graphics level...";
    case Level::PcMediumLow:
        return "Testing PC MEDIUM LOW Graphics level...";
    case Level::PcMedium:
        return "Testing PC MEDIUM Graphics level...";
    case Level::PcHigh:
        return "Testing PC HIGH Graphics level...";
    case Level::PcMaximum:
        return "Testing PC MAXIMUM Graphics level...";
    default:
        return {};
    }
}

} // namespace

PerformanceBenchmarkController*
PerformanceBenchmarkController::Init(GolfEnvironmentController* golfEnvironmentController,
                                     app::PrepareSceneView* waitScreen)
{
    _golfEnvironmentController = golfEnvironmentController;
    _waitScreen = waitScreen;
    return this;
}

void PerformanceBenchmarkController::GetGraphicsBenchmarkResult(ResultCallback callback)
{
    if (_golfEnvironmentController == nullptr)
        throw std::logic_error("PerformanceBenchmarkController::Init must name the controller before the benchmark");
    // The family is read from the controller now, so it must be set before the benchmark starts.
    const GolfEnvironmentsType family = _golfEnvironmentController->GolfEnvironmentType();
    if (family != GolfEnvironmentsType::PcType && family != GolfEnvironmentsType::MobileType)
        throw std::out_of_range("Unknown graphics environment type " + std::to_string(static_cast<int>(family)));

    _isTesting = true;
    _timeA = engine::Time::GameTime();
    _fps = 0;
    _fpsList.fill(0);
    if (_waitScreen != nullptr)
    {
        _waitScreen->WaitProcessCounter(_waitScreen->WaitProcessCounter() + 1);
        _waitScreen->SetMessage(kWaitMessageKey);
    }

    if (family == GolfEnvironmentsType::MobileType)
    {
        // The usual mobile target of 30 lies below the 45 that the check asks for, so the target
        // is raised for the run and Steps puts it back.
        engine::Time::SetTargetFrameRate(kBenchmarkMobileFrameRate);
        StartRoutine(
            Steps(kMobileSteps, false, GolfEnvironmentController::kMobileTargetFrameRate, std::move(callback)));
    }
    else
    {
        engine::Time::SetTargetFrameRate(kBenchmarkPcFrameRate);
        StartRoutine(Steps(kPcSteps, true, GolfEnvironmentController::kPcTargetFrameRate, std::move(callback)));
    }
}

bool PerformanceBenchmarkController::IsFpsCorrect()
{
    // The bar is 35 + 10 = 45: a smallest value of 40 and a largest of 52 give 46 and pass.
    const bool correct = _medFps >= _targetFps + 10;
    if (!correct)
        LowerWaitCounter();
    return correct;
}

void PerformanceBenchmarkController::Update()
{
    if (!_isTesting)
        return;
    ++_fps;
    const double now = engine::Time::GameTime();
    // The window closes on the first frame past one full second: at a steady 64 frames per second
    // that is the 65th, so the count is 65.
    if (now - _timeA > 1.0)
    {
        _lastFps = _fps;
        _timeA = now;
        _fps = 0;
    }
    // Drops the oldest value to free the last slot. The same window count enters once per frame,
    // so a new count needs 24 frames to push out the older ones; until then both affect the middle
    // value.
    std::shift_left(_fpsList.begin(), _fpsList.end(), 1);
    _fpsList.back() = _lastFps;
    const auto [minIt, maxIt] = std::minmax_element(_fpsList.begin(), _fpsList.end());
    _minFps = *minIt;
    _maxFps = *maxIt;
    // Integer division rounds down: 44 and 45 give 44, which fails the check.
    _medFps = (_minFps + _maxFps) / 2;
}

// The levels and the callback are taken by value because the routine outlives the call that starts
// it. If the first check passes and the second fails, the result is levels[1], the level then
// running.
engine::Routine PerformanceBenchmarkController::Steps(std::array<GolfEnvironmentsGraphicsQualityLevel, 5> levels,
                                                      bool logLevels, int finishedFrameRate, ResultCallback callback)
{
    Level result = levels[0];
    Apply(result, logLevels);
    co_await engine::WaitForSeconds(kSecondsPerLevel);
    bool failed = false;
    for (std::size_t i = 1; i < 4 && !failed; ++i)
    {
        if (!IsFpsCorrect())
        {
            failed = true;
            break;
        }
        result = levels[i];
        Apply(result, logLevels);
        co_await engine::WaitForSeconds(kSecondsPerLevel);
    }
    // Testing failed first keeps IsFpsCorrect from running again after a failure, which would
    // lower the wait counter twice. A pass lowers nothing by itself, so the branch does it.
    if (!failed && IsFpsCorrect())
    {
        // The maximum level is taken without a measurement of its own.
        result = levels[4];
        Apply(result, logLevels);
        LowerWaitCounter();
    }
    // Ends the sampling in Update before the callback runs.
    _isTesting = false;
    if (callback)
        callback(result);
    engine::Time::SetTargetFrameRate(finishedFrameRate);
}

void PerformanceBenchmarkController::Apply(GolfEnvironmentsGraphicsQualityLevel level, bool logLevel)
{
    if (logLevel)
        app::AppLog::Log(PcLevelLogLine(level));
    // Goes through the virtual method, so each trial step changes the real scene and stores its
    // index.
    _golfEnvironmentController->SetGraphicsQualityLevel(level);
}

void PerformanceBenchmarkController::LowerWaitCounter()
{
    if (_waitScreen != nullptr)
        _waitScreen->WaitProcessCounter(_waitScreen->WaitProcessCounter() - 1);
}

} // namespace simulation
