/*
 * Disables two camera effects once at start, leaving an effect that is absent alone.
 */
#include "simulation/range/devtools/CameraPVEController.h"

#include "simulation/camera/CameraPostEffects.h"

namespace simulation
{

void CameraPVEController::Start()
{
    // A reference set in the scene wins; the lookup on this object only fills a null one.
    if (cameraBloom == nullptr)
        cameraBloom = GetComponent<Bloom>();
    if (cameraVignette == nullptr)
        cameraVignette = GetComponent<VignetteAndChromaticAberration>();
    if (cameraBloom != nullptr)
        cameraBloom->SetEnabled(false);
    if (cameraVignette != nullptr)
        cameraVignette->SetEnabled(false);
}

} // namespace simulation
