/*
 * Picks the grass under a ground point: a hit from the green probe wins, and without a probe or a
 * hit the current ground setting is returned.
 */
#include "simulation/flight/GrassService.h"

#include "engine/core/EngineLog.h"
#include "simulation/range/GreensDetectService.h"

#include <string>

namespace simulation
{

GrassModel::GrassType GrassService::getGrassType(double x, double z) const
{
    // The probe takes the lateral coordinate first.
    if (_detectService != nullptr && _detectService->CheckIsGreen(z, x))
    {
        engine::EngineLog::Info("GREEN DETECTED AT POS: (" + std::to_string(x) + ", " + std::to_string(z) + ")");
        return GrassModel::GrassType::GRASS_TYPE_GREEN;
    }
    // Read at each call, so a changed ground setting applies from the next query on.
    return _grassModel.DefaultGrassType();
}

} // namespace simulation
