#pragma once

#include <memory>

namespace engine
{
class Image;
class SceneObject;
class Sprite;
} // namespace engine

namespace app
{

/// The icon of a settings button: a white cog of eight teeth around a hole, drawn once and
/// shared; it takes the tint of the image that shows it.
class CogIcon
{
  public:
    CogIcon() = delete;

    [[nodiscard]] static std::shared_ptr<engine::Sprite> Sprite();
    /// The icon as a centred child "Icon" of `button`, `side` units across; it takes no presses.
    static engine::Image& AddTo(engine::SceneObject& button, float side);
};

} // namespace app
