#pragma once

#include "engine/math/Color.h"
#include "simulation/range/graphics/GolfEnvironmentController.h"
#include "simulation/range/sky/SkyMaterial.h"

#include <memory>

namespace simulation
{

class SkyCameraFog;
class SkyCameraRendering;
class SkyRenderer;

/// The graphics levels of desktop computers: engine presets 4 (maximum) down to 0 (lowest). The
/// three highest levels draw the sky renderer's dome over a solid clear, the two lowest clear with
/// the cloudy sky gradient under a plain sun and the engine's fog; trees go from detailed to simple
/// to optimised; the vignette and bloom are off only at the lowest level.
class GolfPcEnvironmentController : public GolfEnvironmentController
{
  public:
    static constexpr float kFogDensity = 0.00012f;

    // Scene references; none owned.
    SkyRenderer* _skyRenderer = nullptr;
    engine::SceneObject* DetailedTrees = nullptr;
    engine::SceneObject* SkyRendererObject = nullptr;
    engine::SceneObject* SkyCamerasObject = nullptr;
    engine::SceneObject* _sunLight = nullptr;
    engine::Color _standartFogColor{0.75f, 0.82f, 0.88f, 1.0f};
    std::shared_ptr<SkyMaterial> _skyClearPcMaterial;
    std::shared_ptr<SkyMaterial> _skyCloudsPcMaterial;

    // Looked up on the camera when the variant prepares itself.
    SkyCameraRendering* SkyRendering = nullptr;
    SkyCameraFog* SkyFog = nullptr;

    void SetGraphicsQualityLevel(GolfEnvironmentsGraphicsQualityLevel level) override;

  protected:
    void PrepareVariant() override;

  private:
    void SkyRendererOn();
    void SkyRendererOff();
};

} // namespace simulation
