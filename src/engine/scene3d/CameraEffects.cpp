#include "engine/scene3d/CameraEffects.h"

#include "engine/scene3d/Camera.h"

#include <algorithm>

namespace engine
{

PostEffects CameraEffects::Of(const Camera& camera)
{
    PostEffects effects;
    effects.multisampling = _qualitySamples;
    if (const auto* bloom = camera.GetComponent<Bloom>(); bloom != nullptr && bloom->IsActiveAndEnabled())
    {
        effects.bloom.enabled = true;
        effects.bloom.threshold = bloom->threshold;
        effects.bloom.intensity = bloom->intensity;
    }
    if (const auto* vignette = camera.GetComponent<VignetteAndChromaticAberration>();
        vignette != nullptr && vignette->IsActiveAndEnabled())
    {
        effects.vignette.enabled = true;
        effects.vignette.intensity = vignette->intensity;
        effects.vignette.chromaticAberration = vignette->chromaticAberration;
    }
    if (const auto* fxaa = camera.GetComponent<FXAA>(); fxaa != nullptr && fxaa->IsActiveAndEnabled())
        effects.fxaa = true;
    if (const auto* antialiasing = camera.GetComponent<Antialiasing>();
        antialiasing != nullptr && antialiasing->IsActiveAndEnabled())
        effects.multisampling = std::max(effects.multisampling, antialiasing->sampleCount);
    return effects;
}

} // namespace engine
