#pragma once

#include "engine/scene/Component.h"

namespace simulation
{

/// Kept for the foliage preparation of the range scene; it has no behaviour.
class PlaceTreeShadowCasters : public engine::Cloneable<PlaceTreeShadowCasters>
{
};

} // namespace simulation
