#pragma once

#include "engine/render/SceneFrame.h"

#include <string>

namespace simulation
{

/// A look of the sky: the gradient the camera clears with and the cloud cover the sky renderer
/// paints onto its dome.
struct SkyMaterial
{
    std::string name;
    engine::SkyColors colors;
    float cloudCover = 0.0f; ///< 0 clear .. 1 overcast
};

} // namespace simulation
