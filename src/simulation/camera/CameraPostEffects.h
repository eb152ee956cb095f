#pragma once

#include "engine/scene/Component.h"

namespace simulation
{

// The range camera's post-processing passes. The renderer draws no post-processing of its own, so
// these carry the choice of the graphics level (their enabled flags) for a renderer that does.

/// Darkened corners with coloured fringes.
class VignetteAndChromaticAberration : public engine::Cloneable<VignetteAndChromaticAberration>
{
  public:
    float intensity = 0.2f;
    float chromaticAberration = 0.2f;
};

/// Glow around bright parts of the picture.
class Bloom : public engine::Cloneable<Bloom>
{
  public:
    float threshold = 0.8f;
    float intensity = 0.4f;
};

/// Fast approximate edge smoothing.
class FXAA : public engine::Cloneable<FXAA>
{
};

/// A further edge-smoothing pass.
class Antialiasing : public engine::Cloneable<Antialiasing>
{
};

/// Colour grading by curves.
class ColorCorrectionCurves : public engine::Cloneable<ColorCorrectionCurves>
{
};

} // namespace simulation
