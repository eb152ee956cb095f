#pragma once

#include "engine/scene/Component.h"

namespace simulation
{

/// Marks a scene object as one of the range's target greens; it has no behaviour of its own.
class GreenSceneTarget : public engine::Cloneable<GreenSceneTarget>
{
};

} // namespace simulation
