#pragma once

#include "engine/scene/Component.h"
#include "simulation/camera/CameraPostEffects.h"

namespace simulation
{

/// For test scenes: switches the camera's bloom and vignette off when the scene starts.
class CameraPVEController : public engine::Cloneable<CameraPVEController>
{
  public:
    /// Set in the scene (or taken from the same object); not owned.
    Bloom* cameraBloom = nullptr;
    VignetteAndChromaticAberration* cameraVignette = nullptr;

  protected:
    void Start() override;
};

} // namespace simulation
