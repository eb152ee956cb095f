#pragma once

#include <memory>

namespace engine
{
class Texture2D;
}

namespace app
{

/// The blur of the blurred backgrounds: three box passes each way (close to a Gaussian), on a
/// copy reduced by `downscale` first, which also makes it cheap.
class FrameBlur
{
  public:
    FrameBlur() = delete;

    /// A blurred copy of `source`; null for a null or empty source. `radius` is in pixels of the
    /// reduced copy.
    [[nodiscard]] static std::shared_ptr<engine::Texture2D> Blur(const engine::Texture2D* source, int radius = 4,
                                                                 int downscale = 4);
};

} // namespace app
