#pragma once

#include "engine/math/Vector3.h"

namespace simulation
{

/// Where the tee is (scene metres); the challenges set it and place the pin from it.
struct TeeModel
{
    engine::Vector3 TeePosition{0.0f, 0.0f, 0.0f};
};

} // namespace simulation
