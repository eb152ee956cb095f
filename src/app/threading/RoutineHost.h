#pragma once

#include "engine/scene/Component.h"

namespace app
{

/// An empty component on which plain classes start routines spread over frames: the maker adds
/// it to a new scene object of its own, starts its routine on it, and destroys the object when done.
class RoutineHost final : public engine::Cloneable<RoutineHost>
{
};

} // namespace app
