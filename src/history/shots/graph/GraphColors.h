#pragma once

#include "engine/math/Color.h"
#include "simulation/flight/Color32.h"

namespace history
{

/// A tracer colour of 8 bits per channel as the interface's colour of fractions.
[[nodiscard]] inline engine::Color ToColor(simulation::Color32 colour)
{
    return {static_cast<float>(colour.r) / 255.0f, static_cast<float>(colour.g) / 255.0f,
            static_cast<float>(colour.b) / 255.0f, static_cast<float>(colour.a) / 255.0f};
}

} // namespace history
