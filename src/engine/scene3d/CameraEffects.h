#pragma once

#include "engine/render/PostEffects.h"
#include "engine/scene/Component.h"

namespace engine
{

class Camera;

// Post-effects a camera draws with: each is a component beside the camera and acts while it is
// enabled. The renderer applies them over the camera's 3D picture (never over the interface).

/// Darkened corners with coloured fringes towards them.
class VignetteAndChromaticAberration : public Cloneable<VignetteAndChromaticAberration>
{
  public:
    float intensity = 0.2f;
    float chromaticAberration = 0.2f;
};

/// Glow around bright parts of the picture.
class Bloom : public Cloneable<Bloom>
{
  public:
    float threshold = 0.8f;
    float intensity = 0.4f;
};

/// Fast approximate edge smoothing.
class FXAA : public Cloneable<FXAA>
{
};

/// A further edge-smoothing pass: the camera draws multisampled.
class Antialiasing : public Cloneable<Antialiasing>
{
  public:
    int sampleCount = 4;
};

/// Gathers a camera's effects for the renderer, and the multisampling every camera draws with
/// (the rendering preset's, raised by an enabled `Antialiasing`). Main thread.
class CameraEffects
{
  public:
    CameraEffects() = delete;

    [[nodiscard]] static PostEffects Of(const Camera& camera);
    /// Samples per pixel for every camera (1: none).
    static void SetQualityMultisampling(int samples) { _qualitySamples = samples < 1 ? 1 : samples; }
    [[nodiscard]] static int QualityMultisampling() { return _qualitySamples; }

  private:
    static inline int _qualitySamples = 1;
};

} // namespace engine
