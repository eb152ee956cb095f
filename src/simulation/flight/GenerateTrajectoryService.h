#pragma once

#include "simulation/flight/TFlightPoint.h"
#include "simulation/flight/TFlightTrajectory.h"

#include <vector>

namespace simulation
{

class CBallFlightManager;
class TFlightData;

/// Gives stored shots a path by re-simulating them, and averages the paths of a group of shots
/// into one carry-and-roll path. The service constructed last serves the static operations.
class GenerateTrajectoryService
{
  public:
    /// Becomes the static instance. The flight model is not owned.
    explicit GenerateTrajectoryService(CBallFlightManager* cBallFlightManager);
    ~GenerateTrajectoryService();

    GenerateTrajectoryService(const GenerateTrajectoryService&) = delete;
    GenerateTrajectoryService& operator=(const GenerateTrajectoryService&) = delete;

    std::vector<TFlightPoint> GenerateMissingTrajectory(TFlightData* data);
    /// The static instance's re-simulation; an empty path (and a logged error) without one. Any
    /// thread: calls through the instance run one at a time.
    static std::vector<TFlightPoint> GenerateTrajectory(TFlightData* data);
    /// Average path of the records, each re-simulated, at most maxPoints carry and maxPoints roll
    /// points; an empty path for no records.
    static TFlightTrajectory CalculateAverageTrajectory(const std::vector<TFlightData*>& shotList, int maxPoints);
    /// The same from the paths the records already hold (`trajectory` cut at `carryPoint`), for
    /// stored shots that were re-simulated once and keep their path; nothing is re-simulated.
    static TFlightTrajectory AverageOfKeptTrajectories(const std::vector<const TFlightData*>& shotList, int maxPoints);

  private:
    CBallFlightManager* _cBallFlightManager;
    static GenerateTrajectoryService* _instance;
};

} // namespace simulation
