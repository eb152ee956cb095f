#pragma once

#include <functional>
#include <memory>

namespace engine
{
class Sprite;
} // namespace engine

namespace app
{

/// A white shape on a transparent square `side` pixels across: `coverage` gives each pixel's
/// opacity from 0 to 1, from the pixel centre's offset to the square's centre in units of the
/// side (-0.5 to 0.5). The image that shows it gives its colour.
[[nodiscard]] std::shared_ptr<engine::Sprite> WhiteShape(int side, const std::function<float(float dx, float dy)>& coverage);

} // namespace app
