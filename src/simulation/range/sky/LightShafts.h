#pragma once

#include "engine/scene/Component.h"

namespace simulation
{

/// Light shafts around the sun (or moon) of the sky renderer; while enabled the sky renderer
/// paints a wider halo round its light.
class LightShafts : public engine::Cloneable<LightShafts>
{
  public:
    float intensity = 1.0f;
};

} // namespace simulation
