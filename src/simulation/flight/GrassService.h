#pragma once

#include "simulation/flight/GrassModel.h"

namespace simulation
{

class GreensDetectService;

/// Answers which grass lies under a point where the ball meets the ground: the ground setting, or
/// green where the range's green probe finds a target green.
class GrassService
{
  public:
    /// Without a green probe (the main menu): always the ground setting.
    explicit GrassService(GrassModel& grassModel) : _grassModel(grassModel) {}
    /// With the range's green probe; not owned, may be null.
    GrassService(GreensDetectService* detectService, GrassModel& grassModel)
        : _grassModel(grassModel), _detectService(detectService)
    {
    }
    virtual ~GrassService() = default;

    GrassService(const GrassService&) = delete;
    GrassService& operator=(const GrassService&) = delete;

    /// Grass at down-range x and off-line z, both in feet from the launch point.
    [[nodiscard]] virtual GrassModel::GrassType getGrassType(double x, double z) const;

  protected:
    GrassModel& _grassModel;
    GreensDetectService* _detectService = nullptr;
};

} // namespace simulation
