#pragma once

#include "engine/math/Color.h"

#include <memory>
#include <span>
#include <string_view>

namespace engine
{
class Texture2D;
}

namespace simulation
{

struct RangeGreen;

/// The range's pictures, painted in code. Each is made once per process and shared.
class RangeTextures
{
  public:
    RangeTextures() = delete;

    static constexpr int kGroundTextureSize = 1024;
    /// Alpha of the ground off the greens: one step below opaque, so it draws as solid ground while
    /// the green probe, which looks for exactly opaque texels, tells it from a green.
    static constexpr std::uint8_t kOffGreenAlpha = 254;

    /// The range ground over the layout's extent: rough, the striped fairway, the tee area and the
    /// greens, whose texels alone have alpha 1.
    [[nodiscard]] static std::shared_ptr<engine::Texture2D> Ground();
    /// The ground painted for other greens (tests).
    [[nodiscard]] static std::shared_ptr<engine::Texture2D> PaintGround(std::span<const RangeGreen> greens, int size);
    /// A green's own surface: fine stripes and a darker collar at the rim, mapped over a disc.
    [[nodiscard]] static std::shared_ptr<engine::Texture2D> GreenSurface();
    /// Short tee-box turf with stripes across the range.
    [[nodiscard]] static std::shared_ptr<engine::Texture2D> TeeTurf();
    /// A distance board's face: the number in large digits on the board's colour, with a frame.
    [[nodiscard]] static std::shared_ptr<engine::Texture2D> BoardFace(std::string_view number, engine::Color board,
                                                                      engine::Color digits);
    /// Chevrons pointing along the strip, for the distance line.
    [[nodiscard]] static std::shared_ptr<engine::Texture2D> Chevrons();
    /// A flag's cloth.
    [[nodiscard]] static std::shared_ptr<engine::Texture2D> Flag();
};

} // namespace simulation
