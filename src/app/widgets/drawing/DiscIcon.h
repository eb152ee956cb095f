#pragma once

#include <memory>

namespace engine
{
class Sprite;
} // namespace engine

namespace app
{

/// A white disc with a soft rim on a transparent square, drawn once and shared; the image that
/// shows it gives its colour (a player's marker, a colour swatch).
class DiscIcon
{
  public:
    DiscIcon() = delete;

    [[nodiscard]] static std::shared_ptr<engine::Sprite> Sprite();
};

} // namespace app
