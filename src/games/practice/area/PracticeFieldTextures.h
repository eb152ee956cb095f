#pragma once

#include "games/practice/area/PracticeAreaFieldType.h"

#include <cstdint>
#include <memory>

namespace engine
{
class Texture2D;
}

namespace games::practice
{

struct DogLegParams;

/// The practice area's pictures, painted in code and made once per process: the nine target
/// greens with their masks, the plain rough of the fairway field, and the dog-leg fairway drawn
/// from its shape parameters.
class PracticeFieldTextures
{
  public:
    PracticeFieldTextures() = delete;

    static constexpr int kGreenTextureSize = 256;
    static constexpr int kFairwayTextureSize = 512;
    /// The green area's alpha: exactly opaque, what the hit test looks for.
    static constexpr std::uint8_t kGreenAlpha = 255;
    /// The fringe round a green: visible but no hit.
    static constexpr std::uint8_t kFringeAlpha = 220;
    /// Off the greens on the rough field: drawn solid, never a hit.
    static constexpr std::uint8_t kRoughAlpha = 254;
    /// Part of the picture's half-width the green's outline may reach; the rest is fringe and
    /// transparent margin.
    static constexpr float kGreenExtent = 0.86f;
    static constexpr float kFringeWidth = 0.06f;

    /// Whether a point of a green's picture (u, v in 0..1) lies on the green itself.
    [[nodiscard]] static bool IsOnGreen(PracticeAreaFieldType field, float u, float v);
    /// How far out from the green's centre the point lies, relative to the outline in its direction
    /// (below 1 inside).
    [[nodiscard]] static float OutlineRatio(PracticeAreaFieldType field, float u, float v);
    /// The field's green: striped green inside the outline, a fringe round it, transparent beyond.
    /// Any value that is no field gives the Easy1 green.
    [[nodiscard]] static std::shared_ptr<engine::Texture2D> GreenMask(PracticeAreaFieldType field);
    /// The range's rough without fairway, tee stripes or greens.
    [[nodiscard]] static std::shared_ptr<engine::Texture2D> RoughGround();

    /// Paints the dog-leg fairway of `params` over `texture` (u across, v down the range): striped
    /// fairway inside, a border round it, transparent elsewhere; with marker sizes above zero a ring
    /// and a dot mark the bend.
    static void PaintDogLeg(engine::Texture2D& texture, const DogLegParams& params, float markerSize1 = 0.0f,
                            float markerSize2 = 0.0f);
};

} // namespace games::practice
