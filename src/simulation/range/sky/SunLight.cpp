/*
 * Copies the component's sun into the same three global RenderSettings fields that SkyRenderer
 * writes, so the last writer wins.
 */
#include "simulation/range/sky/SunLight.h"

#include "engine/scene3d/RenderSettings.h"

namespace simulation
{

void SunLight::Apply() const
{
    engine::RenderSettings::sunDirection = direction;
    engine::RenderSettings::sunColor = color;
    engine::RenderSettings::sunIntensity = intensity;
}

} // namespace simulation
