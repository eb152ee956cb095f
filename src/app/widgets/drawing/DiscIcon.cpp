#include "app/widgets/drawing/DiscIcon.h"

#include "app/widgets/drawing/WhiteShape.h"

#include <cmath>

namespace app
{

std::shared_ptr<engine::Sprite> DiscIcon::Sprite()
{
    // Drawn on the main thread, like every picture the interface shows.
    static std::shared_ptr<engine::Sprite> drawn;
    if (!drawn)
    {
        constexpr int kSize = 64;
        // One pixel of soft edge.
        drawn = WhiteShape(kSize, [](float dx, float dy) { return (0.5f - std::sqrt(dx * dx + dy * dy)) * kSize; });
    }
    return drawn;
}

} // namespace app
