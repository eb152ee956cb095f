/*
 * Re-simulates stored shots through the flight manager and averages several shots into one
 * trajectory. The static entry point forwards to the most recently constructed service, under one
 * mutex shared with the constructor and destructor. For averaging, each path is split near its
 * carry point, and the carry and roll parts are averaged separately. Paths are either simulated
 * afresh or taken from the trajectories kept in the shots.
 */
#include "simulation/flight/GenerateTrajectoryService.h"

#include "app/log/AppLog.h"
#include "simulation/flight/CBallFlightManager.h"
#include "simulation/flight/TFlightData.h"

#include <algorithm>
#include <limits>
#include <mutex>

namespace simulation
{

GenerateTrajectoryService* GenerateTrajectoryService::_instance = nullptr;

namespace
{

// Re-simulations through the static instance may come from worker threads (the history list
// loads its rows there) while the flight model's state is shared: one at a time, and never while
// the instance comes or goes.
std::mutex& InstanceMutex()
{
    // The mutex is not recursive, so code that already holds it must not call GenerateTrajectory
    // or create or destroy a service.
    static std::mutex mutex;
    return mutex;
}

struct PathParts
{
    std::vector<TFlightPoint> carry;
    std::vector<TFlightPoint> roll;
};

// Cuts a path two points after its carry point; a path without its carry point keeps only the
// first point as carry.
PathParts Split(const std::vector<TFlightPoint>& path, const TFlightPoint& carryPoint)
{
    // With the carry point at index 5 of 10 points, the cut is 7: carry takes indices 0 to 6 and
    // roll 7 to 9. A missing carry point gives -1 + 2 = 1, and the bound by the path size keeps an
    // empty path valid.
    const auto found = std::find(path.begin(), path.end(), carryPoint);
    const std::ptrdiff_t carryIndex = found == path.end() ? -1 : found - path.begin();
    const auto cut =
        static_cast<std::size_t>(std::min<std::ptrdiff_t>(carryIndex + 2, static_cast<std::ptrdiff_t>(path.size())));
    PathParts parts;
    parts.carry.assign(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(cut));
    parts.roll.assign(path.begin() + static_cast<std::ptrdiff_t>(cut), path.end());
    return parts;
}

std::vector<TFlightPoint> Average(const std::vector<const std::vector<TFlightPoint>*>& parts, int maxPoints)
{
    // The shortest part limits the result, so a single empty part makes the whole average empty.
    // That also keeps the size() - 1 below from wrapping around.
    std::size_t shortest = std::numeric_limits<std::size_t>::max();
    for (const auto* part : parts)
    {
        shortest = std::min(shortest, part->size());
    }
    const int count =
        static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(std::max(maxPoints, 0)), shortest));
    std::vector<TFlightPoint> average;
    average.reserve(static_cast<std::size_t>(std::max(count, 0)));
    const auto records = static_cast<float>(parts.size());
    for (int j = 0; j < count; ++j)
    {
        engine::Vector3 sum = engine::Vector3::Zero();
        for (const auto* part : parts)
        {
            // Each part is sampled at its own stride, so paths of different lengths line up by
            // relative progress. For 10 points and a count of 4 the stride is 2.5, which picks
            // indices 0, 2, 5 and 7.
            const float step = static_cast<float>(part->size()) / static_cast<float>(count);
            const auto index = static_cast<std::size_t>(step * static_cast<float>(j));
            sum += (*part)[std::min(index, part->size() - 1)].location;
        }
        average.emplace_back(sum / records, 0.0f);
    }
    return average;
}

} // namespace

GenerateTrajectoryService::GenerateTrajectoryService(CBallFlightManager* cBallFlightManager)
    : _cBallFlightManager(cBallFlightManager)
{
    const std::lock_guard lock(InstanceMutex());
    _instance = this;
}

GenerateTrajectoryService::~GenerateTrajectoryService()
{
    const std::lock_guard lock(InstanceMutex());
    // A service constructed later may have taken over the pointer; only the current one clears it.
    if (_instance == this)
    {
        _instance = nullptr;
    }
}

std::vector<TFlightPoint> GenerateTrajectoryService::GenerateMissingTrajectory(TFlightData* data)
{
    return _cBallFlightManager->GenerateMissingTrajectory(data);
}

std::vector<TFlightPoint> GenerateTrajectoryService::GenerateTrajectory(TFlightData* data)
{
    // Held for the whole simulation, so the destructor waits until a running one has finished.
    const std::lock_guard lock(InstanceMutex());
    if (_instance == nullptr)
    {
        app::AppLog::LogError("No trajectory service: Empty trajectory generated");
        return {};
    }
    return _instance->GenerateMissingTrajectory(data);
}

namespace
{

TFlightTrajectory AverageOfParts(const std::vector<PathParts>& paths, int maxPoints)
{
    // Returning here keeps Average from dividing by zero records.
    if (paths.empty())
    {
        return TFlightTrajectory({}, {});
    }
    // These point into `paths`, which must stay unchanged until both averages are done.
    std::vector<const std::vector<TFlightPoint>*> carryParts;
    std::vector<const std::vector<TFlightPoint>*> rollParts;
    for (const PathParts& parts : paths)
    {
        carryParts.push_back(&parts.carry);
        rollParts.push_back(&parts.roll);
    }
    return TFlightTrajectory(Average(carryParts, maxPoints), Average(rollParts, maxPoints));
}

} // namespace

TFlightTrajectory GenerateTrajectoryService::CalculateAverageTrajectory(const std::vector<TFlightData*>& shotList,
                                                                        int maxPoints)
{
    std::vector<PathParts> paths;
    paths.reserve(shotList.size());
    for (TFlightData* data : shotList)
    {
        if (data == nullptr)
        {
            // Skipped shots add no entry, so they don't count in the divisor.
            continue;
        }
        // Must run before the split, because the re-simulation sets the carryPoint read there.
        const std::vector<TFlightPoint> path = GenerateTrajectory(data);
        paths.push_back(Split(path, data->carryPoint));
    }
    return AverageOfParts(paths, maxPoints);
}

TFlightTrajectory GenerateTrajectoryService::AverageOfKeptTrajectories(const std::vector<const TFlightData*>& shotList,
                                                                       int maxPoints)
{
    std::vector<PathParts> paths;
    paths.reserve(shotList.size());
    for (const TFlightData* data : shotList)
    {
        if (data != nullptr)
        {
            // Uses the stored points as they are, without running the flight model or taking the
            // mutex.
            paths.push_back(Split(data->trajectory, data->carryPoint));
        }
    }
    return AverageOfParts(paths, maxPoints);
}

} // namespace simulation
