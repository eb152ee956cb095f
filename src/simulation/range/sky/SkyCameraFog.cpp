/*
 * Writes this component's distances and colour into the global RenderSettings, so when several
 * components set the fog, the last writer wins.
 */
#include "simulation/range/sky/SkyCameraFog.h"

#include "engine/scene3d/RenderSettings.h"

namespace simulation
{

void SkyCameraFog::ApplyFog() const
{
    engine::RenderSettings::fog = true;
    engine::RenderSettings::fogMode = engine::FogMode::Linear;
    engine::RenderSettings::fogStartDistance = startDistance;
    engine::RenderSettings::fogEndDistance = endDistance;
    engine::RenderSettings::fogColor = color;
}

} // namespace simulation
