#pragma once

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "simulation/range/sky/SkyMaterial.h"

#include <cstdint>
#include <memory>

namespace engine
{
class Texture2D;
class SceneObject;
} // namespace engine

namespace simulation
{

class LightShafts;

/// Draws the range's sky as a dome round the camera that carries an enabled `SkyCameraRendering`:
/// the custom sky material's gradient with its clouds, the sun with its halo (wider while the sun's
/// light shafts are on), all times `exposure`. While it runs it also lights the scene with its sun.
/// The dome is a child object "SkyDome", drawn unlit and without fog just inside the camera's far
/// plane. Main thread only.
class SkyRenderer : public engine::Component
{
  public:
    float exposure = 1.0f;
    std::shared_ptr<SkyMaterial> customSkyMaterial;
    /// The way the sun's light travels.
    engine::Vector3 sunDirection{-0.35f, -0.55f, 0.75f};
    engine::Color sunColor{1.0f, 0.95f, 0.85f, 1.0f};
    /// Light-shaft effects; may be absent. Not owned.
    LightShafts* sunShafts = nullptr;
    LightShafts* moonShafts = nullptr;

    /// Makes the effects holder (a child "Effects") when there is none.
    void CreateEffects();
    /// Destroys the effects holder when there is one.
    void DestroyEffects();
    [[nodiscard]] engine::SceneObject* EffectsHolder() const { return _effects.Get(); }
    [[nodiscard]] engine::SceneObject* Dome() const { return _dome.Get(); }
    /// The dome's picture, made again whenever the sky's look changed.
    [[nodiscard]] const std::shared_ptr<engine::Texture2D>& DomeTexture() const { return _texture; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    void BuildDome();
    void FollowCamera();
    void RefreshTexture();
    [[nodiscard]] std::uint64_t LookKey() const;

    engine::Ref<engine::SceneObject> _dome;
    engine::Ref<engine::SceneObject> _effects;
    std::shared_ptr<engine::Texture2D> _texture;
    std::uint64_t _textureKey = 0;
    int _domeSegments = 0;
};

} // namespace simulation
