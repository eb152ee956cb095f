#pragma once

#include "engine/scene/Component.h"
#include "engine/scene3d/CameraEffects.h"

namespace simulation
{

// The range camera's post-processing passes are the engine's camera effects; the renderer draws
// them while they are enabled.
using engine::Antialiasing;
using engine::Bloom;
using engine::FXAA;
using engine::VignetteAndChromaticAberration;

/// Colour grading by curves. The renderer draws no grading: only its switch is kept.
class ColorCorrectionCurves : public engine::Cloneable<ColorCorrectionCurves>
{
};

} // namespace simulation
