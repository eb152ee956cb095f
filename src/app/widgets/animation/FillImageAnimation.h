#pragma once

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/FloatCurve.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <string>

namespace engine
{
class Image;
class Material;
} // namespace engine

namespace app
{

/// What the two fill images share: the image beside them, its private material, and the colour
/// of the last finished fill, which becomes the background of the next one. A new animation
/// cancels the running one at once; a cancelled one does not change the remembered colour.
class FillImageAnimation : public engine::Component
{
  public:
    /// Stops the running animation and starts filling with `fillColor` along `curve`.
    void PlayFillAnimation(const engine::Color& fillColor, const engine::FloatCurve& curve);
    [[nodiscard]] const engine::Color& LastFillColor() const { return _lastFillColor; }
    [[nodiscard]] engine::Material* ImageMaterial() const { return _imageMaterial.get(); }

  protected:
    FillImageAnimation() = default;
    FillImageAnimation(const FillImageAnimation& other)
        : engine::Component(other), _lastFillColor(other._lastFillColor)
    {
    }

    void Awake() override;
    /// The animation's frames, from the set-up of the colours on.
    virtual engine::Routine Animate(engine::Color fillColor, engine::FloatCurve curve) = 0;
    /// Colours set, time 0: common first step of both animations.
    void BeginFill(const engine::Color& fillColor);

    engine::Ref<engine::Image> _image;
    std::shared_ptr<engine::Material> _imageMaterial;
    engine::Color _lastFillColor = engine::Color::White();

  private:
    void SetUp(bool privateMaterial);
    bool _isSetUp = false;
};

/// Fills its image from the centre outwards ("_FillRadius" follows the curve). The curve's value
/// at its last key time itself is not applied.
class CircularFillImage : public engine::Cloneable<CircularFillImage, FillImageAnimation>
{
  protected:
    engine::Routine Animate(engine::Color fillColor, engine::FloatCurve curve) override;
};

/// Fills its image from both sides ("_FillFactor" follows the curve), ending on the curve's end value.
class TwoSidesFillImage : public engine::Cloneable<TwoSidesFillImage, FillImageAnimation>
{
  public:
    /// A blue fill from 0.5 at time 0 to 0 at time 1.
    void Play();

  protected:
    engine::Routine Animate(engine::Color fillColor, engine::FloatCurve curve) override;
};

} // namespace app
