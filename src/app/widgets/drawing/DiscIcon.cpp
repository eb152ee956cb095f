#include "app/widgets/drawing/DiscIcon.h"

#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace app
{

std::shared_ptr<engine::Sprite> DiscIcon::Sprite()
{
    // Drawn on the main thread, like every picture the interface shows.
    static std::shared_ptr<engine::Sprite> drawn;
    if (drawn)
        return drawn;
    constexpr int kSize = 64;
    auto texture = engine::Texture2D::Filled(kSize, kSize, engine::Color32{255, 255, 255, 0});
    const float radius = kSize * 0.5f;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
        {
            const float dx = static_cast<float>(x) + 0.5f - radius;
            const float dy = static_cast<float>(y) + 0.5f - radius;
            // One pixel of soft edge.
            const float alpha = std::clamp(radius - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            texture->SetPixel(x, y, engine::Color{1.0f, 1.0f, 1.0f, alpha});
        }
    texture->wrapMode = engine::TextureWrapMode::Clamp;
    texture->Apply();
    drawn = engine::Sprite::FromTexture(std::move(texture));
    return drawn;
}

} // namespace app
