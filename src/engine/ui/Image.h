#pragma once

#include "engine/assets/Sprite.h"
#include "engine/ui/Graphic.h"

#include <memory>

namespace engine
{

/// A sprite (or a plain colour without one) over the element's rectangle. Filled images show
/// only `fillAmount` of it: a horizontal or vertical part from their origin edge, or a radial
/// sweep about the centre (360), an edge's middle (180) or a corner (90).
class Image : public Cloneable<Image, Graphic>
{
  public:
    enum class Type
    {
        Simple,
        Sliced, ///< drawn like Simple: sprites carry no borders here
        Tiled,  ///< drawn like Simple
        Filled,
    };
    enum class FillMethod
    {
        Horizontal,
        Vertical,
        Radial90,
        Radial180,
        Radial360,
    };
    /// Origins: Horizontal Left 0, Right 1; Vertical Bottom 0, Top 1; Radial90 BottomLeft 0, TopLeft 1,
    /// TopRight 2, BottomRight 3; Radial180 Bottom 0, Left 1, Top 2, Right 3; Radial360 Bottom 0,
    /// Right 1, Top 2, Left 3.
    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    /// Points of the sprite less opaque than this do not take the pointer (0: the whole rectangle
    /// does). Without a sprite the colour's alpha counts.
    float alphaHitTestMinimumThreshold = 0.0f;

    [[nodiscard]] float FillAmount() const { return _fillAmount; }
    /// Clamped to 0..1.
    void SetFillAmount(float amount);

    void Paint(UiPainter& painter, float alpha) override;
    [[nodiscard]] Vector2 PreferredSize() const override;
    [[nodiscard]] bool IsRaycastLocationValid(Vector2 screenPoint) const override;

  private:
    float _fillAmount = 1.0f;
};

/// A whole texture (a video frame, a generated picture) over the element's rectangle.
class RawImage : public Cloneable<RawImage, Graphic>
{
  public:
    std::shared_ptr<Texture2D> texture;
    /// The part of the texture shown, in texture coordinates.
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    void Paint(UiPainter& painter, float alpha) override;
    [[nodiscard]] Vector2 PreferredSize() const override;
};

} // namespace engine
