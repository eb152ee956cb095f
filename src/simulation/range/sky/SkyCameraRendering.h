#pragma once

#include "engine/scene/Component.h"

namespace simulation
{

/// The sky renderer's part on the range camera: while enabled the sky dome follows this camera.
class SkyCameraRendering : public engine::Cloneable<SkyCameraRendering>
{
};

} // namespace simulation
