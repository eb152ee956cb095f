#pragma once

#include <memory>

namespace engine
{
class Material;
class Texture2D;
} // namespace engine

namespace hud
{

/// The heat map's picture, drawn on the CPU from the material's inputs: "_Hits" (100 points of
/// x, y, weight in map units of 187 pixels from the centre) and "_HitCount". Each point spreads a
/// gaussian of its weight; the summed heat runs from transparent through blue, green and yellow
/// to red. The picture spans a map of 374 × 530 pixels.
class HeatMapShader
{
  public:
    static constexpr int kWidth = 94;
    static constexpr int kHeight = 133;
    /// Spread of one point, in map units.
    static constexpr float kRadius = 0.12f;

    /// Draws the material's inputs into `target` (made on first use) and applies it.
    static void Render(const engine::Material& material, std::shared_ptr<engine::Texture2D>& target);
};

} // namespace hud
